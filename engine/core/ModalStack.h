#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Engine {

// The layers shown over the screen that own the pointer and the keys while they are up (an
// ad, a dialog, a panel). The top one is the highest sort order, then the latest shown.
// Pointer routing and key dispatch ask it whether an object may react: only objects inside
// the top layer may. Back (Escape, the phone's back) answers the top layer only.
class ModalStack {
public:
    struct Layer {
        Handle<GameObject> Root;
        int SortOrder = 0;
        // Runs on back; null: back does nothing while this layer is up.
        std::function<void()> Back;
        // A press outside the layer runs Back (a panel closed by tapping beside it).
        bool BackOnOutsidePress = false;
        // Objects outside the layer that stay live beside it (a panel's own controls on the
        // screen's edge).
        std::vector<Handle<GameObject>> Beside;
        std::uint64_t Sequence = 0;
    };
    using Listener = std::function<void()>;

    // Shows root's layer (again: moves it to the top of its sort order).
    void Push(GameObject& root, int sortOrder, std::function<void()> back,
              bool backOnOutsidePress = false, std::vector<Handle<GameObject>> beside = {});
    void Remove(const GameObject& root);

    // Null when no layer is up.
    GameObject* Top() const;
    const Layer* TopLayer() const;
    bool IsEmpty() const { return TopLayer() == nullptr; }
    // Whether object may take input now: no layer is up, or it lies inside top.
    bool Allows(const GameObject* object) const { return Allows(object, TopLayer()); }
    // Whether object lies inside top or beside it (every object when top is null).
    static bool Allows(const GameObject* object, const Layer* top);
    // Answers back for the top layer; false when no layer is up.
    bool Back();
    // Runs after every push (a layer now covers the rest: held controls let go).
    int AddPushListener(Listener listener);
    void RemovePushListener(int id);

private:
    std::vector<Layer> _layers;
    std::vector<std::pair<int, Listener>> _listeners;
    std::uint64_t _sequence = 0;
    int _nextListener = 1;
};

}  // namespace Engine
