#pragma once
// Renders a synthesis recipe (synthesis_recipe.h) into samples, once, when its sound loads. Deterministic:
// noise comes from a generator seeded by the layer and note, so a recipe always renders the same samples.
//
// A looping sound is made seamless by wrapping: whatever sounds past the loop's end (release tails, echoes) is
// added back at its start, so the loop sounds like it would after playing for a while.
#include "platform/audio/sample_buffer.h"
#include "platform/audio/synthesis_recipe.h"

namespace platform {

SampleBuffer RenderRecipe(const SoundRecipe& recipe, bool loop);

}  // namespace platform
