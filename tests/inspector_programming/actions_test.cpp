// The actions through the engine: the level commands reach what is registered and fail without it, destroying
// takes its target at the end of the frame, spawning places copies inside the drawn shape, pushing changes a
// body's velocity by the rule of its path, and the placeholders refuse.
#include <gtest/gtest.h>

#include <memory>

#include "framework/di/di_container.h"
#include "inspector_programming/action_destroy.h"
#include "inspector_programming/action_force.h"
#include "inspector_programming/action_instantiate.h"
#include "inspector_programming/level_actions.h"
#include "inspector_programming/on_input_executor.h"
#include "inspector_programming/placeholder_actions.h"
#include "platform/content/asset_database.h"
#include "platform/content/template.h"
#include "platform/core/errors.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "tests/inspector_programming/execution_log.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace InspectorProgramming;
using Engine::DI::DIContainer;
using platform::Vector3;

// Runs the inspector actions in a live engine and checks what they do to the scene, to physics
// bodies and to the registered level commands. A test builds an action with MakeAction, calls
// Invoke and, where the effect needs a frame or a physics step, steps the engine before looking.
// The scene lookups leave out objects already marked for destruction, so a destroy shows at once.
// ForceTest adds a body to this fixture and remembers the one made last. The command slots are
// reached through static calls rather than through the engine, so teardown resets them itself.
class ActionsTest : public gripling::test::EngineTest {
protected:
    // Runs before SetUp, so the test types are registered by the time the engine starts on the
    // fixture content.
    ActionsTest() { gripling::test::RegisterExecutionTestTypes(); }
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine(FixturePath("fixture"));
    }
    void TearDown() override {
        // The engine goes down before the slots are emptied. A slot left filled could carry over
        // into a later test, and the level-command test counts on finding all three empty.
        EngineTest::TearDown();
        DIContainer::ResetSingleton<Engine::IMakeStarted>();
        DIContainer::ResetSingleton<Engine::IMakeCompleted>();
        DIContainer::ResetSingleton<Engine::IMakeFailed>();
    }

    // An action on a fresh object, woken with its fields as set by `configure` (as content would set them).
    template <class T, class Configure>
    T& MakeAction(const std::string& name, Configure configure) {
        platform::GameObject& object = engine().CreateObject(name);
        // The object is inactive while the component is added, so the action cannot wake with
        // default fields; switching it on at the end wakes it after configure has run.
        object.SetActive(false);
        T& action = *object.AddComponent<T>();
        // configure also receives the object, so it can add components beside the sleeping action.
        // MakePusher puts the body there this way.
        configure(action, object);
        object.SetActive(true);
        return action;
    }
    template <class T>
    T& MakeAction(const std::string& name) {
        return MakeAction<T>(name, [](T&, platform::GameObject&) {});
    }

    int CountNamed(const std::string& name) {
        int count = 0;
        for (const auto& object : engine().ActiveScene().Objects())
            if (!object->IsDestroying() && object->Name() == name) ++count;
        return count;
    }
    // Collects into a list of its own, so a caller can destroy the objects while looping over it.
    // The pointers are good only as long as the objects live.
    std::vector<platform::GameObject*> Named(const std::string& name) {
        std::vector<platform::GameObject*> found;
        for (const auto& object : engine().ActiveScene().Objects())
            if (!object->IsDestroying() && object->Name() == name) found.push_back(object.get());
        return found;
    }
};

