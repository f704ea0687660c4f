/*
 * Parses the vehicle catalogue from JSON and refuses it whole at the first fault, so a catalogue
 * returned by Parse has passed every check here. Load reads the file's text and passes it to
 * Parse, which checks the outer shape, lets Reader convert each entry, and finishes with Check for
 * rules that span entries. Reader carries the file name and builds a JSON path as it descends, so
 * errors point at the exact value. The lookups Truck and Trailer rely on the numbering enforced
 * during parsing and do no searching.
 */
#include "game/src/truck/TruckCatalogue.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/JsonNumber.h"

namespace Gravlen {
namespace {

using Json = nlohmann::json;

// Reads one catalogue file; every error names the file and the JSON path.
class Reader {
public:
    explicit Reader(const std::string& InFile) : _file(InFile) {}

    // Being noreturn lets the checks below go straight on to use the value, and lets Number end in
    // a catch block without a return.
    [[noreturn]] void Fail(const std::string& InPath, const std::string& InWhat) const {
        throw TruckCatalogueError(_file, InPath, InWhat);
    }

    // The returned reference points into InObject, so it is valid only as long as the parsed
    // document is.
    const Json& At(const Json& InObject, const char* InKey, const std::string& InPath) const {
        auto it = InObject.find(InKey);
        if (it == InObject.end()) {
            Fail(InPath + "/" + InKey, "missing");
        }
        return *it;
    }

    template <typename T>
    T Number(const Json& InValue, const std::string& InPath) const {
        // CheckedNumber knows nothing of the file, so its error is caught here and raised again
        // with file and path.
        try {
            return Platform::CheckedNumber<T>(InValue);
        } catch (const Platform::NumberError& error) {
            Fail(InPath, error.what());
        }
    }

    template <typename T>
    T Number(const Json& InObject, const char* InKey, const std::string& InPath) const {
        return Number<T>(At(InObject, InKey, InPath), InPath + "/" + InKey);
    }

    template <typename T>
    T NumberOr(const Json& InObject, const char* InKey, const std::string& InPath,
               T InFallback) const {
        // The fallback covers only an absent key; a key that is present with an unsuitable value
        // still fails.
        return InObject.contains(InKey) ? Number<T>(InObject, InKey, InPath) : InFallback;
    }

    bool Flag(const Json& InObject, const char* InKey, const std::string& InPath) const {
        auto it = InObject.find(InKey);
        // An absent flag means false, but a present one must be a real boolean: 0, 1 or null is
        // refused.
        if (it == InObject.end()) {
            return false;
        }
        if (!it->is_boolean()) {
            Fail(InPath + "/" + InKey, "expected true or false");
        }
        return it->get<bool>();
    }

    std::string Name(const Json& InValue, const std::string& InPath) const {
        // The type is tested first because get<std::string> on another type would throw the JSON
        // library's own exception, without file or path.
        if (!InValue.is_string() || InValue.get<std::string>().empty()) {
            Fail(InPath, "expected a non-empty name");
        }
        return InValue.get<std::string>();
    }

    Engine::PhysicsMaterial Material(const Json& InValue, const std::string& InPath) const {
        if (!InValue.is_object()) {
            Fail(InPath, "expected a friction material");
        }
        Engine::PhysicsMaterial material;
        material.Friction = Number<float>(InValue, "Friction", InPath);
        material.Bounciness = NumberOr<float>(InValue, "Bounciness", InPath, 0.0f);
        if (material.Friction < 0.0f) {
            Fail(InPath + "/Friction", "must not be negative");
        }
        if (material.Bounciness < 0.0f || material.Bounciness > 1.0f) {
            Fail(InPath + "/Bounciness", "must lie in 0..1");
        }
        return material;
    }

    // Reads a list with exactly one value per upgrade stage. InRead is the Reader method for a
    // single element, Name or Material here, and it gets a path with the index, such as
    // "/Trucks/0/TireName/2". The exact length matters because stages index the resulting array
    // directly.
    template <typename T, typename Read>
    TruckData::PerStage<T> Stages(const Json& InObject, const char* InKey,
                                  const std::string& InPath, Read InRead) const {
        const Json& list = At(InObject, InKey, InPath);
        const std::string listPath = InPath + "/" + InKey;
        if (!list.is_array() || list.size() != TruckData::StageCount) {
            Fail(listPath, "expected a list of three stages");
        }
        TruckData::PerStage<T> values;
        for (int s = 0; s < TruckData::StageCount; ++s) {
            values[s] = (this->*InRead)(list[s], listPath + "/" + std::to_string(s));
        }
        return values;
    }

