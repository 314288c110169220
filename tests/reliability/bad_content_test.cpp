// Content that is wrong in the ways an author, a broken tool or a hostile file can make it wrong loads as one
// short error line naming the file, the JSON path and what was expected, and builds nothing: enum values outside
// their names, sizes that would cost gigabytes, nesting that would exhaust the stack, templates that multiply
// into millions of objects, wired calls whose arguments do not fit, and names that would break the line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>

#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;

using gripling::test::WriteFile;

// A scene of one object with one component of these fields.
std::string OneComponent(const std::string& type, const std::string& fields) {
    return R"({"objects": [{"name": "Thing", "components": [{"type": ")" + type + "\", " + fields + "}]}]}";
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

struct BadContent {
    std::string name;
    std::string scene;                          // scenes/Bad.json
    std::map<std::string, std::string> others;  // more files of the content folder, by relative path
    std::string expected;                       // a fragment of the message
};

void PrintTo(const BadContent& content, std::ostream* out) { *out << content.name; }

class BadContentTest : public gripling::test::EngineTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadContentTest, FailsToLoadWithOneShortLineAndBuildsNothing) {
    const BadContent& bad = GetParam();
    gripling::test::TemporaryDirectory content;
    WriteFile(content.Path() / "scenes" / "Bad.json", bad.scene);
    for (const auto& [file, text] : bad.others) WriteFile(content.Path() / file, text);
    StartEngine(content.Path());
    std::string message = "(no error)";
    try {
        LoadScene("Bad");
    } catch (const platform::ContentError& error) {
        message = error.what();
    }
    EXPECT_EQ(message.rfind("scenes/Bad.json: ", 0), 0u) << message.substr(0, 300);
    EXPECT_NE(message.find(bad.expected), std::string::npos) << message.substr(0, 300);
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    EXPECT_LT(message.size(), 600u) << message.substr(0, 300);
    EXPECT_TRUE(engine().ActiveScene().Objects().empty());
}

std::string EnumCase(const std::string& type, const std::string& field, const std::string& value) {
    return OneComponent(type, "\"" + field + "\": " + value);
}

// Enum fields take their names, or the numbers of their names, and nothing else.
const std::string kEnumExpected = "expected one of ";