TEST_F(ActionsTest, LevelCommandsCallTheRegisteredCommandAndFailWithoutOne) {
    ComponentAction& start = MakeAction<ActionStarted>("Start");
    ComponentAction& win = MakeAction<ActionCompleted>("Win");
    ComponentAction& lose = MakeAction<ActionFailed>("Lose");
    // Nothing is registered yet, so each action finds an empty slot and must throw rather than
    // quietly do nothing.
    for (ComponentAction* action : {&start, &win, &lose})
        EXPECT_THROW(action->Invoke(), platform::NullReferenceException) << action->TypeName();

    // One object stands behind all three interfaces, and its separate counters tell which command
    // each action reached.
    auto commands = std::make_shared<gripling::test::CountingLevelCommands>();
    DIContainer::RegisterAsSingle<Engine::IMakeStarted>(platform::Ref<Engine::IMakeStarted>(commands));
    DIContainer::RegisterAsSingle<Engine::IMakeCompleted>(platform::Ref<Engine::IMakeCompleted>(commands));
    DIContainer::RegisterAsSingle<Engine::IMakeFailed>(platform::Ref<Engine::IMakeFailed>(commands));
    start.Invoke();
    win.Invoke();
    win.Invoke();  // each call reaches the command; refusing a second win is the game manager's
    lose.Invoke();
    EXPECT_EQ(commands->started, 1);
    EXPECT_EQ(commands->completed, 2);
    EXPECT_EQ(commands->failed, 1);

    // The slot is read when the action runs, not when it woke.
    auto later = std::make_shared<gripling::test::CountingLevelCommands>();
    // Registering again replaces the slot's content. The win action was made before this, yet its
    // third call counts on the new object and the first one stays at 2.
    DIContainer::RegisterAsSingle<Engine::IMakeCompleted>(platform::Ref<Engine::IMakeCompleted>(later));
    win.Invoke();
    EXPECT_EQ(later->completed, 1);
    EXPECT_EQ(commands->completed, 2);
}

TEST_F(ActionsTest, DestroyTakesItsTargetAtTheEndOfTheFrameAndItsOwnObjectByDefault) {
    // No target is set here, so the action falls back to the object it sits on.
    ActionDestroy& own = MakeAction<ActionDestroy>("Self");
    own.Invoke();
    EXPECT_EQ(CountNamed("Self"), 0);  // gone for the rest of the frame at once
    platform::GameObject& rock = engine().CreateObject("Rock");
    ActionDestroy& other = MakeAction<ActionDestroy>("Remover", [&](ActionDestroy& action, platform::GameObject&) {
        action._object = platform::Ref<platform::Object>(&rock);
    });
    platform::GameObject& lamp = engine().CreateObject("Lamp");
    auto collider = lamp.AddComponent<platform::BoxCollider>();
    // The target field holds the common base type, so it takes a component as well as a whole
    // object.
    ActionDestroy& part = MakeAction<ActionDestroy>("Part remover", [&](ActionDestroy& action, platform::GameObject&) {
        action._object = platform::Ref<platform::Object>(collider.Get());
    });
    other.Invoke();
    part.Invoke();
    // Destruction is completed at the end of the frame, so a step is needed before the collider
    // can be expected to be gone from Lamp.
    Step(1);
    EXPECT_EQ(CountNamed("Rock"), 0);
    EXPECT_EQ(CountNamed("Remover"), 1);
    EXPECT_EQ(CountNamed("Lamp"), 1);  // a component target removes the component alone
    EXPECT_FALSE(lamp.GetComponent<platform::BoxCollider>());
    other.Invoke();  // its target is gone: nothing to destroy
    part.Invoke();

    // A loaded asset also fits the target field, but it is no part of the scene, so the action
    // refuses it with an exception.
    ActionDestroy& asset = MakeAction<ActionDestroy>("Asset remover", [](ActionDestroy& action, platform::GameObject&) {
        action._object = platform::Ref<platform::Object>(&platform::AssetDatabase::Current().LoadAsset("Paint"));
    });
    EXPECT_THROW(asset.Invoke(), platform::InvalidOperationException);
}

