/*
 * Synthesises the game's sound effects, engine loops and music in code and hands them out as named
 * assets. One table maps each name to a function that builds the clip with a Synth; shared
 * builders cover engines, tunes, music and shouts, and the other sounds are written in place.
 * Registration walks that table and wraps each function in a deferred clip, kept both in a shared
 * list and behind its asset path. The background preparation copies that list, so it has to run
 * after registration, and then works through it on one detached thread.
 */
#include "content/sound/Sounds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "content/sound/Synth.h"
#include "engine/core/Resources.h"

namespace content {

namespace {
using Maker = std::function<std::shared_ptr<engine::AudioClip>(const std::string&)>;

// An engine idle loop: a pulse train at the firing frequency with a few harmonics and a little
// exhaust noise, a whole number of periods long so it loops without a seam. Pitch sets the revs.
std::shared_ptr<engine::AudioClip> engine_loop(const std::string& name, float firing_hz, float growl,
                                               float buzz) {
    const int rate = Synth::kRate;
    // The period is rounded to whole samples, which shifts the pitch slightly: 38 Hz gives 22050 /
    // 38 = 580.26, so 580 samples, or 38.02 Hz.
    int period = static_cast<int>(std::lround(rate / firing_hz));
    // Integer division keeps only the periods that fit: 22050 / 580 = 38 periods, 22040 samples.
    // The lower bound of 1 covers a period longer than a second.
    int periods = std::max(1, rate / period);  // about one second
    Synth s(static_cast<float>(period * periods) / static_cast<float>(rate), rate);
    s.periodic(Wave::Saw, period, 1, 0.5f);
    // growl weights the second harmonic and buzz the third, so they colour the tone without moving
    // its pitch.
    s.periodic(Wave::Sine, period, 2, 0.35f * growl);
    s.periodic(Wave::Square, period, 3, 0.12f * buzz);
    s.periodic(Wave::Sine, period * 2, 1, 0.25f);  // uneven firing: the half-order rumble
    s.periodic(Wave::Noise, period * 4, 1, 0.25f);
    s.lowpass(0.25f, true);
    // Scaling comes last, so growl and buzz change the balance of the layers but not the peak
    // level of the loop.
    s.normalize(0.8f);
    return s.clip(name);
}

// Plays MIDI note numbers one after another, one per step. A value of 0 or less is a rest that
// still takes up its step.
std::shared_ptr<engine::AudioClip> melody(const std::string& name, const std::vector<int>& notes, float step,
                                          Wave w, float amp, bool sparkle) {
    // The extra 0.4 s leaves room for the last note's release: three notes of 0.08 s make a 0.64 s
    // clip, whose last note has died away by about 0.38 s.
    Synth s(step * static_cast<float>(notes.size()) + 0.4f);
    Envelope env{0.005f, 0.08f, 0.6f, 0.15f};
    for (size_t i = 0; i < notes.size(); ++i) {
        if (notes[i] <= 0) continue;
        float t = step * static_cast<float>(i);
        s.tone(w, t, step * 0.9f, Synth::midi_hz(notes[i]), amp, env);
        // Each note is doubled an octave (12 semitones) below at 40% of its level; sparkle adds a
        // shorter, fainter one an octave above.
        s.tone(Wave::Sine, t, step * 0.9f, Synth::midi_hz(notes[i] - 12), amp * 0.4f, env);
        if (sparkle) s.tone(Wave::Sine, t, step * 0.5f, Synth::midi_hz(notes[i] + 12), amp * 0.25f, env);
    }
    s.normalize(0.85f);
    return s.clip(name);
}

// A loop of bars: a bass line, chords and a lead, every note released before the loop ends.
std::shared_ptr<engine::AudioClip> music_loop(const std::string& name, float bpm,
                                              const std::vector<int>& roots, const std::vector<int>& lead,
                                              bool drums) {
    float beat = 60.f / bpm;
    float bar = beat * 4;
    // The buffer is exactly the bars long, with no tail, because the loop restarts there. At 100
    // bpm a beat is 0.6 s and a bar 2.4 s, so four roots give 9.6 s.
    Synth s(bar * static_cast<float>(roots.size()));
    Envelope pluck{0.004f, 0.12f, 0.3f, 0.08f};
    Envelope pad{0.05f, 0.2f, 0.6f, 0.1f};
    for (size_t b = 0; b < roots.size(); ++b) {
        float t0 = bar * static_cast<float>(b);
        int root = roots[b];
        for (int q = 0; q < 4; ++q) {
            float t = t0 + beat * static_cast<float>(q);
            // The bass sits an octave below the root and goes up a fifth on every second beat:
            // root 60 plays 48, 55, 48, 55.
            s.tone(Wave::Triangle, t, beat * 0.6f, Synth::midi_hz(root - 12 + (q % 2 ? 7 : 0)), 0.35f, pluck);
            if (drums) {
                s.note(Wave::Sine, t, 0.12f, 110, 45, 0.5f, {0.001f, 0.1f, 0.f, 0.02f});       // kick
                s.noise(t + beat / 2, 0.03f, 0.12f, {0.001f, 0.03f, 0.f, 0.02f}, 0.9f, 0.9f);  // hat
            }
        }
        // A major triad on the root, so 57 sounds 57, 61 and 64. Holding it for bar - 0.15 s and
        // releasing over 0.1 s ends it 0.05 s before the next chord.
        for (int iv : {0, 4, 7}) s.tone(Wave::Sine, t0, bar - 0.15f, Synth::midi_hz(root + iv), 0.12f, pad);
    }
    // Lead entries are half beats, eight to a bar, so four roots take 32 entries. A shorter list
    // leaves the remaining bars without a lead.
    float step = beat / 2;
    for (size_t i = 0; i < lead.size(); ++i) {
        if (lead[i] <= 0) continue;
        float t = step * static_cast<float>(i);
        // A lead longer than the bars stops here, before a note that would be cut off at the loop
        // point.
        if (t + step > static_cast<float>(s.size()) / static_cast<float>(s.rate())) break;
        s.note(Wave::Square, t, step * 0.7f, Synth::midi_hz(lead[i]), Synth::midi_hz(lead[i]), 0.12f, pluck,
               0.25f);
    }
    s.normalize(0.7f);
    return s.clip(name);
}

// A crowd-like shout: a voiced sweep through a rough formant with breath noise.
std::shared_ptr<engine::AudioClip> cheer(const std::string& name, float f0, float f1, float dur,
                                         int syllables) {
    // The 0.3 s of tail outlasts the 0.12 s release of the last syllable.
    Synth s(dur + 0.3f);
    float part = dur / static_cast<float>(syllables);
    for (int i = 0; i < syllables; ++i) {
        float t = part * static_cast<float>(i);
        // Start pitches are spread evenly from f0 to f1 over the syllables. The lower bound of 1
        // avoids dividing by zero for a single syllable, which starts at f0.
        float a = f0 + (f1 - f0) * static_cast<float>(i) / static_cast<float>(std::max(1, syllables - 1));
        // Each syllable glides up by 15% except the last, which drops by 20%. With 220, 420 and
        // two syllables the glides are 220 to 253 Hz and 420 to 336 Hz.
        float b = a * (i + 1 == syllables ? 0.8f : 1.15f);
        Envelope env{0.03f, 0.05f, 0.8f, 0.12f};
        s.note(Wave::Saw, t, part * 0.85f, a, b, 0.4f, env);
        // A second saw 1% sharp beats slowly against the first, about twice a second at 200 Hz,
        // which makes one voice sound like several.
        s.note(Wave::Saw, t, part * 0.85f, a * 1.01f, b * 1.01f, 0.3f, env);
        s.note(Wave::Sine, t, part * 0.85f, a * 3, b * 3, 0.2f, env);
        s.noise(t, part * 0.85f, 0.15f, env, 0.4f, 0.2f);
    }
    s.lowpass(0.35f);
    s.normalize(0.85f);
    return s.clip(name);
}

// The table of sound names and their builders, made on the first call and constant afterwards.
// Building it synthesises nothing; a builder does its work when called with the name its clip
// should carry. To add a sound, add an entry here: registration and the list of names both follow
// the table.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> m = [] {
        std::map<std::string, Maker> r;
        // Engines (the vehicle set-up scales their volume by these names).
        r["Engine Sound"] = [](const std::string& n) { return engine_loop(n, 38, 1, 0.6f); };
        // The numbers are the firing frequency in Hz, then growl, then buzz.
        r["engine-police"] = [](const std::string& n) { return engine_loop(n, 46, 0.7f, 1); };
        r["engine-roar"] = [](const std::string& n) { return engine_loop(n, 32, 1.3f, 0.8f); };
        r["engine-hotrod"] = [](const std::string& n) { return engine_loop(n, 42, 1, 1.3f); };
        r["engine-monster"] = [](const std::string& n) { return engine_loop(n, 26, 1.5f, 0.5f); };
        // The lowest idle has the longest period: 22050 / 22 rounds to 1002 samples, and 22 of
        // them fill the loop.
        r["engine-bigmonster"] = [](const std::string& n) { return engine_loop(n, 22, 1.6f, 0.4f); };
        r["engine-muscle"] = [](const std::string& n) { return engine_loop(n, 30, 1.2f, 1); };
        r["engine-buggy"] = [](const std::string& n) { return engine_loop(n, 55, 0.6f, 1.2f); };

