/*
 * Labels a node button with its localised name and passes its clicks to the NodeManager above it,
 * adding the click sound.
 */
#include "game/src/map/Node.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/map/NodeManager.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

void Node::Read(Engine::FieldReader& fields) {
    fields.Field("NodeIndex", NodeIndex);
    fields.Field("TrackIndex", TrackIndex);
    fields.References("Nodes", Nodes);
}

void Node::Describe(nlohmann::json& out) const {
    out["NodeIndex"] = NodeIndex;
}

// NodeIndex picks the name, and the NodeManager may replace it from the map data in its Awake, so
// the label is set here and not in Read.
void Node::Start() {
    if (auto* label = GetComponentInChildren<Engine::TextLabel>())
        label->SetText(GameData::GetContent(TextKeys::NodeName(NodeIndex)));
    if (auto* button = GetComponent<Engine::Button>()) {
        // The listeners hold a handle and test it on each click, in case the node is gone by then.
        button->OnClick().AddListener([self = Engine::Handle<Node>(this)] {
            if (self)
                self->Click();
        });
        button->OnClick().AddListener([self = Engine::Handle<Node>(this)] {
            if (self)
                self->Sound();
        });
    }
}

void Node::Click() {
    if (auto* manager = GetComponentInParent<NodeManager>())
        manager->Node(NodeIndex);
}

void Node::Sound() {
    PlayUiSound(UiSound::Click);
}

}  // namespace Gravlen
