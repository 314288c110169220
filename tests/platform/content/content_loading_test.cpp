// Content through the engine: scenes with nested templates and overrides, references by id (also by names inside
// an instance), asset and template, data assets loaded once and woken, designer-wired events, and bad content
// that names file, path and a fix.
#include <gtest/gtest.h>

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_registry.h"
#include "platform/content/wired_event.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

enum class Mode { Slow, Fast };

class TestSettings : public platform::DataAsset {
public:
    static void Reflect(platform::TypeBuilder<TestSettings>& type) {
        type.Field("speed", &TestSettings::speed)
            .Field("names", &TestSettings::names)
            .Field("tint", &TestSettings::tint)
            .Field("mode", &TestSettings::mode);
    }
    void Awake() override { ++wakeCount; }
    float speed = 0;
    std::vector<std::string> names;
    platform::Color tint;
    Mode mode = Mode::Slow;
    int wakeCount = 0;
};

class TestSwitch : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<TestSwitch>& type) {
        type.Field("power", &TestSwitch::power)
            .Field("partner", &TestSwitch::partner)
            .Field("settings", &TestSwitch::settings)
            .Field("spawn", &TestSwitch::spawn)
            .Field("onPress", &TestSwitch::onPress)
            .Operation("AddPower", &TestSwitch::AddPower);
    }
    void AddPower(int amount) { power += amount; }
    int power = 0;
    platform::Ref<platform::GameObject> partner;
    platform::Ref<TestSettings> settings;
    platform::Prefab<TestSwitch> spawn;
    platform::WiredEvent onPress;
};

}  // namespace

GRIPLING_ENUM_NAMES(Mode, {Mode::Slow, "Slow"}, {Mode::Fast, "Fast"})
// The types these tests describe in content, registered before an engine of theirs loads any.
static void RegisterTestTypes() {
    platform::RegisterType<TestSettings>("TestSettings");
    platform::RegisterType<TestSwitch>("TestSwitch");
}

namespace {

class ContentLoadingTest : public gripling::test::EngineTest {
protected:
    ContentLoadingTest() { RegisterTestTypes(); }
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine(FixturePath("fixture"));
    }
    std::string LoadError(const std::string& scene) {
        try {
            LoadScene(scene);
        } catch (const platform::ContentError& error) {
            return error.what();
        }
        return "(no error)";
    }
};

TEST_F(ContentLoadingTest, NestedTemplatesWithOverridesBuildTheTree) {
    auto& scene = LoadScene("Room");
    platform::GameObject* pair = scene.FindRoot("Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->transform().position(), platform::Vector3(0, 5, 0));
    platform::Transform* left = pair->transform().Find("Left");
    platform::Transform* right = pair->transform().Find("Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->position(), platform::Vector3(-1, 5, 0));
    EXPECT_EQ(left->gameObject().layer(), 10);
    EXPECT_EQ(left->gameObject().GetComponent<TestSwitch>()->power, 1);
    EXPECT_EQ(left->Find("Bulb")->gameObject().GetComponent<TestSwitch>()->power, 4);
    EXPECT_EQ(right->gameObject().GetComponent<TestSwitch>()->power, 9);
    EXPECT_FALSE(right->gameObject().activeSelf());
    // A template's own reference stays inside its instance.
    EXPECT_TRUE(left->gameObject().GetComponent<TestSwitch>()->partner == platform::Ref<platform::GameObject>(&left->Find("Bulb")->gameObject()));
}

TEST_F(ContentLoadingTest, ReferencesAssetsAndWiredEventsResolve) {
    auto& scene = LoadScene("Room");
    auto panel = scene.FindRoot("Panel")->GetComponent<TestSwitch>();
    ASSERT_TRUE(panel->settings);
    EXPECT_FLOAT_EQ(panel->settings->speed, 2.5f);
    EXPECT_EQ(panel->settings->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(panel->settings->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(panel->settings->mode, Mode::Fast);
    EXPECT_EQ(panel->settings->wakeCount, 1);
    EXPECT_TRUE(panel->partner == platform::Ref<platform::GameObject>(scene.FindRoot("Pair")));
    // An id followed by names reaches into a template instance, whose own objects have no ids here.
    auto probe = scene.FindRoot("Probe")->GetComponent<TestSwitch>();
    EXPECT_TRUE(probe->partner ==
                platform::Ref<platform::GameObject>(&scene.FindRoot("Pair")->transform().Find("Left/Bulb")->gameObject()));
    // The same asset is loaded once per run.
    EXPECT_EQ(platform::AssetDatabase::Current().Load<TestSettings>("Wiring").Get(), panel->settings.Get());
    int listened = 0;
    panel->onPress.AddListener([&] { ++listened; });
    panel->onPress.Invoke();
    EXPECT_EQ(panel->power, 10);
    EXPECT_FALSE(scene.FindRoot("Pair")->activeSelf());
    EXPECT_EQ(listened, 1);
    auto spawned = platform::Instantiate(panel->spawn);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->power, 1);
}

TEST_F(ContentLoadingTest, BadContentNamesFilePathAndWhatWasExpected) {
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {
        {"Misspelled",
         "scenes/Misspelled.json: objects[0].components[0].powr: TestSwitch has no field \"powr\"; did you mean \"power\"?"},
        {"UnknownType",
         "scenes/UnknownType.json: objects[0].components[0].type: \"TestSwich\" is not a component type; did you "
         "mean \"TestSwitch\"?"},
        {"BadOperation", "TestSwitch has no operation \"AddPowr\"; did you mean \"AddPower\"?"},
        {"BadValue", "scenes/BadValue.json: objects[0].position: expected [x, y, z], got a list"},
        {"BadReference",
         "scenes/BadReference.json: objects[0].components[0].partner: no object or component has the id \"nobody\""},
        {"BadChildReference",
         "scenes/BadChildReference.json: objects[1].components[0].partner: the object with the id \"pair\" has no "
         "child at \"Left/Lamp\""},
        {"BrokenJson", "scenes/BrokenJson.json: not valid JSON"},
        {"Cycle", "templates nest deeper than 16"},
        {"Nowhere", "there is no scene \"Nowhere\""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.scene);
        EXPECT_NE(LoadError(testCase.scene).find(testCase.message), std::string::npos) << LoadError(testCase.scene);
        // A broken scene leaves nothing half-built behind.
        EXPECT_TRUE(engine().ActiveScene().Objects().empty());
    }
}

TEST_F(ContentLoadingTest, CopiedTemplateWakesInsideTheCallAndCanBeCopiedAgainLive) {
    LoadScene("Room");
    auto lamp = platform::AssetDatabase::Current().LoadTemplate("Lamp");
    platform::GameObject& made = platform::Instantiate(*lamp, platform::Vector3(3, 0, 0), platform::Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(made.GetComponent<TestSwitch>()->IsAwake());
    platform::GameObject& copy = platform::Instantiate(made);
    auto copiedSwitch = copy.GetComponent<TestSwitch>();
    // The copy's internal reference points at the copy's own child, not the original's.
    EXPECT_TRUE(copiedSwitch->partner == platform::Ref<platform::GameObject>(&copy.transform().Find("Bulb")->gameObject()));
    EXPECT_EQ(copy.transform().position(), platform::Vector3(3, 0, 0));
}

}  // namespace