        r["click"] = [](const std::string& n) {
            Synth s(0.08f);
            s.note(Wave::Square, 0, 0.02f, 1800, 900, 0.5f, {0.001f, 0.015f, 0.f, 0.01f});
            s.noise(0, 0.01f, 0.3f, {0.001f, 0.01f, 0.f, 0.005f});
            return s.clip(n);
        };
        r["beep"] = [](const std::string& n) {
            Synth s(0.25f);
            s.tone(Wave::Square, 0, 0.15f, 880, 0.4f);
            return s.clip(n);
        };
        r["swipe"] = [](const std::string& n) {
            Synth s(0.35f);
            s.noise(0, 0.25f, 0.8f, {0.06f, 0.1f, 0.5f, 0.08f}, 0.05f, 0.6f);
            s.normalize(0.7f);
            return s.clip(n);
        };
        // Two quick notes, the second a fourth higher (factor 1.335) with a sine an octave above
        // it: a base of 988 Hz jumps to about 1319 Hz.
        auto coin = [](float base, float vol) {
            return [base, vol](const std::string& n) {
                Synth s(0.4f);
                Envelope e{0.002f, 0.05f, 0.5f, 0.2f};
                s.tone(Wave::Square, 0, 0.06f, base, vol * 0.5f, e);
                s.tone(Wave::Square, 0.06f, 0.12f, base * 1.335f, vol * 0.5f, e);
                s.tone(Wave::Sine, 0.06f, 0.12f, base * 2.67f, vol * 0.2f, e);
                s.normalize(0.8f);
                return s.clip(n);
            };
        };
        r["coin_play"] = coin(988, 1);
        r["coin_earning_one"] = coin(1175, 1);
        // Six blips 0.07 s apart alternate between the two pitches of "coin_play", like several
        // coins landing in a row.
        r["coin_earning_pack"] = [](const std::string& n) {
            Synth s(0.8f);
            Envelope e{0.002f, 0.05f, 0.5f, 0.15f};
            for (int i = 0; i < 6; ++i)
                s.tone(Wave::Square, 0.07f * static_cast<float>(i), 0.06f, 988.f * (i % 2 ? 1.335f : 1.f),
                       0.3f, e);
            s.normalize(0.8f);
            return s.clip(n);
        };
        // Four overlapping sines climb in major thirds (factor 1.26), and three such steps make an
        // octave: 1318, 1661, 2092 and 2637 Hz. The long release lets them ring together.
        auto shine = [](float base) {
            return [base](const std::string& n) {
                Synth s(0.9f);
                Envelope e{0.002f, 0.2f, 0.2f, 0.3f};
                for (int i = 0; i < 4; ++i)
                    s.tone(Wave::Sine, 0.05f * static_cast<float>(i), 0.3f,
                           base * std::pow(1.26f, static_cast<float>(i)), 0.3f, e);
                s.normalize(0.75f);
                return s.clip(n);
            };
        };
        r["gold_shin_low"] = shine(1318);
        r["gold_shin_high"] = shine(1760);
        r["gold_collect"] = shine(1568);
        r["purchase"] = [](const std::string& n) {
            return melody(n, {72, 79, 84}, 0.08f, Wave::Square, 0.3f, true);
        };
        r["buy"] = [](const std::string& n) { return melody(n, {76, 83}, 0.07f, Wave::Square, 0.3f, true); };
        r["upgrade"] = [](const std::string& n) {
            return melody(n, {67, 71, 74, 79}, 0.07f, Wave::Square, 0.3f, true);
        };
        r["caution"] = [](const std::string& n) {
            return melody(n, {58, 55}, 0.12f, Wave::Square, 0.3f, false);
        };
        // This copies the builder, so it has to follow the "caution" entry: reading a missing key
        // would insert an empty function, which throws when called. The two names still get a clip
        // each.
        r["error"] = r["caution"];
        r["ok"] = [](const std::string& n) { return melody(n, {84}, 0.06f, Wave::Sine, 0.4f, false); };
        r["car_start_1"] = [](const std::string& n) {
            Synth s(1.6f);
            for (int i = 0; i < 5; ++i)  // starter motor cranking
                s.noise(0.09f * static_cast<float>(i), 0.05f, 0.4f, {0.005f, 0.03f, 0.4f, 0.03f}, 0.2f, 0.2f);
            // The engine catches at 0.45 s, just after the last crank at 0.36 s, and revs up from
            // 30 to 70 Hz with a sine an octave above.
            s.note(Wave::Saw, 0.45f, 0.9f, 30, 70, 0.6f, {0.05f, 0.3f, 0.6f, 0.25f});
            s.note(Wave::Sine, 0.45f, 0.9f, 60, 140, 0.3f, {0.05f, 0.3f, 0.6f, 0.25f});
            s.lowpass(0.3f);
            s.normalize(0.8f);
            return s.clip(n);
        };
        r["car_start_2"] = [](const std::string& n) {
            Synth s(1.4f);
            s.note(Wave::Saw, 0, 0.35f, 40, 110, 0.6f, {0.02f, 0.1f, 0.9f, 0.1f});
            // The fall starts at the 110 Hz where the first note's rise ends, so the two sound
            // like one blip of the throttle.
            s.note(Wave::Saw, 0.35f, 0.7f, 110, 50, 0.6f, {0.01f, 0.2f, 0.6f, 0.25f});
            s.noise(0, 1.0f, 0.15f, {0.02f, 0.2f, 0.5f, 0.2f}, 0.3f, 0.1f);
            s.lowpass(0.3f);
            s.normalize(0.8f);
            return s.clip(n);
        };
        // pitch scales the thump and the debris, while length sets how long the noise burst lasts.
        auto crash = [](float pitch, float length) {
            return [pitch, length](const std::string& n) {
                // The 0.3 s added here equals the noise's release, so the burst fades out fully
                // within the clip.
                Synth s(length + 0.3f);
                s.noise(0, length, 1.0f, {0.001f, 0.15f, 0.3f, 0.3f}, 0.9f, 0.1f);
                s.note(Wave::Sine, 0, 0.25f, 90 * pitch, 35 * pitch, 0.8f, {0.001f, 0.2f, 0.f, 0.05f});
                for (int i = 0; i < 4; ++i)  // debris
                    s.note(Wave::Square, 0.1f + 0.08f * static_cast<float>(i), 0.03f,
                           700 * pitch + 130.f * static_cast<float>(i), 400 * pitch, 0.15f,
                           {0.001f, 0.02f, 0.f, 0.02f});
                s.normalize(0.9f);
                return s.clip(n);
            };
        };
        r["crash"] = crash(1, 0.6f);
        r["crash1"] = crash(0.8f, 0.7f);
        r["crash2"] = crash(1.2f, 0.5f);
        r["crash3"] = crash(0.9f, 0.9f);
        // Two sweeps an octave apart rise together while short blips, each starting 120 Hz above
        // the one before, play over them.
        r["refuel"] = [](const std::string& n) {
            Synth s(0.6f);
            s.note(Wave::Sine, 0, 0.35f, 300, 900, 0.5f, {0.01f, 0.05f, 0.8f, 0.1f});
            s.note(Wave::Triangle, 0, 0.35f, 600, 1800, 0.2f, {0.01f, 0.05f, 0.8f, 0.1f});
            for (int i = 0; i < 5; ++i)  // bubbles
                s.note(Wave::Sine, 0.06f * static_cast<float>(i), 0.04f,
                       500.f + 120.f * static_cast<float>(i), 900, 0.2f, {0.002f, 0.03f, 0.f, 0.02f});
            s.normalize(0.8f);
            return s.clip(n);
        };
        // A copy of the builder above, so "refuel" has to be in the table by now.
        r["fuel_pickup"] = r["refuel"];
        r["no2"] = [](const std::string& n) {
            Synth s(1.6f);
            // The filter opens from 0.1 to 0.7 while the saw below climbs from 80 to 260 Hz, so
            // the hiss brightens as the pitch rises.
            s.noise(0, 1.2f, 1.0f, {0.05f, 0.3f, 0.6f, 0.3f}, 0.1f, 0.7f);
            s.note(Wave::Saw, 0, 1.2f, 80, 260, 0.25f, {0.05f, 0.3f, 0.6f, 0.3f});
            s.normalize(0.85f);
            return s.clip(n);
        };
        r["success"] = [](const std::string& n) {
            // The 0 is a rest that sets the last two notes apart from the run before them.
            return melody(n, {72, 76, 79, 84, 0, 79, 84}, 0.14f, Wave::Square, 0.3f, true);
        };
        r["congratulations"] = [](const std::string& n) {
            return melody(n, {67, 72, 76, 79, 76, 79, 84}, 0.12f, Wave::Triangle, 0.4f, true);
        };
        r["level_up"] = [](const std::string& n) {
            return melody(n, {60, 64, 67, 72, 67, 72, 76, 79}, 0.09f, Wave::Square, 0.3f, true);
        };
        r["failure"] = [](const std::string& n) {
            return melody(n, {67, 66, 65, 0, 64}, 0.22f, Wave::Triangle, 0.4f, false);
        };
        // The numbers are the first and last syllable's start pitch in Hz, the length in seconds
        // and the number of syllables.
        r["win_male"] = [](const std::string& n) { return cheer(n, 180, 260, 0.9f, 2); };
        r["woohoo"] = [](const std::string& n) { return cheer(n, 220, 420, 0.9f, 2); };
        r["wow"] = [](const std::string& n) { return cheer(n, 200, 300, 0.6f, 1); };
        r["awasome"] = [](const std::string& n) { return cheer(n, 190, 240, 0.9f, 3); };
        r["amazing"] = [](const std::string& n) { return cheer(n, 210, 260, 0.9f, 3); };
        r["great"] = [](const std::string& n) { return cheer(n, 230, 200, 0.6f, 1); };
        r["cheers"] = [](const std::string& n) {
            Synth s(2.f);
            s.noise(0, 1.6f, 0.8f, {0.3f, 0.3f, 0.7f, 0.3f}, 0.3f, 0.3f);
            // Six voices enter 0.2 s apart at 180 to 380 Hz, each gliding up by 30%, over the bed
            // of noise.
            for (int i = 0; i < 6; ++i) {
                float f = 180.f + 40.f * static_cast<float>(i);
                s.note(Wave::Saw, 0.2f * static_cast<float>(i), 0.5f, f, f * 1.3f, 0.12f,
                       {0.05f, 0.1f, 0.7f, 0.2f});
            }
            s.lowpass(0.4f);
            s.normalize(0.8f);
            return s.clip(n);
        };
        r["mainMusic"] = [](const std::string& n) {
            // Four roots and 32 lead entries make four bars. The closing rests keep the lead quiet
            // where the loop starts again.
            return music_loop(n, 100, {60, 57, 53, 55},
                              {72, 0, 76, 0, 79, 76, 74, 0, 72, 0, 69, 0, 72, 74, 76, 0,
                               69, 0, 72, 0, 77, 76, 74, 0, 71, 0, 74, 0, 79, 0,  0,  0},
                              false);
        };
        r["level_music"] = [](const std::string& n) {
            return music_loop(n, 132, {57, 57, 53, 55},
                              {69, 72, 76, 72, 69, 72, 76, 79, 69, 72, 76, 72, 81, 79, 76, 72,
                               65, 69, 72, 69, 65, 69, 72, 77, 67, 71, 74, 71, 79, 74, 71, 0},
                              true);
        };
        return r;
    }();
    return m;
}
}  // namespace

