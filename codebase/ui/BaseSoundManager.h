#pragma once
// Plays the game's sounds, switched by the player's sound setting: nothing plays while the
// sound item holds 0 or less (everything plays while no item was given). Each clip gets an
// audio source of its own on the service's object; a clip without one plays on the default
// source. A press on a button plays the click sound. A service registered under two types is
// installed twice; the second Init starts over from nothing.
#include <map>

#include "codebase/container/BaseMonoService.h"
#include "codebase/inventory/InventoryItem.h"
#include "engine/audio/Audio.h"
#include "engine/ui/EventSystem.h"

namespace codebase {

class BaseSoundManager : public BaseMonoService {
public:
    static constexpr float VolumeFactor = 0.8f;

    // The sound setting allows sounds.
    bool Active() const { return !_sound || _sound->Amount() > 0; }

    // Finds the default source and follows presses on buttons.
    void Init(Container& container) override;
    // A missing clip is ignored; a clip keeps the first source it was given.
    void InitSound(const engine::AudioClip& clip, float volume);
    // One play, overlapping any still playing.
    void PlaySound(const engine::AudioClip& clip);
    // The item lives with the settings pop-up, in this scene.
    void SetSoundItem(InventoryItem* sound) { _sound = sound; }

    engine::AudioSource* SourceOf(const engine::AudioClip& clip) const;

protected:
    // Played whenever the pointer goes down on an interactable button.
    void SetClickSound(engine::AudioClip clip) { _clickSound = std::move(clip); }

private:
    InventoryItem* _sound = nullptr;
    std::map<int, engine::AudioSource*> _sources;  // by clip id
    engine::AudioSource* _defaultSource = nullptr;
    engine::AudioClip _clickSound;
    engine::HandlerId _clickHandler = 0;
    engine::EventSystem* _events = nullptr;
};

}  // namespace codebase
