/*
 * Runs the virtual cameras manager against a fixture scene: which rigs a switch turns on and off,
 * which views accept follow and look-at targets, and what remains when a scene ends. The manager
 * is an asset loaded by name; starting the scene puts it and the main camera into static container
 * singletons and fills it with the scene's views. The tests then drive the manager and read the
 * outcome from the rigs' active flags and the current view's tag. Since the singletons outlive a
 * test, they are reset on both sides of it.
 */
#include <gtest/gtest.h>

#include "cameras/camera_target_control.h"
#include "cameras/camera_view.h"
#include "cameras/controller_virtual_cameras.h"
#include "cameras/virtual_cameras_manager.h"
#include "framework/di/di_container.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Camera::CameraView;
using Engine::Camera::IVirtualCamerasManager;
using Engine::Camera::VirtualCamerasManager;
using Engine::DI::DIContainer;
using platform::Ref;
using platform::VirtualCamera;

class VirtualCamerasTest : public gripling::test::EngineTest {
protected:
    // The reset has to come before the scene loads: the load registers the manager and the camera,
    // and a later reset would drop them again.
    void SetUp() override {
        EngineTest::SetUp();
        ResetContainer();
        StartEngine(FixturePath("fixtures/main"));
        LoadScene("Cameras");
        manager = platform::AssetDatabase::Current().Load<VirtualCamerasManager>("VirtualCamerasManager");
    }
    // Resets after the engine is down, so that nothing registered while it stops is left for the
    // next test.
    void TearDown() override {
        EngineTest::TearDown();
        ResetContainer();
    }
    static void ResetContainer() {
        DIContainer::ResetSingleton<IVirtualCamerasManager>();
        DIContainer::ResetSingleton<platform::Camera>();
    }
    // The name must belong to a root object of the active scene, since the result is dereferenced
    // at once. RigsOn() therefore needs all three rigs to exist.
    platform::GameObject& Find(const char* name) { return *engine().ActiveScene().FindRoot(name); }
    Ref<VirtualCamera> Rig(const char* name) { return Find(name).GetComponent<VirtualCamera>(); }
    // Which rigs are on, by name, in scene order.
    std::string RigsOn() {
        std::string on;
        // The fixed order makes the text independent of the order of switching: with the default
        // and menu rigs on it is "Default Rig, Menu Rig" either way.
        for (const char* name : {"Default Rig", "Menu Rig", "Player Rig"})
            if (Find(name).activeSelf()) on += (on.empty() ? "" : ", ") + std::string(name);
        return on.empty() ? "none" : on;
    }
    // "empty" means there is no current view at all; a current view without a rig still gives its
    // own tag.
    std::string CurrentTag() {
        auto view = manager->GetCurrentCameraView();
        return view ? view->tag() : "empty";
    }

    Ref<VirtualCamerasManager> manager;
};

TEST_F(VirtualCamerasTest, SceneStartRegistersTheViewsAndSwitchesToTheDefault) {
    EXPECT_EQ(DIContainer::GetAsSingle<IVirtualCamerasManager>().Identity(), manager.Identity());
    EXPECT_EQ(DIContainer::GetAsSingle<platform::Camera>().Get(), Find("Main Camera").GetComponent<platform::Camera>().Get());
    // One more than the three rigs: the view "Nothing" has none.
    ASSERT_EQ(manager->CamerasViews().size(), 4u);
    EXPECT_EQ(CurrentTag(), "Default");
    // Rigs keep their authored state until a switch touches them: the menu rig is still on.
    EXPECT_EQ(RigsOn(), "Default Rig, Menu Rig");
    EXPECT_EQ(manager->GetVirtualCamera().Get(), Rig("Default Rig").Get());
}

