#!/usr/bin/python3
"""Writes the page's copies of the game's fonts: only the glyphs the game can show.

Usage: subset-fonts.py ASSETS_DIR OUT_DIR

The bundled DejaVu faces cover most of Unicode (about 6,000 glyphs, 0.7 MB each), and a phone downloads every font with
the page. The game only ever draws its own texts (English and Turkish) and numbers: no player types anything. So the
page gets each face cut down to Latin (Turkish letters included), punctuation, currency, arrows, a few signs, and every
character any content file under ASSETS_DIR holds, whatever its block. What SDL_ttf reads is kept as it is (outlines,
hinting, the kern table), so the letters render as they do on the desktop; the OpenType layout tables, which only a
text shaper would read, are left out.

Needs fontTools (Debian: python3-fonttools). A copy newer than its source is left as it is.
"""

import os
import sys

from fontTools import subset

from content_json import content_strings

# Blocks kept whole, as inclusive code point ranges, beyond what the content holds: room for numbers, signs and
# punctuation that code puts together.
RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x017F),  # Latin-1 Supplement and Latin Extended-A (ç ğ ı İ ö ş ü)
    (0x2000, 0x206F),  # general punctuation (dashes, quotes, ellipsis)
    (0x20A0, 0x20CF),  # currency
    (0x2190, 0x21FF),  # arrows
    (0x25A0, 0x25FF),  # geometric shapes (triangles, squares, circles)
]
# Single signs a button or a counter may show.
SIGNS = [0x2122, 0x2212, 0x221E, 0x23F8, 0x2605, 0x2606, 0x2665, 0x2713, 0x2714, 0x2717, 0x2718, 0xFFFD]


def content_characters(assets):
    """Every character of every string in the JSON files under `assets`."""
    return {ord(c) for text in content_strings(assets) for c in text}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    assets, out = sys.argv[1], sys.argv[2]
    fonts = os.path.join(assets, "fonts")
    os.makedirs(out, exist_ok=True)
    wanted = set(content_characters(assets))
    for low, high in RANGES:
        wanted.update(range(low, high + 1))
    wanted.update(SIGNS)
    for name in sorted(os.listdir(fonts)):
        if not name.endswith(".ttf"):
            continue
        source, target = os.path.join(fonts, name), os.path.join(out, name)
        if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source) and \
                os.path.getmtime(target) >= max(os.path.getmtime(__file__), newest_json(assets)):
            continue
        options = subset.Options()
        options.hinting = True
        options.legacy_kern = True  # SDL_ttf kerns with FreeType, from the kern table
        options.layout_features = []
        options.drop_tables += ["GSUB", "GPOS", "GDEF", "MATH", "FFTM"]
        options.name_IDs = ["*"]  # the licence and the family name stay in the file
        options.notdef_outline = True
        font = subset.load_font(source, options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=wanted)
        cutter.subset(font)
        subset.save_font(font, target + ".tmp", options)
        os.replace(target + ".tmp", target)
        print("subset-fonts: %s %d -> %d bytes" % (name, os.path.getsize(source), os.path.getsize(target)),
              file=sys.stderr)


def newest_json(assets):
    newest = 0.0
    for folder, _, files in os.walk(assets):
        for name in files:
            if name.endswith(".json"):
                newest = max(newest, os.path.getmtime(os.path.join(folder, name)))
    return newest


if __name__ == "__main__":
    main()