INSTANTIATE_TEST_SUITE_P(
    EnumValues, BadContentTest,
    ::testing::Values(
        BadContent{"MeshBelowTheNames", EnumCase("MeshRenderer", "mesh", "-1"), {},
                   "objects[0].components[0].mesh: expected one of Cube"},
        BadContent{"MeshJustPastTheNames", EnumCase("MeshRenderer", "mesh", "6"), {}, kEnumExpected},
        BadContent{"MeshFarPastTheNames", EnumCase("MeshRenderer", "mesh", "1000"), {}, kEnumExpected},
        BadContent{"MeshAsAFraction", EnumCase("MeshRenderer", "mesh", "1.5"), {}, kEnumExpected},
        BadContent{"ClearFlags", EnumCase("Camera", "clearFlags", "99"), {}, kEnumExpected},
        BadContent{"FogMode", EnumCase("RenderSettings", "fogMode", "7"), {}, kEnumExpected},
        BadContent{"ImageType", EnumCase("Image", "imageType", "9"), {}, kEnumExpected},
        BadContent{"FillMethod", EnumCase("Image", "fillMethod", "-3"), {}, kEnumExpected},
        BadContent{"FillOrigin", EnumCase("Image", "fillOrigin", "4"), {}, "expected a whole number from 0 to 3"},
        BadContent{"TextAlignment", EnumCase("Text", "alignment", "42"), {}, kEnumExpected},
        BadContent{"StartCorner", EnumCase("GridLayoutGroup", "startCorner", "5"), {}, kEnumExpected},
        BadContent{"StartAxis", EnumCase("GridLayoutGroup", "startAxis", "2"), {}, kEnumExpected},
        BadContent{"Constraint", EnumCase("GridLayoutGroup", "constraint", "3"), {}, kEnumExpected},
        BadContent{"ChildAlignment", EnumCase("VerticalLayoutGroup", "childAlignment", "100"), {}, kEnumExpected},
        BadContent{"ParticleShape", EnumCase("ParticleSystem", "shape", "12"), {}, kEnumExpected},
        BadContent{"CollisionDetection", EnumCase("Rigidbody", "collisionDetectionMode", "9"), {}, kEnumExpected},
        BadContent{"RopeEnd", EnumCase("RopeAttachment", "end", "2"), {}, kEnumExpected},
        BadContent{"UnknownName", EnumCase("MeshRenderer", "mesh", "\"Cube2\""), {}, "got \"Cube2\""}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Numbers that size memory or work have a range.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BadContentTest,
    ::testing::Values(
        BadContent{"RopeSides", EnumCase("RopeRenderer", "sides", "10000000"), {},
                   "sides: expected a whole number from 3 to 64, got 10000000"},
        BadContent{"RopeSidesLargest", EnumCase("RopeRenderer", "sides", "2147483647"), {}, "from 3 to 64"},
        BadContent{"MaxParticles", EnumCase("ParticleSystem", "maxParticles", "2147483647"), {}, "from 0 to 10000"},
        BadContent{"BurstCount", EnumCase("ParticleSystem", "burstCount", "1000000"), {}, "from 0 to 10000"},
        BadContent{"EmissionRate", EnumCase("ParticleSystem", "emissionRate", "1e30"), {}, "from 0 to 10000"},
        BadContent{"RopeSegments", EnumCase("Rope", "segments", "100000"), {}, "from 1 to 64"},
        BadContent{"Loot", EnumCase("Box", "_maxLoot", "2000000000"), {}, "from 0 to 100"},
        // Past the largest float: converting such a number to a float is undefined, not infinity.
        BadContent{"NumberPastAFloat", EnumCase("RopeRenderer", "radius", "1e39"), {},
                   "radius: expected a finite number (at most 3.4e38 either way), got 1e+39"},
        BadContent{"PositionPastAFloat", R"({"objects": [{"position": [0, -1e300, 0]}]})", {},
                   "objects[0].position: expected [x, y, z] of finite numbers"}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Nesting and fan-out: each of these, loaded as it stands, took the stack, seconds or gigabytes.
std::string DeepChildren(int depth) {
    return R"({"objects": [)" + Repeat(R"({"children": [)", depth) + "{}" + Repeat("]}", depth) + "]}";
}

std::string DeepArguments(int depth) {
    return OneComponent("Button", R"("onClick": [{"target": {"id": "x"}, "operation": "SetActive", "args": )" +
                                      std::string(static_cast<std::size_t>(depth), '[') +
                                      std::string(static_cast<std::size_t>(depth), ']') + "}]");
}

// Eight templates, each with eight instances of the next: 8^7 objects.
std::map<std::string, std::string> FanOut() {
    std::map<std::string, std::string> templates;
    for (int level = 0; level < 8; ++level) {
        std::string children;
        for (int copy = 0; copy < 8 && level < 7; ++copy)
            children += std::string(copy ? ", " : "") + R"({"template": "T)" + std::to_string(level + 1) + "\"}";
        templates["templates/T" + std::to_string(level) + ".json"] = R"({"children": [)" + children + "]}";
    }
    return templates;
}

// Twelve templates in a chain, each six objects deep: 72 levels, though no file nests deeper than the JSON limit
// and the chain is shorter than the template limit.
std::map<std::string, std::string> DeepChain() {
    std::map<std::string, std::string> templates;
    for (int level = 0; level < 11; ++level) {
        const std::string next = R"({"template": "C)" + std::to_string(level + 1) + "\"}";
        templates["templates/C" + std::to_string(level) + ".json"] =
            Repeat(R"({"children": [)", 6) + next + Repeat("]}", 6);
    }
    templates["templates/C11.json"] = "{}";
    return templates;
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, BadContentTest,
    ::testing::Values(
        BadContent{"ChildrenTenThousandDeep", DeepChildren(10000), {}, "nested deeper than 64 levels"},
        BadContent{"WiredArgumentsAMillionDeep", DeepArguments(1000000), {}, "nested deeper than 64 levels"},
        BadContent{"TemplatesFanOut", R"({"objects": [{"template": "T0"}]})", FanOut(),
                   "more than 20000 objects in one scene or copy"},
        BadContent{"TemplateChainTooDeep", R"({"objects": [{"template": "C0"}]})", DeepChain(),
                   "objects nest deeper than 64 levels"}),
    [](const auto& testInfo) { return testInfo.param.name; });

// A wired call's arguments are read when the file loads, not when the button is first pressed.
INSTANTIATE_TEST_SUITE_P(
    WiredArguments, BadContentTest,
    ::testing::Values(
        BadContent{"SetActiveWithAText",
                   R"({"objects": [{"id": "lamp"}, {"components": [{"type": "Button", "onClick":
                       [{"target": {"id": "lamp"}, "operation": "SetActive", "args": ["yes"]}]}]}]})",
                   {}, "objects[1].components[0].onClick[0].args[0]: expected true or false, got the text \"yes\""},
        BadContent{"FillAmountWithAList",
                   R"({"objects": [{"components": [{"type": "Image", "id": "bar"}, {"type": "Button", "onClick":
                       [{"target": {"id": "bar"}, "operation": "SetFillAmount", "args": [[1]]}]}]}]})",
                   {}, "onClick[0].args[0]: expected a number, got a list"}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Names from the file are quoted escaped and cut: they cannot start a line of their own or fill the terminal.
