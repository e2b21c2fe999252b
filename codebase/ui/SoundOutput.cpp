/*
 * A SoundSource sends its clip to Current(), which is the installed output or, with none, a
 * recorder that lives until the program ends.
 */
#include "codebase/ui/SoundOutput.h"

namespace codebase {

namespace {
SoundOutput* installed = nullptr;
}

SoundClip SoundClip::Named(const std::string& name) {
    static std::map<std::string, int> ids;
    // The size is read before the insertion, so the first name gets 1 and the second 2, leaving 0
    // for no clip. A known name keeps its id.
    auto [it, added] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
    return {it->second, name};
}

SoundOutput& SoundOutput::Current() {
    return installed ? *installed : RecordingSoundOutput::Default();
}

void SoundOutput::Install(SoundOutput* output) {
    installed = output;
}

RecordingSoundOutput& RecordingSoundOutput::Default() {
    static RecordingSoundOutput output;
    return output;
}

void RecordingSoundOutput::PlayOneShot(const SoundClip& clip, float volume) {
    // Drops the oldest play to make room; the counts still include it.
    if (_plays.size() == RecordLimit) _plays.erase(_plays.begin());
    _plays.push_back({clip, volume});
    ++_counts[clip.name];
    ++_total;
}

int RecordingSoundOutput::Count(const std::string& clipName) const {
    auto it = _counts.find(clipName);
    return it == _counts.end() ? 0 : it->second;
}

void RecordingSoundOutput::Clear() {
    _plays.clear();
    _counts.clear();
    _total = 0;
}

void SoundSource::PlayOneShot(const SoundClip& clip) const {
    if (clip) SoundOutput::Current().PlayOneShot(clip, _volume);
}

}  // namespace codebase
