#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class AudioSource;
class AudioClip;

// The sound device over OpenAL Soft. Each frame it advances every source's voices by the unscaled frame
// time and hands gains, pitches and loops to the device. Without a device (headless, or when none can be
// opened) every source keeps the same state and nothing sounds.
class Audio : public Subsystem {
public:
    struct Options {
        bool open_device = true;
        std::string device_name;  // empty: the default device
    };
    explicit Audio(Options options);
    explicit Audio(bool open_device) : Audio(Options{open_device, {}}) {}
    ~Audio() override;
    const char* name() const override { return "audio"; }
    void on_end_frame() override;

    static Audio* current();
    bool has_device() const;
    const std::string& device_name() const { return device_name_; }

    // Device side of the sources (no-ops without a device).
    unsigned start_voice(const AudioSource& src, const AudioClip& clip, bool loop, float gain, float pitch);
    void update_voice(unsigned voice, float gain, float pitch, bool loop);
    void pause_voice(unsigned voice, bool paused);
    void stop_voice(unsigned voice);

private:
    struct Device;
    std::unique_ptr<Device> device_;
    std::string device_name_;
};

}  // namespace engine
