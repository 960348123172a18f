#!/usr/bin/env python3
"""Figures of headless runs' sound captures (16-bit stereo WAV), checked against what a player should
hear in a level: the music from the level's start, the pause snapshot's level when the game pauses and
the normal level back on resuming, and footsteps while the player walks.

    capture_figures.py MIXER MUSIC.wav MUSIC.log MUSICREF.wav STEPS.wav STEPS.log STEPSREF.wav

MUSIC and MUSICREF are runs with the effects volume option at its bottom (only the music group is
heard); MUSIC pauses and resumes, MUSICREF does not. STEPS and STEPSREF have the music volume at its
bottom; STEPS walks, STEPSREF stands. Runs repeat sample for sample until their input differs, so the
quotient and the difference of a pair isolate what the input changed. The logs give the times (the
input script's lines). Prints the figures; exits 1 naming the first that is out of range.
"""
import array
import json
import math
import operator
import re
import sys
import wave

HOP = 0.01  # seconds per envelope step


def read(path):
    w = wave.open(path)
    if w.getnchannels() != 2 or w.getsampwidth() != 2:
        raise SystemExit(f"{path}: not 16-bit stereo")
    rate = w.getframerate()
    a = array.array("h")
    a.frombytes(w.readframes(w.getnframes()))
    return a, rate


def times(log, pattern):
    found = [float(m.group(1)) for m in re.finditer(pattern, open(log).read())]
    if not found:
        raise SystemExit(f"{log}: no line matching {pattern}")
    return found


def energy(a, rate, t0, t1):
    """Mean square over both channels between two times."""
    i0, i1 = max(0, int(t0 * rate)) * 2, min(len(a), int(t1 * rate) * 2)
    if i1 <= i0:
        return 0.0
    seg = a[i0:i1]
    return sum(map(operator.mul, seg, seg)) / (len(seg) * 32768.0 ** 2)


def db(x):
    return 10 * math.log10(x) if x > 0 else -math.inf


def envelope(a, rate, b=None):
    """RMS per HOP of a (or of a - b) over both channels."""
    hop = int(HOP * rate) * 2
    n = min(len(a), len(b) if b is not None else len(a))
    out = []
    for i in range(0, n - hop + 1, hop):
        seg = a[i:i + hop]
        if b is not None:
            seg = list(map(operator.sub, seg, b[i:i + hop]))
        out.append(math.sqrt(sum(map(operator.mul, seg, seg)) / hop) / 32768.0)
    return out


def onsets(env, threshold, rise=2.5, gap=0.15):
    """Times the envelope jumps above the threshold to `rise` times its level of the 50 ms before, at
    least `gap` seconds after the last such time (a step that starts while the last still sounds counts)."""
    out = []
    for k in range(5, len(env)):
        if env[k] > threshold and env[k] > rise * min(env[k - 5:k]) and (not out or k * HOP - out[-1] >= gap):
            out.append(k * HOP)
    return out


failures = []


def check(what, value, lo, hi, unit=""):
    ok = lo <= value <= hi
    print(f"{'ok  ' if ok else 'FAIL'} {what}: {value:.3f}{unit} (expected {lo:g} .. {hi:g})")
    if not ok:
        failures.append(what)


def main(argv):
    mixer_path, music_wav, music_log, musicref_wav, steps_wav, steps_log, stepsref_wav = argv[1:8]
    mixer = json.load(open(mixer_path))
    snap = {s["name"]: s["values"] for s in mixer["snapshots"]}
    pause_db = snap["Pause"].get("MusicMix", 0) - snap["Normal"].get("MusicMix", 0)

    music, rate = read(music_wav)
    musicref, _ = read(musicref_wav)
    start = times(music_log, r'Input script: scene "\w+" loaded at ([0-9.]+) s')[0]
    pause, resume = times(music_log, r"Input script: tap P at ([0-9.]+) s")[:2]

    # The music: nothing before the level, sound within a quarter second of its start.
    check("sound before the level (dBFS)", max(db(energy(music, rate, 0, start - 0.05)), -200), -200, -120, " dB")
    env = envelope(music, rate)
    first = next((k * HOP for k, v in enumerate(env) if v > 1e-3), math.inf)
    check("music onset after the level's start", first - start, -0.02, 0.25, " s")
    check("music level over the level's first second (dBFS)", db(energy(music, rate, start, start + 1)), -45, -6, " dB")

    # The pause: the music moves to the pause snapshot's level (the transition is immediate), and back.
    def ratio(t0, t1):
        return db(energy(music, rate, t0, t1)) - db(energy(musicref, rate, t0, t1))
    check("music before the pause, against the run without one", ratio(pause - 1.5, pause - 0.05), -0.1, 0.1, " dB")
    check("music from 0.05 s to 0.15 s into the pause", ratio(pause + 0.05, pause + 0.15), pause_db - 1, pause_db + 1, " dB")
    check("music while paused", ratio(pause + 0.15, resume - 0.05), pause_db - 0.3, pause_db + 0.3, " dB")
    check("music after resuming", ratio(resume + 0.1, resume + 2), -0.2, 0.2, " dB")

    # The footsteps: what walking adds to standing still, heard as separate steps while walking only.
    steps, _ = read(steps_wav)
    stepsref, _ = read(stepsref_wav)
    press = times(steps_log, r"Input script: press W at ([0-9.]+) s")[0]
    release = times(steps_log, r"Input script: release W at ([0-9.]+) s")[0]
    diff = envelope(steps, rate, stepsref)
    before = max(diff[:int(press / HOP)], default=0)
    check("difference before walking (the runs repeat)", before, 0, 0)
    loudest = max(diff[int(press / HOP):int((release + 0.2) / HOP)], default=0)
    check("loudest step (dBFS)", 20 * math.log10(max(loudest, 1e-9)), -50, -6, " dB")
    heard = onsets(diff, loudest * 0.3)
    during = [t for t in heard if press <= t <= release + 0.1]
    print(f"     steps heard at {', '.join(f'{t - press:.2f}' for t in heard)} s after the walk began")
    check("first step after the walk began", (during[0] - press) if during else math.inf, 0.15, 0.35, " s")
    walk = release - press
    # Steps at 0.2, 0.4 and 0.6 s, then every 0.65 s.
    expected = sum(1 for t in [0.2, 0.4, 0.6] + [0.6 + 0.65 * k for k in range(1, 20)] if t < walk)
    check("steps while walking", len(during), expected, expected)
    # Within the next step's time after stopping (later differences are the level's own sounds, heard
    # from where the walk ended).
    check("steps in the second after the walk ended", len([t for t in heard if release + 0.1 < t <= release + 1.1]), 0, 0)

    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
