/*
 * Keeps the playback state that an audio device reads and updates; nothing here makes sound
 * itself. Play, Stop and SetTime change the flags, the position and the play generation, and the
 * device acts on them at its next update and answers through ReportPlayback. Attached sources
 * stand as raw pointers in one static registry, where the device finds them, so they must leave it
 * on detach or destruction.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}
// A NaN would pass through std::clamp unchanged, so the setters replace it first.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
std::uint64_t g_next_id = 1;
}  // namespace

AudioSource::AudioSource() : id_(g_next_id++) {}

AudioSource::~AudioSource() {
    Unregister();
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Registry();
}

void AudioSource::OnAttached() {
    Registry().push_back(this);
    registered_ = true;
}

void AudioSource::OnActiveChanged(bool active) {
    if (!active) {
        Stop();
    }
}

void AudioSource::OnDetached() {
    Stop();
    Unregister();
}

void AudioSource::Unregister() {
    // Detaching and the destructor both come here; the flag makes the second call do nothing.
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    // A playing source stays playing, so the new clip carries on from 0.
    time_ = 0.0f;
    if (!clip_) {
        playing_ = false;
    }
}

bool AudioSource::Audible() const {
    // Before it is attached, a source has no object to ask and counts as audible.
    return !registered_ || Object().ActiveInHierarchy();
}

float AudioSource::ClipLength() const {
    return clip_ ? clip_->Length() : 0.0f;
}

void AudioSource::Play() {
    if (!clip_ || !Audible()) {
        return;
    }
    if (playing_) {
        time_ = 0.0f;
        seek_requested_ = false;
    }
    playing_ = true;
    // Tells the device to restart even when playing_ was already true.
    ++play_generation_;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume_scale) {
    if (clip && Audible()) {
        one_shots_.push_back({std::move(clip), std::max(0.0f, Finite(volume_scale, 1.0f))});
    }
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(Finite(volume, 1.0f), 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(Finite(pitch, 1.0f), 0.0f, 3.0f);
}

void AudioSource::SetTime(float seconds) {
    time_ = std::clamp(Finite(seconds, 0.0f), 0.0f, ClipLength());
    // ReportPlayback also writes time_, so the flag marks a jump the game asked for.
    seek_requested_ = true;
}

void AudioSource::SetSpatialBlend(float blend) {
    spatial_blend_ = std::clamp(Finite(blend, 0.0f), 0.0f, 1.0f);
}

void AudioSource::SetDistances(float min_distance, float max_distance) {
    min_distance_ = std::max(0.01f, Finite(min_distance, 1.0f));
    // The maximum never falls below the minimum: 10 and 5 become 10 and 10.
    max_distance_ = std::max(min_distance_, Finite(max_distance, 500.0f));
}

std::vector<AudioSource::OneShot> AudioSource::TakeOneShots() {
    std::vector<OneShot> taken;
    // The swap empties the queue, so each one-shot is handed out once.
    taken.swap(one_shots_);
    return taken;
}

}  // namespace engine