// Names come in the sorted order of the table, and asking for them synthesises nothing.
const std::vector<std::string>& sound_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (auto& [k, f] : makers()) v.push_back(k);
        return v;
    }();
    return names;
}

// Every clip of the game, made on first use or by the background preparation below.
std::vector<std::shared_ptr<engine::AudioClip>>& all_clips() {
    static std::vector<std::shared_ptr<engine::AudioClip>> clips;
    return clips;
}

// Calling this again replaces the listed clips with new deferred ones, which have to be
// synthesised afresh.
void register_sounds() {
    all_clips().clear();
    for (auto& [name, make] : makers()) {
        // The deferred maker gets its own copies of the function and the name, as it may run much
        // later on the worker, even while the static table is being destroyed at exit.
        Maker m = make;
        std::string n = name;
        // A clip is synthesised once per process and shared: its samples never change, and each audio
        // device keeps its own buffers for it. Registering costs nothing: the samples are made when the
        // clip is first read.
        auto clip = engine::AudioClip::deferred(n, [m, n] { return m(n); });
        // The list and the asset loader share one clip, so what the worker prepares is what the
        // game plays.
        all_clips().push_back(clip);
        engine::Resources::register_asset<engine::AudioClip>("vesk/sound/" + name, [clip] { return clip; });
    }
}

