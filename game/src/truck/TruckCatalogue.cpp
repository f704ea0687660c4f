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
    explicit Reader(const std::string& file) : _file(file) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw TruckCatalogueError(_file, path, what);
    }

    const Json& At(const Json& object, const char* key, const std::string& path) const {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(path + "/" + key, "missing");
        }
        return *it;
    }

    template <typename T>
    T Number(const Json& value, const std::string& path) const {
        try {
            return Platform::CheckedNumber<T>(value);
        } catch (const Platform::NumberError& error) {
            Fail(path, error.what());
        }
    }

    template <typename T>
    T Number(const Json& object, const char* key, const std::string& path) const {
        return Number<T>(At(object, key, path), path + "/" + key);
    }

    template <typename T>
    T NumberOr(const Json& object, const char* key, const std::string& path, T fallback) const {
        return object.contains(key) ? Number<T>(object, key, path) : fallback;
    }

    bool Flag(const Json& object, const char* key, const std::string& path) const {
        auto it = object.find(key);
        if (it == object.end()) {
            return false;
        }
        if (!it->is_boolean()) {
            Fail(path + "/" + key, "expected true or false");
        }
        return it->get<bool>();
    }

    std::string Name(const Json& value, const std::string& path) const {
        if (!value.is_string() || value.get<std::string>().empty()) {
            Fail(path, "expected a non-empty name");
        }
        return value.get<std::string>();
    }

    Engine::PhysicsMaterial Material(const Json& value, const std::string& path) const {
        if (!value.is_object()) {
            Fail(path, "expected a friction material");
        }
        Engine::PhysicsMaterial material;
        material.Friction = Number<float>(value, "Friction", path);
        material.Bounciness = NumberOr<float>(value, "Bounciness", path, 0.0f);
        if (material.Friction < 0.0f) {
            Fail(path + "/Friction", "must not be negative");
        }
        if (material.Bounciness < 0.0f || material.Bounciness > 1.0f) {
            Fail(path + "/Bounciness", "must lie in 0..1");
        }
        return material;
    }

    template <typename T, typename Read>
    TruckData::PerStage<T> Stages(const Json& object, const char* key, const std::string& path,
                                  Read read) const {
        const Json& list = At(object, key, path);
        const std::string listPath = path + "/" + key;
        if (!list.is_array() || list.size() != TruckData::StageCount) {
            Fail(listPath, "expected a list of three stages");
        }
        TruckData::PerStage<T> values;
        for (int s = 0; s < TruckData::StageCount; ++s) {
            values[s] = (this->*read)(list[s], listPath + "/" + std::to_string(s));
        }
        return values;
    }

    // A value the game divides by or counts with must be above (or at least) its floor.
    template <typename T>
    void Floor(T value, T floor, bool inclusive, const std::string& path) const {
        if (inclusive ? !(value >= floor) : !(value > floor)) {
            Fail(path, std::string("must be ") + (inclusive ? "at least " : "above ") +
                           Json(floor).dump());
        }
    }

    TruckModel Truck(const Json& item, std::size_t position) const {
        const std::string path = "/Trucks/" + std::to_string(position);
        if (!item.is_object()) {
            Fail(path, "expected an object");
        }
        TruckModel model;
        TruckData& d = model.Data;
        d.IsGranted = Flag(item, "IsGranted", path);
        d.TruckIndex = Number<int>(item, "TruckIndex", path);
        d.Price = Number<int>(item, "Price", path);
        d.ServicePrice = Number<int>(item, "ServicePrice", path);
        d.Gearbox = Number<int>(item, "Gearbox", path);
        d.GearRatio = Number<float>(item, "GearRatio", path);
        d.Fuelbox = Number<float>(item, "Fuelbox", path);
        d.FuelRate = Number<float>(item, "FuelRate", path);
        d.WorkMass = Number<float>(item, "WorkMass", path);
        d.TruckMass = Number<float>(item, "TruckMass", path);
        d.ChassisName = Stages<std::string>(item, "ChassisName", path, &Reader::Name);
        d.TireName = Stages<std::string>(item, "TireName", path, &Reader::Name);
        d.RearWheel = Stages<std::string>(item, "RearWheel", path, &Reader::Name);
        d.FrontWheel = Stages<std::string>(item, "FrontWheel", path, &Reader::Name);
        d.WheelPhysics =
            Stages<Engine::PhysicsMaterial>(item, "WheelPhysics", path, &Reader::Material);
        model.CouplerIndex = Number<int>(item, "CouplerIndex", path);
        model.Template = Name(At(item, "Template", path), path + "/Template");

        if (d.TruckIndex != static_cast<int>(position)) {
            Fail(path + "/TruckIndex", "expected " + std::to_string(position) +
                                           " (the entry's place), found " +
                                           std::to_string(d.TruckIndex));
        }
        Floor(d.Price, 0, true, path + "/Price");
        Floor(d.ServicePrice, 0, true, path + "/ServicePrice");
        Floor(d.Gearbox, 1, true, path + "/Gearbox");
        Floor(d.GearRatio, 0.0f, false, path + "/GearRatio");
        Floor(d.Fuelbox, 0.0f, false, path + "/Fuelbox");
        Floor(d.FuelRate, 0.0f, true, path + "/FuelRate");
        Floor(d.WorkMass, 0.0f, true, path + "/WorkMass");
        Floor(d.TruckMass, 0.0f, false, path + "/TruckMass");
        return model;
    }

    TrailerModel Trailer(const Json& item, std::size_t position) const {
        const std::string path = "/Trailers/" + std::to_string(position);
        if (!item.is_object()) {
            Fail(path, "expected an object");
        }
        TrailerModel model;
        model.TrailerIndex = Number<int>(item, "TrailerIndex", path);
        model.TrailerPrice = Number<int>(item, "TrailerPrice", path);
        model.CouplerIndex = Number<int>(item, "CouplerIndex", path);
        model.Template = Name(At(item, "Template", path), path + "/Template");
        // Trailer t is entry t - 1: numbers run 1..M without gaps.
        if (model.TrailerIndex != static_cast<int>(position) + 1) {
            Fail(path + "/TrailerIndex", "expected " + std::to_string(position + 1) +
                                             " (the entry's place + 1), found " +
                                             std::to_string(model.TrailerIndex));
        }
        Floor(model.TrailerPrice, 0, true, path + "/TrailerPrice");
        return model;
    }

