#include "game/src/economy/CargoData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Gravlen {
namespace {

using Json = nlohmann::json;

class Checker {
public:
    explicit Checker(const std::string& file) : _file(file) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw CargoDatabaseError(_file + ": " + path + ": " + what);
    }

    int Int(const Json& object, const char* key, const std::string& path, const std::string& entry,
            int min) const {
        const std::string at = path + "/" + key;
        auto it = object.find(key);
        if (it == object.end())
            Fail(at, entry + " has no \"" + key + "\"");
        if (!it->is_number_integer())
            Fail(at, entry + ": \"" + key + "\" is not a whole number");
        const auto value = it->get<long long>();
        if (value < min || value > std::numeric_limits<int>::max())
            Fail(at, entry + ": \"" + key + "\" " + std::to_string(value) + " is out of range");
        return static_cast<int>(value);
    }

private:
    const std::string& _file;
};

std::string EntryName(std::size_t position) {
    return position == 0 ? "entry 0 (headquarters)" : "entry " + std::to_string(position);
}

}  // namespace

CargoDatabase CargoDatabaseReader::Parse(
    std::string_view json, const std::string& file,
    const std::function<bool(const std::string&)>& iconExists) {
    const Checker check(file);
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        check.Fail("", "not a JSON object");
    auto list = root.find("Cargos");
    if (list == root.end() || !list->is_array())
        check.Fail("/Cargos", "needs the list \"Cargos\"");
    if (list->empty())
        check.Fail("/Cargos", "no headquarters: entry 0 is missing");
    if (list->size() < 2)
        check.Fail("/Cargos", "needs at least one producer after the headquarters");

    CargoDatabase database;
    for (std::size_t i = 0; i < list->size(); ++i)
        database.push_back(std::make_shared<CargoData>());

    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        const std::string path = "/Cargos/" + std::to_string(i);
        const std::string entry = EntryName(i);
        if (!item.is_object())
            check.Fail(path, entry + " is not an object");
        for (const auto& [key, value] : item.items()) {
            if (key != "Index" && key != "Icon" && key != "Ingredients" && key != "Level")
                check.Fail(path + "/" + key, entry + ": unknown field \"" + key + "\"");
        }
        CargoData& data = *database[i];
        data.Index = check.Int(item, "Index", path, entry, std::numeric_limits<int>::min());
        if (data.Index != static_cast<int>(i))
            check.Fail(path + "/Index", entry + " carries Index " + std::to_string(data.Index) +
                                            ", not its position");
        auto icon = item.find("Icon");
        if (icon == item.end() || !icon->is_string() || icon->get<std::string>().empty())
            check.Fail(path + "/Icon", entry + " needs an \"Icon\" sprite name");
        data.Icon = icon->get<std::string>();
        if (iconExists && !iconExists(data.Icon))
            check.Fail(path + "/Icon", entry + ": no sprite \"" + data.Icon + "\"");
        if (item.contains("Level"))
            data.Level = check.Int(item, "Level", path, entry, 0);

        auto ingredients = item.find("Ingredients");
        if (ingredients == item.end())
            continue;
        const std::string listPath = path + "/Ingredients";
        if (!ingredients->is_array())
            check.Fail(listPath, entry + ": \"Ingredients\" is not a list");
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
    if (database.front()->Ingredients.size() < MinTasks)
        check.Fail("/Cargos/0/Ingredients",
                   EntryName(0) + " has " + std::to_string(database.front()->Ingredients.size()) +
                       " tasks; it needs at least " + std::to_string(MinTasks));
    return database;
}

}  // namespace Gravlen
