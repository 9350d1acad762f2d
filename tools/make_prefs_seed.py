#!/usr/bin/env python3
"""Writes seed preference stores for the stored-values fuzz target into DIR: a store as the game leaves
it after a few levels, one with numbers kept as text, and one with a damaged row. The schema text must
match the store's own CREATE statement exactly, since the store checks it."""
import os
import sqlite3
import sys

TABLE = ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (1, 2)), "
         "int_value INTEGER, text_value TEXT, "
         "CHECK ((kind = 1 AND typeof(int_value) = 'integer' AND text_value IS NULL) OR "
         "(kind = 2 AND typeof(text_value) = 'text' AND int_value IS NULL))) WITHOUT ROWID")
APPLICATION_ID = 0x444D5046

INTS = {"clevel": 4, "cscore": 120, "bscore": 300, "coins": 340, "keys": 2, "cskin": 12, "secskin": 100,
        "accprogress": 37, "cday": 3, "vibration": 0, "sound": 1, "music": 0, "games_played": 9}
TEXTS = {"skins": "10-1-1-0-0,12-2-1-1-0", "lreward": "2026-12-24 09:30:00", "cohort": "control"}


def make(path, ints, texts, damaged=()):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute(TABLE)
    db.execute(f"PRAGMA application_id = {APPLICATION_ID}")
    db.execute("PRAGMA user_version = 1")
    for k, v in ints.items():
        db.execute("INSERT INTO prefs VALUES (?, 1, ?, NULL)", (k, v))
    for k, v in texts.items():
        db.execute("INSERT INTO prefs VALUES (?, 2, NULL, ?)", (k, v))
    db.commit()
    if damaged:
        db.execute("PRAGMA ignore_check_constraints = 1")
        for sql in damaged:
            db.execute(sql)
        db.commit()
    db.close()


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    make(os.path.join(out, "played.sqlite3"), INTS, TEXTS)
    as_text = {k: str(v) for k, v in INTS.items()}
    make(os.path.join(out, "numbers-as-text.sqlite3"), {}, {**as_text, **TEXTS})
    make(os.path.join(out, "damaged-row.sqlite3"), INTS, TEXTS,
         ["UPDATE prefs SET int_value = 'twelve' WHERE key = 'cskin'"])


if __name__ == "__main__":
    main()
