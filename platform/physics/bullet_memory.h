#pragma once
// Bullet's memory. Bullet orders some nodes of its broadphase tree by their addresses, so where its blocks land
// must follow from Bullet's own allocations alone: with the C library's heap they depended on everything the
// program had allocated before (a longer content folder path moved them, and a level's replay was lost).
namespace platform {

// Hands every Bullet allocation from a region of Bullet's own, in an order set only by Bullet's allocations and
// frees. Call before the first Bullet object is made; later calls do nothing.
void UseOwnMemoryForBullet();

}  // namespace platform
