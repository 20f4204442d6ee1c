#!/usr/bin/env python3
"""Checks that the folders of src/ include each other only downwards.

The order comes from the line "Layers, lowest first: a < b < ..." in the Layout section of
README.md; tools/layer_exceptions.txt lists the allowed upward includes ("from -> to  # reason").
src/platform may include nothing outside itself. Prints every offence and exits 1 when there is
one, when a folder is missing from the order, or when an exception matches no include.

Usage: check_layers.py [ROOT]   (ROOT defaults to the checkout holding this script)
"""

import os
import re
import sys

ORDER_LINE = re.compile(r"^Layers, lowest first:(.*)$")
EXCEPTION_LINE = re.compile(r"^(\w+)\s*->\s*(\w+)\s*#\s*(\S.*)$")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".cpp", ".cc")
ENGINE = "platform"
EXCEPTIONS = "tools/layer_exceptions.txt"


class ConfigError(Exception):
    pass


def read_order(root, name):
    """The layer names of the order line in the Layout section of README.md, lowest first."""
    in_layout = False
    found = []
    with open(os.path.join(root, name), encoding="utf-8") as readme:
        for number, line in enumerate(readme, 1):
            if line.startswith("## "):
                in_layout = line.strip() == "## Layout"
            match = ORDER_LINE.match(line.strip()) if in_layout else None
            if match:
                found.append((number, [name.strip() for name in match.group(1).split("<")]))
    if len(found) != 1:
        raise ConfigError(f"{name}: the Layout section needs exactly one line 'Layers, lowest first: a < b < ...'")
    number, order = found[0]
    if not all(order) or len(set(order)) != len(order) or order[0] != ENGINE:
        raise ConfigError(f"{name}:{number}: the order must name distinct folders, starting with '{ENGINE}'")
    return order


def read_exceptions(root, name, rank):
    """{(from, to): line number} of the declared upward includes."""
    exceptions = {}
    with open(os.path.join(root, name), encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            match = EXCEPTION_LINE.match(text)
            where = f"{name}:{number}"
            if not match:
                raise ConfigError(f"{where}: expected 'from -> to  # reason'")
            lower, upper = match.group(1), match.group(2)
            for name in (lower, upper):
                if name not in rank:
                    raise ConfigError(f"{where}: '{name}' is not in the declared order")
            if lower == ENGINE:
                raise ConfigError(f"{where}: '{ENGINE}' may include nothing outside itself")
            if rank[upper] <= rank[lower]:
                raise ConfigError(f"{where}: '{lower} -> {upper}' is not an upward include")
            exceptions[(lower, upper)] = number
    return exceptions


def source_files(src):
    for folder, subfolders, files in os.walk(src):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def included_path(src, including_file, quote, target):
    """The included file relative to src/, or None when it is not under src/."""
    if quote == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(including_file), target))
        if os.path.exists(beside):
            relative = os.path.relpath(beside, src)
            return None if relative.startswith("..") else relative
    return os.path.normpath(target)


def includes(src, path, folders):
    """(line, target, folder it names or None) of every include of a file."""
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE_LINE.match(line)
            if not match:
                continue
            quote, target = match.groups()
            relative = included_path(src, path, quote, target)
            top = relative.split(os.sep)[0] if relative and os.sep in relative else None
            if top in folders:
                yield number, target, top
            elif quote == '"':
                yield number, target, None


def check(root):
    src = os.path.join(root, "src")
    order = read_order(root, "README.md")
    rank = {name: index for index, name in enumerate(order)}
    exceptions = read_exceptions(root, EXCEPTIONS, rank)

    errors = []
    folders = sorted(name for name in os.listdir(src) if os.path.isdir(os.path.join(src, name)))
    for name in folders:
        if name not in rank:
            errors.append(f"src/{name}: folder '{name}' is not in the declared order")
    used = set()
    count = 0
    for path in source_files(src):
        folder = os.path.relpath(path, src).split(os.sep)[0]
        if folder not in rank:
            continue
        shown = os.path.relpath(path, root)
        for number, target, top in includes(src, path, folders):
            count += 1
            if folder == ENGINE:
                if top is None:
                    errors.append(f"{shown}:{number}: folder '{ENGINE}' includes '{target}' outside src/{ENGINE}")
                elif top != ENGINE:
                    errors.append(f"{shown}:{number}: folder '{ENGINE}' includes '{top}/...' above it")
            elif top in rank and rank[top] > rank[folder]:
                if (folder, top) in exceptions:
                    used.add((folder, top))
                else:
                    errors.append(f"{shown}:{number}: folder '{folder}' includes '{top}/...' above it")
    for pair, number in sorted(exceptions.items(), key=lambda item: item[1]):
        if pair not in used:
            errors.append(f"{EXCEPTIONS}:{number}: exception "
                          f"'{pair[0]} -> {pair[1]}' matches no include; remove it")
    return errors, count, len(order), len(exceptions)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    try:
        errors, count, layers, exceptions = check(root)
    except (ConfigError, OSError) as error:
        print(error)
        return 1
    for error in errors:
        print(error)
    if errors:
        print(f"layers: {len(errors)} offence(s)")
        return 1
    print(f"layers: {count} includes in {layers} layers checked, {exceptions} declared exception(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
