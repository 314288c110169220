#pragma once
// RunOutcome: how the run's level ended, for the run's result line and for ending a run at its outcome
// (`gripling --until-outcome`). The game manager records the first win or loss that counts; the levels manager
// records which level is played. It lives on the engine (one per run), so a scene reload keeps it.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace Main::Levels {

class RunOutcome {
public:
    enum Outcome { Playing, Won, Lost };

    // The current engine's record.
    static RunOutcome& Current();
    // Records the outcome of the level being played, with the frame it came in. Only the first outcome of a run
    // is kept: the next level's win does not overwrite the loss that ended an earlier one.
    static void Record(Outcome outcome);
    static void RecordLevel(int playerLevel, int levelIndex, std::string levelName);

    Outcome outcome() const { return m_Outcome; }
    static const char* Name(Outcome outcome);
    // The frame of the outcome (the engine's frame count), when there is one.
    std::optional<std::int64_t> outcomeFrame() const { return m_OutcomeFrame; }
    std::optional<int> playerLevel() const { return m_PlayerLevel; }
    std::optional<int> levelIndex() const { return m_LevelIndex; }
    const std::string& levelName() const { return m_LevelName; }

private:
    Outcome m_Outcome = Playing;
    std::optional<std::int64_t> m_OutcomeFrame;
    std::optional<int> m_PlayerLevel;
    std::optional<int> m_LevelIndex;
    std::string m_LevelName;
};

}  // namespace Main::Levels
