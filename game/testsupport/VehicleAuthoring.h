#pragma once

#include "engine/core/GameObject.h"

namespace Gravlen {

class Reposition;
class Trailer;
class Truck;

// The steps that fill in a vehicle template's derived values when it is edited (our
// template maker runs them; play never does).
namespace VehicleAuthoring {

// The summed mass of every rigid body at or below the object.
float SummedMass(const Engine::GameObject& InRoot);

// Logs "[Truck] {0} mass: {1}"; an unset Smoke takes the first emitter of the hierarchy.
void AuthorTruck(Truck& InTruck);
// TotalMass = the summed mass of the trailer's bodies.
void AuthorTrailer(Trailer& InTrailer);
// An empty PositionList takes the node of every rigid body of the hierarchy, itself included.
void AuthorReposition(Reposition& InReposition);

}  // namespace VehicleAuthoring
}  // namespace Gravlen
