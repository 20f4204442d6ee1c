#!/usr/bin/env python3
"""The web build and the native build are the same game: autoplay with the same seed and clock,
headless, writes byte-identical state dumps (the web build runs under node). Two seeds play the
first minute; one run plays on until the bot has finished the town (every district, the finale).

node_autoplay_test.py NATIVE_BUILD_DIR WEB_BUILD_DIR"""
import difflib
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# (seed, simulated seconds, whether the town must be complete by then)
RUNS = [("1", "60", False), ("7", "60", False), ("1", "2400", True)]


def run(command, env=None):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    if result.returncode != 0:
        print(result.stdout[-3000:])
        raise SystemExit(f"{command[0]} exited with {result.returncode}")
    return result.stdout


def main():
    native_dir, web_dir = sys.argv[1], sys.argv[2]
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix="pt-web-node-") as tmp:
        for seed, seconds, whole_town in RUNS:
            common = ["--headless", "--seconds", seconds, "--autoplay", "--reset-progress", "--seed", seed,
                      "--clock", "2026-05-01T09:30:00",
                      "--content", os.path.join(ROOT, "content"), "--log-level", "warning"]
            name = f"{seed}-{seconds}"
            native_out, web_out = os.path.join(tmp, f"native-{name}.json"), os.path.join(tmp, f"web-{name}.json")
            run([os.path.join(native_dir, "parcel-town"), *common, "--data-dir", os.path.join(tmp, f"n{name}"),
                 "--state-out", native_out])
            run(["node", os.path.join(web_dir, "parcel-town-node.js"), *common, "--data-dir",
                 os.path.join(tmp, f"w{name}"), "--state-out", web_out], env)
            native, web = open(native_out, "rb").read(), open(web_out, "rb").read()
            what = f"seed {seed}, {seconds} s"
            completed = json.loads(native)["prefs"].get("Town.Completed") == 1 if len(native) > 1000 else False
            if whole_town and not completed:
                failed += 1
                print(f"FAIL: {what}: the bot did not finish the town (no \"Town.Completed\"): the run misses the end")
            elif native == web and len(native) > 1000:
                passed += 1
                print(f"ok: {what}: the state dumps are identical ({len(native)} bytes)"
                      + (", the town complete" if completed else ""))
            else:
                failed += 1
                print(f"FAIL: {what}: the state dumps differ")
                diff = difflib.unified_diff(native.decode().splitlines(), web.decode().splitlines(), "native", "web",
                                            lineterm="", n=2)
                print("\n".join(list(diff)[:60]))
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
