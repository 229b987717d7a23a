#!/usr/bin/env python3
"""Runs chosen test programs again and again under the Japanese locale and
shows the stacks of any run that does not end.

Usage: scripts/stress-tests.py [--build DIR] [--runs N] [--bound SECONDS]
                               [--jobs J] [--locale LOCALE] [REGEX ...]

Each REGEX picks CTest entries by name (default: every entry whose name ends
in "_ja"). Each entry runs N times with its own command, folder and
environment as CTest gives them, with LANG set to LOCALE and the other
locale variables unset. The runs of one entry follow each other, and so do
those of entries joined by CTest resource locks, directly or through another
entry (their scratch folders are the same); the others run side by side,
J at a time. A run still alive after the bound is taken as hung: gdb prints
the stack of every thread of it and of its child processes, then the run is
killed. At the end a table gives, per entry,
the runs, how many passed, failed and hung, and the longest run. The exit
status is 1 when any run failed or hung.
"""
import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor


def ctest_entries(build):
    text = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                          check=True, capture_output=True, text=True).stdout
    entries = []
    for test in json.loads(text)["tests"]:
        entry = {"name": test["name"], "command": test["command"], "cwd": build, "env": {}, "unset": set(),
                 "locks": {test["name"]}}
        for prop in test.get("properties", []):
            if prop["name"] == "WORKING_DIRECTORY":
                entry["cwd"] = prop["value"]
            elif prop["name"] == "RESOURCE_LOCK":
                entry["locks"] = set(prop["value"])
            elif prop["name"] == "ENVIRONMENT":
                for pair in prop["value"]:
                    key, _, value = pair.partition("=")
                    entry["env"][key] = value
            elif prop["name"] == "ENVIRONMENT_MODIFICATION":
                for change in prop["value"]:
                    key, _, rest = change.partition("=")
                    operation, _, value = rest.partition(":")
                    if operation == "set":
                        entry["env"][key] = value
                        entry["unset"].discard(key)
                    elif operation == "unset":
                        entry["env"].pop(key, None)
                        entry["unset"].add(key)
        entries.append(entry)
    return entries


def descendants(pid):
    """The process and every process below it, parents first."""
    found = [pid]
    for parent in found:
        try:
            with open(f"/proc/{parent}/task/{parent}/children") as children:
                found.extend(int(child) for child in children.read().split())
        except OSError:
            pass
    return found


def stacks(pid):
    text = []
    for process in descendants(pid):
        result = subprocess.run(["gdb", "-p", str(process), "-batch", "-nx",
                                 "-ex", "set pagination off", "-ex", "thread apply all bt"],
                                capture_output=True, text=True, errors="replace")
        text.append(f"--- process {process} ---\n{result.stdout}")
    return "\n".join(text)


print_lock = threading.Lock()


def say(text):
    with print_lock:
        print(text, flush=True)


def stress(entry, runs, bound, locale, logs):
    row = {"name": entry["name"], "runs": 0, "passed": 0, "failed": 0, "hung": 0, "longest": 0.0}
    env = dict(os.environ)
    env.update(entry["env"])
    # The locale as a user's desktop sets it: LANG alone.
    for key in entry["unset"] | {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"}:
        env.pop(key, None)
    env["LANG"] = locale
    for run in range(1, runs + 1):
        log_path = os.path.join(logs, f"{entry['name']}-{run}.log")
        start = time.monotonic()
        with open(log_path, "w") as log:
            process = subprocess.Popen(entry["command"], cwd=entry["cwd"], env=env, stdout=log,
                                       stderr=subprocess.STDOUT, start_new_session=True)
            try:
                code = process.wait(timeout=bound)
            except subprocess.TimeoutExpired:
                code = None
        seconds = time.monotonic() - start
        row["runs"] += 1
        row["longest"] = max(row["longest"], seconds)
        if code is None:
            row["hung"] += 1
            say(f"HUNG {entry['name']} run {run} after {bound} s (log {log_path}); stacks:\n"
                + stacks(process.pid))
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        elif code == 0:
            row["passed"] += 1
            os.remove(log_path)
        else:
            row["failed"] += 1
            say(f"FAILED {entry['name']} run {run}: exit {code} (log {log_path})")
    say(f"done {entry['name']}: {row['passed']}/{row['runs']} passed")
    return row


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--bound", type=float, default=900)
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--locale", default="ja_JP.UTF-8")
    parser.add_argument("patterns", nargs="*", default=["_ja$"])
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    chosen = [e for e in ctest_entries(build) if any(re.search(p, e["name"]) for p in args.patterns)]
    if not chosen:
        sys.exit("stress-tests: no CTest entry matches " + " ".join(args.patterns))
    logs = tempfile.mkdtemp(prefix="stress-tests-")
    say(f"stress-tests: {len(chosen)} entries, {args.runs} runs each, bound {args.bound:g} s, "
        f"{args.jobs} at a time, locale {args.locale}, logs of failed runs in {logs}")
    # Entries joined by any shared lock, directly or through others, run one
    # after the other.
    groups = []
    for entry in chosen:
        joined = [group for group in groups if any(entry["locks"] & e["locks"] for e in group)]
        merged = [entry] + [e for group in joined for e in group]
        groups = [group for group in groups if group not in joined] + [merged]
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        done = pool.map(lambda group: [stress(e, args.runs, args.bound, args.locale, logs) for e in group],
                        groups)
        rows = [row for group in done for row in group]

    print("\n| test | runs | passed | failed | hung | longest run (s) |")
    print("| --- | ---: | ---: | ---: | ---: | ---: |")
    for row in rows:
        print(f"| {row['name']} | {row['runs']} | {row['passed']} | {row['failed']} | {row['hung']} "
              f"| {row['longest']:.1f} |")
    bad = sum(row["failed"] + row["hung"] for row in rows)
    print(f"\n{sum(row['runs'] for row in rows)} runs, {bad} failed or hung")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