    // A value the game divides by or counts with must be above (or at least) its floor.
    template <typename T>
    void Floor(T InValue, T InFloor, bool InInclusive, const std::string& InPath) const {
        // Inclusive accepts the floor itself, so a Price of 0 passes, while a GearRatio of 0 fails
        // with "must be above 0.0". The comparisons are negated so that a NaN, which compares
        // false with everything, is refused too.
        if (InInclusive ? !(InValue >= InFloor) : !(InValue > InFloor)) {
            Fail(InPath, std::string("must be ") + (InInclusive ? "at least " : "above ") +
                             Json(InFloor).dump());
        }
    }

    TruckModel Truck(const Json& InItem, std::size_t InPosition) const {
        const std::string path = "/Trucks/" + std::to_string(InPosition);
        if (!InItem.is_object()) {
            Fail(path, "expected an object");
        }
        TruckModel model;
        TruckData& d = model.Data;
        d.IsGranted = Flag(InItem, "IsGranted", path);
        d.TruckIndex = Number<int>(InItem, "TruckIndex", path);
        d.Price = Number<int>(InItem, "Price", path);
        d.ServicePrice = Number<int>(InItem, "ServicePrice", path);
        d.Gearbox = Number<int>(InItem, "Gearbox", path);
        d.GearRatio = Number<float>(InItem, "GearRatio", path);
        d.Fuelbox = Number<float>(InItem, "Fuelbox", path);
        d.FuelRate = Number<float>(InItem, "FuelRate", path);
        d.WorkMass = Number<float>(InItem, "WorkMass", path);
        d.TruckMass = Number<float>(InItem, "TruckMass", path);
        d.ChassisName = Stages<std::string>(InItem, "ChassisName", path, &Reader::Name);
        d.TireName = Stages<std::string>(InItem, "TireName", path, &Reader::Name);
        d.RearWheel = Stages<std::string>(InItem, "RearWheel", path, &Reader::Name);
        d.FrontWheel = Stages<std::string>(InItem, "FrontWheel", path, &Reader::Name);
        d.WheelPhysics =
            Stages<Engine::PhysicsMaterial>(InItem, "WheelPhysics", path, &Reader::Material);
        model.CouplerIndex = Number<int>(InItem, "CouplerIndex", path);
        model.Template = Name(At(InItem, "Template", path), path + "/Template");

        // TruckCatalogue::Truck looks a model up by its place in the list, so the written index
        // has to equal that place. This also rules out duplicates and gaps.
        if (d.TruckIndex != static_cast<int>(InPosition)) {
            Fail(path + "/TruckIndex", "expected " + std::to_string(InPosition) +
                                           " (the entry's place), found " +
                                           std::to_string(d.TruckIndex));
        }
        Floor(d.Price, 0, true, path + "/Price");
        Floor(d.ServicePrice, 0, true, path + "/ServicePrice");
        Floor(d.Gearbox, 1, true, path + "/Gearbox");
        // Strictly above zero because Truck::Update divides the wheel speed by it.
        Floor(d.GearRatio, 0.0f, false, path + "/GearRatio");
        Floor(d.Fuelbox, 0.0f, false, path + "/Fuelbox");
        Floor(d.FuelRate, 0.0f, true, path + "/FuelRate");
        Floor(d.WorkMass, 0.0f, true, path + "/WorkMass");
        Floor(d.TruckMass, 0.0f, false, path + "/TruckMass");
        return model;
    }

