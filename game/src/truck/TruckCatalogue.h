#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataFileError.h"
#include "game/src/truck/TruckData.h"

namespace Gravlen {

// A catalogue file that does not describe a consistent set of vehicles; names the file and
// the JSON path of the fault.
class TruckCatalogueError : public Engine::DataFileError {
public:
    using DataFileError::DataFileError;
};

// One truck model: its tuning record, the coupler type trailers must match and its template.
struct TruckModel {
    TruckData Data;
    int CouplerIndex = 0;
    std::string Template;
};

// One trailer model; trailer numbers run 1..M (0 means no trailer).
struct TrailerModel {
    int TrailerIndex = 1;
    int TrailerPrice = 0;
    int CouplerIndex = 0;
    std::string Template;
};

// Every truck and trailer of the game, read from one data file and checked when loaded.
class TruckCatalogue {
public:
    static constexpr const char* DefaultPath = "data/trucks.json";

    // file only names the source in errors.
    static TruckCatalogue Parse(std::string_view InJson, const std::string& InFile = DefaultPath);
    static TruckCatalogue Load(const std::filesystem::path& InFile);

    const std::vector<TruckModel>& Trucks() const { return _trucks; }
    const std::vector<TrailerModel>& Trailers() const { return _trailers; }

    // Out-of-range indexes (a stale or edited save) come back clamped to a real model.
    const TruckModel& Truck(int InTruckIndex) const;
    // Trailer number 1..M; nullptr for 0 or a number without a model.
    const TrailerModel* Trailer(int InTrailerIndex) const;

private:
    void Check(const std::string& InFile) const;

    std::vector<TruckModel> _trucks;
    std::vector<TrailerModel> _trailers;
};

}  // namespace Gravlen
