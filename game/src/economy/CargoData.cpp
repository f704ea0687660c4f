/*
 * Builds the list of cargo entries from JSON text, or throws CargoDatabaseError at the first rule
 * the text breaks. Parse works in two rounds: it creates one blank entry per list element, then
 * fills them in list order, so an ingredient can point at an entry that comes later. The Checker
 * carries the file name through the run and turns a failed check into a message with file, JSON
 * path and entry. A caller gets either a complete database or an exception, never a half-filled
 * list.
 */
#include "game/src/economy/CargoData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Gravlen {
namespace {

using Json = nlohmann::json;

class Checker {
public:
    // Keeps a reference, not a copy: the file name passed in must outlive the Checker.
    explicit Checker(const std::string& InFile) : _file(InFile) {}

    // Because this never returns, code after a failed check can rely on the condition, such as
    // reading through an iterator that was just tested against end().
    [[noreturn]] void Fail(const std::string& InPath, const std::string& InWhat) const {
        throw CargoDatabaseError(_file + ": " + InPath + ": " + InWhat);
    }

    int Int(const Json& InObject, const char* InKey, const std::string& InPath,
            const std::string& InEntry, int InMin) const {
        const std::string at = InPath + "/" + InKey;
        auto it = InObject.find(InKey);
        if (it == InObject.end())
            Fail(at, InEntry + " has no \"" + InKey + "\"");
        if (!it->is_number_integer())
            Fail(at, InEntry + ": \"" + InKey + "\" is not a whole number");
        // Read as long long so that a number too large for int reaches the range test: 3000000000
        // is reported as out of range instead of being cut down to some other int.
        const auto value = it->get<long long>();
        if (value < InMin || value > std::numeric_limits<int>::max())
            Fail(at, InEntry + ": \"" + InKey + "\" " + std::to_string(value) + " is out of range");
        return static_cast<int>(value);
    }

private:
    const std::string& _file;
};

std::string EntryName(std::size_t InPosition) {
    return InPosition == 0 ? "entry 0 (headquarters)" : "entry " + std::to_string(InPosition);
}

}  // namespace

CargoDatabase CargoDatabaseReader::Parse(
    std::string_view InJson, const std::string& InFile,
    const std::function<bool(const std::string&)>& InIconExists) {
    const Checker check(InFile);
    // The false turns off the library's own exceptions; malformed text gives a discarded value,
    // which is reported below like other errors.
    const Json root = Json::parse(InJson, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        check.Fail("", "not a JSON object");
    auto list = root.find("Cargos");
    if (list == root.end() || !list->is_array())
        check.Fail("/Cargos", "needs the list \"Cargos\"");
    if (list->empty())
        check.Fail("/Cargos", "no headquarters: entry 0 is missing");
    if (list->size() < 2)
        check.Fail("/Cargos", "needs at least one producer after the headquarters");

    // The entries are allocated before any is filled, so database[cargo] exists for forward
    // references. Each has its own allocation, so the Ingredient pointers don't depend on where
    // the vector keeps its elements.
    CargoDatabase database;
    for (std::size_t i = 0; i < list->size(); ++i)
        database.push_back(std::make_shared<CargoData>());

    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        const std::string path = "/Cargos/" + std::to_string(i);
        const std::string entry = EntryName(i);
        if (!item.is_object())
            check.Fail(path, entry + " is not an object");
        // Unknown keys are refused so that a misspelt optional field, say "Levle", is reported
        // rather than silently left at its default.
        for (const auto& [key, value] : item.items()) {
            if (key != "Index" && key != "Icon" && key != "Ingredients" && key != "Level")
                check.Fail(path + "/" + key, entry + ": unknown field \"" + key + "\"");
        }
        CargoData& data = *database[i];
        // The lowest int as minimum lets a negative Index through to the position check, whose
        // message is the more useful one.
        data.Index = check.Int(item, "Index", path, entry, std::numeric_limits<int>::min());
        if (data.Index != static_cast<int>(i))
            check.Fail(path + "/Index", entry + " carries Index " + std::to_string(data.Index) +
                                            ", not its position");
        auto icon = item.find("Icon");
        if (icon == item.end() || !icon->is_string() || icon->get<std::string>().empty())
            check.Fail(path + "/Icon", entry + " needs an \"Icon\" sprite name");
        data.Icon = icon->get<std::string>();
        // An empty function means no sprite check; the name is then only required to be a
        // non-empty string.
        if (InIconExists && !InIconExists(data.Icon))
            check.Fail(path + "/Icon", entry + ": no sprite \"" + data.Icon + "\"");
        if (item.contains("Level"))
            data.Level = check.Int(item, "Level", path, entry, 0);

        // An entry without the list is valid and keeps an empty vector.
        auto ingredients = item.find("Ingredients");
        if (ingredients == item.end())
            continue;
        const std::string listPath = path + "/Ingredients";
        if (!ingredients->is_array())
            check.Fail(listPath, entry + ": \"Ingredients\" is not a list");
        // Entry 0 is exempt, since its list holds tasks rather than ingredient slots.
        if (i > 0 && ingredients->size() > MaxIngredients)
            check.Fail(listPath, entry + " has " + std::to_string(ingredients->size()) +
                                     " ingredients; a producer takes at most two");
        for (std::size_t k = 0; k < ingredients->size(); ++k) {
            const Json& part = (*ingredients)[k];
            const std::string partPath = listPath + "/" + std::to_string(k);
            if (!part.is_object())
                check.Fail(partPath,
                           entry + ": ingredient " + std::to_string(k) + " is not an object");
            for (const auto& [key, value] : part.items()) {
                if (key != "Cargo" && key != "Amount")
                    check.Fail(partPath + "/" + key, entry + ": unknown field \"" + key + "\"");
            }
            // With three entries only 1 and 2 pass the checks here. An entry may still name itself
            // or form a loop with others; that shows up later, in EconomicManager::SetLevel.
            const int cargo = check.Int(part, "Cargo", partPath, entry, 0);
            if (cargo >= static_cast<int>(database.size()))
                check.Fail(partPath + "/Cargo",
                           entry + " names unknown cargo " + std::to_string(cargo));
            if (cargo == 0)
                check.Fail(partPath + "/Cargo",
                           entry + " names the headquarters, which makes no cargo");
            const int amount = check.Int(part, "Amount", partPath, entry, 1);
            data.Ingredients.push_back({database[static_cast<std::size_t>(cargo)].get(), amount});
        }
    }
    // Tested after the loop, so a headquarters with no "Ingredients" at all also ends here, with 0
    // tasks.
    if (database.front()->Ingredients.size() < MinTasks)
        check.Fail("/Cargos/0/Ingredients",
                   EntryName(0) + " has " + std::to_string(database.front()->Ingredients.size()) +
                       " tasks; it needs at least " + std::to_string(MinTasks));
    return database;
}

}  // namespace Gravlen
