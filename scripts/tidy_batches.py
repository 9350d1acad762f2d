#!/usr/bin/env python3
"""Lints the sources of a compile database in batches: each batch is one generated file that includes a
handful of sources built with the same flags, so the headers they share are parsed and matched once per
batch rather than once per source (most of a source's lint time goes there).

A batch whose sources clash when read together (two file-local helpers of the same name) does not
compile: it is split in two and each half linted again, down to single sources, so a clash costs a few
smaller batches and a real compile error still surfaces, from the source alone. The output of a batch
that did not compile (error recovery after the clash) is dropped.

    scripts/tidy_batches.py DATABASE OUT_DIR HEADER_FILTER JOBS BATCH FILE_REGEX
Prints every finding (sorted, once) and exits 1 when there is one.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import threading


def main():
    database, out_dir, header_filter, jobs, batch, file_regex = sys.argv[1:7]
    jobs, batch = int(jobs), int(batch)
    os.makedirs(out_dir, exist_ok=True)  # (tidy.sh writes its findings file there first)
    entries = [e for e in json.load(open(database)) if re.search(file_regex, e["file"])]
    # Sources of one target share their flags: group by the command with the source and object taken out.
    groups = {}
    for e in entries:
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        flags, skip = [], False
        for a in args:
            if skip:
                skip = False
                continue
            if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
                skip = a != "-c"
                continue
            if a == e["file"] or a.endswith(".o"):
                continue
            flags.append(a)
        groups.setdefault((e["directory"], tuple(flags)), []).append(e["file"])

    lock, counter = threading.Lock(), [0]

    def make(files):
        with lock:
            counter[0] += 1
            path = os.path.join(os.path.abspath(out_dir), f"batch_{counter[0]}.cpp")
        with open(path, "w") as f:
            f.writelines(f'#include "{s}"\n' for s in files)
        return path

    def run(key, files):
        directory, flags = key
        path = files[0] if len(files) == 1 else make(files)
        cmd = ["clang-tidy-14", "--quiet", f"--header-filter={header_filter}", path, "--", *flags[1:]]
        r = subprocess.run(cmd, cwd=directory, capture_output=True, text=True)
        text = re.sub(r"\x1b\[[0-9;]*m", "", r.stdout + r.stderr)
        if "clang-diagnostic-error" in text and len(files) > 1:
            half = len(files) // 2
            return [(key, files[:half]), (key, files[half:])], ""
        return [], text

    # Neighbours in a folder tend to share file-local helper names (the ad providers, the windows), so a
    # batch takes every n-th source of its target rather than a run of neighbours: far fewer clashes.
    work = []
    for k, v in groups.items():
        n = max(1, -(-len(v) // batch))
        work += [(k, v[i::n]) for i in range(n)]
    outputs, splits = [], 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        pending = {pool.submit(run, k, f) for k, f in work}
        while pending:
            done, pending = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for d in done:
                more, text = d.result()
                splits += bool(more)
                outputs.append(text)
                pending |= {pool.submit(run, k, f) for k, f in more}
    own = os.path.abspath(out_dir) + os.sep
    findings = sorted({l for t in outputs for l in t.splitlines()
                       if re.search(r"(warning|error): ", l) and not l.startswith(own)})
    with open(os.path.join(out_dir, "tidy.log"), "w") as f:
        f.write("\n".join(outputs))
    print(f"tidy: {len(entries)} sources in {len(work)} batches, {splits} split for a clash", file=sys.stderr)
    if findings:
        print("\n".join(findings))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
