#include "game/testsupport/VehicleAuthoring.h"

#include <sstream>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/src/truck/Reposition.h"
#include "game/src/truck/Trailer.h"
#include "game/src/truck/Truck.h"
#include "platform/Log.h"

namespace Gravlen::VehicleAuthoring {
namespace {

template <class T>
void CollectInTree(const Engine::GameObject& object, std::vector<T*>& out) {
    object.GetComponents(out);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectInTree(object.Child(i), out);
    }
}

}  // namespace

float SummedMass(const Engine::GameObject& root) {
    std::vector<Engine::Rigidbody2D*> bodies;
    CollectInTree(root, bodies);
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
        CollectInTree(truck.Object(), emitters);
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
    CollectInTree(reposition.Object(), bodies);
    for (auto* body : bodies) {
        reposition.PositionList.emplace_back(&body->Object());
    }
    Platform::Log::Info("Reposition (PositionList)");
}

}  // namespace Gravlen::VehicleAuthoring