private:
    const std::string& _file;
};

}  // namespace

TruckCatalogue TruckCatalogue::Parse(std::string_view json, const std::string& file) {
    const Reader reader(file);
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        reader.Fail("", "malformed JSON");
    }
    if (!root.is_object()) {
        reader.Fail("", "expected an object");
    }
    TruckCatalogue catalogue;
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
    catalogue.Check(file);
    return catalogue;
}

TruckCatalogue TruckCatalogue::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw TruckCatalogueError(file.string(), "", "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

void TruckCatalogue::Check(const std::string& file) const {
    if (_trucks.empty()) {
        throw TruckCatalogueError(file, "/Trucks", "lists no trucks");
    }
    // A new game owns truck 0 and starts with trailer 1: they must fit each other.
    if (!_trailers.empty() && _trailers.front().CouplerIndex != _trucks.front().CouplerIndex) {
        throw TruckCatalogueError(file, "/Trailers/0/CouplerIndex",
                                  "trailer 1 does not fit truck 0's coupler " +
                                      std::to_string(_trucks.front().CouplerIndex));
    }
}

const TruckModel& TruckCatalogue::Truck(int truckIndex) const {
    const int last = static_cast<int>(_trucks.size()) - 1;
    return _trucks[static_cast<std::size_t>(std::clamp(truckIndex, 0, last))];
}

const TrailerModel* TruckCatalogue::Trailer(int trailerIndex) const {
    if (trailerIndex < 1 || trailerIndex > static_cast<int>(_trailers.size())) {
        return nullptr;
    }
    return &_trailers[static_cast<std::size_t>(trailerIndex - 1)];
}

}  // namespace Gravlen