TEST_F(ActionsTest, SpawnedCopiesLieInsideTheShapeDrawnAroundThePoint) {
    platform::GameObject& point = engine().CreateObject("Point");
    point.transform().SetPosition({1, 2, 3});
    // The point is turned on purpose: with an unrotated point, a copy that wrongly took over its
    // rotation would go unnoticed.
    point.transform().SetRotation(platform::EulerDegrees({0, 45, 30}));  // the copy's rotation ignores it
    auto pebble = platform::AssetDatabase::Current().LoadTemplate("Pebble");
    using Type = ActionInstantiate::PositionType;
    // What one shape promises about its copies: upper bounds that no copy may pass, and a spread
    // that at least one copy must reach.
    struct Case {
        Type type;
        float radius;
        bool sameY;                   // the shape is flat
        float maxHorizontal;          // largest distance from the point in x and z together
        float maxPerAxis;             // largest offset along one axis
        float spreadAtLeast;          // some copy reaches this far from the point (not all in one spot)
    };
    // A square reaching 3 along each axis has its corners at 3 * sqrt(2), about 4.243; the factor
    // is rounded up so that a copy in the very corner still passes. The spread of 3.2 is more than
    // the radius of 3, so copies that kept to a circle would fail it.
    const Case cases[] = {
        {Type::OnPlace, 3, true, 0, 0, 0},
        {Type::OnCircle, 3, true, 3, 3, 2.4f},
        {Type::OnSphere, 3, false, 3, 3, 2.4f},
        {Type::OnSquare, 3, true, 3 * 1.41422f, 3, 3.2f},  // the square's corners lie beyond the circle
        {Type::OnCube, 3, false, 3 * 1.41422f, 3, 3.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        for (platform::GameObject* copy : Named("Pebble")) engine().Destroy(*copy);  // the last case's copies
        // Lets the frame end, so the old copies are really gone before the next 300 are made and
        // counted.
        Step(1);
        ActionInstantiate& spawn = MakeAction<ActionInstantiate>("Spawn", [&](ActionInstantiate& action, auto&) {
            action.positionType = c.type;
            action.objectInstantiated = platform::Prefab<platform::GameObject>(pebble);
            action.point = platform::Ref<platform::Transform>(&point.transform());
            action.randomRadio = c.radius;
        });
        // Many draws give the upper bounds many chances to fail, and let the spread check rest on
        // the farthest of 300 copies.
        for (int i = 0; i < 300; ++i) spawn.Invoke();
        const auto copies = Named("Pebble");
        // One copy per call, and none left from the case before.
        ASSERT_EQ(copies.size(), 300u);
        float farthest = 0;
        for (platform::GameObject* copy : copies) {
            const Vector3 offset = copy->transform().position() - Vector3(1, 2, 3);
            if (c.sameY) {
                // Compared exactly, without a tolerance: a flat shape has to pass on the point's
                // height unchanged.
                EXPECT_EQ(copy->transform().position().y, 2.0f);
            }
            // The other two limits would let a cube's corners through: an offset of (2, 2, 2) is
            // 2.83 away horizontally and 2 per axis, but 3.46 in full, outside a sphere of radius
            // 3.
            if (c.type == Type::OnSphere) {
                EXPECT_LE(glm::length(offset), c.radius + 1e-4f);
            }
            EXPECT_LE(glm::length(platform::Vector2(offset.x, offset.z)), c.maxHorizontal + 1e-4f);
            for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(offset[axis]), c.maxPerAxis + 1e-4f);
            // The quaternion takes w first, so this is the identity. No parent was set, so the
            // copy must also be at the top of the scene.
            EXPECT_EQ(copy->transform().rotation(), platform::Quaternion(1, 0, 0, 0));
            EXPECT_EQ(copy->transform().parent(), nullptr);
            // The full distance, height included, so for the cube y counts towards the spread too.
            farthest = std::max(farthest, glm::length(offset));
        }
        EXPECT_GE(farthest, c.spreadAtLeast);
        engine().Destroy(spawn.gameObject());
    }
}

