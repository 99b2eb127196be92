/*
 * Holds a sound as mono float samples with a rate, and converts it from and to 16-bit PCM and WAV.
 * A clip gets its samples at construction or, when deferred, from a function that prepare() runs
 * once on first need. parse_wav reads WAV bytes from memory and mixes the channels down; load_wav
 * adds the file and a name. For output, to_pcm16 clamps and scales the samples, both for the audio
 * device and for save_wav.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

// Counts up from 1, so 0 is never handed out; the atomic keeps numbers unique across threads.
std::uint64_t AudioClip::next_id() {
    static std::atomic<std::uint64_t> n{1};
    return n++;
}

// A rate of zero or less becomes 44100, so such a clip still has a usable length.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sample_rate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sample_rate_(sample_rate > 0 ? sample_rate : 44100) {}

// Stores only the name and the function. The clip keeps this name, whatever the made clip is
// called.
std::shared_ptr<AudioClip> AudioClip::deferred(std::string name,
                                               std::function<std::shared_ptr<AudioClip>()> make) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    c->make_ = std::move(make);
    return c;
}

void AudioClip::prepare() const {
    if (!make_) return;
    // Threads that arrive together wait here until the first has finished. If make_ returns null
    // the clip stays without new samples but counts as prepared; if it throws, the next caller
    // tries again.
    std::call_once(made_, [this] {
        if (std::shared_ptr<AudioClip> made = make_()) {
            samples_ = made->samples();
            sample_rate_ = made->sample_rate();
        }
        // Set last, so a true is_prepared() means the samples are already in place.
        ready_ = true;
    });
}

bool AudioClip::is_prepared() const { return !make_ || ready_.load(); }

std::shared_ptr<AudioClip> AudioClip::from_samples(std::string name, std::vector<float> samples,
                                                   int sample_rate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sample_rate);
}

std::shared_ptr<AudioClip> AudioClip::from_pcm16(std::string name, const std::vector<std::int16_t>& pcm,
                                                 int sample_rate) {
    std::vector<float> s(pcm.size());
    // Maps -32768 to -1 and 32767 to just under 1. to_pcm16 scales by 32767 instead, so -32768
    // comes back as -32767.
    for (size_t i = 0; i < pcm.size(); ++i) s[i] = static_cast<float>(pcm[i]) / 32768.f;
    return from_samples(std::move(name), std::move(s), sample_rate);
}

float AudioClip::length() const {
    prepare();
    return sample_rate_ > 0 ? static_cast<float>(static_cast<double>(samples_.size()) / sample_rate_) : 0.f;
}

std::vector<std::int16_t> AudioClip::to_pcm16() const {
    prepare();
    std::vector<std::int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        float v = samples_[i];
        // Comparisons with NaN are false, so the negated test catches it and turns it into -1
        // before the rounding.
        if (!(v > -1.f)) v = -1.f;  // also NaN
        if (v > 1.f) v = 1.f;
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.f));
    }
    return out;
}

namespace {
// Reads lowest byte first whatever the host's byte order or the pointer's alignment. The casts
// keep the shift by 24 out of signed arithmetic.
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Lowest byte first: 44100 is written as 44 AC 00 00 in hex.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
}  // namespace

// Walks the chunks, remembering the format and the data, then converts. Returns null for bytes
// that are no WAV or for a format not handled.
std::shared_ptr<AudioClip> AudioClip::parse_wav(const std::vector<std::uint8_t>& b, std::string name) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    size_t data_size = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint8_t* ck = b.data() + pos;
        size_t size = u32(ck + 4);
        size_t body = pos + 8;
        // A chunk that claims more than is left is cut to the end of the bytes, so a truncated
        // file still yields the samples it has.
        if (size > b.size() - body) size = b.size() - body;
        if (std::memcmp(ck, "fmt ", 4) == 0 && size >= 16) {
            format = u16(ck + 8);
            channels = u16(ck + 10);
            rate = static_cast<int>(u32(ck + 12));
            bits = u16(ck + 22);
            if (format == 0xFFFE && size >= 40)
                format = u16(ck + 8 + 24);  // extensible: the sub-format's tag
        } else if (std::memcmp(ck, "data", 4) == 0) {
            data = b.data() + body;
            data_size = size;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        pos = body + size + (size & 1);
    }
    if (!data || channels <= 0 || rate <= 0) return nullptr;
    bool is_float = format == 3;
    // Accepts integer PCM of 8, 16, 24 or 32 bits and 32-bit float, so bytes below is at least 1.
    if (!(format == 1 || is_float) || (is_float && bits != 32) ||
        (!is_float && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return nullptr;
    size_t bytes = static_cast<size_t>(bits / 8);
    size_t frame = bytes * static_cast<size_t>(channels);
    // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and the last
    // 2 bytes are dropped.
    size_t frames = data_size / frame;
    std::vector<float> out(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const std::uint8_t* p = data + f * frame + static_cast<size_t>(c) * bytes;
            float v = 0;
            if (is_float) {
                std::uint32_t raw = u32(p);
                std::memcpy(&v, &raw, 4);
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 about
                // 0.99.
                v = (static_cast<float>(p[0]) - 128.f) / 128.f;
            } else if (bits == 16) {
                v = static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.f;
            } else if (bits == 24) {
                // The three bytes go to the top of the word so that the sign bit lands in place;
                // dividing by 256 brings the value back down. FF FF FF becomes -256, then -1.
                std::int32_t x = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                           static_cast<std::uint32_t>(p[1]) << 16 |
                                                           static_cast<std::uint32_t>(p[2]) << 24);
                v = static_cast<float>(x / 256) / 8388608.f;
            } else {
                v = static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u32(p))) / 2147483648.0);
            }
            sum += v;
        }
        // The average keeps the mix in range: 0.5 and -0.1 give 0.2.
        out[f] = sum / static_cast<float>(channels);
    }
    return from_samples(std::move(name), std::move(out), rate);
}

std::shared_ptr<AudioClip> AudioClip::load_wav(const std::string& path, std::string name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("audio: cannot open " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without a name the file's own is used, cut at the last dot: "sfx/a.b.wav" gives "a.b".
    if (name.empty()) {
        size_t slash = path.find_last_of('/');
        name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (size_t dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    }
    auto clip = parse_wav(bytes, std::move(name));
    if (!clip) Log::warning("audio: " + path + " is not a readable WAV file");
    return clip;
}

bool AudioClip::save_wav(const std::string& path) const {
    // Has to come before sample_rate_ is read below, because it prepares a deferred clip and so
    // sets its rate.
    auto pcm = to_pcm16();
    std::vector<std::uint8_t> b;
    std::uint32_t data_bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
    // then the data. 100 samples give 236.
    put32(b, 36 + data_bytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, static_cast<std::uint32_t>(sample_rate_));
    // Bytes per second: one channel of 2 bytes for each sample.
    put32(b, static_cast<std::uint32_t>(sample_rate_) * 2);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, data_bytes);
    for (std::int16_t s : pcm) put16(b, static_cast<std::uint16_t>(s));
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

}  // namespace engine
