#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound as mono samples in [-1, 1] at a sample rate; made by the synthesiser or read from a WAV file.
// A deferred clip makes its samples the first time anything reads them (from any thread, once), so a
// game can start before its sounds are synthesised and have them made in the background meanwhile.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sample_rate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The clip that make returns, made on first use; make runs at most once.
    static std::shared_ptr<AudioClip> deferred(std::string name,
                                               std::function<std::shared_ptr<AudioClip>()> make);
    // Makes a deferred clip's samples now (a no-op for any other clip or once made).
    void prepare() const;
    bool is_prepared() const;

    static std::shared_ptr<AudioClip> from_samples(std::string name, std::vector<float> samples,
                                                   int sample_rate);
    static std::shared_ptr<AudioClip> from_pcm16(std::string name, const std::vector<std::int16_t>& pcm,
                                                 int sample_rate);
    // Reads a RIFF WAV file (PCM 8/16/24/32-bit or 32-bit float, any channel count, mixed to mono);
    // null (and a warning in the log) when it cannot be read.
    static std::shared_ptr<AudioClip> load_wav(const std::string& path, std::string name = "");
    static std::shared_ptr<AudioClip> parse_wav(const std::vector<std::uint8_t>& bytes, std::string name);
    // Writes the clip as a 16-bit mono WAV file.
    bool save_wav(const std::string& path) const;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    int sample_rate() const {
        prepare();
        return sample_rate_;
    }
    int channels() const { return 1; }
    const std::vector<float>& samples() const {
        prepare();
        return samples_;
    }
    std::size_t sample_count() const { return samples().size(); }
    // Duration in seconds at pitch 1.
    float length() const;
    std::vector<std::int16_t> to_pcm16() const;
    // Unique per clip, for the device's buffer cache.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    // Filled once by make_ for a deferred clip; const readers go through prepare().
    mutable std::vector<float> samples_;
    mutable int sample_rate_ = 44100;
    std::function<std::shared_ptr<AudioClip>()> make_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
    std::uint64_t id_ = next_id();
    static std::uint64_t next_id();
};

}  // namespace engine
