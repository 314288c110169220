/*
 * Leaves the first scene for the main one as soon as it starts.
 */
#include "levels/loading_view.h"

#include "levels/game_scenes.h"

namespace loading {

void LoadingView::Start() { GameScenes::LoadMainScene(); }

}  // namespace loading