TEST_F(ActionsTest, ASpawnUnderAParentKeepsItsWorldPlaceAndWithoutAPointStartsAtTheOrigin) {
    platform::GameObject& holder = engine().CreateObject("Holder");
    holder.transform().SetPosition({5, 5, 0});
    // Position and scale both differ from the default, so mixing up local and world space shows in
    // the numbers.
    holder.transform().SetLocalScale({2, 2, 2});
    ActionInstantiate& spawn = MakeAction<ActionInstantiate>("Spawn", [&](ActionInstantiate& action, auto&) {
        action.objectInstantiated =
            platform::Prefab<platform::GameObject>(platform::AssetDatabase::Current().LoadTemplate("Pebble"));
        action.parent = platform::Ref<platform::Transform>(&holder.transform());
    });
    spawn.Invoke();
    ASSERT_EQ(holder.transform().childCount(), 1);
    const platform::Transform& copy = holder.transform().GetChild(0);
    EXPECT_NEAR(glm::length(copy.position()), 0.0f, 1e-5f);  // the origin, in the world
    // The world origin seen from the holder: (0 - 5) / 2 = -2.5, the offset divided by the
    // holder's scale.
    EXPECT_NEAR(copy.localPosition().x, -2.5f, 1e-5f);

    // With no template set there is nothing to copy, which is an error and not an empty spawn.
    ActionInstantiate& empty = MakeAction<ActionInstantiate>("Nothing to copy");
    EXPECT_THROW(empty.Invoke(), platform::ArgumentNullException);
}

TEST_F(ActionsTest, RandomParabolaSpreadsEvenlyOverMinusValueToValue) {
    int below = 0;
    // Both start on the wrong side of the limits checked at the end, so only real draws can
    // satisfy them.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 2000; ++i) {
        const float value = ActionInstantiate::RandomParabola(4);
        ASSERT_GE(value, -4.0f);
        ASSERT_LE(value, 4.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        if (value < 0) ++below;
    }
    // The last 0.1 at either end is 1/80 of the range, so about 25 of 2000 even draws should land
    // there.
    EXPECT_LT(lowest, -3.9f);
    EXPECT_GT(highest, 3.9f);
    // Half the draws should be negative. The standard deviation is sqrt(2000 * 0.25), about 22, so
    // a tolerance of 100 is some 4.5 deviations and rarely fails by chance.
    EXPECT_NEAR(below, 1000, 100);
}

// A body without gravity or drag, of mass 2, at rest.
class ForceTest : public ActionsTest {
protected:
    // With ownBody the body sits beside the action and the rigid field stays unset, so the action
    // has to find it by itself; otherwise the body goes on a separate Crate that the field names.
    // Either way it exists before the action wakes.
    ActionForce& MakePusher(bool ownBody, const std::function<void(ActionForce&)>& configure) {
        return MakeAction<ActionForce>("Pusher", [&](ActionForce& action, platform::GameObject& object) {
            platform::GameObject& owner = ownBody ? object : engine().CreateObject("Crate");
            auto body = owner.AddComponent<platform::Rigidbody>();
            owner.AddComponent<platform::BoxCollider>();
            body->SetUseGravity(false);
            // A mass other than 1 separates the modes: forces and impulses are divided by it,
            // velocity changes are not.
            body->SetMass(2);
            // Each call replaces the remembered body, so a test must finish checking one pusher
            // before it makes the next.
            m_Body = body;
            if (!ownBody) action.rigid = body;
            configure(action);
        });
    }
    platform::Ref<platform::Rigidbody> m_Body;
};

