#!/usr/bin/env python3
"""Commit-kill campaign: kills the game straight after its Nth committed store write, for every N of a
scripted session, restarts it on the store the kill left, and reports rewards lost or doubled.

    tools/commit_kill_campaign.py [--binary build/release/dunmarrow] [--seconds S] [--every K] [--max N]

The game's store has a fault point: with DUNMARROW_KILL_AFTER_COMMIT=N the process SIGKILLs itself right
after its Nth commit, and DUNMARROW_COMMIT_TRACE=FILE logs "<commit> <frame>" for each commit. Runs are
deterministic (headless, fixed frame time, fixed seed and clock), so the run killed at N has made exactly
the first N commits of the uninterrupted reference run.

What counts as consistent: a player can only ever stop the game between two frames, so the states at the
end of a frame are the ones the game means to leave behind. After a kill at commit N and a restart (which
banks a win's pending coins), the reward values (coins, keys, skins, day, last reward time, level,
accumulation) must equal those after the restart from the end of N's frame or of the frame before it.
A state between the two is half a change: it is reported as lost (a reward value below the frame's end
with the flow already counted as done) or doubled (a reward paid while the flow that pays it is still due,
so it can be collected again).

Sessions: the autoplayer with development ads from a fresh install (daily reward, win windows, prize
boxes once it has three keys, the ads chest declined), the autoplayer from a store holding three keys
(the prize machine after the first win), a scripted purchase of a skin with coins, and a scripted win on
a short lane whose ads chest is opened through its development ad.
Exits non-zero on any lost or doubled reward, or on a run that did not behave (no kill, failed restart).
"""
import argparse
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile

REWARD_KEYS = ("coins", "keys", "skins", "cday", "lreward", "clevel", "accprogress", "secskin", "pbank")
# The values that say a flow already happened (so its reward must be there too).
MARKERS = ("cday", "lreward", "clevel")
NOW = "2027-01-01 12:00:00"

TABLE = ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (1, 2)), "
         "int_value INTEGER, text_value TEXT, "
         "CHECK ((kind = 1 AND typeof(int_value) = 'integer' AND text_value IS NULL) OR "
         "(kind = 2 AND typeof(text_value) = 'text' AND int_value IS NULL))) WITHOUT ROWID")
APPLICATION_ID = 0x444D5046


def make_store(path, ints, texts):
    db = sqlite3.connect(path)
    db.execute(TABLE)
    db.execute(f"PRAGMA application_id = {APPLICATION_ID}")
    db.execute("PRAGMA user_version = 1")
    for k, v in ints.items():
        db.execute("INSERT INTO prefs VALUES (?, 1, ?, NULL)", (k, v))
    for k, v in texts.items():
        db.execute("INSERT INTO prefs VALUES (?, 2, NULL, ?)", (k, v))
    db.commit()
    db.close()


def dump(path):
    db = sqlite3.connect(path)
    rows = db.execute("SELECT key, kind, int_value, text_value FROM prefs").fetchall()
    db.close()
    values = {k: (i if kind == 1 else t) for k, kind, i, t in rows}
    return {k: values.get(k) for k in REWARD_KEYS}


class Session:
    def __init__(self, name, args, seed_store, script=None, content=None):
        self.name, self.args, self.seed_store, self.script = name, args, seed_store, script
        self.content = content  # a content folder of its own, else the game's


def lane_content(work):
    """A copy of the content whose only level is a short lane the fighter runs up in four seconds."""
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    content = os.path.join(work, "lane-content")
    shutil.copytree(root, content)
    with open(os.path.join(content, "presets", "levels_control.json"), "w") as f:
        f.write('{ "UseResourcesLoading": true, "Levels": ["level_lane"] }')
    with open(os.path.join(content, "levels", "level_lane.json"), "w") as f:
        f.write("""{ "name": "level_lane",
  "components": [ { "type": "LevelController", "NeededProgression": 10 } ],
  "children": [
    { "name": "Floor", "position": [0, -0.5, 10], "scale": [10, 1, 24],
      "components": [ { "type": "MeshRenderer", "Mesh": "Cube", "Material": "materials/floor" } ] },
    { "name": "End", "position": [0, 1, 7], "scale": [10, 4, 1],
      "components": [ { "type": "BoxCollider", "isTrigger": true },
                      { "type": "GameEndHelper", "isFailed": false, "Tag": "Player" } ] } ] }""")
    return content


def run(binary, work, session, prefs, env_extra, timeout):
    cmd = [binary, "--headless", "--prefs", prefs, "--now", NOW, "--log", os.path.join(work, "run.log")]
    cmd += session.args
    if session.content:
        cmd += ["--content", session.content]
    if session.script:
        script = os.path.join(work, "session.txt")
        with open(script, "w") as f:
            f.write(session.script)
        cmd += ["--input", script]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", **env_extra)
    return subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout).returncode


def restart(binary, work, session, prefs):
    # A start and a few frames: what the next launch does with the store before the player acts.
    cmd = [binary, "--headless", "--prefs", prefs, "--now", NOW, "--seconds", "0.3"]
    if session.content:
        cmd += ["--content", session.content]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    return subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120).returncode


def fresh(work, session, tag):
    folder = os.path.join(work, tag)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    prefs = os.path.join(folder, "prefs.sqlite3")
    session.seed_store(prefs)
    return folder, prefs


