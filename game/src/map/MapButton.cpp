/*
 * Turns an action name from the scene into a member function of the NodeManager or the TaskManager
 * and runs it on a click. The name is looked up once, when the fields are read; a click then
 * follows the stored pointer to its table row and finds the manager in the scene at that moment.
 */
#include "game/src/map/MapButton.h"

#include "game/src/map/NodeManager.h"
#include "game/src/tasks/TaskManager.h"
#include "game/src/widgets/ActionTable.h"
#include "platform/Log.h"

namespace Gravlen {

// An operation of the route map or of the task board, run when the scene has that one.
struct MapButton::Operation {
    // In each row of the table one of the two is set and the other stays null, which Run skips.
    void (NodeManager::*OnMap)() = nullptr;
    void (TaskManager::*OnTasks)() = nullptr;
};

namespace {

constexpr auto Actions = MakeActionTable<MapButton::Operation>(
    "map", {{"Route", {.OnMap = &NodeManager::SetRoute}},
            {"Start", {.OnMap = &NodeManager::Ready}},
            {"Garage", {.OnMap = &NodeManager::Check}},
            {"QuickMove", {.OnMap = &NodeManager::QuickMove}},
            {"Import", {.OnTasks = &TaskManager::Import}},
            {"Export", {.OnTasks = &TaskManager::Export}},
            {"DoubleReward", {.OnTasks = &TaskManager::DoubleReward}}});

}  // namespace

void MapButton::Read(Engine::FieldReader& fields) {
    _operation = &Actions.Read(fields, Action);
}

void MapButton::Start() {
    if (!CallOnClick(*this, &MapButton::Run))
        Platform::Log::Error("[Map] " + Object().Path() + " has no button");
}

void MapButton::Run() const {
    // Null until Read has bound the action; a click then does nothing.
    if (!_operation)
        return;
    if (_operation->OnMap)
        if (auto* map = FindFirstObjectByType<NodeManager>())
            (map->*_operation->OnMap)();
    if (_operation->OnTasks)
        if (auto* tasks = FindFirstObjectByType<TaskManager>())
            (tasks->*_operation->OnTasks)();
}

}  // namespace Gravlen
