/*
 * Converts a pointer recording to and from its JSON file and tells what the pointer was at a given
 * frame. Events hold changes, so a state lasts until the next event. Reading is strict: FromJson
 * checks the fields one after another through a LoadContext, whose path scopes record which field
 * an error is about. The frame count is read before the events because it bounds their frame
 * numbers, and the ascending order enforced there is what StateAt's search relies on.
 */
#include "platform/input/pointer_recording.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/content/json_file.h"
#include "platform/content/load_context.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// These tables must list every key ToJson writes. A field added there but not here would make
// FromJson refuse the files that Write produces.
const char* const kTopKeys[] = {"version", "seed", "scene", "level", "frames", "width", "height", "events", "start"};
const char* const kEventKeys[] = {"frame", "down", "x", "y"};

// Stops at the first key not in the table. N is deduced from the array, so a longer table needs no
// other change here.
template <std::size_t N>
void RejectUnknownKeys(const Json& object, const char* const (&known)[N], LoadContext& context) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find_if(std::begin(known), std::end(known), [&](const char* key) { return it.key() == key; }) !=
            std::end(known))
            continue;
        std::string names;
        for (const char* key : known) names += (names.empty() ? "" : ", ") + std::string(key);
        // The scope is opened just before failing, so the error's path points at the offending key
        // and not at the object around it.
        LoadContext::PathScope scope(context, "." + it.key());
        context.Fail("unknown field; expected only " + names);
    }
}

// The check has to come before the lookup: on a const Json, operator[] with an absent key is
// undefined behaviour. The scope exists only on the failing path, so callers open their own scope
// for the value afterwards.
const Json& Require(const Json& object, const char* key, LoadContext& context) {
    if (!object.contains(key)) {
        LoadContext::PathScope scope(context, std::string(".") + key);
        context.Fail("missing; expected this field");
    }
    return object[key];
}

// A whole number from `minimum` to `maximum`.
std::int64_t ReadWhole(const Json& value, std::int64_t minimum, std::int64_t maximum, const std::string& what,
                       LoadContext& context) {
    // A number written with a fraction is refused even when its value is whole: 3 passes, 3.0 does
    // not.
    const bool whole = value.is_number_integer() || value.is_number_unsigned();
    if (whole) {
        // Compared while still unsigned, because the cast below would turn 18446744073709551615
        // into -1. The maximum must not be negative, or its own cast here would become a huge
        // bound.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(maximum))
            context.Expected(what, value);
        const std::int64_t number = value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                                               : value.get<std::int64_t>();
        if (number >= minimum && number <= maximum) return number;
    }
    // Wrong types and numbers out of range both end here. No value is returned after this call, so
    // it must not return.
    context.Expected(what, value);
}

// Fractions and negative positions are accepted, such as -12.5, and the limit itself still passes.
float ReadCoordinate(const Json& value, LoadContext& context) {
    constexpr double kLimit = 1e7;  // far beyond any screen, well inside float precision for whole pixels
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && std::abs(number) <= kLimit) return static_cast<float>(number);
    }
    context.Expected("a number of pixels (at most 10000000 either way)", value);
}

}  // namespace

// Binary search, so events must be in ascending frame order. With events at frames 3 and 7, frame
// 5 gives the state of 3, frame 7 its own, and frame 20 still that of 7.
RawPointerState PointerRecording::StateAt(std::int64_t frame) const {
    // The last event at or before the frame.
    auto after = std::upper_bound(events.begin(), events.end(), frame,
                                  [](std::int64_t at, const Event& event) { return at < event.frame; });
    // Before the first event the pointer has its default state, the same one
    // PointerRecorder::Start compares the first sample with.
    if (after == events.begin()) return RawPointerState{};
    return std::prev(after)->state;
}

Json PointerRecording::ToJson() const {
    Json json = Json::object();
    json["version"] = kVersion;
    json["seed"] = seed;
    json["scene"] = scene;
    // A missing level is written as null instead of being left out, because FromJson requires the
    // key.
    json["level"] = level ? Json(*level) : Json(nullptr);
    json["frames"] = frames;
    if (width) json["width"] = *width;
    if (height) json["height"] = *height;
    Json list = Json::array();
    for (const Event& event : events)
        list.push_back({{"frame", event.frame},
                        {"down", event.state.primaryDown},
                        {"x", event.state.position.x},
                        {"y", event.state.position.y}});
    json["events"] = std::move(list);
    if (start.is_object() && !start.empty()) json["start"] = start;
    return json;
}

