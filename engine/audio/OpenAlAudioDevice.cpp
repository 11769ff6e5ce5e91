/*
 * Mirrors the state of the game's sound sources into OpenAL once per update and reports playback
 * positions back to them. Update first matches each source with its voice and queues its
 * one-shots, then sorts the source list, which the one-shot and clean-up passes search by id.
 * Clips are uploaded once into a shared buffer cache that watches them without owning them; the
 * voices hold the owning references. That is why clean-up runs last and in the order one-shots,
 * voices, buffers. Create builds the context for both the sound card and the loopback device, and
 * Render pulls the mix out of the latter.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// The browser's OpenAL has the extension but its headers leave the extensions out.
#define AL_SOURCE_DISTANCE_MODEL 0x200
#endif

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Below this pitch a voice holds still rather than play a frozen sample.
constexpr float kMinPitch = 0.01f;
// One limit shared by all sources; a one-shot that arrives when 64 are held is dropped, not
// queued.
constexpr size_t kMaxOneShots = 64;

// The game's frame has z forward (left-handed), OpenAL's looks down -z.
void ToAl(const Vec3& v, float out[3]) {
    // Negating z turns a game forward of (0, 0, 1) into (0, 0, -1), which is OpenAL's default view
    // direction.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// The lasting voice of one AudioSource. The OpenAL source stays 0 until the first time there is
// something to play, and is then reused for later clips.
struct Voice {
    ALuint source = 0;
    // Owning reference: it keeps the clip alive, and with it the cached buffer, for as long as the
    // buffer may be attached to this voice.
    std::shared_ptr<const AudioClip> clip;
    // The source's play generation seen at the last sync; a different number means that Play was
    // called since.
    unsigned generation = 0;
    // True once the voice has been rewound and given its offset for the current play, even if a
    // paused listener has kept it from sounding yet.
    bool started = false;
};

struct OneShotVoice {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
    // Id of the AudioSource, not a pointer, because the source may be destroyed while its one-shot
    // still plays.
    std::uint64_t owner = 0;
    float volume_scale = 1.0f;
};

// Weak, so that the cache does not keep a clip in memory; an expired clip marks the buffer for
// deletion.
struct BufferEntry {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

// OpenAL refuses an offset at or past the end of the clip.
float PlayableOffset(const AudioSource& source) {
    // Needs a source with a clip. The last playable position is one sample before the end: 0.9999
    // s for a one-second clip at 10000 Hz. The floor of 0 keeps the clamp's bounds in order for an
    // empty clip.
    const AudioClip& clip = *source.Clip();
    const float last = clip.Length() - 1.0f / static_cast<float>(clip.SampleRate());
    return std::clamp(source.Time(), 0.0f, std::max(0.0f, last));
}

ALint State(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

struct OpenAlAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    bool per_source_distance_model = false;
    bool listener_paused = false;
    bool out_of_voices_logged = false;
#ifdef ALC_SOFT_loopback
    // The loopback device's mixing call (null for a sound card).
    LPALCRENDERSAMPLESSOFT render = nullptr;
#endif
    // Keyed by the source's id, which is never reused, so a new source at an old address cannot
    // inherit a voice.
    std::unordered_map<std::uint64_t, Voice> voices;
    std::vector<OneShotVoice> one_shots;
    std::unordered_map<const AudioClip*, BufferEntry> buffers;
    // This frame's sources by id, sorted; kept between frames so that a frame allocates nothing.
    std::vector<std::pair<std::uint64_t, AudioSource*>> sources;

    // A context made current on `device`; null, with one logged line, when that fails.
    static std::unique_ptr<Impl> Create(ALCdevice* device, const ALCint* attributes);
    ~Impl();
    ALuint NewSource();
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ApplySettings(ALuint source, const AudioSource& owner, float gain) const;
    void UpdateListener(const SceneObject* listener);
    void SyncVoice(Voice& voice, AudioSource& source);
    void StartOneShots(AudioSource& source);
    AudioSource* FindSource(std::uint64_t id) const;
    void UpdateOneShots();
    void DropGoneVoices();
    void DropUnusedBuffers();
};

OpenAlAudioDevice::Impl::~Impl() {
    if (context == nullptr) {
        return;
    }
    // The deletions below act on whichever context is current, so this one has to be selected
    // first.
    alcMakeContextCurrent(context);
    for (auto& [id, voice] : voices) {
        if (voice.source != 0) {
            alDeleteSources(1, &voice.source);
        }
    }
    for (OneShotVoice& shot : one_shots) {
        alDeleteSources(1, &shot.source);
    }
    // Buffers go after all sources, since OpenAL refuses to delete a buffer that is still attached
    // to one.
    for (auto& [clip, entry] : buffers) {
        alDeleteBuffers(1, &entry.buffer);
    }
    // A context must not be current when it is destroyed, and the device can close only once its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

ALuint OpenAlAudioDevice::Impl::NewSource() {
    // Clears any older error, so that the check below sees only the result of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!out_of_voices_logged) {
            Log::Warning("sound: no more OpenAL voices; further sounds are not heard");
            out_of_voices_logged = true;
        }
        // 0 tells the caller to go without a voice. A playing source asks again at its next sync
        // and so gets one when others have been freed.
        return 0;
    }
    return source;
}

ALuint OpenAlAudioDevice::Impl::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    // The address alone is not proof of the same clip: a new clip can sit where a freed one was.
    // An expired entry is therefore replaced instead of reused.
    if (it != buffers.end() && !it->second.clip.expired()) {
        return it->second.buffer;
    }
    if (it != buffers.end()) {
        alDeleteBuffers(1, &it->second.buffer);
        buffers.erase(it);
    }
    const std::vector<std::int16_t>& samples = clip->Samples();
    if (samples.empty()) {
        // Callers take 0 as nothing to play.
        return 0;
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("sound: clip '" + clip->Name() + "' could not be loaded into OpenAL");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers[clip.get()] = {clip, buffer};
    return buffer;
}

void OpenAlAudioDevice::Impl::ApplySettings(ALuint source, const AudioSource& owner,
                                            float gain) const {
    // Muting only zeroes the gain, so the voice keeps running and its position moves on.
    alSourcef(source, AL_GAIN, owner.Mute() ? 0.0f : gain);
    // OpenAL takes no negative pitch. Below the minimum the callers pause the voice as well, so
    // the clamped value is not heard.
    alSourcef(source, AL_PITCH, std::max(owner.Pitch(), kMinPitch));
    // The blend is a switch here: 0.5 places the sound at its object, 0.49 does not. An unplaced
    // sound sits at the origin relative to the listener, so it follows the ears and does not fade.
    const bool placed = owner.SpatialBlend() >= 0.5f;
    alSourcei(source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    float position[3] = {0.0f, 0.0f, 0.0f};
    if (placed) {
        ToAl(owner.Object().Position(), position);
    }
    alSourcefv(source, AL_POSITION, position);
    alSourcef(source, AL_REFERENCE_DISTANCE, owner.MinDistance());
    alSourcef(source, AL_MAX_DISTANCE, owner.MaxDistance());
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    if (per_source_distance_model) {
        // With a minimum distance of 1, the inverse curve gives 1 / (1 + 3) = 0.25 at distance 4,
        // while the linear one falls to zero at the maximum distance. Without the extension every
        // source keeps the inverse curve chosen in Create.
        alSourcei(source, AL_DISTANCE_MODEL,
                  owner.Rolloff() == RolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                         : AL_INVERSE_DISTANCE_CLAMPED);
    }
}

void OpenAlAudioDevice::Impl::UpdateListener(const SceneObject* listener) {
    alListenerf(AL_GAIN, AudioListener::Volume());
    float position[3] = {0.0f, 0.0f, 0.0f};
    // Forward vector first, then up, in OpenAL's own axes; these values stand when there is no
    // listener object.
    float orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    if (listener != nullptr) {
        ToAl(listener->Position(), position);
        ToAl(listener->Forward(), orientation);
        ToAl(listener->Up(), orientation + 3);
    }
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

// Brings one voice in line with its source: clip changes first, then stop, buffer, settings, start
// or seek, and last the pause state and the report back. It relies on listener_paused being set
// for this update.
void OpenAlAudioDevice::Impl::SyncVoice(Voice& voice, AudioSource& source) {
    const std::shared_ptr<const AudioClip>& clip = source.SharedClip();
    const bool restart = source.PlayGeneration() != voice.generation;
    voice.generation = source.PlayGeneration();
    // Detaching the old buffer before voice.clip lets go of the old clip allows DropUnusedBuffers
    // to delete it. Clearing started makes the new clip begin from the source's own position.
    if (clip != voice.clip && voice.source != 0) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.started = false;
    }
    voice.clip = clip;
    if (!source.IsPlaying() || !clip) {
        if (voice.started) {
            alSourceStop(voice.source);
            voice.started = false;
        }
        return;
    }
    if (voice.source == 0 && (voice.source = NewSource()) == 0) {
        return;
    }
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) {
        return;
    }
    ALint bound = 0;
    alGetSourcei(voice.source, AL_BUFFER, &bound);
    if (static_cast<ALuint>(bound) != buffer) {
        // OpenAL accepts a new buffer only on a source that is neither playing nor paused.
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        voice.started = false;
    }
    ApplySettings(voice.source, source, source.Volume());
    alSourcei(voice.source, AL_LOOPING, source.Loop() ? AL_TRUE : AL_FALSE);
    if (restart || !voice.started) {
        // Rewound (not stopped) so that a voice waiting for the listener reads as not finished.
        alSourceRewind(voice.source);
        alSourcef(voice.source, AL_SEC_OFFSET, PlayableOffset(source));
        // The offset just set already includes a pending seek; left in place, the request would
        // cause a second jump at the next update.
        source.TakeSeek();
        voice.started = true;
    } else if (source.TakeSeek()) {
        alSourcef(voice.source, AL_SEC_OFFSET, PlayableOffset(source));
    }
    const ALint state = State(voice.source);
    // Pausing gives another state and a looping voice does not run out, so stopped here means that
    // the clip reached its end. The source learns that it is no longer playing, and its position
    // returns to 0.
    if (state == AL_STOPPED) {
        source.ReportPlayback(0.0f, false);
        voice.started = false;
        return;
    }
    // A silent listener or a near-zero pitch pauses the voice instead of stopping it, which keeps
    // its offset for when it resumes.
    const bool run = !listener_paused && source.Pitch() >= kMinPitch;
    if (run && state != AL_PLAYING) {
        alSourcePlay(voice.source);
    } else if (!run && state == AL_PLAYING) {
        alSourcePause(voice.source);
    }
    // The state was read before the play call above, so a voice started in this update first
    // reports at the next one. Until then the source keeps the position it was given.
    if (state != AL_INITIAL) {
        float offset = 0.0f;
        alGetSourcef(voice.source, AL_SEC_OFFSET, &offset);
        source.ReportPlayback(offset, true);
    }
}

// Only prepares the voices. UpdateOneShots, later in the same update, gives them their gain and
// position and starts them, so none sounds with default settings.
void OpenAlAudioDevice::Impl::StartOneShots(AudioSource& source) {
    for (AudioSource::OneShot& shot : source.TakeOneShots()) {
        if (one_shots.size() >= kMaxOneShots) {
            continue;
        }
        const ALuint buffer = BufferFor(shot.clip);
        if (buffer == 0) {
            continue;
        }
        const ALuint voice = NewSource();
        if (voice == 0) {
            continue;
        }
        alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice, AL_LOOPING, AL_FALSE);
        one_shots.push_back({voice, std::move(shot.clip), source.Id(), shot.volume_scale});
    }
}

// Needs sources to be filled and sorted for this update. The search stops at the first id not
// below the wanted one, so looking for 5 among 3 and 7 lands on 7, and the equality test turns
// that into null.
AudioSource* OpenAlAudioDevice::Impl::FindSource(std::uint64_t id) const {
    auto it = std::lower_bound(
        sources.begin(), sources.end(), id,
        [](const auto& entry, std::uint64_t wanted) { return entry.first < wanted; });
    return it != sources.end() && it->first == id ? it->second : nullptr;
}

void OpenAlAudioDevice::Impl::UpdateOneShots() {
    std::erase_if(one_shots, [&](OneShotVoice& shot) {
        const AudioSource* owner = FindSource(shot.owner);
        const ALint state = State(shot.source);
        // A one-shot ends with its clip, or when its source goes or goes inactive.
        if (owner == nullptr || state == AL_STOPPED || !owner->Object().ActiveInHierarchy()) {
            alDeleteSources(1, &shot.source);
            return true;
        }
        const AudioSource& source = *owner;
        // The source's volume applies on top of the one-shot's scale: 0.5 with a scale of 0.5
        // gives a gain of 0.25. It is set again each update, so changes to the source also reach
        // sounds already playing.
        ApplySettings(shot.source, source, source.Volume() * shot.volume_scale);
        const bool run = !listener_paused && source.Pitch() >= kMinPitch;
        if (run && state != AL_PLAYING) {
            alSourcePlay(shot.source);
        } else if (!run && state == AL_PLAYING) {
            alSourcePause(shot.source);
        }
        return false;
    });
}

void OpenAlAudioDevice::Impl::DropGoneVoices() {
    std::erase_if(voices, [&](auto& entry) {
        if (FindSource(entry.first) != nullptr) {
            return false;
        }
        // A source that never had anything to play has an entry here but no OpenAL source.
        if (entry.second.source != 0) {
            alDeleteSources(1, &entry.second.source);
        }
        return true;
    });
}

// Runs after the voice passes, because erasing a voice may release the last reference to its clip
// and also detaches the buffer.
void OpenAlAudioDevice::Impl::DropUnusedBuffers() {
    std::erase_if(buffers, [](auto& entry) {
        if (!entry.second.clip.expired()) {
            return false;
        }
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

namespace {

#ifdef ALC_SOFT_loopback
struct LoopbackCalls {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

// Asks with a null device because the functions are needed before a loopback device can exist.
// Without the extension all three pointers stay null.
LoopbackCalls FindLoopbackCalls() {
    LoopbackCalls calls;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE) {
        calls.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        calls.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        calls.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    }
    return calls;
}
#endif

}  // namespace

// Takes over the device, null included, and closes it on failure, so callers must not close it
// again.
std::unique_ptr<OpenAlAudioDevice::Impl> OpenAlAudioDevice::Impl::Create(ALCdevice* device,
                                                                         const ALCint* attributes) {
    ALCcontext* context = device != nullptr ? alcCreateContext(device, attributes) : nullptr;
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
        Log::Warning("no sound device could be opened; the game runs without sound");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
    impl->name = std::string("OpenAL: ") + (specifier != nullptr ? specifier : "?");
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Extension queries and enables act on the current context, so they have to follow
    // alcMakeContextCurrent.
    if (alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE) {
        alEnable(AL_SOURCE_DISTANCE_MODEL);
        impl->per_source_distance_model = true;
    }
    Log::Info("sound: " + impl->name);
    return impl;
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const char* device_name) {
    auto impl = Impl::Create(alcOpenDevice(device_name), nullptr);
    return impl != nullptr
               ? std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)))
               : nullptr;
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int sample_rate) {
#ifdef ALC_SOFT_loopback
    const LoopbackCalls calls = FindLoopbackCalls();
    ALCdevice* device = calls.open != nullptr ? calls.open(nullptr) : nullptr;
    if (device != nullptr && calls.supported != nullptr && calls.render != nullptr &&
        calls.supported(device, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_TRUE) {
        // Key and value pairs ended by a 0. Stereo float is the format just checked as supported
        // and the one Render sizes its memory for.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     sample_rate,
                                     0};
        auto impl = Impl::Create(device, attributes);
        if (impl == nullptr) {
            // Create has already closed the device and logged the failure.
            return nullptr;
        }
        impl->render = calls.render;
        return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
    }
    if (device != nullptr) {
        alcCloseDevice(device);
    }
#endif
    (void)sample_rate;
    Log::Warning("sound: this OpenAL cannot mix into memory");
    return nullptr;
}

std::vector<float> OpenAlAudioDevice::Render(int frames) {
    std::vector<float> mix;
#ifdef ALC_SOFT_loopback
    if (impl_->render != nullptr && frames > 0) {
        // Two floats per frame: 480 frames need 960 values.
        mix.resize(static_cast<size_t>(frames) * 2);
        alcMakeContextCurrent(impl_->context);
        impl_->render(impl_->device, mix.data(), frames);
    }
#else
    // Without the loopback extension (the browser's OpenAL) there is no mix to hand back.
    (void)frames;
#endif
    return mix;
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

const char* OpenAlAudioDevice::Name() const {
    return impl_->name.c_str();
}

int OpenAlAudioDevice::VoiceCount() const {
    int count = static_cast<int>(impl_->one_shots.size());
    for (const auto& [id, voice] : impl_->voices) {
        count += voice.source != 0 ? 1 : 0;
    }
    return count;
}

void OpenAlAudioDevice::Update(float /*dt*/, const SceneObject* listener) {
    Impl& impl = *impl_;
    // The current context is shared by the whole process, so another device may have replaced this
    // one since the last update.
    alcMakeContextCurrent(impl.context);
    impl.listener_paused = AudioListener::Volume() <= 0.0f;
    impl.UpdateListener(listener);
    impl.sources.clear();
    for (AudioSource* source : AudioSource::All()) {
        impl.sources.emplace_back(source->Id(), source);
        // Indexing creates an empty voice the first time an id appears.
        impl.SyncVoice(impl.voices[source->Id()], *source);
        impl.StartOneShots(*source);
    }
    // FindSource searches by halves, so this has to come before the passes below. Ids are unique,
    // so the pointers in the pairs never decide the order.
    std::sort(impl.sources.begin(), impl.sources.end());
    impl.UpdateOneShots();
    impl.DropGoneVoices();
    impl.DropUnusedBuffers();
}

}  // namespace engine
