#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound as mono samples in [-1, 1] at a sample rate; made by the synthesiser or read from a WAV file.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sample_rate);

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
    int sample_rate() const { return sample_rate_; }
    int channels() const { return 1; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sample_count() const { return samples_.size(); }
    // Duration in seconds at pitch 1.
    float length() const;
    std::vector<std::int16_t> to_pcm16() const;
    // Unique per clip, for the device's buffer cache.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sample_rate_ = 44100;
    std::uint64_t id_ = next_id();
    static std::uint64_t next_id();
};

}  // namespace engine
