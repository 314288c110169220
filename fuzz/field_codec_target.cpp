// One JSON value read by every kind of field codec: numbers of each width, text, vectors, rotations, colours,
// enums, bounded values, lists, records, references and wired events. What reads must write, and what is written
// must read back to the same JSON.
#include <typeinfo>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/content/json_file.h"
#include "platform/content/type_builder.h"
#include "platform/content/wired_event.h"
#include "platform/audio/sound.h"
#include "platform/audio/synthesis_recipe.h"
#include "platform/tween/ease.h"

namespace gripling::fuzz {
namespace {

using Json = nlohmann::json;

// A small record used inside FuzzRecord both as a list element and as a direct member, so nested
// records are read and written in both positions.
struct FuzzInner {
    int count = 0;
    std::vector<std::string> names;
    static void Reflect(platform::TypeBuilder<FuzzInner>& type) {
        type.Field("count", &FuzzInner::count).Field("names", &FuzzInner::names);
    }
};

// Gathers fields of many kinds in one record, so a single JSON object can reach many codecs at
// once. A new member takes part only when Reflect names it too, since conversion goes through the
// registered fields.
struct FuzzRecord {
    int whole = 0;
    std::uint8_t small = 0;
    std::int64_t wide = 0;
    std::uint64_t unsignedWide = 0;
    float number = 0;
    double precise = 0;
    bool flag = false;
    std::string text;
    platform::Vector2 flat;
    platform::Vector3 point;
    platform::Vector4 four;
    platform::Color colour;
    platform::Ease ease = platform::Ease::Linear;
    platform::Waveform wave = platform::Waveform::Sine;
    platform::BoundedInt<0, 10> bounded = 0;
    platform::BoundedFloat<platform::NumberFromTo<0, 1>> unit = 0;
    platform::NonNegativeVector3 size;
    std::vector<float> list;
    std::vector<bool> flags;
    std::vector<FuzzInner> inner;
    FuzzInner one;
    static void Reflect(platform::TypeBuilder<FuzzRecord>& type) {
        type.Field("whole", &FuzzRecord::whole)
            .Field("small", &FuzzRecord::small)
            .Field("wide", &FuzzRecord::wide)
            .Field("unsignedWide", &FuzzRecord::unsignedWide)
            .Field("number", &FuzzRecord::number)
            .Field("precise", &FuzzRecord::precise)
            .Field("flag", &FuzzRecord::flag)
            .Field("text", &FuzzRecord::text)
            .Field("flat", &FuzzRecord::flat)
            .Field("point", &FuzzRecord::point)
            .Field("four", &FuzzRecord::four)
            .Field("colour", &FuzzRecord::colour)
            .Field("ease", &FuzzRecord::ease)
            .Field("wave", &FuzzRecord::wave)
            .Field("bounded", &FuzzRecord::bounded)
            .Field("unit", &FuzzRecord::unit)
            .Field("size", &FuzzRecord::size)
            .Field("list", &FuzzRecord::list)
            .Field("flags", &FuzzRecord::flags)
            .Field("inner", &FuzzRecord::inner)
            .Field("one", &FuzzRecord::one);
    }
};

// Reads `json` as a T; when it reads, writes it, reads that back and writes again: the two writes agree.
template <class T>
void RoundTrip(const Json& json, bool lenient = false) {
    // Value-initialised, so whatever the input leaves unset has the same content on every run and
    // the two writes can be compared.
    T value{};
    try {
        platform::LoadContext context("fuzz.json");
        context.SetLenient(lenient);
        platform::FieldCodec<T>::Read(json, value, context);
        // Kept inside the try block, so errors from deferred work are judged in the same way as
        // errors from the read itself.
        context.RunDeferred();
    } catch (const platform::ContentError& error) {
        // Refusing the input is a valid outcome as long as the message passes CheckMessage. This
        // handler has to stand before the one for std::exception, which would otherwise report the
        // refusal as a broken property.
        CheckMessage(error.what());
        return;
    } catch (const std::exception& error) {
        Broken(std::string("reading a ") + typeid(T).name() + " let a " + typeid(error).name() + " escape: " +
               error.what());
    }
    platform::SaveContext save;
    // The write is outside both try blocks: a value that was accepted is expected to be writable,
    // and an exception here leaves the function.
    const Json written = platform::FieldCodec<T>::Write(value, save);
    T again{};
    try {
        // SetLenient is not called on this context, even when the first read was lenient, so
        // written output has to read back without that help.
        platform::LoadContext context("written.json");
        platform::FieldCodec<T>::Read(written, again, context);
        // Unlike the first read, a ContentError counts as a failure here, because the text came
        // from the codec's own Write and not from the input.
        context.RunDeferred();
    } catch (const std::exception& error) {
        Broken(std::string("a ") + typeid(T).name() + " written as " + written.dump() + " does not read back: " +
               error.what());
    }
    const Json rewritten = platform::FieldCodec<T>::Write(again, save);
    // Compares the two written forms and not the input, so a codec may normalise what it reads as
    // long as the result is stable from then on. Comparing JSON also spares T an equality
    // operator.
    if (rewritten != written)
        Broken(std::string("a ") + typeid(T).name() + " written as " + written.dump() + " reads back as " +
               rewritten.dump());
}

// Reads only (values whose writing is not exact: Euler angles, references, wired events).
template <class T>
void ReadOnly(const Json& json) {
    // The value is discarded after the read; the check is that reading either succeeds or ends in
    // a well-formed ContentError.
    T value{};
    try {
        platform::LoadContext context("fuzz.json");
        platform::FieldCodec<T>::Read(json, value, context);
        context.RunDeferred();
    } catch (const platform::ContentError& error) {
        CheckMessage(error.what());
    } catch (const std::exception& error) {
        Broken(std::string("reading a ") + typeid(T).name() + " let a " + typeid(error).name() + " escape: " +
               error.what());
    }
}

}  // namespace

// Parses the input once and hands the same JSON value to every codec in turn. A refusal ends just
// that one call, so the remaining types still get their try.
int FieldCodecs(const std::uint8_t* data, std::size_t size) {
    Engine();  // references to assets look in the engine's content
    // The target is called once per input, but a static initialiser runs once per process, so the
    // types are registered a single time and before the first round trip needs them.
    static const bool registered = [] {
        platform::RegisterType<FuzzInner>("Fuzz.Inner");
        platform::RegisterType<FuzzRecord>("Fuzz.Record");
        return true;
    }();
    (void)registered;
    Json json;
    try {
        json = platform::ParseJsonText(Text(data, size), "fuzz.json");
    } catch (const platform::ContentError& error) {
        CheckMessage(error.what());
        return 0;
    }
    RoundTrip<FuzzRecord>(json);
    RoundTrip<FuzzRecord>(json, true);
    RoundTrip<int>(json);
    // The integer widths are tried separately because their limits differ: 300 fits an int but
    // lies outside std::uint8_t, and -1 fits std::int64_t but not std::uint64_t.
    RoundTrip<std::uint8_t>(json);
    RoundTrip<std::int64_t>(json);
    RoundTrip<std::uint64_t>(json);
    RoundTrip<float>(json);
    RoundTrip<double>(json);
    RoundTrip<bool>(json);
    RoundTrip<std::string>(json);
    RoundTrip<platform::Vector3>(json);
    RoundTrip<platform::Color>(json);
    RoundTrip<platform::Ease>(json);
    RoundTrip<platform::AudioBus>(json);
    RoundTrip<platform::BoundedInt<-5, 5>>(json);
    RoundTrip<std::vector<int>>(json);
    RoundTrip<std::vector<std::vector<float>>>(json);
    ReadOnly<platform::Quaternion>(json);
    ReadOnly<platform::Ref<platform::Object>>(json);
    ReadOnly<platform::Ref<platform::GameObject>>(json);
    ReadOnly<platform::WiredEvent>(json);
    // The engine and its log outlive this call, so the lines are dropped here to keep them from
    // piling up from input to input.
    Engine().log.Clear();
    return 0;
}

}  // namespace gripling::fuzz