TEST_F(ForceTest, APlainPushIsAContinuousForceWhateverTheModeSays) {
    ActionForce& push = MakePusher(true, [](ActionForce& action) {
        action.forceMode = platform::ForceMode::Impulse;  // not used on this path
        action.direction = {1, 0, 0};
        action.forceMultiply = 10;
    });
    Step(1);
    push.Invoke();
    // Long enough for more than one physics step, so a force that carried over into a second step
    // would show as 0.2.
    StepSeconds(0.05);
    // 10 N on 2 kg for one 0.02 s step: 0.1 units/s (an impulse would have made it 5).
    EXPECT_NEAR(m_Body->velocity().x, 0.1f, 1e-4f);
    EXPECT_NEAR(m_Body->velocity().y, 0.0f, 1e-6f);
}

TEST_F(ForceTest, ARandomPushIsDrawnInsideItsRangesAndUsesItsMode) {
    ActionForce& exact = MakePusher(false, [](ActionForce& action) {
        action.randomForce = true;
        action.forceMode = platform::ForceMode::VelocityChange;
        // Equal bounds leave the draw a single value. A velocity change ignores the mass, so the
        // multiplier of 2 gives (2, -4, 1).
        action.minRange = action.maxRange = {1, -2, 0.5f};  // bounds included
        action.forceMultiply = 2;
    });
    exact.Invoke();
    StepSeconds(0.05);
    EXPECT_NEAR(m_Body->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(m_Body->velocity().y, -4.0f, 1e-4f);
    EXPECT_NEAR(m_Body->velocity().z, 1.0f, 1e-4f);

    // The multiplier keeps its default here, and the results are held against the bare ranges.
    ActionForce& ranged = MakePusher(false, [](ActionForce& action) {
        action.randomForce = true;
        action.forceMode = platform::ForceMode::Impulse;
        action.minRange = {0, 2, -1};
        action.maxRange = {4, 6, 1};
    });
    for (int i = 0; i < 20; ++i) {
        // Without this reset the impulses would add up from round to round and leave the range of
        // a single push.
        m_Body->SetVelocity({0, 0, 0});
        ranged.Invoke();
        StepSeconds(0.05);
        // An impulse of 6 gives 2 kg a velocity of 3; times 2 it is 6 again, ready to compare with
        // the range.
        const Vector3 velocity = m_Body->velocity() * 2.0f;  // the impulse: velocity times mass
        EXPECT_GE(velocity.x, -1e-4f);
        EXPECT_LE(velocity.x, 4.0f + 1e-4f);
        EXPECT_GE(velocity.y, 2.0f - 1e-4f);
        EXPECT_LE(velocity.y, 6.0f + 1e-4f);
        EXPECT_GE(velocity.z, -1.0f - 1e-4f);
        EXPECT_LE(velocity.z, 1.0f + 1e-4f);
    }
}

TEST_F(ForceTest, APushWithoutABodyFailsWithItsMessage) {
    ActionForce& push = MakeAction<ActionForce>("Nothing to push");
    // Caught by hand because EXPECT_THROW checks the type alone, and here the text matters too.
    try {
        push.Invoke();
        FAIL() << "expected a null-reference error";
    } catch (const platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "_rigidbody has a null value!...");
    }
    ActionForce& lost = MakePusher(false, [](ActionForce&) {});
    // The body is on the Crate, so destroying its owner leaves the action alive with a reference
    // to something gone, which must fail like a missing body.
    engine().Destroy(m_Body->gameObject());
    Step(1);
    EXPECT_THROW(lost.Invoke(), platform::NullReferenceException);
}

TEST_F(ActionsTest, PlaceholdersRefuseAndTheInputActionDoesNothing) {
    // Creating and waking these actions has to work; only Invoke throws.
    ComponentAction* placeholders[] = {&MakeAction<ActionFollow>("Follow"), &MakeAction<ActionMove>("Move"),
                                       &MakeAction<ActionRotate>("Rotate"), &MakeAction<ActionTorque>("Torque")};
    for (ComponentAction* action : placeholders)
        EXPECT_THROW(action->Invoke(), platform::NotImplementedException) << action->TypeName();
    EXPECT_NO_THROW(MakeAction<OnInputExecutor>("Input").Invoke());
}

}  // namespace
