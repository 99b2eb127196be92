/*
 * Plays the game's sound sources through OpenAL, which is loaded at run time into a table of
 * function pointers. The constructor opens a device and a context; if any step fails, device_
 * stays null and the voice calls do nothing. A voice is an OpenAL source name, with 0 for none,
 * taken from a pool in Device and returned to it by stop_voice. At the end of each frame the
 * sounding sources are advanced, with or without a device, and their gain, pitch and loop are
 * passed to their voices.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// OpenAL is opened on the first sound device asked for: a run without sound (headless) never loads it and
// the twenty-odd libraries it pulls in. Its entry points, all found or none.
struct OpenAl {
    // decltype only takes the type of each function and never calls or links it, so the program
    // needs the OpenAL headers but not the library to build. The leading :: picks the global
    // function over the member of the same name.
    decltype(&::alBufferData) alBufferData = nullptr;
    decltype(&::alDeleteBuffers) alDeleteBuffers = nullptr;
    decltype(&::alDeleteSources) alDeleteSources = nullptr;
    decltype(&::alGenBuffers) alGenBuffers = nullptr;
    decltype(&::alGenSources) alGenSources = nullptr;
    decltype(&::alGetError) alGetError = nullptr;
    decltype(&::alSource3f) alSource3f = nullptr;
    decltype(&::alSourcePause) alSourcePause = nullptr;
    decltype(&::alSourcePlay) alSourcePlay = nullptr;
    decltype(&::alSourceStop) alSourceStop = nullptr;
    decltype(&::alSourcef) alSourcef = nullptr;
    decltype(&::alSourcei) alSourcei = nullptr;
    decltype(&::alcCloseDevice) alcCloseDevice = nullptr;
    decltype(&::alcCreateContext) alcCreateContext = nullptr;
    decltype(&::alcDestroyContext) alcDestroyContext = nullptr;
    decltype(&::alcGetString) alcGetString = nullptr;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent = nullptr;
    decltype(&::alcOpenDevice) alcOpenDevice = nullptr;
};

// All pointers are null until load_openal() has returned true, so openal() may be called through
// only after that; a non-null device_ implies it.
OpenAl g_openal;

// Loads the library once; false (with one log line) when it or one of its entry points is missing.
bool load_openal() {
    // The static runs the lambda on the first call and keeps its answer, so a failure is
    // remembered too and not tried again.
    static const bool loaded = [] {
        std::string error;
        void* lib = shared_library::open("libopenal.so.1", "OpenAL", error);
        if (!lib) {
            Log::info("audio: " + error + ", sound stays silent");
            return false;
        }
        // Filled as a local table and copied to g_openal only when complete, so a partly filled
        // table is never visible. The && chain stops at the first name not found.
        OpenAl a;
        if (!(shared_library::find(lib, "alBufferData", a.alBufferData) &&
               shared_library::find(lib, "alDeleteBuffers", a.alDeleteBuffers) &&
               shared_library::find(lib, "alDeleteSources", a.alDeleteSources) &&
               shared_library::find(lib, "alGenBuffers", a.alGenBuffers) &&
               shared_library::find(lib, "alGenSources", a.alGenSources) &&
               shared_library::find(lib, "alGetError", a.alGetError) &&
               shared_library::find(lib, "alSource3f", a.alSource3f) &&
               shared_library::find(lib, "alSourcePause", a.alSourcePause) &&
               shared_library::find(lib, "alSourcePlay", a.alSourcePlay) &&
               shared_library::find(lib, "alSourceStop", a.alSourceStop) &&
               shared_library::find(lib, "alSourcef", a.alSourcef) &&
               shared_library::find(lib, "alSourcei", a.alSourcei) &&
               shared_library::find(lib, "alcCloseDevice", a.alcCloseDevice) &&
               shared_library::find(lib, "alcCreateContext", a.alcCreateContext) &&
               shared_library::find(lib, "alcDestroyContext", a.alcDestroyContext) &&
               shared_library::find(lib, "alcGetString", a.alcGetString) &&
               shared_library::find(lib, "alcMakeContextCurrent", a.alcMakeContextCurrent) &&
               shared_library::find(lib, "alcOpenDevice", a.alcOpenDevice))) {
            Log::info("audio: OpenAL lacks an entry point the game uses, sound stays silent");
            return false;
        }
        g_openal = a;
        return true;
    }();
    return loaded;
}

const OpenAl& openal() { return g_openal; }

}  // namespace

// Exists only once the device is open and its context is current, which is why a non-null device_
// serves as the test for sound.
struct Audio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<std::uint64_t, ALuint> buffers;  // by clip id
    std::vector<ALuint> idle;                 // sources ready for reuse
    // Each source ever generated, playing or idle; the destructor deletes from this list, so idle
    // must hold only names that are also here.
    std::vector<ALuint> all;

    // The first play of a clip converts and uploads it, and for a deferred clip also makes its
    // samples; later plays share the buffer. Buffers are kept until the Audio is destroyed.
    ALuint buffer_for(const AudioClip& clip) {
        auto it = buffers.find(clip.id());
        if (it != buffers.end()) return it->second;
        ALuint b = 0;
        openal().alGenBuffers(1, &b);
        auto pcm = clip.to_pcm16();
        // A clip without samples gets one silent sample, so the upload has data to point at.
        if (pcm.empty()) pcm.push_back(0);
        // The size is in bytes: 44100 samples give 88200.
        openal().alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip.sample_rate());
        buffers[clip.id()] = b;
        return b;
    }
    // Reuses the source returned last before asking OpenAL for a new one. Returns 0 when none can
    // be had, which start_voice passes on as no voice.
    ALuint take_source() {
        if (!idle.empty()) {
            ALuint s = idle.back();
            idle.pop_back();
            return s;
        }
        ALuint s = 0;
        openal().alGenSources(1, &s);
        if (openal().alGetError() != AL_NO_ERROR) return 0;
        all.push_back(s);
        return s;
    }
};

namespace {
Audio* g_audio = nullptr;
}

Audio::Audio(Options options) {
    // Set before the device is tried, so current() also finds an Audio that stays silent.
    g_audio = this;
    AudioListener::set_volume(1);
    if (!options.open_device) {
        device_name_ = "none";
        return;
    }
    if (!load_openal()) {
        device_name_ = "none";
        return;
    }
    // A null name asks OpenAL for the default device.
    const char* name = options.device_name.empty() ? nullptr : options.device_name.c_str();
    ALCdevice* dev = openal().alcOpenDevice(name);
    if (!dev) {
        Log::info("audio: no sound device, sound stays silent");
        device_name_ = "none";
        return;
    }
    ALCcontext* ctx = openal().alcCreateContext(dev, nullptr);
    if (!ctx || !openal().alcMakeContextCurrent(ctx)) {
        // The context has to go before its device is closed; it is null here if its creation was
        // what failed.
        if (ctx) openal().alcDestroyContext(ctx);
        openal().alcCloseDevice(dev);
        Log::info("audio: the sound device could not be started, sound stays silent");
        device_name_ = "none";
        return;
    }
    // Created only after each step has succeeded, so the early returns above leave nothing for the
    // destructor to close.
    device_ = std::make_unique<Device>();
    device_->device = dev;
    device_->context = ctx;
    const ALCchar* spec = openal().alcGetString(dev, ALC_DEVICE_SPECIFIER);
    device_name_ = spec ? spec : "default";
}

Audio::~Audio() {
    // Voices are released first, while the device and g_audio still stand.
    for (AudioSource* s : AudioSource::all()) {
        s->release_voice(s->main_);
        for (auto& v : s->one_shots_) s->release_voice(v);
    }
    if (device_) {
        for (ALuint s : device_->all) {
            openal().alSourceStop(s);
            // OpenAL refuses to delete a buffer that a source still uses, so sources are detached
            // and deleted before the buffers, and the context is made non-current before it is
            // destroyed.
            openal().alSourcei(s, AL_BUFFER, 0);
        }
        if (!device_->all.empty())
            openal().alDeleteSources(static_cast<ALsizei>(device_->all.size()), device_->all.data());
        for (auto& [id, b] : device_->buffers) openal().alDeleteBuffers(1, &b);
        openal().alcMakeContextCurrent(nullptr);
        openal().alcDestroyContext(device_->context);
        openal().alcCloseDevice(device_->device);
    }
    // A newer Audio may have taken over g_audio; its pointer must survive this one's end.
    if (g_audio == this) g_audio = nullptr;
}

Audio* Audio::current() { return g_audio; }

bool Audio::has_device() const { return device_ != nullptr; }

// Sets each property anew, because a reused source still carries the values of its last sound.
// Taking the source first means no clip is uploaded when none is free.
unsigned Audio::start_voice(const AudioSource&, const AudioClip& clip, bool loop, float gain, float pitch) {
    if (!device_) return 0;
    ALuint s = device_->take_source();
    if (!s) return 0;
    ALuint b = device_->buffer_for(clip);
    openal().alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
    // Relative to the listener and at distance zero, the sound is neither panned nor weakened by
    // distance.
    openal().alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    openal().alSource3f(s, AL_POSITION, 0, 0, 0);
    // The default maximum gain is 1 and would cap louder sounds; this lets gains up to 8 through.
    openal().alSourcef(s, AL_MAX_GAIN, 8.f);
    openal().alSourcef(s, AL_GAIN, gain);
    openal().alSourcef(s, AL_PITCH, pitch);
    openal().alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    openal().alSourcePlay(s);
    return s;
}

void Audio::update_voice(unsigned voice, float gain, float pitch, bool loop) {
    if (!device_ || !voice) return;
    openal().alSourcef(voice, AL_GAIN, gain);
    openal().alSourcef(voice, AL_PITCH, pitch);
    openal().alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// Play resumes a paused source where it stood but restarts one that is already playing, so unpause
// only a paused voice.
void Audio::pause_voice(unsigned voice, bool paused) {
    if (!device_ || !voice) return;
    if (paused)
        openal().alSourcePause(voice);
    else
        openal().alSourcePlay(voice);
}

// Call once per started voice: the name goes back to idle, and a second entry would let two sounds
// share one source. Detaching the buffer leaves the pooled source empty.
void Audio::stop_voice(unsigned voice) {
    if (!device_ || !voice) return;
    openal().alSourceStop(voice);
    openal().alSourcei(voice, AL_BUFFER, 0);
    device_->idle.push_back(voice);
}

void Audio::on_end_frame() {
    const TimeState& ts = Engine::instance().time_state();
    // Only the sources that started a voice: a source that plays nothing has nothing to advance or to
    // update (most of a race's sources). By index: advancing adds no source, but the list is read afresh.
    std::vector<AudioSource*>& sources = AudioSource::sounding();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        AudioSource* s = sources[i];
        if (!s->playing_ && s->one_shots_.empty()) continue;
        // Runs before the device check, so playback state moves on in a silent run as well.
        s->advance(ts.unscaled_delta_time, ts.frame_count);
        if (!device_) continue;
        if (s->main_.handle) update_voice(s->main_.handle, s->main_gain(), s->pitch_, s->loop_);
        for (auto& v : s->one_shots_)
            if (v.handle) update_voice(v.handle, s->one_shot_gain(v), s->pitch_, false);
    }
    // Drops sources that have finished. listed_sounding_ mirrors membership of this list, so it is
    // cleared in the same step.
    sources.erase(std::remove_if(sources.begin(), sources.end(),
                                 [](AudioSource* s) {
                                     if (s->playing_ || !s->one_shots_.empty()) return false;
                                     s->listed_sounding_ = false;
                                     return true;
                                 }),
                  sources.end());
}

}  // namespace engine
