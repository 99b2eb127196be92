#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

struct Audio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<std::uint64_t, ALuint> buffers;  // by clip id
    std::vector<ALuint> idle;                 // sources ready for reuse
    std::vector<ALuint> all;

    ALuint buffer_for(const AudioClip& clip) {
        auto it = buffers.find(clip.id());
        if (it != buffers.end()) return it->second;
        ALuint b = 0;
        alGenBuffers(1, &b);
        auto pcm = clip.to_pcm16();
        if (pcm.empty()) pcm.push_back(0);
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip.sample_rate());
        buffers[clip.id()] = b;
        return b;
    }
    ALuint take_source() {
        if (!idle.empty()) {
            ALuint s = idle.back();
            idle.pop_back();
            return s;
        }
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        all.push_back(s);
        return s;
    }
};

namespace {
Audio* g_audio = nullptr;
}

Audio::Audio(Options options) {
    g_audio = this;
    AudioListener::set_volume(1);
    if (!options.open_device) {
        device_name_ = "none";
        return;
    }
    const char* name = options.device_name.empty() ? nullptr : options.device_name.c_str();
    ALCdevice* dev = alcOpenDevice(name);
    if (!dev) {
        Log::info("audio: no sound device, sound stays silent");
        device_name_ = "none";
        return;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        Log::info("audio: the sound device could not be started, sound stays silent");
        device_name_ = "none";
        return;
    }
    device_ = std::make_unique<Device>();
    device_->device = dev;
    device_->context = ctx;
    const ALCchar* spec = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    device_name_ = spec ? spec : "default";
}

Audio::~Audio() {
    for (AudioSource* s : AudioSource::all()) {
        s->release_voice(s->main_);
        for (auto& v : s->one_shots_) s->release_voice(v);
    }
    if (device_) {
        for (ALuint s : device_->all) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
        if (!device_->all.empty())
            alDeleteSources(static_cast<ALsizei>(device_->all.size()), device_->all.data());
        for (auto& [id, b] : device_->buffers) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(device_->context);
        alcCloseDevice(device_->device);
    }
    if (g_audio == this) g_audio = nullptr;
}

Audio* Audio::current() { return g_audio; }

bool Audio::has_device() const { return device_ != nullptr; }

unsigned Audio::start_voice(const AudioSource&, const AudioClip& clip, bool loop, float gain, float pitch) {
    if (!device_) return 0;
    ALuint s = device_->take_source();
    if (!s) return 0;
    ALuint b = device_->buffer_for(clip);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_MAX_GAIN, 8.f);
    alSourcef(s, AL_GAIN, gain);
    alSourcef(s, AL_PITCH, pitch);
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(s);
    return s;
}

void Audio::update_voice(unsigned voice, float gain, float pitch, bool loop) {
    if (!device_ || !voice) return;
    alSourcef(voice, AL_GAIN, gain);
    alSourcef(voice, AL_PITCH, pitch);
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Audio::pause_voice(unsigned voice, bool paused) {
    if (!device_ || !voice) return;
    if (paused)
        alSourcePause(voice);
    else
        alSourcePlay(voice);
}

void Audio::stop_voice(unsigned voice) {
    if (!device_ || !voice) return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    device_->idle.push_back(voice);
}

void Audio::on_end_frame() {
    const TimeState& ts = Engine::instance().time_state();
    // Copy: advancing may not add sources, but be safe against it.
    std::vector<AudioSource*> sources = AudioSource::all();
    for (AudioSource* s : sources) {
        // A source that plays nothing has nothing to advance or to update (most of a race's sources).
        if (!s->playing_ && s->one_shots_.empty()) continue;
        s->advance(ts.unscaled_delta_time, ts.frame_count);
        if (!device_) continue;
        if (s->main_.handle) update_voice(s->main_.handle, s->main_gain(), s->pitch_, s->loop_);
        for (auto& v : s->one_shots_)
            if (v.handle) update_voice(v.handle, s->one_shot_gain(v), s->pitch_, false);
    }
}

}  // namespace engine
