#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Gravlen {

// The cargo database: one entry per map node, read from data/cargo.json.
//
//   {"Cargos": [{"Index": 0, "Icon": "sprites/cargo/hq", "Ingredients": [{"Cargo": 1, "Amount":
//   5}]},
//               {"Index": 1, "Icon": "sprites/cargo/grain"}, ...]}
//
// Entry i is the cargo made at node i and its Index is i (also the origin a piece of it
// carries and the number of its name key "nm{i}"). Entry 0 is the headquarters: it makes
// nothing, and its Ingredients are its level tasks in task order (Amount: units to deliver).
// A producer's Ingredients (at most two, one per ingredient slot) are what one unit of its
// product consumes. Ingredient::Cargo points at another entry of the same database; Level
// is the dependency depth that EconomicManager::SetLevel computes (0: none yet, or the
// cargo depends on a cycle) and the argument of GameData::CargoReward. Icon is a sprite
// asset name.
struct CargoData;

struct Ingredient {
    const CargoData* Cargo = nullptr;
    int Amount = 0;
};

struct CargoData {
    int Index = 0;
    std::string Icon;
    std::vector<Ingredient> Ingredients;
    int Level = 0;
};

// Entries by node; the Ingredient pointers stay valid while the entries live.
using CargoDatabase = std::vector<std::shared_ptr<CargoData>>;

// A cargo database file that breaks the rules above; what() names the file, the JSON path
// and the entry.
class CargoDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CargoDatabaseReader {
public:
    static constexpr const char* DefaultName = "data/cargo";
    static constexpr std::size_t MaxIngredients = 2;
    // The task panel reads the task at the level itself up to level 5, and the top level
    // equals the number of tasks, so fewer than six would index past the end.
    static constexpr std::size_t MinTasks = 6;

    // iconExists, when given, is asked for every Icon name.
    static CargoDatabase Parse(std::string_view InJson, const std::string& InFile,
                               const std::function<bool(const std::string&)>& InIconExists = {});
};

}  // namespace Gravlen
