#pragma once
// SolidSweep: how far a simulated body may move before it enters a wall. Two corrections made outside the
// solver use it: the rope projection (rope_simulation.cpp), and the continuous collision of bodies whose
// shape Bullet cannot sweep (a compound, such as the creature's body with its head). Internal to
// platform/physics.
//
// The body is swept as a sphere around its centre of mass (its inscribed sphere less a skin, see
// SweepRadiusOf). What stops it: static and kinematic solid colliders on layers its own layers touch. What
// does not: triggers, ropes, other simulated bodies (the solver handles those), and surfaces it moves away from
// or along (a body resting on the floor slides along it freely).
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace platform {

// The radius a body is swept with: its shape's smallest half size less a small skin (a body resting on a wall
// lies a little into it, and a sweep that starts inside a surface cannot tell moving along it from moving
// into it).
btScalar SweepRadiusOf(const btRigidBody& body);

// The share (0 to 1) of `move` the body's centre may travel from `from` before a sphere of `radius` around it
// would enter a solid surface, with a hundredth of a unit kept clear.
btScalar FreeTravel(btCollisionWorld& world, const btRigidBody& body, const btVector3& from, const btVector3& move,
                    btScalar radius);

}  // namespace platform
