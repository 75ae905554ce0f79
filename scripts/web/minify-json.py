#!/usr/bin/python3
"""Takes the layout whitespace out of every JSON file under a folder, in place: the page's copy of the content.

Usage: minify-json.py FOLDER

Only whitespace between tokens goes; strings, numbers and the order of members stay byte for byte as written (nothing
is parsed and printed again), so the game reads the same content. A file keeps its modification time, so an unchanged
tree does not make the page's package again. A file that is not valid JSON is left as it is: the game's own loader
reports it, with its line, on the desktop.
"""

import json
import os
import sys

LAYOUT = " \t\r\n"


def minify(text):
    out = []
    in_string = False
    escaped = False
    for c in text:
        if in_string:
            out.append(c)
            if escaped:
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif c not in LAYOUT:
            out.append(c)
    return "".join(out)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: minify-json.py FOLDER")
    saved = 0
    for folder, _, files in os.walk(sys.argv[1]):
        for name in files:
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            try:
                json.loads(text)
            except ValueError:
                continue
            small = minify(text)
            if small == text:
                continue
            stat = os.stat(path)
            with open(path, "w", encoding="utf-8") as f:
                f.write(small)
            os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
            saved += len(text.encode("utf-8")) - len(small.encode("utf-8"))
    print("minify-json: %d bytes of layout left out" % saved, file=sys.stderr)


if __name__ == "__main__":
    main()
