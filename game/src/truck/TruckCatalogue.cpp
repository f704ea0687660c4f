#include "game/src/truck/TruckCatalogue.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Gravlen {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& what) {
    throw TruckCatalogueError("trucks: " + what);
}

template <typename T>
T Field(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) {
        Fail(where + " has no \"" + key + "\"");
    }
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        Fail(where + " has a bad \"" + key + "\"");
    }
}

template <typename T>
TruckData::PerStage<T> Stages(const Json& object, const char* key, const std::string& where,
                              T (*read)(const Json&, const std::string&)) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() != TruckData::StageCount) {
        Fail(where + " needs three stages of \"" + key + "\"");
    }
    TruckData::PerStage<T> values;
    for (int s = 0; s < TruckData::StageCount; ++s) {
        values[s] = read((*it)[s], where + " " + key);
    }
    return values;
}

std::string ReadName(const Json& value, const std::string& where) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        Fail(where + " needs non-empty names");
    }
    return value.get<std::string>();
}

Engine::PhysicsMaterial ReadMaterial(const Json& value, const std::string& where) {
    if (!value.is_object()) {
        Fail(where + " needs friction materials");
    }
    Engine::PhysicsMaterial material;
    material.Friction = Field<float>(value, "Friction", where);
    material.Bounciness = value.value("Bounciness", 0.0f);
    if (material.Friction < 0.0f || material.Bounciness < 0.0f || material.Bounciness > 1.0f) {
        Fail(where + " has a friction material out of range");
    }
    return material;
}

TruckModel ReadTruck(const Json& item, std::size_t position) {
    const std::string where = "truck " + std::to_string(position);
    if (!item.is_object()) {
        Fail(where + " is not an object");
    }
    TruckModel model;
    TruckData& d = model.Data;
    d.IsGranted = item.value("IsGranted", false);
    d.TruckIndex = Field<int>(item, "TruckIndex", where);
    d.Price = Field<int>(item, "Price", where);
    d.ServicePrice = Field<int>(item, "ServicePrice", where);
    d.Gearbox = Field<int>(item, "Gearbox", where);
    d.GearRatio = Field<float>(item, "GearRatio", where);
    d.Fuelbox = Field<float>(item, "Fuelbox", where);
    d.FuelRate = Field<float>(item, "FuelRate", where);
    d.WorkMass = Field<float>(item, "WorkMass", where);
    d.TruckMass = Field<float>(item, "TruckMass", where);
    d.ChassisName = Stages<std::string>(item, "ChassisName", where, ReadName);
    d.TireName = Stages<std::string>(item, "TireName", where, ReadName);
    d.RearWheel = Stages<std::string>(item, "RearWheel", where, ReadName);
    d.FrontWheel = Stages<std::string>(item, "FrontWheel", where, ReadName);
    d.WheelPhysics = Stages<Engine::PhysicsMaterial>(item, "WheelPhysics", where, ReadMaterial);
    model.CouplerIndex = Field<int>(item, "CouplerIndex", where);
    model.Template = Field<std::string>(item, "Template", where);

    if (d.TruckIndex != static_cast<int>(position)) {
        Fail(where + " carries TruckIndex " + std::to_string(d.TruckIndex));
    }
    if (d.Price < 0 || d.ServicePrice < 0 || d.Gearbox < 1 || !(d.GearRatio > 0.0f) ||
        !(d.Fuelbox > 0.0f) || d.FuelRate < 0.0f || d.WorkMass < 0.0f || !(d.TruckMass > 0.0f)) {
        Fail(where + " has a tuning value out of range");
    }
    if (model.Template.empty()) {
        Fail(where + " has no template");
    }
    return model;
}

TrailerModel ReadTrailer(const Json& item, std::size_t position) {
    const std::string where = "trailer entry " + std::to_string(position);
    if (!item.is_object()) {
        Fail(where + " is not an object");
    }
    TrailerModel model;
    model.TrailerIndex = Field<int>(item, "TrailerIndex", where);
    model.TrailerPrice = Field<int>(item, "TrailerPrice", where);
    model.CouplerIndex = Field<int>(item, "CouplerIndex", where);
    model.Template = Field<std::string>(item, "Template", where);
    // Trailer t is entry t - 1: numbers run 1..M without gaps.
    if (model.TrailerIndex != static_cast<int>(position) + 1) {
        Fail(where + " carries TrailerIndex " + std::to_string(model.TrailerIndex));
    }
    if (model.TrailerPrice < 0 || model.Template.empty()) {
        Fail(where + " has a bad price or no template");
    }
    return model;
}

}  // namespace

TruckCatalogue TruckCatalogue::Parse(std::string_view json) {
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fail("not a JSON object");
    }
    auto trucks = root.find("Trucks");
    auto trailers = root.find("Trailers");
    if (trucks == root.end() || !trucks->is_array() || trailers == root.end() ||
        !trailers->is_array()) {
        Fail("needs the lists \"Trucks\" and \"Trailers\"");
    }
    TruckCatalogue catalogue;
    for (std::size_t i = 0; i < trucks->size(); ++i) {
        catalogue._trucks.push_back(ReadTruck((*trucks)[i], i));
    }
    for (std::size_t i = 0; i < trailers->size(); ++i) {
        catalogue._trailers.push_back(ReadTrailer((*trailers)[i], i));
    }
    catalogue.Check();
    return catalogue;
}

TruckCatalogue TruckCatalogue::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail("cannot read " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

void TruckCatalogue::Check() const {
    if (_trucks.empty()) {
        Fail("no trucks");
    }
    // A new game owns truck 0 and starts with trailer 1: they must fit each other.
    if (!_trailers.empty() && _trailers.front().CouplerIndex != _trucks.front().CouplerIndex) {
        Fail("truck 0 does not fit trailer 1");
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
