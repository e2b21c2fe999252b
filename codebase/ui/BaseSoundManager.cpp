/*
 * Maps clip ids to audio sources and routes plays through them. Init must come first: it drops the
 * sources of an earlier Init, so InitSound calls belong after it. Button presses go through
 * PlaySound too and obey the same setting.
 */
#include "codebase/ui/BaseSoundManager.h"

#include "engine/scene/Scene.h"

namespace codebase {

void BaseSoundManager::Init(Container& container) {
    BaseMonoService::Init(container);
    for (auto& [id, source] : _sources)
        if (source != _defaultSource) gameObject().scene().Destroy(source);
    _sources.clear();
    _defaultSource = GetComponent<engine::AudioSource>();
    if (!_defaultSource) _defaultSource = gameObject().AddComponent<engine::AudioSource>();
    // Without this, a second Init would leave two handlers and a press would click twice.
    if (_events) _events->OnPointerDownOnButton.Remove(_clickHandler);
    _events = engine::EventSystem::Current();
    if (_events)
        _clickHandler = _events->OnPointerDownOnButton.Add(Life(), [this](engine::Button*) {
            if (_clickSound) PlaySound(_clickSound);
        });
}

void BaseSoundManager::InitSound(const engine::AudioClip& clip, float volume) {
    if (!clip) return;
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    // A volume of 0.5 becomes 0.4.
    source->SetVolume(volume * VolumeFactor);
    _sources.try_emplace(clip.id, source);
}

void BaseSoundManager::PlaySound(const engine::AudioClip& clip) {
    if (!Active() || !clip) return;
    if (engine::AudioSource* own = SourceOf(clip))
        own->PlayOneShot(clip);
    else if (_defaultSource)
        _defaultSource->PlayOneShot(clip);
}

engine::AudioSource* BaseSoundManager::SourceOf(const engine::AudioClip& clip) const {
    auto it = _sources.find(clip.id);
    return it == _sources.end() ? nullptr : it->second;
}

}  // namespace codebase
