// The dependency container's slots and lists, the injector's list, and the scene injector waking ahead of the
// components that read the container.
#include <gtest/gtest.h>

#include <ranges>

#include "framework/di/di_container.h"
#include "framework/di/injector_dependencies.h"
#include "framework/di/mono_injector.h"
#include "framework/singleton/mono_singleton.h"
#include "platform/content/asset_database.h"
#include "platform/content/data_asset.h"
#include "platform/content/type_registry.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::DI::DIContainer;
using Engine::DI::IDependency;
using Engine::DI::InjectorDependencies;
using platform::Ref;
using Strings = std::vector<std::string>;

// One log shared by the services' Inject and the readers' Awake, so that its order shows who ran
// before whom. It outlives a test and must be cleared before each one that reads it.
Strings g_InjectionEvents;

class IService {
public:
    virtual ~IService() = default;
    virtual std::string Label() const = 0;
};

class PlainService : public IService {
public:
    explicit PlainService(std::string label) : m_Label(std::move(label)) {}
    std::string Label() const override { return m_Label; }

private:
    std::string m_Label;
};

// Registers itself as the single IService and in the IService list.
template <class Base>
class RegisteringService : public Base, public IService, public IDependency {
public:
    // The single slot is overwritten by each service that injects, while the list gathers them.
    // After a scene service and then a data service, the slot holds "data" and the list has two
    // entries.
    void Inject() override {
        g_InjectionEvents.push_back("inject:" + Label());
        // The object has several bases, so the pointer is first cast to the interface under which
        // the container files it.
        Ref<IService> self(static_cast<IService*>(this));
        DIContainer::RegisterAsSingle<IService>(self);
        DIContainer::Register<IService>(self);
    }
};

class InjectionSceneService : public RegisteringService<platform::Component> {
public:
    std::string Label() const override { return "scene"; }
};

class InjectionDataService : public RegisteringService<platform::DataAsset> {
public:
    std::string Label() const override { return "data"; }
};

// Has no IDependency base, which gives the injector's list something to leave out.
class InjectionBystander : public platform::Component {};

// Sums up the container as the single slot's label and the list's length: "nothing of 0" when both
// are empty, "data of 2" after two services whose last was the data one. The length counts dead
// entries too.
std::string Seen() {
    const auto single = DIContainer::GetAsSingle<IService>();
    return (single ? single->Label() : "nothing") + " of " + std::to_string(DIContainer::Bind<IService>().size());
}

class InjectionReader : public platform::Component {
public:
    void Awake() override { g_InjectionEvents.push_back("ordinary sees " + Seen()); }
};

class InjectionReadingSingleton : public Engine::MonoSingleton<InjectionReadingSingleton> {
public:
    void Awake() override { g_InjectionEvents.push_back("singleton sees " + Seen()); }
};

// Wakes with the state managers, before the injector.
class InjectionEarlyReader : public platform::Component {
public:
    // A lower order wakes earlier. With this value the reader runs ahead of the scene injector and
    // must find the container still empty.
    int ExecutionOrder() const override { return -200; }
    void Awake() override { g_InjectionEvents.push_back("early sees " + Seen()); }
};

}  // namespace

// The types these tests describe in content, registered before an engine of theirs loads any.
static void RegisterInjectionTestTypes() {
    platform::RegisterType<InjectionSceneService>("InjectionSceneService");
    platform::RegisterType<InjectionDataService>("InjectionDataService");
    platform::RegisterType<InjectionBystander>("InjectionBystander");
    platform::RegisterType<InjectionReader>("InjectionReader");
    platform::RegisterType<InjectionReadingSingleton>("InjectionReadingSingleton");
    platform::RegisterType<InjectionEarlyReader>("InjectionEarlyReader");
}