    TrailerModel Trailer(const Json& InItem, std::size_t InPosition) const {
        const std::string path = "/Trailers/" + std::to_string(InPosition);
        if (!InItem.is_object()) {
            Fail(path, "expected an object");
        }
        TrailerModel model;
        model.TrailerIndex = Number<int>(InItem, "TrailerIndex", path);
        model.TrailerPrice = Number<int>(InItem, "TrailerPrice", path);
        model.CouplerIndex = Number<int>(InItem, "CouplerIndex", path);
        model.Template = Name(At(InItem, "Template", path), path + "/Template");
        // Trailer t is entry t - 1: numbers run 1..M without gaps.
        if (model.TrailerIndex != static_cast<int>(InPosition) + 1) {
            Fail(path + "/TrailerIndex", "expected " + std::to_string(InPosition + 1) +
                                             " (the entry's place + 1), found " +
                                             std::to_string(model.TrailerIndex));
        }
        Floor(model.TrailerPrice, 0, true, path + "/TrailerPrice");
        return model;
    }

private:
    // Held by reference, so a Reader must not outlive the string it was built from; Parse uses its
    // own only during the call.
    const std::string& _file;
};

}  // namespace

TruckCatalogue TruckCatalogue::Parse(std::string_view InJson, const std::string& InFile) {
    const Reader reader(InFile);
    // With exceptions turned off, malformed text yields a discarded value, which is then reported
    // as a TruckCatalogueError like every other fault.
    Json root = Json::parse(InJson, nullptr, false);
    if (root.is_discarded()) {
        reader.Fail("", "malformed JSON");
    }
    if (!root.is_object()) {
        reader.Fail("", "expected an object");
    }
    TruckCatalogue catalogue;
    // Both keys must be known to exist before root[...] is used below, since operator[] on a
    // non-const object would insert a null for a missing key. An empty Trailers list is accepted;
    // an empty Trucks list is refused in Check.
    for (const char* key : {"Trucks", "Trailers"}) {
        if (!reader.At(root, key, "").is_array()) {
            reader.Fail(std::string("/") + key, "expected a list");
        }
    }
    const Json& trucks = root["Trucks"];
    const Json& trailers = root["Trailers"];
    for (std::size_t i = 0; i < trucks.size(); ++i) {
        catalogue._trucks.push_back(reader.Truck(trucks[i], i));
    }
    for (std::size_t i = 0; i < trailers.size(); ++i) {
        catalogue._trailers.push_back(reader.Trailer(trailers[i], i));
    }
    // Runs after both lists are filled, because it compares a trailer with a truck.
    catalogue.Check(InFile);
    return catalogue;
}

TruckCatalogue TruckCatalogue::Load(const std::filesystem::path& InFile) {
    std::ifstream in(InFile, std::ios::binary);
    if (!in) {
        throw TruckCatalogueError(InFile.string(), "", "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), InFile.string());
}

void TruckCatalogue::Check(const std::string& InFile) const {
    // Truck clamps to the last entry and always returns a reference, so at least one truck has to
    // exist.
    if (_trucks.empty()) {
        throw TruckCatalogueError(InFile, "/Trucks", "lists no trucks");
    }
    // A new game owns truck 0 and starts with trailer 1: they must fit each other.
    if (!_trailers.empty() && _trailers.front().CouplerIndex != _trucks.front().CouplerIndex) {
        throw TruckCatalogueError(InFile, "/Trailers/0/CouplerIndex",
                                  "trailer 1 does not fit truck 0's coupler " +
                                      std::to_string(_trucks.front().CouplerIndex));
    }
}

const TruckModel& TruckCatalogue::Truck(int InTruckIndex) const {
    const int last = static_cast<int>(_trucks.size()) - 1;
    // With three trucks, -4 gives truck 0 and 7 gives truck 2. The reference points into this
    // catalogue and ends with it, so a caller that keeps the record longer must copy it, as
    // SelectedTruck does.
    return _trucks[static_cast<std::size_t>(std::clamp(InTruckIndex, 0, last))];
}

const TrailerModel* TruckCatalogue::Trailer(int InTrailerIndex) const {
    // Numbers start at 1 and places at 0: with two trailers, 1 and 2 map to places 0 and 1, while
    // 0 and 3 give nullptr.
    if (InTrailerIndex < 1 || InTrailerIndex > static_cast<int>(_trailers.size())) {
        return nullptr;
    }
    return &_trailers[static_cast<std::size_t>(InTrailerIndex - 1)];
}

}  // namespace Gravlen
