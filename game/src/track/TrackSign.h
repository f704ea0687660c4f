#pragma once

#include "engine/core/Component.h"

namespace Gravlen {

// The trigger at a leg's end: the truck touching it leaves for the map, or for the boat.
class TrackSign : public Engine::Component {
public:
    bool IsBoat = false;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnTriggerEnter(const Engine::ContactInfo& contact) override;

private:
    bool _isLeaving = false;
};

}  // namespace Gravlen
