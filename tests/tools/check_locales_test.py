#!/usr/bin/env python3
"""Runs tools/check_locales.py on small repositories written per case and checks what it reports."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "check_locales.py")

EN = '{\n "a.one": "One",\n "a.two": "{0} of {1}"\n}\n'
RU = '{\n "a.one": "Один",\n "a.two": "{0} из {1}"\n}\n'
TEXT = '{ "components": [ { "type": "Text", "text": "One", "key": "%s" } ] }'


def run(files):
    with tempfile.TemporaryDirectory() as repo:
        for path, body in files.items():
            full = os.path.join(repo, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(body)
        result = subprocess.run([sys.executable, SCRIPT, repo], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class CheckLocalesTest(unittest.TestCase):
    def test_cases(self):
        base = {"content/Locales/en.json": EN, "content/Locales/ru.json": RU,
                "content/Templates/T.json": TEXT % "a.one",
                "src/x/View.cpp": 'auto& s = platform::Localize("a.two");\n'}
        cases = [
            ("complete tables", {}, []),
            ("a key missing from Russian", {"content/Locales/ru.json": '{\n "a.one": "Один"\n}\n'},
             ["content/Locales/ru.json: no text for 'a.two'"]),
            ("a key only Russian has", {"content/Locales/ru.json": RU.replace('}\n', ', "a.zz": "Z"\n}\n')},
             ["content/Locales/ru.json: 'a.zz' is not in content/Locales/en.json"]),
            ("unsorted keys", {"content/Locales/ru.json": '{\n "a.two": "{0} из {1}",\n "a.one": "Один"\n}\n'},
             ["content/Locales/ru.json: keys are not sorted (first out of place: a.two)"]),
            ("a lost placeholder", {"content/Locales/ru.json": RU.replace("{0} из {1}", "{0}")},
             ["content/Locales/ru.json: a.two: placeholders differ from the English text"]),
            ("a Text with an unknown key", {"content/Templates/T.json": TEXT % "a.three"},
             ["content/Templates/T.json: key 'a.three' is not in content/Locales/en.json"]),
            ("code asking for an unknown key", {"src/x/View.cpp": '\nplatform::Localize("b.gone");\n'},
             ["src/x/View.cpp:2: key 'b.gone' is not in content/Locales/en.json"]),
            ("a key twice", {"content/Locales/ru.json": RU.replace('}\n', ', "a.two": "{0}-{1}"\n}\n')},
             ["content/Locales/ru.json: a.two: listed twice"]),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                code, lines = run({**base, **changes})
                if expected:
                    self.assertEqual(code, 1)
                    self.assertEqual(lines, expected + [f"locales: {len(expected)} problem(s)"])
                else:
                    self.assertEqual((code, lines), (0, []))


if __name__ == "__main__":
    unittest.main()
