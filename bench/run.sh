#!/usr/bin/env bash
# Runs every benchmark and prints one table. Usage: bench/run.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$build/bench_race" --benchmark_format=json --benchmark_out="$out/race.json" --benchmark_out_format=json >/dev/null
"$build/bench_process" "$build/brackenrush" >"$out/process.txt"
"$build/bench_draw" --benchmark_format=json --benchmark_out="$out/draw.json" --benchmark_out_format=json >/dev/null
"$build/bench_window" "$build/brackenrush" >"$out/window.txt"
"$build/bench_session" >"$out/session.txt"
"$build/bench_session" idle >>"$out/session.txt"

python3 - "$out/race.json" "$out/process.txt" "$out/draw.json" "$out/window.txt" "$out/session.txt" <<'PY'
import json, sys
race = json.load(open(sys.argv[1]))["benchmarks"] + json.load(open(sys.argv[3]))["benchmarks"]
def get(name, stat="median"):
    for b in race:
        if b["name"].startswith(name) and (b.get("aggregate_name") == stat or "aggregate_name" not in b):
            return b
    return None
frame = get("BM_RaceFrame/0")["real_time"]
frame_render = get("BM_RaceFrame/1")["real_time"]
draw_sdl = get("BM_RaceFrameDraw/0")["real_time"]
draw_cairo = get("BM_RaceFrameDraw/1")["real_time"]
raw = get("BM_RaceOverBox2D")["box2d_us_per_frame"]
speed = get("BM_HeadlessSpeed")["sim_seconds_per_wall_second"]
ratio = get("BM_RaceOverBox2D")["ratio"]
ratio_min = get("BM_RaceOverBox2D", "min")["ratio"]
ratio_max = get("BM_RaceOverBox2D", "max")["ratio"]
extra_triggers = get("BM_RaceFrameExtraColliders/0")
extra_coins = get("BM_RaceFrameExtraColliders/1")
prefs_w = get("BM_PrefsFrameTenWrites")["real_time"]
prefs_r = get("BM_Prefs10000Reads")["real_time"]
# Lines of "key value" or "key min median max".
def read_values(path):
    out, notes = {}, []
    for l in open(path):
        parts = l.split()
        if not parts:
            continue
        try:
            out[parts[0]] = [float(v) for v in parts[1:]]
        except ValueError:
            notes.append(l.strip())
    return out, notes
proc = {k: v[-1] if len(v) == 1 else v[1] for k, v in read_values(sys.argv[2])[0].items()}
spread = dict(read_values(sys.argv[2])[0])
window, window_notes = read_values(sys.argv[4])
def mmm(values, unit, digits=1):
    return " / ".join(f"{v:.{digits}f}" for v in values) + f" {unit}"
offscreen_race = get("BM_OffscreenFrame/0")["real_time"]
offscreen_home = get("BM_OffscreenFrame/1")["real_time"]
sess = {k: float(v) for k, v in (l.split() for l in open(sys.argv[5]) if l.strip())}
rows = [
    ("race frame, logic + physics (median)", f"{frame:.1f} us", ""),
    ("race frame, with offscreen render 1280x720", f"{frame_render:.1f} us", ""),
    ("race frame drawn with SDL's software renderer, same run", f"{draw_sdl:.1f} us", "the old path"),
    ("race frame drawn with the game's painter, same run", f"{draw_cairo:.1f} us", f"<= 4000 us, {draw_sdl / draw_cairo:.1f}x faster"),
    ("Box2D's own steps inside those frames, per frame", f"{raw:.1f} us", ""),
    ("ratio race frames / their Box2D steps, min / median / max", f"{ratio_min:.2f} / {ratio:.2f} / {ratio_max:.2f}x", "<= 1.15x"),
    ("1,000 extra static trigger colliders, per frame", f"+{extra_triggers['extra_us_per_frame']:.1f} us", f"<= +49 us, {extra_triggers['ns_per_collider_per_frame']:.0f} ns per collider"),
    ("800 coin clones, per frame", f"+{extra_coins['extra_us_per_frame']:.1f} us", f"<= +33 us, {extra_coins['ns_per_collider_per_frame']:.0f} ns per coin"),
    ("headless speed, 60 s drive", f"{speed:.0f}x real time", ">= 1000x"),
    ("offscreen frame, race on Level0-1: step + draw (median)", f"{offscreen_race / 1000:.2f} ms", "<= 1 ms"),
    ("offscreen frame, home screen: step + draw (median)", f"{offscreen_home / 1000:.2f} ms", "<= 1 ms"),
    ("start-up, exec to first frame drawn, start scene (min / median / max)", mmm(spread['startup_to_first_frame_start_scene_ms'], "ms"), "<= 40 ms median"),
    ("start-up, exec to first frame drawn, returning player's home (min / median / max)", mmm(spread['startup_to_first_frame_returning_home_ms'], "ms"), "<= 40 ms median"),
    ("start-up, exec to first frame drawn, Level0-1 (min / median / max)", mmm(spread['startup_to_first_frame_Level0-1_ms'], "ms"), ""),
    ("longest frame after the first, loop home-garage-race-result-home, headless", f"{window['headless_loop_longest_frame_after_first_ms'][0]:.1f} ms", "<= 33 ms"),
    ("peak memory, 60 s headless drive", f"{float(proc['drive_60s_peak_rss_mb']):.1f} MB", "< 40 MB"),
    ("peak memory, two hours of replays: first ten minutes / end", f"{sess['session_first_ten_minutes_peak_mb']:.1f} / {sess['session_two_hours_peak_mb']:.1f} MB", f"growth <= 1 MB: {sess['session_peak_growth_mb']:+.2f} MB over {sess['session_replays']:.0f} replays, heap {sess['session_heap_growth_per_replay_kb']:+.1f} KB a replay"),
    ("peak memory, one race standing two hours: first ten minutes / end", f"{sess['idle_first_ten_minutes_peak_mb']:.1f} / {sess['idle_two_hours_peak_mb']:.1f} MB", f"the ghost keeps every frame of a run: {sess['idle_peak_growth_mb']:+.1f} MB"),
    ("store: frame writing ten keys", f"{prefs_w:.1f} us", ""),
    ("store: 10,000 reads", f"{prefs_r:.1f} us", ""),
]
if "window_cpu_ms_per_frame_race" in window:
    rows += [
        ("window under Xvfb at 60 fps, processor per frame, race (min / median / max)", mmm(window['window_cpu_ms_per_frame_race'], "ms", 2), "<= 1.6 ms"),
        ("window under Xvfb at 60 fps, processor per frame, home (min / median / max)", mmm(window['window_cpu_ms_per_frame_home'], "ms", 2), "<= 1.6 ms"),
        ("window start-up, exec to first frame shown, start scene (min / median / max)", mmm(window['window_startup_start_scene_ms'], "ms"), ""),
        ("window start-up, exec to first frame shown, returning home (min / median / max)", mmm(window['window_startup_returning_home_ms'], "ms"), ""),
        ("longest frame after the first, the same loop in the window", f"{window['window_loop_longest_frame_after_first_ms'][0]:.1f} ms", "<= 33 ms"),
    ]
w = max(len(r[0]) for r in rows)
print(f"{'measure':<{w}}  {'value':>20}  target")
for name, val, target in rows:
    print(f"{name:<{w}}  {val:>20}  {target}")
for note in window_notes:
    print(note)
PY
