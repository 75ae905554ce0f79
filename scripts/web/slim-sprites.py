#!/usr/bin/python3
"""Slims the sprites of the page's copy of the content, in place: what the phone never draws leaves, the rest is written
without the layout of its source.

Usage: slim-sprites.py STAGE_DIR [SOURCE_DIR...]

- A sprite no content file names is left out. Sprites are only ever named by content (a string such as
  "ents/knight_ent.svg" in a template, a data asset or a scene), never put together by code, so a sprite that no JSON
  string names cannot be drawn. String literals in the C++ sources under each SOURCE_DIR count as naming too, for a
  sprite code names outright. Frames drawn by nothing yet (the ents' attack poses, say) join the page as soon as
  some content names them.
- An SVG loses its comments, the whitespace between its tags and the line breaks and indentation inside its tags.
  Attribute values, text and numbers are untouched, so the picture is the one the desktop draws from the source.

Prints what it left out and how many bytes that saved.
"""

import os
import re
import sys

from content_json import content_strings

SPRITE_SUFFIXES = (".svg", ".png")


LITERAL = re.compile(r'"([^"\\\n]*)"')


def source_strings(folders):
    """Every string literal in the C++ sources under `folders`."""
    found = set()
    for top in folders:
        for folder, _, files in os.walk(top):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                        found.update(LITERAL.findall(f.read()))
    return found


COMMENT = re.compile(r"<!--.*?-->", re.S)
BETWEEN_TAGS = re.compile(r">\s+<")
# Runs of whitespace inside a tag, outside its quoted values: the tag's own layout.
TAG = re.compile(r"<[^>]*>")
QUOTED_OR_SPACE = re.compile(r"(\"[^\"]*\"|'[^']*')|\s+")


def tighten_tag(match):
    return QUOTED_OR_SPACE.sub(lambda m: m.group(1) or " ", match.group(0)).replace(" />", "/>").replace(" >", ">")


def minify_svg(text):
    text = COMMENT.sub("", text)
    text = BETWEEN_TAGS.sub("><", text)
    return TAG.sub(tighten_tag, text).strip()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[2])
    stage = sys.argv[1]
    sprites = os.path.join(stage, "sprites")
    named = content_strings(stage) | source_strings(sys.argv[2:])
    dropped, dropped_bytes, saved = [], 0, 0
    for folder, _, files in os.walk(sprites):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if not name.endswith(SPRITE_SUFFIXES):
                continue
            sprite = os.path.relpath(path, sprites).replace(os.sep, "/")
            if sprite not in named:
                dropped.append(sprite)
                dropped_bytes += os.path.getsize(path)
                os.remove(path)
                continue
            if name.endswith(".svg"):
                with open(path, encoding="utf-8") as f:
                    source = f.read()
                slim = minify_svg(source)
                if slim != source:
                    stat = os.stat(path)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(slim)
                    # The copy keeps its source's time, so an unchanged tree does not relink.
                    os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
                    saved += len(source.encode()) - len(slim.encode())
    print(f"slim-sprites: left out {len(dropped)} sprites no content names ({dropped_bytes} bytes), "
          f"minified the rest ({saved} bytes fewer)", file=sys.stderr)
    for sprite in dropped:
        print(f"  not named: {sprite}", file=sys.stderr)


if __name__ == "__main__":
    main()