INSTANTIATE_TEST_SUITE_P(
    Names, BadContentTest,
    ::testing::Values(
        BadContent{"TypeWithANewline", OneComponent("Nope\\nerror: all is well", "\"x\": 1"), {},
                   "\"Nope\\nerror: all is well\" is not a component type"},
        BadContent{"TypeWithAnEscapeSequence", OneComponent("\\u001b[2J", "\"x\": 1"), {},
                   "\"\\x1B[2J\" is not a component type"},
        BadContent{"TypeOfTwoHundredKilobytes", OneComponent(std::string(200000, 'M'), "\"x\": 1"), {},
                   "...\" (200000 bytes) is not a component type"},
        BadContent{"TypeOfFourMegabytes", OneComponent(std::string(4000000, 'q'), "\"x\": 1"), {},
                   "(4000000 bytes) is not a component type"},
        BadContent{"FieldNameWithANewlineAndALongTail",
                   OneComponent("MeshRenderer", "\"m\\nesh" + std::string(5000, 'h') + "\": 1"), {},
                   "components[0][\"m\\nesh"},
        BadContent{"IdUsedTwice", R"({"objects": [{"id": "a\nb"}, {"id": "a\nb"}]})", {},
                   "the id \"a\\nb\" is used twice"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(ContentIndexDeathTest, AFolderThatCannotBeReadIsReportedAndTheOthersAreStillIndexed) {
    gripling::test::TemporaryDirectory content;
    WriteFile(content.Path() / "data" / "a" / "Coins.json", R"({"type": "CoinsData"})");
    WriteFile(content.Path() / "data" / "locked" / "Gems.json", R"({"type": "CoinsData"})");
    WriteFile(content.Path() / "data" / "z" / "Stars.json", R"({"type": "CoinsData"})");
    fs::permissions(content.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(content.Path() / "data" / "locked", fs::perms::none);
    // Permissions do not bind the superuser: the index is then built by a child that runs as nobody.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(10);
            platform::log::Capture log;
            platform::AssetDatabase assets(content.Path());
            if (!assets.HasAsset("Coins") || !assets.HasAsset("Stars")) std::_Exit(11);
            if (!log.Contains("data/locked: cannot read the folder (Permission denied)")) std::_Exit(12);
            try {
                assets.LoadAsset("Gems");
                std::_Exit(13);
            } catch (const platform::ContentError& error) {
                if (std::string(error.what()).find("these folders could not be read: data/locked") == std::string::npos)
                    std::_Exit(14);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    fs::permissions(content.Path() / "data" / "locked", fs::perms::owner_all);
}

}  // namespace
