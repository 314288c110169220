// World placement through the parent chain, and re-parenting that keeps or resets it.
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Vector3;

// Compares with a small tolerance, because rotating by 90 degrees in floating point does not give
// exact zeros and ones.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class TransformTest : public gripling::test::EngineTest {};

TEST_F(TransformTest, ChildFollowsRotatedScaledParent) {
    auto& parent = engine().CreateObject("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = engine().CreateObject("C", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The local point (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0)
    // and then moved by the parent's position to (10, 2, 0).
    ExpectNear(child.transform().position(), {10, 2, 0});
    // The same steps backwards: minus the position gives (0, 2, 0), turned back (2, 0, 0), divided
    // by the scale (1, 0, 0).
    ExpectNear(parent.transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    EXPECT_TRUE(child.transform().IsChildOf(parent.transform()));
    EXPECT_EQ(parent.transform().Find("C"), &child.transform());
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnlessTold) {
    auto& a = engine().CreateObject("A");
    a.transform().SetPosition({5, 5, 0});
    auto& item = engine().CreateObject("Item");
    item.transform().SetPosition({1, 1, 0});
    item.transform().SetParent(&a.transform());
    ExpectNear(item.transform().position(), {1, 1, 0});
    // The world position is kept, so the local one becomes 1 - 5 = -4 on x and y.
    ExpectNear(item.transform().localPosition(), {-4, -4, 0});
    // With false the local values are kept instead, so (-4, -4, 0) now counts from the root and
    // the item jumps in the world.
    item.transform().SetParent(nullptr, false);
    ExpectNear(item.transform().position(), {-4, -4, 0});
}

TEST_F(TransformTest, ChangeStampMovesWithAnyAncestor) {
    auto& parent = engine().CreateObject("P");
    auto& child = engine().CreateObject("C", &parent.transform());
    const auto before = child.transform().ChangeStamp();
    parent.transform().SetPosition({0, 1, 0});
    // Only the parent was touched. The child's stamp must differ all the same, or a value
    // remembered for the child would go stale unnoticed.
    EXPECT_NE(child.transform().ChangeStamp(), before);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    auto& parent = engine().CreateObject("P");
    auto& child = engine().CreateObject("C", &parent.transform());
    // Accepting this would close the parent chain into a ring, and a walk towards the root would
    // never end.
    EXPECT_THROW(parent.transform().SetParent(&child.transform()), platform::InvalidOperationException);
}

}  // namespace
