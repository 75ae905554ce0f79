#!/usr/bin/python3
"""scripts/web/slim-sprites.py on a small stage: which sprites stay, and what minifying leaves of an SVG."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web", "slim-sprites.py")

SVG = """<?xml version="1.0" encoding="UTF-8"?>
<!-- drawn for the tests -->
<svg xmlns="http://www.w3.org/2000/svg"
     width="40" height="20" viewBox="0 0 40 20">
  <g   fill="#a0b0c0">
    <path d="M0 0  L10 0
             L10 10 Z" />
    <text x="1">two  spaces</text>
  </g>
</svg>
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class SlimSprites(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.stage = os.path.join(self.scratch.name, "stage")
        self.code = os.path.join(self.scratch.name, "code")
        write(os.path.join(self.stage, "templates", "t.json"),
              '{"components": [{"sprite": "ents/named.svg"}], "frames": ["fx/a.svg", "fx/b.png"]}')
        write(os.path.join(self.code, "Draw.cpp"), 'const char* kIcon = "ui/from_code.svg";\n')
        for sprite in ["ents/named.svg", "fx/a.svg", "ui/from_code.svg", "ents/unnamed.svg", "ents/named.svg.bak"]:
            write(os.path.join(self.stage, "sprites", sprite), SVG)
        write(os.path.join(self.stage, "sprites", "fx", "b.png"), "png")
        write(os.path.join(self.stage, "sprites", "README.md"), "notes")
        self.mtime = 1_600_000_000
        os.utime(os.path.join(self.stage, "sprites", "ents", "named.svg"), (self.mtime, self.mtime))
        run = subprocess.run([sys.executable, SCRIPT, self.stage, self.code], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.report = run.stderr

    def tearDown(self):
        self.scratch.cleanup()

    def sprites(self):
        root = os.path.join(self.stage, "sprites")
        return sorted(os.path.relpath(os.path.join(d, f), root) for d, _, files in os.walk(root) for f in files)

    def test_only_sprites_nothing_names_leave(self):
        # Named by content, by a string literal in code, or no sprite at all (notes, a backup): they stay.
        self.assertEqual(self.sprites(), ["README.md", "ents/named.svg", "ents/named.svg.bak", "fx/a.svg", "fx/b.png",
                                          "ui/from_code.svg"])
        self.assertIn("not named: ents/unnamed.svg", self.report)

    def test_an_svg_loses_its_layout_but_keeps_its_values(self):
        path = os.path.join(self.stage, "sprites", "ents", "named.svg")
        with open(path, encoding="utf-8") as f:
            slim = f.read()
        self.assertEqual(slim, '<?xml version="1.0" encoding="UTF-8"?><svg xmlns="http://www.w3.org/2000/svg" '
                               'width="40" height="20" viewBox="0 0 40 20"><g fill="#a0b0c0"><path d="M0 0  L10 0\n'
                               '             L10 10 Z"/><text x="1">two  spaces</text></g></svg>')
        self.assertEqual(os.path.getmtime(path), self.mtime, "the copy keeps its time, so nothing relinks")


if __name__ == "__main__":
    unittest.main()
