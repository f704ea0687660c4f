/*
 * Runs the route map from the choice of a node to the departure or the quick move. Node stores the
 * target and has GetRoute leave a parent index on the nodes it reaches; SetRoute follows those
 * parents back from the target, so the search must have run before it. The current node, the
 * target and the finished route lie in shared game state, outside this component. SetQuickMove
 * drives no route: it makes the target the current node once the ad's reward arrives.
 */
#include "game/src/map/NodeManager.h"

#include <cmath>
#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/map/MapGraph.h"
#include "game/src/map/Node.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/state/SceneTable.h"
#include "game/src/tasks/TaskManager.h"
#include "game/src/widgets/Confirmer.h"
#include "platform/Log.h"

namespace Gravlen {

namespace {
// The track types the drive can build: meadow, desert, snow.
constexpr int TrackTypes = 3;

void SetUsable(const Engine::Handle<Engine::Button>& InButton, bool InUsable) {
    InButton->Interactable = InUsable;
}
}  // namespace

void NodeManager::Read(Engine::FieldReader& fields) {
    fields.Required("MapManagerScript", MapManagerScript);
    fields.Asset("OrangeLabel", OrangeLabel);
    fields.Asset("YellowLabel", YellowLabel);
    fields.Required("StartButton", StartButton);
    fields.Required("MoveButton", MoveButton);
    fields.Required("RouteButton", RouteButton);
    fields.RequiredReferences("Lines", Lines);
    fields.RequiredReferences("Nodes", Nodes);
    fields.Field("Graph", Graph);
}

void NodeManager::Click() {
    PlayUiSound(UiSound::Click);
}

// Gives null for an index outside the list, so callers can pass a stored index and test only the
// result.
Gravlen::Node* NodeManager::At(int InIndex) const {
    if (InIndex < 0 || InIndex >= static_cast<int>(Nodes.size()))
        return nullptr;
    return Nodes[static_cast<std::size_t>(InIndex)].Get();
}

// The records must be in place before Start, which reads the current node's track type and
// position.
void NodeManager::Awake() {
    if (!Graph.empty())
        ApplyGraph();
}

// Gives the node buttons their records and places from the map data. A map that does not
// fit its data keeps what the scene gave it, after an error naming the fault.
void NodeManager::ApplyGraph() {
    const auto text = GetWorld().Assets().LoadText(Graph);
    if (!text) {
        Platform::Log::Error("[Map] no map data \"" + Graph + "\"");
        return;
    }
    try {
        const MapGraph graph = MapGraph::Parse(text->Text, Graph + ".json", TrackTypes);
        const auto& records = graph.Nodes();
        // Both size checks come before the first button is changed, so a refused map cannot leave
        // the nodes half updated. A route of n steps is drawn with n line pieces, hence the
        // comparison with the longest route.
        if (records.size() != Nodes.size())
            throw MapGraphError(Graph + ".json: " + std::to_string(records.size()) + " nodes for " +
                                std::to_string(Nodes.size()) + " node buttons");
        if (static_cast<int>(Lines.size()) < graph.LongestRoute())
            throw MapGraphError(Graph + ".json: the longest route has " +
                                std::to_string(graph.LongestRoute()) + " steps and the map " +
                                std::to_string(Lines.size()) + " line pieces");
        for (const auto& record : records) {
            Gravlen::Node& node = *Nodes[static_cast<std::size_t>(record.Index)];
            node.NodeIndex = record.Index;
            node.TrackIndex = record.Track;
            // The scene's neighbours are replaced, not added to, and the order of the data is kept
            // because GetRoute breaks ties by it.
            node.Nodes.clear();
            for (int m : record.Neighbours)
                node.Nodes.push_back(Nodes[static_cast<std::size_t>(m)]);
            node.Object().SetLocalPosition({record.Position.x, record.Position.y, 0.0f});
        }
    } catch (const MapGraphError& error) {
        Platform::Log::Error(std::string("[Map] ") + error.what());
    }
}

void NodeManager::Start() {
    // Nothing is chosen yet, so the target begins as the node the truck stands at.
    TargetIndex = GameData::NodeIndex;
    Label(GameData::NodeIndex, OrangeLabel);
    if (auto* current = At(GameData::NodeIndex))
        GameData::TrackIndex = current->TrackIndex;
    CentreOn(TargetIndex);
    _openingView = true;
}

void NodeManager::Update() {
    // On the way back from loading the task panel opens in its own start, which may come
    // after this one: before the first frame is drawn, the current node goes beside it.
    if (std::exchange(_openingView, false))
        CentreOn(GameData::NodeIndex);
    // Counted in real time, so a slowed or paused game clock does not hold the check back.
    const double now = GetWorld().Time().RealtimeSinceStartup();
    if (now < _nextReadyCheck)
        return;
    _nextReadyCheck = now + ReadyCheckSeconds;
    const bool ready = Ads.IsReady();
    if (ready != MoveButton->Object().ActiveSelf())
        MoveButton->Object().SetActive(ready);
}

// An unknown index, a node without an image or a missing sprite changes nothing; the node keeps
// the picture it has.
void NodeManager::Label(int InIndex, const std::shared_ptr<Engine::Sprite>& InSprite) const {
    if (auto* node = At(InIndex))
        if (auto* image = node->GetComponent<Engine::Image>(); image && InSprite)
            image->Picture = InSprite;
}

void NodeManager::CentreOn(int InIndex) {
    if (auto* node = At(InIndex)) {
        const Engine::Vector3 at = node->Object().LocalPosition();
        // With the task panel open on the right, the middle of the map left beside it.
        float beside = 0.0f;
        if (MapManagerScript->TaskPanel->ActiveInHierarchy())
            if (const auto* rect = MapManagerScript->GetComponent<Engine::RectTransform>())
                beside = rect->Width() / 2.0f;
        // The map moves opposite to the node. For a node at (-150, -120) it goes to (150, 120), or
        // with an open task panel and a width of 400 to (-50, 120).
        Object().SetLocalPosition({-at.x - beside, -at.y, 0.0f});
    }
}

void NodeManager::Node(int NodeIndex) {
    // Set before GetRoute, which ends its search at this index.
    TargetIndex = NodeIndex;
    if (NodeIndex == 0)
        MapManagerScript->TaskCollect(0);
    else
        MapManagerScript->NodeCollect(NodeIndex);
    GetRoute();
    // A route to the current node would have no steps, so the button is off for it.
    SetUsable(RouteButton, GameData::NodeIndex != TargetIndex);
    Click();
}

// Breadth-first search from the current node. A weight of -1 marks a node not reached yet; the
// first node to reach it sets its weight and parent, which gives a shortest route. With 0 leading
// to 1 and 2, and both of those to 3, node 3 gets weight 2 and parent 1, the earlier neighbour.
void NodeManager::GetRoute() {
    for (const auto& node : Nodes)
        node->WeightAmount = -1;
    BFSQueue = {};
    Gravlen::Node* start = At(GameData::NodeIndex);
    if (!start)
        return;
    start->WeightAmount = 0;
    BFSQueue.push_back(start);
    while (!BFSQueue.empty()) {
        Gravlen::Node* n = BFSQueue.front();
        BFSQueue.pop_front();
        // Stopping here leaves nodes not yet reached with the parent of an earlier search, so only
        // the chain back from the target may be followed.
        if (n->NodeIndex == TargetIndex)
            return;
        for (const auto& m : n->Nodes) {
            if (m && m->WeightAmount == -1) {
                m->WeightAmount = n->WeightAmount + 1;
                m->ParentIndex = n->NodeIndex;
                BFSQueue.push_back(m.Get());
            }
        }
    }
}

void NodeManager::SetRoute() {
    GameData::Nodes.clear();
    GameData::Tracks.clear();
    // The route is gathered backwards and then reversed. With the truck at 0, target 3, and
    // parents 1 for node 3 and 0 for node 1, the walk gives 3, 1, 0 and GameData ends with 0, 1,
    // 3.
    int i = TargetIndex;
    while (Gravlen::Node* node = At(i)) {
        // Bounds the walk if the parents do not lead to the current node. It may gather one node
        // more than there are lines, since n lines join n + 1 nodes.
        if (GameData::Nodes.size() > Lines.size())
            break;
        GameData::Nodes.push_back(node->NodeIndex);
        GameData::Tracks.push_back(node->TrackIndex);
        if (i == GameData::NodeIndex)
            break;
        i = node->ParentIndex;
    }
    std::reverse(GameData::Nodes.begin(), GameData::Nodes.end());
    std::reverse(GameData::Tracks.begin(), GameData::Tracks.end());
    // The empty route is handled apart, because 0 - 1 would wrap round to a huge unsigned number.
    const std::size_t steps = GameData::Nodes.empty() ? 0 : GameData::Nodes.size() - 1;
    for (std::size_t j = 0; j < Lines.size(); ++j) {
        Engine::GameObject& line = Lines[j]->Object();
        // Lines beyond the last step get no ends and are hidden, which also clears what a longer
        // route drew before.
        Gravlen::Node* from = j < steps ? At(GameData::Nodes[j]) : nullptr;
        Gravlen::Node* to = j < steps ? At(GameData::Nodes[j + 1]) : nullptr;
        if (!from || !to) {
            line.SetActive(false);
            continue;
        }
        line.SetActive(true);
        const Engine::Vector3 a = from->Object().LocalPosition();
        const Engine::Vector3 b = to->Object().LocalPosition();
        line.SetLocalPosition(a);
        // Points from the next node back to this one. With a at (0, 0) and b at (100, 0) it is
        // (-100, 0), so the line lies at a, turned by 180 degrees and 100 long.
        TargetDirection = (a - b).XY();
        line.SetLocalRotation(std::atan2(TargetDirection.y, TargetDirection.x) * Engine::RadToDeg);
        Lines[j]->SizeDelta = {TargetDirection.Length(), LineThickness};
    }
    SetUsable(StartButton, true);
    SetUsable(MoveButton, true);
    Click();
}

void NodeManager::Ready() {
    GameData::TrackIndex = 0;
    Click();
    GameData::LoadScene(BuildIndex::Drive, SceneIndex::Drive);
}

void NodeManager::Check() {
    if (GameData::CargoCount <= 0) {
        Garage();
        return;
    }
    Click();
    // Without a dialog to ask with, the click only sounds and the garage is not opened.
    if (auto* dialog = Dialog())
        dialog->Panel(
            [self = Engine::Handle<NodeManager>(this)] {
                if (self)
                    self->Garage();
            },
            GameData::GetContent(TextKeys::GarageWithCargoQuestion));
}

Confirmer* NodeManager::Dialog() const {
    if (auto* dialog = GetComponentInParent<Confirmer>())
        return dialog;
    return FindFirstObjectByType<Confirmer>();  // the scene's dialog, drawn over the map
}

void NodeManager::Garage() {
    Click();
    GameData::LoadScene(BuildIndex::Garage, SceneIndex::Garage);
}

void NodeManager::QuickMove() {
    if (auto* dialog = Dialog())
        dialog->Panel(
            [self = Engine::Handle<NodeManager>(this)] {
                if (self)
                    self->ShowRewardedAd();
            },
            GameData::GetContent(TextKeys::QuickMoveQuestion));
}

void NodeManager::ShowRewardedAd() {
    Click();
    _nextReadyCheck = 0.0;  // the ad shown, the next one may not be ready
    // The reward may come after the map is gone: then there is nothing left to move.
    Ads.Show(GetWorld().Dispatcher(), "quick_move", [self = Engine::Handle<NodeManager>(this)] {
        if (NodeManager* manager = self.Get())
            manager->SetQuickMove();
    });
}

void NodeManager::SetQuickMove() {
    // The old node is relabelled while NodeIndex still names it. If the target is the same node,
    // the orange label set further down wins.
    Label(GameData::NodeIndex, YellowLabel);
    GameData::NodeIndex = TargetIndex;
    GameData::SetValue(SaveKeys::Node, TargetIndex);
    if (auto* current = At(GameData::NodeIndex))
        GameData::TrackIndex = current->TrackIndex;
    // The drawn route began at the node just left, so it no longer holds.
    for (const auto& line : Lines)
        line->Object().SetActive(false);
    Label(GameData::NodeIndex, OrangeLabel);
    // An open task panel now shows the node the truck stands at, its slots usable.
    if (MapManagerScript->TaskPanel->ActiveInHierarchy()) {
        if (GameData::NodeIndex == 0)
            MapManagerScript->TaskCollect(0);
        else
            MapManagerScript->NodeCollect(GameData::NodeIndex);
    }
    CentreOn(GameData::NodeIndex);
    // Both stay off until SetRoute has built a route from the new node.
    SetUsable(StartButton, false);
    SetUsable(MoveButton, false);
}

}  // namespace Gravlen
