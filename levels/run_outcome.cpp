/*
 * Keeps how the run ended in a record held by the current engine. Both writers do nothing without
 * an engine, and both stop once the outcome has left Playing, so outcome, frame and level stay as
 * they were at the first win or loss.
 */
#include "levels/run_outcome.h"

#include "platform/core/time.h"
#include "platform/scene/engine.h"

namespace Main::Levels {

RunOutcome& RunOutcome::Current() { return platform::Engine::Current().Service<RunOutcome>(); }

void RunOutcome::Record(Outcome outcome) {
    if (!platform::Engine::HasCurrent()) return;
    RunOutcome& record = Current();
    // Playing is refused as input too, so a frame is stored only together with a win or a loss.
    if (record.m_Outcome != Playing || outcome == Playing) return;
    record.m_Outcome = outcome;
    record.m_OutcomeFrame = platform::Time::FrameCount();
}

void RunOutcome::RecordLevel(int playerLevel, int levelIndex, std::string levelName) {
    if (!platform::Engine::HasCurrent()) return;
    RunOutcome& record = Current();
    if (record.m_Outcome != Playing) return;  // the result names the level whose outcome it reports
    record.m_PlayerLevel = playerLevel;
    record.m_LevelIndex = levelIndex;
    record.m_LevelName = std::move(levelName);
}

const char* RunOutcome::Name(Outcome outcome) {
    switch (outcome) {
        case Won: return "won";
        case Lost: return "lost";
        case Playing: break;
    }
    return "playing";
}

}  // namespace Main::Levels
