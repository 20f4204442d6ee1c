#!/usr/bin/env python3
"""Checks the string tables under content/Locales against each other and against their users.

Every table is one flat JSON object of key -> text with its keys sorted and each key once; every
table has exactly the keys of en.json, with the same "{n}" placeholders; every key a Text (or a
"NameKey") in content/ names, and every Localize("...") in src/, is in en.json.
Usage: check_locales.py [REPO]   (exit 1 and one line per problem when something is wrong)
"""

import json
import os
import re
import sys

PLACEHOLDER = re.compile(r"\{\d+\}")
LOCALIZE = re.compile(r'Localize\("([^"]+)"\)')


def read_table(path, rel, problems):
    pairs = []
    try:
        with open(path, encoding="utf-8") as f:
            json.load(f, object_pairs_hook=lambda p: pairs.append(p) or dict(p))
    except (OSError, ValueError) as e:
        problems.append(f"{rel}: not a readable JSON table ({e})")
        return {}
    if not pairs or any(isinstance(v, dict) for _, v in pairs[-1]):
        problems.append(f"{rel}: a string table is one flat object of key -> text")
        return {}
    table, keys = {}, [k for k, _ in pairs[-1]]
    for key, text in pairs[-1]:
        if key in table:
            problems.append(f"{rel}: {key}: listed twice")
        if not isinstance(text, str):
            problems.append(f"{rel}: {key}: the text must be a string")
        table[key] = text
    if keys != sorted(keys):
        first = next(a for a, b in zip(keys, sorted(keys)) if a != b)
        problems.append(f"{rel}: keys are not sorted (first out of place: {first})")
    return table


def used_in_content(content):
    """(file, key) for every Text key and NameKey in the content's JSON files."""
    found = []

    def walk(node, rel):
        if isinstance(node, dict):
            if node.get("type") == "Text" and node.get("key"):
                found.append((rel, node["key"]))
            if isinstance(node.get("NameKey"), str) and node["NameKey"]:
                found.append((rel, node["NameKey"]))
            for v in node.values():
                walk(v, rel)
        elif isinstance(node, list):
            for v in node:
                walk(v, rel)

    for folder, _, files in os.walk(content):
        for name in sorted(files):
            if not name.endswith(".json") or os.path.basename(folder) == "Locales":
                continue
            path = os.path.join(folder, name)
            try:
                with open(path, encoding="utf-8") as f:
                    walk(json.load(f), os.path.relpath(path, os.path.dirname(content)))
            except ValueError:
                pass  # malformed files are the loader's to report
    return found


def used_in_code(src):
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        for key in LOCALIZE.findall(line):
                            found.append((f"{os.path.relpath(path, os.path.dirname(src))}:{number}", key))
    return found


def check(repo):
    problems = []
    content = os.path.join(repo, "content")
    locales = os.path.join(content, "Locales")
    english = read_table(os.path.join(locales, "en.json"), "content/Locales/en.json", problems)
    for name in sorted(os.listdir(locales)) if os.path.isdir(locales) else []:
        if not name.endswith(".json") or name == "en.json":
            continue
        rel = f"content/Locales/{name}"
        table = read_table(os.path.join(locales, name), rel, problems)
        for key in sorted(set(english) - set(table)):
            problems.append(f"{rel}: no text for '{key}'")
        for key in sorted(set(table) - set(english)):
            problems.append(f"{rel}: '{key}' is not in content/Locales/en.json")
        for key in sorted(set(table) & set(english)):
            if sorted(PLACEHOLDER.findall(table[key])) != sorted(PLACEHOLDER.findall(english[key])):
                problems.append(f"{rel}: {key}: placeholders differ from the English text")
    for where, key in used_in_content(content) + used_in_code(os.path.join(repo, "src")):
        if key not in english:
            problems.append(f"{where}: key '{key}' is not in content/Locales/en.json")
    return problems


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(repo)
    for p in problems:
        print(p)
    if problems:
        print(f"locales: {len(problems)} problem(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
