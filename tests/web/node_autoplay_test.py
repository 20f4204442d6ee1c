#!/usr/bin/env python3
"""The web build and the native build are the same game: 60 simulated seconds of autoplay with the
same seed and clock, headless, write byte-identical state dumps (the web build runs under node).

node_autoplay_test.py NATIVE_BUILD_DIR WEB_BUILD_DIR"""
import difflib
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SECONDS = "60"
SEEDS = ["1", "7"]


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
        for seed in SEEDS:
            common = ["--headless", "--seconds", SECONDS, "--autoplay", "--reset-progress", "--seed", seed,
                      "--clock", "2026-05-01T09:30:00",
                      "--content", os.path.join(ROOT, "content"), "--log-level", "warning"]
            native_out, web_out = os.path.join(tmp, f"native-{seed}.json"), os.path.join(tmp, f"web-{seed}.json")
            run([os.path.join(native_dir, "parcel-town"), *common, "--data-dir", os.path.join(tmp, f"n{seed}"),
                 "--state-out", native_out])
            run(["node", os.path.join(web_dir, "parcel-town-node.js"), *common, "--data-dir",
                 os.path.join(tmp, f"w{seed}"), "--state-out", web_out], env)
            native, web = open(native_out, "rb").read(), open(web_out, "rb").read()
            if native == web and len(native) > 1000:
                passed += 1
                print(f"ok: seed {seed}: the state dumps are identical ({len(native)} bytes)")
            else:
                failed += 1
                print(f"FAIL: seed {seed}: the state dumps differ")
                diff = difflib.unified_diff(native.decode().splitlines(), web.decode().splitlines(), "native", "web",
                                            lineterm="", n=2)
                print("\n".join(list(diff)[:60]))
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