def classify(state, before, after):
    if state == before or state == after:
        return None

    def num(v):
        return v if isinstance(v, int) else 0

    rewarded = any(num(state[k]) > num(before[k]) for k in ("coins", "keys")) or state["skins"] != before["skins"]
    # A flow still marked as not done (its day, its time, its level) with its reward already paid can be
    # played again: the reward comes twice. Anything else half done is a reward short.
    still_due = any(state[m] == before[m] != after[m] for m in MARKERS)
    return "doubled" if rewarded and still_due else "lost"


def campaign(binary, work, session, every, limit, timeout):
    folder, prefs = fresh(work, session, "reference")
    trace = os.path.join(folder, "trace.txt")
    rc = run(binary, folder, session, prefs, {"DUNMARROW_COMMIT_TRACE": trace}, timeout)
    if rc != 0:
        print(f"{session.name}: the reference run failed with status {rc}", file=sys.stderr)
        return 0, 0, 1, 0
    frames = []
    if os.path.exists(trace):
        with open(trace) as f:
            frames = [int(line.split()[1]) for line in f if line.strip()]
    total = len(frames)
    # The last commit of each frame and the one before the frame's first: the consistent neighbours.
    frame_end, frame_start = {}, {}
    for n, frame in enumerate(frames, start=1):
        frame_end[frame] = n
        frame_start.setdefault(frame, n - 1)
    restarted = {}
    bad = 0

    def state_after(n):
        if n in restarted:
            return restarted[n]
        nonlocal bad
        f, p = fresh(work, session, f"kill-{n}")
        if n > 0:
            code = run(binary, f, session, p, {"DUNMARROW_KILL_AFTER_COMMIT": str(n)}, timeout)
            if code != -signal.SIGKILL:
                print(f"{session.name}: run to commit {n} ended with status {code}, not the kill", file=sys.stderr)
                bad += 1
        code = restart(binary, f, session, p)
        if code != 0:
            print(f"{session.name}: restart after the kill at commit {n} failed with status {code}", file=sys.stderr)
            bad += 1
        restarted[n] = dump(p)
        shutil.rmtree(f, ignore_errors=True)
        return restarted[n]

    points = list(range(1, total + 1, max(1, every)))
    if limit:
        points = points[:limit]
    lost = doubled = 0
    for n in points:
        frame = frames[n - 1]
        state = state_after(n)
        verdict = classify(state, state_after(frame_start[frame]), state_after(frame_end[frame]))
        if verdict:
            if verdict == "lost":
                lost += 1
            else:
                doubled += 1
            print(f"{session.name}: kill after commit {n} (frame {frame}) left a reward {verdict}: {state}, "
                  f"the frame's end gives {state_after(frame_end[frame])}", file=sys.stderr)
    print(f"{session.name}: {len(points)} of {total} commit points killed, {lost} lost, {doubled} doubled")
    return lost, doubled, bad, len(points)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default="build/release/dunmarrow")
    parser.add_argument("--seconds", type=float, default=240.0, help="game time of the autoplayed session")
    parser.add_argument("--every", type=int, default=1, help="kill after every Kth commit only")
    parser.add_argument("--max", type=int, default=0, help="at most this many kills per session (0: all)")
    parser.add_argument("--timeout", type=float, default=600.0, help="wall-clock limit of one run (s)")
    opts = parser.parse_args()

    def fresh_install(path):
        make_store(path, {}, {})

    def rich_player(path):
        # The daily reward already collected, coins enough for a skin.
        make_store(path, {"coins": 5000, "cday": 2, "clevel": 2}, {"lreward": NOW, "skins": "10"})

    def keys_ready(path):
        # Three keys saved: the first win opens the prize machine.
        make_store(path, {"keys": 3, "cday": 2, "clevel": 2, "coins": 100}, {"lreward": NOW})

    def chest_due(path):
        # The second level won: the third is the chest's.
        make_store(path, {"cday": 2, "clevel": 2}, {"lreward": NOW})

    work = tempfile.mkdtemp(prefix="dm-commit-kill-")
    sessions = [
        Session("autoplay", ["--autoplay", "--dev-ads", "--seed", "5", "--dt", "0.05", "--seconds", str(opts.seconds)],
                fresh_install),
        Session("prize boxes", ["--autoplay", "--dev-ads", "--seed", "7", "--dt", "0.05", "--seconds", "60"],
                keys_ready),
        Session("purchase", ["--seed", "5", "--dt", "0.05", "--seconds", "8"], rich_player,
                "1.0 tap SkinsButton\n2.0 tap UnlockRandomButton\n6.0 tap SkinsCloseButton\n"),
        # Up the lane, the win window's coins declined for the ad, then the chest opened by its ad.
        Session("ads chest", ["--dev-ads", "--seed", "5", "--dt", "0.02", "--seconds", "14.5"], chest_due,
                "0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n7.5 tap ContinueButton\n10.5 tap OpenChestButton\n"
                "12.0 tap AdsCloseButton\n13.0 tap ChestContinueButton\n", lane_content(work)),
    ]
    try:
        totals = [0, 0, 0, 0]
        for session in sessions:
            for i, v in enumerate(campaign(opts.binary, work, session, opts.every, opts.max, opts.timeout)):
                totals[i] += v
    finally:
        shutil.rmtree(work, ignore_errors=True)
    lost, doubled, bad, kills = totals
    print(f"commit-kill campaign: {kills} kills, {lost} lost, {doubled} doubled, {bad} runs misbehaved")
    return 0 if lost == 0 and doubled == 0 and bad == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
