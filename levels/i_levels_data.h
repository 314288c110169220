#pragma once
// ILevelsData: the player's level progress as the rest of the game sees it
// (DIContainer::GetAsSingle<ILevelsData>()).
namespace Main::Levels {

class ILevelsData {
public:
    virtual ~ILevelsData() = default;

    // The level number shown to the player and sent to analytics; 1 for the first level.
    virtual int playerLevel() const = 0;
    // The index, in the level list, of the level to play (the test index in testing mode).
    virtual int idLevel() const = 0;
    virtual bool isTestingMode() const = 0;
    virtual int indexTestLevel() const = 0;
    // A loss changes no progress.
    virtual void LevelFailed() = 0;
    // A win advances the progress and stores it.
    virtual void LevelCompleted() = 0;
};

}  // namespace Main::Levels