TEST_F(VirtualCamerasTest, SwitchingTurnsThePreviousRigOffAndTheNewOneOn) {
    struct Switch {
        const char* tag;
        bool result;
        const char* current;
        const char* on;
    };
    // The rows build on each other, so their order matters. At the start the default and menu rigs
    // are on; the first switch turns only the default rig off, and the menu rig stays on until the
    // view "Menu" has been current and is left again.
    const Switch switches[] = {
        {"Player", true, "Player", "Menu Rig, Player Rig"},
        {"Player", true, "Player", "Menu Rig, Player Rig"},  // off and on again
        {"Menu", true, "Menu", "Menu Rig"},
        {"Nothing", false, "Nothing", "none"},               // a view without rig: nothing on
        {"Default", true, "Default", "Default Rig"},
        {"Nowhere", false, "empty", "none"},                 // an unknown name: the previous view is off
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.tag);
        EXPECT_EQ(manager->SwitchTo(s.tag), s.result);
        EXPECT_EQ(CurrentTag(), s.current);
        EXPECT_EQ(RigsOn(), s.on);
    }
    // The failed last switch left no current view, hence no camera either. An empty view is
    // refused like an unknown name.
    EXPECT_FALSE(manager->GetVirtualCamera());
    EXPECT_FALSE(manager->SwitchTo(Ref<CameraView>()));
}

// The rig is on before and after, so its active flag cannot show the restart; the larger
// activation stamp does.
TEST_F(VirtualCamerasTest, SwitchingToTheCurrentViewRestartsItsRig) {
    manager->SwitchTo("Player");
    const auto firstActivation = Rig("Player Rig")->ActivationStamp();
    EXPECT_TRUE(manager->SwitchTo(manager->GetCurrentCameraView()));
    EXPECT_GT(Rig("Player Rig")->ActivationStamp(), firstActivation);
}

// The registry takes the same view twice, so 4 views become 6. The scene's own "Menu" view was
// there first and wins the search, which also minds upper and lower case.
TEST_F(VirtualCamerasTest, FindingReturnsTheFirstOfTwoViewsWithOneTag) {
    auto again = platform::MakeShared<CameraView>("Menu", Rig("Player Rig"));
    manager->AddCameraView(again);
    manager->AddCameraView(again);
    EXPECT_EQ(manager->CamerasViews().size(), 6u);
    EXPECT_EQ(manager->FindCameraView("Menu")->virtualCamera().Get(), Rig("Menu Rig").Get());
    EXPECT_FALSE(manager->FindCameraView("menu"));
}

TEST_F(VirtualCamerasTest, ALevelViewSwitchesOnEvenWhenTheDefaultWasMissing) {
    manager->SwitchTo("Missing");
    EXPECT_EQ(RigsOn(), "Menu Rig");
    // A view made by code starts off; adding and switching turns it on.
    auto playerView = platform::MakeShared<CameraView>("Level Player", Rig("Menu Rig"));
    // Making the view turned the menu rig off, the last one on after the failed switch had turned
    // off the default rig.
    EXPECT_EQ(RigsOn(), "none");
    manager->AddCameraViewAndSwitch(playerView);
    EXPECT_EQ(RigsOn(), "Menu Rig");
    EXPECT_EQ(manager->GetCurrentCameraView().Identity(), playerView.Identity());
}

// The constructor itself refuses a null rig, so code cannot make a view like the scene's
// "Nothing".
TEST_F(VirtualCamerasTest, AViewNeedsARig) {
    try {
        CameraView view("Broken", nullptr);
        ADD_FAILURE() << "made a view without a rig";
    } catch (const platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "VistaroVirtualCamera parameter equal null!.");
    }
}

