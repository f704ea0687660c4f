/*
 * Computes the values a vehicle template derives from its object hierarchy: masses from the rigid
 * bodies, the smoke emitter and the list of nodes. The truck and trailer steps share SummedMass,
 * but only the trailer stores the result; the truck just logs it. Smoke and PositionList are
 * filled only when unset, so values chosen by hand survive.
 */
#include "game/testsupport/VehicleAuthoring.h"

#include <sstream>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/src/truck/Reposition.h"
#include "game/src/truck/Trailer.h"
#include "game/src/truck/Truck.h"
#include "platform/Log.h"

namespace Gravlen::VehicleAuthoring {
// Adds plain body masses, so bodies of 2, 3 and 5 give 10, and a hierarchy without bodies gives 0.
float SummedMass(const Engine::GameObject& InRoot) {
    std::vector<Engine::Rigidbody2D*> bodies;
    InRoot.GetComponentsInChildren(bodies, true);
    float mass = 0.0f;
    for (const auto* body : bodies) {
        mass += body->Mass();
    }
    return mass;
}

void AuthorTruck(Truck& InTruck) {
    std::ostringstream line;
    line << "[Truck] " << InTruck.Object().Name() << " mass: " << SummedMass(InTruck.Object());
    Platform::Log::Info(line.str());
    if (!InTruck.Smoke) {
        std::vector<Engine::ParticleSystem*> emitters;
        InTruck.Object().GetComponentsInChildren(emitters, true);
        // Without an emitter Smoke stays unset and nothing more is logged.
        if (!emitters.empty()) {
            InTruck.Smoke = emitters.front();
            Platform::Log::Info("[Truck] Smoke: " + emitters.front()->Object().Name());
        }
    }
}

void AuthorTrailer(Trailer& InTrailer) {
    InTrailer.TotalMass = SummedMass(InTrailer.Object());
}

void AuthorReposition(Reposition& InReposition) {
    // This also keeps a second run from adding the same nodes twice.
    if (!InReposition.PositionList.empty()) {
        return;
    }
    std::vector<Engine::Rigidbody2D*> bodies;
    InReposition.Object().GetComponentsInChildren(bodies, true);
    for (auto* body : bodies) {
        InReposition.PositionList.emplace_back(&body->Object());
    }
    Platform::Log::Info("Reposition (PositionList)");
}

}  // namespace Gravlen::VehicleAuthoring