namespace {

class DIContainerTest : public ::testing::Test {
protected:
    // A fixture is built anew for each test, so the same names are registered many times in one
    // run and registration has to accept that.
    DIContainerTest() { RegisterInjectionTestTypes(); }
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The container's slots and lists are static and outlive a test. They are emptied before and
    // after each one, so that neither an earlier test's leftovers nor this test's own can change a
    // result elsewhere. The PlainService slot is included because a test reads it.
    static void Reset() {
        DIContainer::ResetSingleton<IService>();
        DIContainer::ResetSingleton<PlainService>();
        DIContainer::Clear<IService>();
    }
    Ref<IService> a = platform::MakeShared<PlainService>("a");
    Ref<IService> b = platform::MakeShared<PlainService>("b");
};

TEST_F(DIContainerTest, TheSingleSlotKeepsTheLastRegistrationPerTypeExactly) {
    EXPECT_TRUE(DIContainer::GetAsSingle<IService>() == nullptr);
    DIContainer::RegisterAsSingle<IService>(a);
    DIContainer::RegisterAsSingle<IService>(b);
    EXPECT_TRUE(DIContainer::GetAsSingle<IService>() == b);
    EXPECT_TRUE(DIContainer::GetAsSingle<PlainService>() == nullptr);  // not under the concrete class
    EXPECT_TRUE(DIContainer::Bind<IService>().empty());               // the list is separate

    // A null registration must be refused before the slot is touched: the exact message is checked
    // here, and b must still be in place afterwards.
    try {
        DIContainer::RegisterAsSingle<IService>(nullptr);
        FAIL() << "expected a null-reference error";
    } catch (const platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "eventObject has a null value!...");
    }
    EXPECT_TRUE(DIContainer::GetAsSingle<IService>() == b);

    DIContainer::ResetSingleton<IService>();
    EXPECT_TRUE(DIContainer::GetAsSingle<IService>() == nullptr);
}

TEST_F(DIContainerTest, RegisterSkipsWhatIsThereRegisterRangeDoesNotAndBindCopies) {
    DIContainer::Register<IService>(a);
    DIContainer::Register<IService>(a);
    // Null is stored like any other entry the first time, so the list becomes [a, null] and its
    // size is 2 after four calls.
    DIContainer::Register<IService>(nullptr);
    DIContainer::Register<IService>(nullptr);  // a second null counts as already there
    EXPECT_EQ(DIContainer::Bind<IService>().size(), 2u);

    DIContainer::Clear<IService>();
    const std::vector<Ref<IService>> twice{b, b};
    DIContainer::RegisterRange<IService>(twice);
    auto bound = DIContainer::Bind<IService>();
    ASSERT_EQ(bound.size(), 2u);

    // Bind handed out a copy, so this write does not reach the container, whose list is still [b,
    // b]. Register then finds no a there and appends it, which makes three entries in the
    // container while the copy keeps two.
    bound[0] = a;
    DIContainer::Register<IService>(a);
    EXPECT_TRUE(DIContainer::Bind<IService>()[0] == b);
    EXPECT_EQ(bound.size(), 2u);
    EXPECT_EQ(DIContainer::Bind<IService>().size(), 3u);

    EXPECT_THROW(DIContainer::RegisterRange<IService>(static_cast<const std::vector<Ref<IService>>*>(nullptr)),
                 platform::ArgumentNullException);
}

TEST_F(DIContainerTest, AsSingletonTakesTheFirstLiveEntryOfACollectionButOnlyTheFirstOfAPlainSequence) {
    // A vector knows its size and counts as a collection, so the search passes over the two nulls
    // and stops at b, without going on to a.
    const std::vector<Ref<IService>> nullsFirst{nullptr, nullptr, b, a};
    EXPECT_TRUE(DIContainer::AsSingleton(nullsFirst) == b);
    EXPECT_TRUE(DIContainer::AsSingleton(std::vector<Ref<IService>>{}) == nullptr);
    EXPECT_TRUE(DIContainer::AsSingleton(std::vector<Ref<IService>>{nullptr}) == nullptr);

    // The filter lets everything through and serves only to hide the size. The elements are the
    // same as in the vector, but now only the first one is looked at, and it is null.
    auto sequence = nullsFirst | std::views::filter([](const Ref<IService>&) { return true; });  // has no size
    EXPECT_TRUE(DIContainer::AsSingleton(sequence) == nullptr);
    // Dropping the two nulls puts b first, so the same rule for a plain sequence now finds it.
    auto fromB = nullsFirst | std::views::drop(2) | std::views::filter([](const Ref<IService>&) { return true; });
    EXPECT_TRUE(DIContainer::AsSingleton(fromB) == b);

    EXPECT_THROW(DIContainer::AsSingleton(static_cast<const std::vector<Ref<IService>>*>(nullptr)),
                 platform::ArgumentNullException);
}

