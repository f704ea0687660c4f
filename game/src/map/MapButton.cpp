#include "game/src/map/MapButton.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/map/NodeManager.h"
#include "game/src/tasks/TaskManager.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {
constexpr std::array<std::string_view, 7> Actions = {"Route",  "Start",  "Garage",      "QuickMove",
                                                     "Import", "Export", "DoubleReward"};
}  // namespace

void MapButton::Read(Engine::FieldReader& fields) {
    fields.Field("Action", Action);
    if (std::find(Actions.begin(), Actions.end(), Action) == Actions.end())
        fields.Fail("Action", "unknown map operation \"" + Action + "\"");
}

void MapButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) {
        Platform::Log::Error("[Map] " + Object().Path() + " has no button");
        return;
    }
    button->OnClick().AddListener([self = Engine::Handle<MapButton>(this)] {
        if (self)
            self->Run();
    });
}

void MapButton::Run() {
    if (auto* map = FindFirstObjectByType<NodeManager>()) {
        if (Action == "Route")
            return map->SetRoute();
        if (Action == "Start")
            return map->Ready();
        if (Action == "Garage")
            return map->Check();
        if (Action == "QuickMove")
            return map->QuickMove();
    }
    if (auto* tasks = FindFirstObjectByType<TaskManager>()) {
        if (Action == "Import")
            return tasks->Import();
        if (Action == "Export")
            return tasks->Export();
        if (Action == "DoubleReward")
            return tasks->DoubleReward();
    }
}

}  // namespace Gravlen
