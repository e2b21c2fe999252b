#include "codebase/ui/BaseSoundManager.h"

#include "engine/ui/EventSystem.h"

namespace codebase {

void BaseSoundManager::Init(Container& container) {
    BaseMonoService::Init(container);
    _sources.clear();
    _defaultSource = GetComponent<SoundSource>();
    if (!_defaultSource) _defaultSource = gameObject().AddComponent<SoundSource>();
    if (auto* events = engine::EventSystem::Current())
        events->OnPointerDownOnButton.Add(Life(), [this](engine::Button*) {
            if (_clickSound) PlaySound(_clickSound);
        });
}

void BaseSoundManager::InitSound(const SoundClip& clip, float volume) {
    if (!clip) return;
    auto* source = gameObject().AddComponent<SoundSource>();
    source->SetPlayOnAwake(false);
    source->SetVolume(volume * VolumeFactor);
    _sources.try_emplace(clip.id, source);
}

void BaseSoundManager::PlaySound(const SoundClip& clip) {
    if (!Active()) return;
    if (const SoundSource* source = SourceOf(clip))
        source->PlayOneShot(clip);
    else if (_defaultSource)
        _defaultSource->PlayOneShot(clip);
}

const SoundSource* BaseSoundManager::SourceOf(const SoundClip& clip) const {
    auto it = _sources.find(clip.id);
    return it == _sources.end() ? nullptr : it->second;
}

}  // namespace codebase