class InjectionTest : public gripling::test::EngineTest {
protected:
    InjectionTest() { RegisterInjectionTestTypes(); }
    // The log and the container are static, so services registered by an earlier test would
    // otherwise show up in what the readers report.
    void SetUp() override {
        EngineTest::SetUp();
        g_InjectionEvents.clear();
        DIContainer::ResetSingleton<IService>();
        DIContainer::Clear<IService>();
    }
};

TEST_F(InjectionTest, InjectorDependenciesTakeOnlyServicesAndSkipDestroyedOnes) {
    auto scene = engine().CreateObject("scene").AddComponent<InjectionSceneService>();
    auto bystander = engine().CreateObject("bystander").AddComponent<InjectionBystander>();
    auto doomed = engine().CreateObject("doomed").AddComponent<InjectionSceneService>();
    // Four entries go in and two are kept: the bystander is not a dependency and the third handle
    // is empty. The doomed service is still alive at this point, so it is counted.
    InjectorDependencies dependencies(
        std::vector<Ref<platform::Object>>{Ref<platform::Object>(doomed), Ref<platform::Object>(bystander),
                                           Ref<platform::Object>(), Ref<platform::Object>(scene)});
    ASSERT_EQ(dependencies.Count(), 2);
    // With two entries the valid indexes are 0 and 1, so 2 and -1 are the nearest ones outside at
    // either end.
    EXPECT_THROW(dependencies[2], platform::ArgumentOutOfRangeException);
    EXPECT_THROW(dependencies[-1], platform::ArgumentOutOfRangeException);

    // The service dies after the list was made, so InjectAll meets a dead entry in first place. It
    // must pass over it and still reach the scene service.
    engine().Destroy(doomed->gameObject());
    Step();
    dependencies.InjectAll();
    EXPECT_EQ(g_InjectionEvents, Strings{"inject:scene"});
    EXPECT_TRUE(DIContainer::GetAsSingle<IService>() == Ref<IService>(scene));
}

TEST_F(InjectionTest, ANullListIsRefusedWithItsMessage) {
    // The pointer's type selects the constructor that takes dependencies. The one that takes plain
    // objects is checked separately below.
    const std::vector<Ref<IDependency>>* none = nullptr;
    try {
        InjectorDependencies dependencies(none);
        FAIL() << "expected an argument-null error";
    } catch (const platform::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "The dependencies has a null value!.");
    }
    EXPECT_THROW(InjectorDependencies(static_cast<const std::vector<Ref<platform::Object>>*>(nullptr)),
                 platform::ArgumentNullException);
}

TEST_F(InjectionTest, TheSceneInjectorRegistersAfterTheManagersAndBeforeEveryoneElseWakes) {
    StartEngine(FixturePath("fixture"));
    LoadScene("Injection");
    // The early reader wakes before anything is registered. The injector then runs the scene
    // service before the data asset, so the slot ends up with "data" and the list with two
    // entries, which both later readers see.
    EXPECT_EQ(g_InjectionEvents, (Strings{"early sees nothing of 0", "inject:scene", "inject:data", "singleton sees data of 2",
                                 "ordinary sees data of 2"}));

    // Slots outlive the scene: the data asset is not listed twice, the new scene service joins the list.
    LoadScene("Injection");
    // The list was [scene, data] before the reload. The destroyed service keeps its place but
    // compares equal to null, the data asset is the same object and is skipped as already there,
    // and the new scene service is a different object and goes to the end.
    const auto listed = DIContainer::Bind<IService>();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_TRUE(listed[0] == nullptr);  // the first scene's service, destroyed
    EXPECT_EQ(listed[1]->Label(), "data");
    EXPECT_EQ(listed[2]->Label(), "scene");
}

}  // namespace
