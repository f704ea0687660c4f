#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Gravlen {

// Binds the button on its object to one operation of the map scene: "Route", "Start",
// "Garage" and "QuickMove" of the NodeManager; "Import", "Export" and "DoubleReward" of the
// TaskManager.
class MapButton : public Engine::Component {
public:
    std::string Action;

    void Read(Engine::FieldReader& fields) override;
    void Run() const;

    // What an action runs; the action table defines them.
    struct Operation;

protected:
    void Start() override;

private:
    const Operation* _operation = nullptr;  // bound from Action when read
};

}  // namespace Gravlen
