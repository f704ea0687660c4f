#include "game/testsupport/VehicleAuthoring.h"

#include <sstream>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/src/truck/Reposition.h"
#include "game/src/truck/Trailer.h"
#include "game/src/truck/Truck.h"
#include "platform/Log.h"

namespace Gravlen::VehicleAuthoring {
float SummedMass(const Engine::GameObject& root) {
    std::vector<Engine::Rigidbody2D*> bodies;
    root.GetComponentsInChildren(bodies, true);
    float mass = 0.0f;
    for (const auto* body : bodies) {
        mass += body->Mass();
    }
    return mass;
}

void AuthorTruck(Truck& truck) {
    std::ostringstream line;
    line << "[Truck] " << truck.Object().Name() << " mass: " << SummedMass(truck.Object());
    Platform::Log::Info(line.str());
    if (!truck.Smoke) {
        std::vector<Engine::ParticleSystem*> emitters;
        truck.Object().GetComponentsInChildren(emitters, true);
        if (!emitters.empty()) {
            truck.Smoke = emitters.front();
            Platform::Log::Info("[Truck] Smoke: " + emitters.front()->Object().Name());
        }
    }
}

void AuthorTrailer(Trailer& trailer) {
    trailer.TotalMass = SummedMass(trailer.Object());
}

void AuthorReposition(Reposition& reposition) {
    if (!reposition.PositionList.empty()) {
        return;
    }
    std::vector<Engine::Rigidbody2D*> bodies;
    reposition.Object().GetComponentsInChildren(bodies, true);
    for (auto* body : bodies) {
        reposition.PositionList.emplace_back(&body->Object());
    }
    Platform::Log::Info("Reposition (PositionList)");
}

}  // namespace Gravlen::VehicleAuthoring
