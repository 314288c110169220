/*
 * Sends each level outcome through one helper that fixes the score and builds the name without
 * padding, so completing level 7 sends Complete with "Level_7".
 */
#include "apps/progress_events.h"

#include <string>

#include "apps/events_logger.h"

namespace apps {
namespace {

void Send(ProgressionStatus status, int playerLevel) {
    EventsLogger::ProgressEvent(status, "Level_" + std::to_string(playerLevel), 1);
}

}  // namespace

void ProgressEvents::OnLevelStarted(int playerLevel) { Send(ProgressionStatus::Start, playerLevel); }
void ProgressEvents::OnLevelFieled(int playerLevel) { Send(ProgressionStatus::Fail, playerLevel); }
void ProgressEvents::OnLevelCompleted(int playerLevel) { Send(ProgressionStatus::Complete, playerLevel); }

}  // namespace apps