PointerRecording PointerRecording::FromJson(const Json& json, const std::string& fileName) {
    LoadContext context(fileName);
    if (!json.is_object()) context.Expected("an object with version, seed, scene, level, frames and events", json);
    // Runs before the required fields are looked up, so a misspelt "sede" is reported as an
    // unknown field and not as a missing seed.
    RejectUnknownKeys(json, kTopKeys, context);
    constexpr auto kIntMax = static_cast<std::int64_t>(std::numeric_limits<int>::max());

    PointerRecording recording;
    {
        // Require adds the key to the path itself, so it is called before the scope opens; the
        // other way round, a missing field would be reported as .version.version.
        const Json& version = Require(json, "version", context);
        LoadContext::PathScope scope(context, ".version");
        if (!version.is_number_integer() || version.get<std::int64_t>() != kVersion)
            context.Expected("1 (the only format version)", version);
    }
    {
        const Json& seed = Require(json, "seed", context);
        LoadContext::PathScope scope(context, ".seed");
        // The parser stores non-negative whole numbers as unsigned, so this branch takes seeds
        // over the full 64-bit range. ReadWhole stops at the signed maximum; it refuses negatives
        // and other types, and accepts signed values from Json built in code.
        if (seed.is_number_unsigned())
            recording.seed = seed.get<std::uint64_t>();
        else
            recording.seed = static_cast<std::uint64_t>(
                ReadWhole(seed, 0, std::numeric_limits<std::int64_t>::max(), "a whole number, 0 or more", context));
    }
    {
        const Json& scene = Require(json, "scene", context);
        LoadContext::PathScope scope(context, ".scene");
        if (!scene.is_string() || scene.get<std::string>().empty()) context.Expected("a scene name", scene);
        recording.scene = scene.get<std::string>();
    }
    {
        const Json& level = Require(json, "level", context);
        LoadContext::PathScope scope(context, ".level");
        // Null leaves the level unset. The kIntMax bound keeps the cast to int from changing the
        // number.
        if (!level.is_null())
            recording.level = static_cast<int>(ReadWhole(level, 0, kIntMax, "a level number, 0 or more, or null", context));
    }
    {
        const Json& frames = Require(json, "frames", context);
        LoadContext::PathScope scope(context, ".frames");
        // A run of no frames would be a run without end (0 frames means "until closed" to the game).
        recording.frames = ReadWhole(frames, 1, kMaximumFrames, "a whole number of frames from 1 to " +
                                                                   std::to_string(kMaximumFrames), context);
    }
    // Both sizes are optional, so Require is not used.
    for (const char* key : {"width", "height"}) {
        if (!json.contains(key)) continue;
        LoadContext::PathScope scope(context, std::string(".") + key);
        const int size = static_cast<int>(ReadWhole(json[key], kSmallestScreen, kLargestScreen,
                                                    "a screen size in pixels from " + std::to_string(kSmallestScreen) +
                                                        " to " + std::to_string(kLargestScreen),
                                                    context));
        (std::string(key) == "width" ? recording.width : recording.height) = size;
    }
    // True when exactly one of the two is present; the path then names the absent one.
    if (json.contains("width") != json.contains("height")) {
        LoadContext::PathScope scope(context, json.contains("width") ? ".height" : ".width");
        context.Fail("missing; \"width\" and \"height\" come together (the screen the positions were taken on)");
    }

    // Only its being an object is checked. The contents are kept as they are, with no table of
    // known keys.
    if (json.contains("start")) {
        LoadContext::PathScope scope(context, ".start");
        if (!json["start"].is_object()) context.Expected("an object (how the game began the run)", json["start"]);
        recording.start = json["start"];
    }

    const Json& events = Require(json, "events", context);
    LoadContext::PathScope eventsScope(context, ".events");
    if (!events.is_array()) context.Expected("a list of {\"frame\", \"down\", \"x\", \"y\"}", events);
    recording.events.reserve(events.size());
    // Zero stands for no event yet, which works because frames count from 1. With 10 frames and an
    // event at frame 4, the next one must lie from 5 to 10.
    std::int64_t previousFrame = 0;
    for (std::size_t index = 0; index < events.size(); ++index) {
        LoadContext::PathScope itemScope(context, index);
        const Json& item = events[index];
        if (!item.is_object()) context.Expected("an object {\"frame\", \"down\", \"x\", \"y\"}", item);
        RejectUnknownKeys(item, kEventKeys, context);
        Event event;
        {
            const Json& frame = Require(item, "frame", context);
            LoadContext::PathScope scope(context, ".frame");
            // Once an event sits on the last frame, no number is left for another. With 10 frames
            // and the previous event at 10, the range below would read from 11 to 10, so this case
            // gets its own message.
            if (recording.frames < previousFrame + 1)
                context.Fail("expected no event after the last frame (" + std::to_string(recording.frames) +
                             ", from \"frames\")");
            const std::string range = previousFrame == 0
                                          ? "a frame from 1 to " + std::to_string(recording.frames)
                                          : "a frame from " + std::to_string(previousFrame + 1) + " to " +
                                                std::to_string(recording.frames) +
                                                " (at most one event a frame, in frame order)";
            event.frame = ReadWhole(frame, previousFrame + 1, recording.frames, range, context);
        }
        {
            const Json& down = Require(item, "down", context);
            LoadContext::PathScope scope(context, ".down");
            if (!down.is_boolean()) context.Expected("true or false", down);
            event.state.primaryDown = down.get<bool>();
        }
        {
            const Json& x = Require(item, "x", context);
            LoadContext::PathScope scope(context, ".x");
            event.state.position.x = ReadCoordinate(x, context);
        }
        {
            const Json& y = Require(item, "y", context);
            LoadContext::PathScope scope(context, ".y");
            event.state.position.y = ReadCoordinate(y, context);
        }
        // Moved on only after the whole event has been read, so the next pass demands a strictly
        // later frame and duplicates are refused.
        previousFrame = event.frame;
        recording.events.push_back(event);
    }
    return recording;
}

PointerRecording PointerRecording::Read(const std::filesystem::path& file) {
    // The same name goes to the file reader and to FromJson, so errors from either stage can name
    // the same file.
    const std::string name = file.string();
    return FromJson(ReadJsonFile(file, name, {kMaximumFileBytes, 16}), name);
}

void PointerRecording::Write(const std::filesystem::path& file) const {
    // Written beside the old recording and renamed over it: a write that fails (a full disk) keeps the old one.
    try {
        WriteFileAtomically(file, ToJson().dump(2) + "\n");
    } catch (const FileError& error) {
        // Only a FileError is reworded here; other exceptions, such as one from dump on text that
        // is not valid UTF-8, pass through unchanged.
        throw Exception(std::string(error.what()) + " (the recording was not written)");
    }
}

}  // namespace platform
