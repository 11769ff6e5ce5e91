#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

enum class RolloffMode { Logarithmic, Linear };

// A sound source on a scene object. The audio device reads these settings every frame and
// reports back the playback position.
class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    // A new clip starts at its beginning; no clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const AudioClip* Clip() const { return clip_.get(); }
    const std::shared_ptr<const AudioClip>& SharedClip() const { return clip_; }
    // Length of the clip in seconds, 0 without one.
    float ClipLength() const;

    // Plays the clip: from the start, or from a position set while it was stopped; a source that
    // is playing restarts from the start. A source on an inactive object does not play.
    void Play();
    // Plays `clip` once on top of whatever this source plays, at volume × scale (not on an
    // inactive object).
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume_scale = 1.0f);
    void Stop();
    bool IsPlaying() const { return playing_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // Playback position in seconds; setting it jumps there (clamped into the clip).
    float Time() const { return time_; }
    void SetTime(float seconds);

    // 0 = heard the same everywhere, 1 = placed at the object and fading with distance.
    float SpatialBlend() const { return spatial_blend_; }
    void SetSpatialBlend(float blend);
    RolloffMode Rolloff() const { return rolloff_; }
    void SetRolloff(RolloffMode mode) { rolloff_ = mode; }
    float MinDistance() const { return min_distance_; }
    float MaxDistance() const { return max_distance_; }
    void SetDistances(float min_distance, float max_distance);

    // For the audio device.
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volume_scale;
    };
    std::vector<OneShot> TakeOneShots();
    unsigned PlayGeneration() const { return play_generation_; }
    bool TakeSeek() {
        const bool seek = seek_requested_;
        seek_requested_ = false;
        return seek;
    }
    void ReportPlayback(float time, bool playing) {
        time_ = time;
        playing_ = playing;
    }
    // Every source that exists, for the device.
    static const std::vector<AudioSource*>& All();
    // Unique over the process's lifetime, so a device can tell a new source from a gone one that
    // happened to live at the same address.
    std::uint64_t Id() const { return id_; }

  protected:
    void OnAttached() override;
    void OnActiveChanged(bool active) override;
    // Sound carries on across a scene change (the menu music).
    void OnSceneMove(bool /*arriving*/) override {}
    void OnDetached() override;

  private:
    void Unregister();
    bool Audible() const;

    std::shared_ptr<const AudioClip> clip_;
    std::vector<OneShot> one_shots_;
    bool playing_ = false;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float time_ = 0.0f;
    float spatial_blend_ = 0.0f;
    RolloffMode rolloff_ = RolloffMode::Logarithmic;
    float min_distance_ = 1.0f;
    float max_distance_ = 500.0f;
    std::uint64_t id_;
    unsigned play_generation_ = 0;
    bool seek_requested_ = false;
    bool registered_ = false;
};

}  // namespace engine
