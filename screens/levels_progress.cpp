/*
 * Works out which group of levels the player is in, then creates and labels that group's marks and
 * sets the fill. The result is a snapshot: a level change after Initialize is not shown, because
 * nothing is read again.
 */
#include "screens/levels_progress.h"

#include <cmath>
#include <string>

#include "platform/content/bounded_field_codec.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "screens/level_info_ui.h"

namespace Main::UI {

void LevelsProgress::Reflect(platform::TypeBuilder<LevelsProgress>& type) {
    type.Field("_levelsImagesTemplate", &LevelsProgress::_levelsImagesTemplate)
        .Field("_contents", &LevelsProgress::_contents)
        .Field("_progressImage", &LevelsProgress::_progressImage)
        .Field("_levelsLenght", &LevelsProgress::_levelsLenght);
}

void LevelsProgress::Initialize(const platform::Ref<Levels::ILevelsData>& levelsData) {
    if (m_IsInited) return;
    const int level = levelsData->playerLevel();
    const int length = _levelsLenght;
    // Levels count from 1, hence the -1: with 5 marks, level 7 gives 6 / 5, group 1, and the first
    // mark is 6. The floor rounds down below zero too, so level 0 falls in group -1 rather than 0.
    // The field's lower bound of 1 rules out division by zero.
    const int group = static_cast<int>(std::floor(static_cast<double>(level - 1) / static_cast<double>(length)));
    const int first = group * length + 1;

    platform::Transform& contents = *_contents;
    for (int i = 0; i < length; ++i) {
        const int markLevel = first + i;
        platform::Ref<LevelInfoUI> mark = platform::Instantiate(_levelsImagesTemplate, &contents);
        mark->levelText->SetText(std::to_string(markLevel));
        if (markLevel < level) {
            if (mark->previousObject) mark->previousObject->SetActive(true);
        } else if (markLevel == level) {
            if (mark->currentObject) mark->currentObject->SetActive(true);
        }
        m_Marks.push_back(mark);
    }
    // For level 7 of marks 6 to 10 this is 1 / 5 + 0.1 = 0.3.
    _progressImage->SetFillAmount(static_cast<float>(level - first) / static_cast<float>(length) + 0.1f);
    m_IsInited = true;
}

}  // namespace Main::UI