namespace {
// Synthesises the clips on a worker, so the game starts at once and every sound is ready by the time it
// plays; a clip played before the worker reaches it is made on the spot (once). When the program ends the
// worker stops before its next clip and is not waited for: a game that quits early does not sit out the
// clip in hand. It reads only its own clips and the sine table, which outlives it.
class SoundPreparer {
public:
    // Only the first call starts a worker; later ones return at once, whatever clips they bring.
    // The flag is a plain bool, so calls belong on one thread.
    void start(std::vector<std::shared_ptr<engine::AudioClip>> clips) {
        if (started_) return;
        started_ = true;
        // The thread captures the stop flag and the clips by value and never touches this object,
        // which may be destroyed while the detached worker still runs.
        std::thread([stop = stop_, clips = std::move(clips)] {
            for (const auto& c : clips) {
                if (*stop) return;
                c->prepare();
            }
        }).detach();
    }
    ~SoundPreparer() { *stop_ = true; }

private:
    // Shared with the worker, so the flag stays valid for whichever of the two ends last.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    bool started_ = false;
};
}  // namespace

// Call it after register_sounds: with an empty list the worker ends at once, and later calls do
// not start another.
void prepare_sounds_in_background() {
    static SoundPreparer preparer;
    // The sounds a player hears first come first: the home screen's music starts as soon as it opens,
    // and a clip not ready by then would be made on the spot, holding up that frame.
    static const char* const kFirstHeard[] = {"mainMusic", "click", "level_music"};
    // A copy, so sorting leaves the shared list in its own order.
    std::vector<std::shared_ptr<engine::AudioClip>> clips = all_clips();
    // Gives the position in kFirstHeard, 0 to 2, or 3 for a name that is not there, which puts it
    // behind those.
    auto rank = [](const std::shared_ptr<engine::AudioClip>& c) {
        const auto* at = std::find(std::begin(kFirstHeard), std::end(kFirstHeard), c->name());
        return at - std::begin(kFirstHeard);
    };
    // The sort is stable, so clips of equal rank keep the order they were registered in.
    std::stable_sort(clips.begin(), clips.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    preparer.start(std::move(clips));
}

}  // namespace content