TEST_F(VirtualCamerasTest, FollowAndLookAtReachOnlyUsableViews) {
    auto& character = Find("Character").transform();
    auto player = Rig("Player Rig");
    manager->SwitchTo("Menu");
    // Without a tag the target goes to the current view, here "Menu"; with a tag it reaches a view
    // that is not current.
    EXPECT_TRUE(manager->SetFollow(Ref<platform::Transform>(character)));
    EXPECT_EQ(Rig("Menu Rig")->follow().Get(), &character);
    EXPECT_TRUE(manager->SetLookAt(nullptr, "Player"));
    EXPECT_FALSE(player->lookAt());
    EXPECT_TRUE(player->follow());  // only the look-at target was cleared

    // An empty view, a view without a rig and an unknown tag each give false rather than an
    // exception.
    EXPECT_FALSE(VirtualCamerasManager::SetFollow(Ref<platform::Transform>(character), Ref<CameraView>()));
    EXPECT_FALSE(manager->SetFollow(Ref<platform::Transform>(character), "Nothing"));
    EXPECT_FALSE(manager->SetLookAt(Ref<platform::Transform>(character), "Nowhere"));

    // The view is fetched before its rig is destroyed, to show that it outlives the rig and then
    // reports itself as not enabled. The step lets the deferred destruction finish.
    auto view = manager->FindCameraView("Player");
    engine().Destroy(Find("Player Rig"));
    Step(1);
    EXPECT_FALSE(view->isEnable());
    EXPECT_FALSE(VirtualCamerasManager::SetLookAt(Ref<platform::Transform>(character), view));
    EXPECT_FALSE(manager->SwitchTo("Player"));
}

// With the views gone, both switches fail and touch no rig, so the player rig stays on from the
// first switch and the menu rig from the scene.
TEST_F(VirtualCamerasTest, DeinitializeForgetsTheViewsButLeavesTheRigsAsTheyAre) {
    manager->SwitchTo("Player");
    manager->Deinitialize();
    EXPECT_FALSE(manager->GetVirtualCamera());
    EXPECT_EQ(CurrentTag(), "empty");
    EXPECT_FALSE(manager->SwitchTo("Default"));
    EXPECT_FALSE(manager->SwitchTo("Player"));
    EXPECT_EQ(RigsOn(), "Menu Rig, Player Rig");
}

TEST_F(VirtualCamerasTest, TheSceneEndingEmptiesTheRegistryAndTheNextSceneRefillsIt) {
    manager->SwitchTo("Player");
    // Loading the scene again ends the first one. Views left over from it would make the count 8,
    // and the choice of "Player" does not carry over.
    LoadScene("Cameras");
    EXPECT_EQ(manager->CamerasViews().size(), 4u);  // only the new scene's views
    EXPECT_EQ(CurrentTag(), "Default");
    EXPECT_EQ(manager->GetVirtualCamera().Get(), Rig("Default Rig").Get());
    engine().ResetToEmptyScene();
    EXPECT_TRUE(manager->CamerasViews().empty());
    EXPECT_EQ(CurrentTag(), "empty");
}

TEST_F(VirtualCamerasTest, TheMainCameraShowsTheViewSwitchedTo) {
    manager->SwitchTo("Player");
    Step(1);
    const auto& camera = Find("Main Camera").transform();
    // The comparison is exact, so one frame after the switch the camera must already be in place,
    // with no blend still moving it.
    EXPECT_EQ(camera.position(), platform::Vector3(3, 4, -8));
    EXPECT_NEAR(camera.forward().z, 1.0f, 1e-5f);
}

TEST_F(VirtualCamerasTest, ReleaseClearsTheFollowTargetAfterTheWait) {
    auto release = Find("Release").GetComponent<CameraTargetControl>();
    auto player = Rig("Player Rig");
    release->Reset();
    // The two steps bracket the wait: the target is still there after 2.9 seconds and gone by 3.1.
    StepSeconds(2.9);
    EXPECT_TRUE(player->follow());
    StepSeconds(0.2);
    EXPECT_FALSE(player->follow());
    EXPECT_TRUE(player->lookAt());  // the look-at target stays

    // Started twice: the second clear changes nothing more.
    player->SetFollow(Ref<platform::Transform>(Find("Character").transform()));
    // The follow target was set anew just above; without that the check below would pass on the
    // earlier release alone.
    release->Reset();
    release->Reset();
    StepSeconds(3.1);
    EXPECT_FALSE(player->follow());
    EXPECT_TRUE(player->lookAt());
}

}  // namespace
