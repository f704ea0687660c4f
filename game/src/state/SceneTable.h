#pragma once

namespace Gravlen {

// The build list, in the order of assets/scenes/scenes.json: what the engine loads by.
struct BuildIndex {
    enum : int { Preset = 0, Garage = 1, TripSetup = 2, Map = 3, Boat = 4, Drive = 5, Loading = 6 };
};

// What GameData::LoadScene records as GameData::SceneIndex: the kind of place the game is in.
// The map, the boat crossing and the trip setup are one kind; the loading scene is an export or
// an import visit.
struct SceneIndex {
    enum : int { Garage = 0, Map = 1, Drive = 2, ExportVisit = 3, ImportVisit = 4 };
};

}  // namespace Gravlen
