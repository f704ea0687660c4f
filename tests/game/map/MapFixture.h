/*
 * Wires a NodeManager to objects made by hand, so that tests can drive the map without a scene
 * file. The constructor works from the outside in: the canvas comes first because the button and
 * task helpers hang their objects on it, then the dialog, and last the map object, which is
 * switched on once its handles are set. Tests then call the manager and read the outcome through
 * the node and line accessors. The objects live in the world passed in, which has to outlast any
 * use of the pointers kept here.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiComponents.h"
#include "game/src/map/Node.h"
#include "game/src/map/NodeManager.h"
#include "game/src/state/GameData.h"
#include "game/src/tasks/TaskManager.h"
#include "game/src/widgets/Confirmer.h"
#include "tests/support/FakeRewardedAds.h"
#include "tests/support/TestWorld.h"

namespace Gravlen::Testing {

// A route map built in code: a canvas with the confirm dialog, the map panel with one
// button per node of the given graph file and `lines` line pieces, the route, start and
// quick-move buttons, and a task panel with no economy behind it; ads come from Ads.
struct MapFixture {
    MapFixture(TestWorld& world, const std::string& graph, int nodeCount, int lines) {
        Engine::World& w = world.World;
        // The manager looks the graph up by this same name through its Graph field, so the text
        // has to be in the assets before the map object wakes.
        w.Assets().AddText("data/testmap", graph);
        Canvas = &w.CreateObject("Canvas");
        Canvas->AddComponent<Engine::RectTransform>();
        Canvas->AddComponent<Engine::Canvas>();
        Dialog = &Canvas->AddComponent<Confirmer>();
        Engine::GameObject& panel = w.CreateObject("ConfirmPanel", Canvas);
        Dialog->ConfirmPanel = Engine::Handle<Engine::GameObject>(&panel);
        Dialog->Notice = Engine::Handle<Engine::TextLabel>(
            &w.CreateObject("Notice", &panel).AddComponent<Engine::TextLabel>());
        panel.SetActive(false);
        Route = &Button("Route");
        Start = &Button("Start");
        Move = &Button("Move");
        Tasks = &TaskBoard();

        Engine::GameObject& map = w.CreateObject("Map", Canvas);
        map.SetActive(false);  // wakes once its fields are set
        map.AddComponent<Engine::RectTransform>().SizeDelta = {2400, 1400};
        Manager = &map.AddComponent<NodeManager>();
        Manager->Graph = "data/testmap";
        // The lambda reads Ads at the moment it is called, so a test can swap or clear the service
        // after construction. It holds this, so the fixture has to stay at its address while the
        // manager may ask.
        Manager->Ads = RewardedAds([this] { return Ads; });
        Manager->OrangeLabel = Orange;
        Manager->YellowLabel = Yellow;
        Manager->RouteButton = Engine::Handle<Engine::Button>(Route);
        Manager->StartButton = Engine::Handle<Engine::Button>(Start);
        Manager->MoveButton = Engine::Handle<Engine::Button>(Move);
        Manager->MapManagerScript = Engine::Handle<TaskManager>(Tasks);
        for (int j = 0; j < lines; ++j) {
            auto& line = w.CreateObject("Line" + std::to_string(j), &map)
                             .AddComponent<Engine::RectTransform>();
            // With the pivot on the middle of the right edge, a piece turns about its right end
            // and its length runs off to the left of it; the rotation checked in the route tests
            // counts on that.
            line.Pivot = {1.0f, 0.5f};
            Manager->Lines.emplace_back(&line);
        }
        // Node i of the list has to be node i of the graph, so the buttons are made in index
        // order.
        for (int i = 0; i < nodeCount; ++i) {
            Engine::GameObject& button = w.CreateObject("Node" + std::to_string(i), &map);
            button.AddComponent<Engine::RectTransform>();
            button.AddComponent<Engine::Image>().Picture = Yellow;
            button.AddComponent<Engine::Button>();
            w.CreateObject("Label", &button).AddComponent<Engine::TextLabel>();
            Manager->Nodes.emplace_back(&button.AddComponent<Node>());
        }
        map.SetActive(true);
        // This frame passes with Ads still null; a test that wants ads sets them afterwards and
        // waits for the next check.
        world.Frame();
    }
    Engine::Button& Button(const char* name) {
        Engine::GameObject& object = Canvas->GetWorld().CreateObject(name, Canvas);
        object.AddComponent<Engine::RectTransform>();
        auto& button = object.AddComponent<Engine::Button>();
        // Starts unusable, so a test that finds it usable knows the map switched it on.
        button.Interactable = false;
        return button;
    }
    // The parts of a task panel the map reaches: its panel, offer and level.
    TaskManager& TaskBoard() {
        Engine::World& w = Canvas->GetWorld();
        Engine::GameObject& object = w.CreateObject("Tasks", Canvas);
        object.SetActive(false);
        object.AddComponent<Engine::RectTransform>();
        auto& tasks = object.AddComponent<TaskManager>();
        tasks.TaskPanel = Engine::Handle<Engine::GameObject>(&w.CreateObject("TaskPanel", &object));
        tasks.TaskPanel->SetActive(false);
        tasks.BonusPanel = Engine::Handle<Engine::GameObject>(&w.CreateObject("Bonus", Canvas));
        tasks.BonusPanel->SetActive(false);
        tasks.LevelText = Engine::Handle<Engine::TextLabel>(
            &w.CreateObject("Level", Canvas).AddComponent<Engine::TextLabel>());
        object.SetActive(true);
        return tasks;
    }
    Gravlen::Node& NodeAt(int i) const { return *Manager->Nodes[static_cast<std::size_t>(i)]; }
    Engine::Image& LabelOf(int i) const { return *NodeAt(i).GetComponent<Engine::Image>(); }
    Engine::GameObject& Line(int j) const {
        return Manager->Lines[static_cast<std::size_t>(j)]->Object();
    }
    std::vector<bool> LinesShown() const {
        std::vector<bool> shown;
        for (const auto& line : Manager->Lines)
            shown.push_back(line->Object().ActiveSelf());
        return shown;
    }

    // Two blank sprites are enough, because the node tests compare the pointers and not the
    // pictures.
    std::shared_ptr<Engine::Sprite> Orange = std::make_shared<Engine::Sprite>();
    std::shared_ptr<Engine::Sprite> Yellow = std::make_shared<Engine::Sprite>();
    Orvina::Integrator::IAdsService* Ads = nullptr;
    Engine::GameObject* Canvas = nullptr;
    Confirmer* Dialog = nullptr;
    Engine::Button* Route = nullptr;
    Engine::Button* Start = nullptr;
    Engine::Button* Move = nullptr;
    TaskManager* Tasks = nullptr;
    NodeManager* Manager = nullptr;
};

}  // namespace Gravlen::Testing
