/*
 * Maps synthesis recipes between JSON and their structs. Each Reflect ties JSON names to the
 * members of one struct, and the SoundRecipe codec reads and writes the recipe as such a record.
 * Read then adds the checks that involve list sizes or two fields at once, which the range rule of
 * a single field cannot express. PathScope objects nest along the way, so that an error names the
 * layer and field concerned.
 */
#include "platform/audio/synthesis_recipe.h"

#include <fmt/format.h>

#include "platform/content/bounded_field_codec.h"
#include "platform/content/type_builder.h"

namespace platform {

void SoundEnvelope::Reflect(TypeBuilder<SoundEnvelope>& type) {
    type.Field("attack", &SoundEnvelope::attack)
        .Field("decay", &SoundEnvelope::decay)
        .Field("sustain", &SoundEnvelope::sustain)
        .Field("release", &SoundEnvelope::release);
}

void SoundFilter::Reflect(TypeBuilder<SoundFilter>& type) {
    type.Field("kind", &SoundFilter::kind)
        .Field("cutoff", &SoundFilter::cutoff)
        .Field("sweepTo", &SoundFilter::sweepTo)
        .Field("resonance", &SoundFilter::resonance);
}

void SoundLayer::Reflect(TypeBuilder<SoundLayer>& type) {
    type.Field("wave", &SoundLayer::wave)
        .Field("frequency", &SoundLayer::frequency)
        .Field("sweepTo", &SoundLayer::sweepTo)
        .Field("sweepTime", &SoundLayer::sweepTime)
        .Field("detune", &SoundLayer::detune)
        .Field("start", &SoundLayer::start)
        .Field("length", &SoundLayer::length)
        .Field("notes", &SoundLayer::notes)
        .Field("step", &SoundLayer::step)
        .Field("chord", &SoundLayer::chord)
        .Field("gain", &SoundLayer::gain)
        .Field("pan", &SoundLayer::pan)
        .Field("envelope", &SoundLayer::envelope)
        .Field("filter", &SoundLayer::filter);
}

void SoundEcho::Reflect(TypeBuilder<SoundEcho>& type) {
    type.Field("delay", &SoundEcho::delay).Field("feedback", &SoundEcho::feedback).Field("mix", &SoundEcho::mix);
}

void SoundRecipe::Reflect(TypeBuilder<SoundRecipe>& type) {
    type.Field("duration", &SoundRecipe::duration)
        .Field("layers", &SoundRecipe::layers)
        .Field("echo", &SoundRecipe::echo)
        .Field("normalize", &SoundRecipe::normalize)
        .Field("level", &SoundRecipe::level);
}

// The renderer takes its channel count from this. The comparison is exact, so a single layer with
// a pan of 0.01 makes the whole sound stereo and doubles its sample count.
bool SoundRecipe::IsStereo() const {
    for (const SoundLayer& layer : layers)
        if (static_cast<float>(layer.pan) != 0.0f) return true;
    return false;
}

void FieldCodec<SoundRecipe>::Read(const Json& json, SoundRecipe& value, LoadContext& context) {
    // Comes first because the checks below look at the filled-in value, not at the JSON.
    ReadRecord(RecordType(typeid(SoundRecipe), "SoundRecipe"), &value, json, context);
    // Stays open to the end of the function, so the layer index and field name below are added
    // after ".layers".
    LoadContext::PathScope layersScope(context, ".layers");
    if (value.layers.empty()) context.Fail("expected at least one layer");
    if (value.layers.size() > SoundRecipe::kMaximumLayers)
        context.Fail(fmt::format("expected at most {} layers, got {}", SoundRecipe::kMaximumLayers,
                                 value.layers.size()));
    for (std::size_t index = 0; index < value.layers.size(); ++index) {
        const SoundLayer& layer = value.layers[index];
        LoadContext::PathScope layerScope(context, index);
        // Exactly 64 notes still pass. An empty list is valid too: the layer then plays once at
        // its own frequency.
        if (layer.notes.size() > SoundRecipe::kMaximumNotes) {
            LoadContext::PathScope scope(context, ".notes");
            context.Fail(fmt::format("expected at most {} notes, got {}", SoundRecipe::kMaximumNotes,
                                     layer.notes.size()));
        }
        // The range rule of start allows up to 30 s whatever the duration is. With a duration of
        // 0.5, a start of 0.5 is refused and 0.25 passes. Only the layer's start is checked: later
        // notes, spaced by step, may begin past the end, where the renderer drops them, or wraps
        // them round in a loop.
        if (static_cast<float>(layer.start) >= static_cast<float>(value.duration)) {
            LoadContext::PathScope scope(context, ".start");
            context.Fail(fmt::format("expected a start before the sound's end at {:g} s, got {:g}",
                                     static_cast<float>(value.duration), static_cast<float>(layer.start)));
        }
    }
}

// Repeats none of the cross-field checks, so a recipe built in code first meets them when it is
// read back.
Json FieldCodec<SoundRecipe>::Write(const SoundRecipe& value, SaveContext& context) {
    return WriteRecord(RecordType(typeid(SoundRecipe), "SoundRecipe"), &value, context);
}

}  // namespace platform
