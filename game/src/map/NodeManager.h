#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiComponents.h"
#include "game/src/startup/RewardedAds.h"
#include "game/src/state/GameState.h"

namespace Gravlen {

class Confirmer;
class Node;
class TaskManager;

// The route map's controller, on the map panel that holds the node buttons: selecting a
// node opens its task panel and searches the shortest route to it (breadth first, ties to
// the earlier neighbour), the route button writes the route into GameData and draws it,
// the start button sets off, the garage button goes back (asking first when cargo is
// aboard), and the quick move takes the truck to the chosen node for a rewarded ad.
// The graph comes from the map data (Graph, "data/map"), checked when the scene loads.
class NodeManager : public Engine::Component {
public:
    static constexpr float LineThickness = 20.0f;
    // How often the quick-move button asks whether a rewarded ad is ready (real seconds):
    // the ad network keeps a record of each question, so not every frame.
    static constexpr double ReadyCheckSeconds = 0.5;

    inline static int& TargetIndex = GameState::Current.TargetIndex;

    Engine::Handle<TaskManager> MapManagerScript;
    std::shared_ptr<Engine::Sprite> OrangeLabel;
    std::shared_ptr<Engine::Sprite> YellowLabel;
    Engine::Handle<Engine::Button> StartButton;
    Engine::Handle<Engine::Button> MoveButton;
    Engine::Handle<Engine::Button> RouteButton;
    std::vector<Engine::Handle<Engine::RectTransform>> Lines;
    std::vector<Engine::Handle<Gravlen::Node>> Nodes;
    std::deque<Gravlen::Node*> BFSQueue;
    Engine::Vector2 TargetDirection;
    std::string Graph = "data/map";
    RewardedAds Ads;

    void Node(int NodeIndex);
    void GetRoute();
    void SetRoute();
    void Ready();
    void Check();
    void Garage();
    void QuickMove();
    void ShowRewardedAd();
    void SetQuickMove();

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ApplyGraph();
    Gravlen::Node* At(int InIndex) const;
    void Label(int InIndex, const std::shared_ptr<Engine::Sprite>& InSprite) const;
    void CentreOn(int InIndex);
    Confirmer* Dialog() const;
    static void Click();

    // Real time of the next readiness question; 0 asks at the next frame.
    double _nextReadyCheck = 0.0;
    // The opening view is set again at the first frame, once every start has run.
    bool _openingView = false;
};

}  // namespace Gravlen
