#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets from the shipped data: make_seeds.py ROOT OUT."""
import os
import sys

root, out = sys.argv[1], sys.argv[2]
content = os.path.join(root, "content")


def json_files(folder):
    base = os.path.join(content, folder)
    found = []
    for directory, _, names in os.walk(base):
        found += [os.path.relpath(os.path.join(directory, n), content) for n in names if n.endswith(".json")]
    return sorted(found)


def write(target, name, data):
    os.makedirs(os.path.join(out, target), exist_ok=True)
    with open(os.path.join(out, target, name.replace("/", "_")), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


# fuzz_scene: first byte even = scene, odd = template.
for rel in json_files("Scenes"):
    write("fuzz_scene", rel, b"\0" + read(os.path.join(content, rel)))
for rel in json_files("Templates"):
    write("fuzz_scene", rel, b"\1" + read(os.path.join(content, rel)))
# fuzz_assets: first byte = index into the sorted Configs/ then Assets/ files, as the target lists them.
files = json_files("Configs") + json_files("Assets")
for index, rel in enumerate(files):
    write("fuzz_assets", rel, bytes([index % 256]) + read(os.path.join(content, rel)))
touch = os.path.join(root, "tests", "data", "touch")
for name in sorted(os.listdir(touch)):
    write("fuzz_touch_script", name, read(os.path.join(touch, name)))
for index, record in enumerate([b'{"OpenedIndexes":[0,1],"SelectedIndex":1}', b'{"OpenedIndexes":[],"SelectedIndex":0}',
                                b'{"SelectedIndex":3}']):
    write("fuzz_saved_record", f"record{index}", record)
