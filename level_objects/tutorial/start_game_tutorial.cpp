/*
 * Leads a marker through a list of points and stores a flag when the sequence ends. Awake loads
 * the flag, subscribes to the marker's event and sends the marker to the point at _index; each
 * event then raises _index and moves on until the list runs out. Switching off, by whatever route,
 * ends in Seen, which drops the subscription and saves.
 */
#include "level_objects/tutorial/start_game_tutorial.h"

#include "platform/content/type_builder.h"

#include "framework/data/object_saver.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"
#include "platform/scene/transform.h"

namespace Main::Control::Tutorial {

void StartGameTutorial::Reflect(platform::TypeBuilder<StartGameTutorial>& type) {
    type.Field("_object", &StartGameTutorial::_object)
        .Field("_points", &StartGameTutorial::_points)
        .Field("_index", &StartGameTutorial::_index)
        .Field("_isPassed", &StartGameTutorial::_isPassed);
}

std::filesystem::path StartGameTutorial::SavedFile() { return Data::ObjectSaver::GetSavingPathFile<bool>(kPassedKey); }

void StartGameTutorial::Awake() {
    Initialize();
    if (_isPassed) {
        Disable();
        return;
    }
    if (!_object) {
        platform::log::Error("StartGameTutorial on '" + gameObject().Name() +
                             "': _object is not set; point it at the tutorial's marker. The tutorial is switched off.");
        Disable();
        return;
    }
    // The callback checks its reference to this component first, so an event raised after the
    // component is gone does nothing.
    m_PassededToken = _object->Passeded.Subscribe([self = Self<StartGameTutorial>()] {
        if (self) self->OnPasseded();
    });
    ChangePosition();
}

void StartGameTutorial::Initialize() {
    // The current _isPassed is handed in as the fallback for a flag that was not stored yet.
    _isPassed = platform::SaveStore::Current().Load<bool>(kPassedKey, SavedFile(), _isPassed);
}

void StartGameTutorial::ChangePosition() {
    // With three points, indexes 0 to 2 move the marker and the third touch makes the index 3,
    // which ends the sequence. An empty list ends it at once.
    if (_index >= static_cast<std::int32_t>(_points.size())) {
        Disable();
        return;
    }
    platform::Transform* point = _points[static_cast<std::size_t>(_index)].Get();
    if (!point) {
        platform::log::Error("StartGameTutorial on '" + gameObject().Name() + "': point " + std::to_string(_index) +
                             " of _points is not set; the marker stays where it is.");
        return;
    }
    _object->ChangePosition(point->position());
}

void StartGameTutorial::OnPasseded() {
    ++_index;
    ChangePosition();
}

void StartGameTutorial::Disable() {
    if (_object) _object->gameObject().SetActive(false);
    // Switched off before the engine enabled it: no OnDisable will follow, so it is stored as seen here.
    if (!m_Enabled) Seen();
    // For an enabled component this leads to OnDisable, which calls Seen.
    gameObject().SetActive(false);
}

void StartGameTutorial::OnEnable() { m_Enabled = true; }

void StartGameTutorial::OnDisable() {
    m_Enabled = false;
    Seen();
}

void StartGameTutorial::Seen() {
    // Token 0 means there is no subscription, as when Awake stopped early; clearing it below keeps
    // a repeated call from unsubscribing twice.
    if (_object && m_PassededToken != 0) _object->Passeded.Unsubscribe(m_PassededToken);
    m_PassededToken = 0;
    _isPassed = true;
    SaveData();
}

void StartGameTutorial::SaveData() { platform::SaveStore::Current().Save(kPassedKey, _isPassed, SavedFile()); }

}  // namespace Main::Control::Tutorial
