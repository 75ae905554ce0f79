#!/usr/bin/env python3
"""Writes the four theme backgrounds (assets/sprites/backgrounds/<theme>.svg), the theme clouds and
the tower skins. Each background is a whole sky-to-hills picture of 2560 x 1350; the hills and
trees stand on y = 1040, where the battlefield's ground begins. Run from the repository root."""
import math
import random
import re

W, H, BASE = 2560, 1350, 1040

THEMES = {
    "forest": dict(sky=("#3f9ee6", "#8fd0f5", "#e4f6ff"), orb=("#fffdf0", "#ffe680"), far="#a3d3cc",
                   mid="#6fbf73", near="#4e9f58", tree="pine", trunk="#7a4826", leaf=("#3f9d55", "#2c7a45"),
                   cap=None),
    "dark": dict(sky=("#120c2a", "#2d1f57", "#5b3f86"), orb=("#f4f1ff", "#cfc6ff"), far="#3a2c5c",
                 mid="#2c2148", near="#1f1734", tree="dead", trunk="#1a1226", leaf=("#3b2a55", "#2a1d40"),
                 cap=None, stars=True),
    "snow": dict(sky=("#7fb4dc", "#cfe6f5", "#f4fbff"), orb=("#ffffff", "#fff4d0"), far="#dbe9f4",
                 mid="#c6dcec", near="#eef6fc", tree="pine", trunk="#6b4a32", leaf=("#2f7d63", "#22624d"),
                 cap="#ffffff"),
    "sugar": dict(sky=("#ff9ecf", "#ffd1ea", "#fff1f8"), orb=("#fffbe0", "#ffe27a"), far="#f7b6d9",
                  mid="#c9a0f0", near="#9fe3c9", tree="candy", trunk="#ffffff", leaf=("#ff5fa2", "#ffd14d"),
                  cap=None),
}


def hills(rng, y, amplitude, color, count):
    points = [f"M0 {H}", f"L0 {y}"]
    phase = rng.uniform(0, math.tau)
    for i in range(0, count + 1):
        x = W * i / count
        yy = y - amplitude * (0.6 + 0.4 * math.sin(phase + i * 1.7)) * abs(math.sin(i * 0.9 + phase))
        points.append(f"L{x:.0f} {yy:.0f}")
    points.append(f"L{W} {H} Z")
    return f'<path d="{" ".join(points)}" fill="{color}"/>'


def smooth_hills(rng, y, amplitude, color, waves):
    phase = rng.uniform(0, math.tau)
    d = [f"M0 {H}"]
    for i in range(0, 129):
        x = W * i / 128
        yy = y - amplitude * (0.5 + 0.5 * math.sin(phase + waves * math.tau * i / 128))
        d.append(f"L{x:.0f} {yy:.0f}")
    d.append(f"L{W} {H} Z")
    return f'<path d="{" ".join(d)}" fill="{color}"/>'


def pine(x, scale, t):
    h, w = 300 * scale, 160 * scale
    top = BASE - h
    parts = [f'<rect x="{x - 10 * scale:.0f}" y="{BASE - 50 * scale:.0f}" width="{20 * scale:.0f}" '
             f'height="{60 * scale:.0f}" fill="{t["trunk"]}"/>']
    for k, (f0, f1) in enumerate([(0.0, 0.45), (0.25, 0.7), (0.45, 0.88)]):
        yt, yb = top + h * f0, top + h * f1
        half = w * (0.28 + 0.11 * k)
        colour = t["leaf"][k % 2]
        parts.append(f'<path d="M{x:.0f} {yt:.0f} L{x + half:.0f} {yb:.0f} L{x - half:.0f} {yb:.0f} Z" fill="{colour}"/>')
        if t["cap"]:
            parts.append(f'<path d="M{x:.0f} {yt:.0f} L{x + half * 0.45:.0f} {yt + (yb - yt) * 0.45:.0f} '
                         f'L{x - half * 0.45:.0f} {yt + (yb - yt) * 0.45:.0f} Z" fill="{t["cap"]}"/>')
    return "".join(parts)


def dead_tree(x, scale, t):
    h = 280 * scale
    c = t["trunk"]
    s = 10 * scale
    return (f'<path d="M{x - s:.0f} {BASE} L{x - s * 0.4:.0f} {BASE - h:.0f} L{x + s * 0.4:.0f} {BASE - h:.0f} '
            f'L{x + s:.0f} {BASE} Z" fill="{c}"/>'
            f'<path d="M{x:.0f} {BASE - h * 0.55:.0f} L{x + 70 * scale:.0f} {BASE - h * 0.85:.0f}" stroke="{c}" '
            f'stroke-width="{9 * scale:.0f}" stroke-linecap="round"/>'
            f'<path d="M{x:.0f} {BASE - h * 0.4:.0f} L{x - 60 * scale:.0f} {BASE - h * 0.7:.0f}" stroke="{c}" '
            f'stroke-width="{8 * scale:.0f}" stroke-linecap="round"/>')


def candy(x, scale, t, k):
    h = 260 * scale
    if k % 2 == 0:  # a lollipop
        r = 55 * scale
        return (f'<rect x="{x - 6 * scale:.0f}" y="{BASE - h:.0f}" width="{12 * scale:.0f}" height="{h:.0f}" fill="#ffffff"/>'
                f'<circle cx="{x:.0f}" cy="{BASE - h:.0f}" r="{r:.0f}" fill="{t["leaf"][k // 2 % 2]}"/>'
                f'<circle cx="{x:.0f}" cy="{BASE - h:.0f}" r="{r * 0.55:.0f}" fill="none" stroke="#ffffff" '
                f'stroke-width="{10 * scale:.0f}"/>')
    # a candy cane
    return (f'<path d="M{x:.0f} {BASE} L{x:.0f} {BASE - h * 0.8:.0f} A{40 * scale:.0f} {40 * scale:.0f} 0 0 1 '
            f'{x + 80 * scale:.0f} {BASE - h * 0.8:.0f}" fill="none" stroke="#ffffff" stroke-width="{26 * scale:.0f}"/>'
            f'<path d="M{x:.0f} {BASE} L{x:.0f} {BASE - h * 0.8:.0f} A{40 * scale:.0f} {40 * scale:.0f} 0 0 1 '
            f'{x + 80 * scale:.0f} {BASE - h * 0.8:.0f}" fill="none" stroke="#e8314f" stroke-width="{26 * scale:.0f}" '
            f'stroke-dasharray="{22 * scale:.0f} {22 * scale:.0f}"/>')


def background(name, t):
    rng = random.Random(name)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">', "<defs>",
           f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="{H}" gradientUnits="userSpaceOnUse">'
           f'<stop offset="0" stop-color="{t["sky"][0]}"/><stop offset="0.55" stop-color="{t["sky"][1]}"/>'
           f'<stop offset="1" stop-color="{t["sky"][2]}"/></linearGradient>',
           f'<radialGradient id="orb" cx="1960" cy="300" r="125" gradientUnits="userSpaceOnUse">'
           f'<stop offset="0" stop-color="{t["orb"][0]}"/><stop offset="1" stop-color="{t["orb"][1]}"/></radialGradient>',
           "</defs>", f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#sky)"/>']
    if t.get("stars"):
        for _ in range(90):
            out.append(f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, 700):.0f}" r="{rng.uniform(2, 5):.1f}" '
                       f'fill="#ffffff" fill-opacity="{rng.uniform(0.4, 0.9):.2f}"/>')
    out.append(f'<circle cx="1960" cy="300" r="170" fill="{t["orb"][1]}" fill-opacity="0.25"/>')
    out.append('<circle cx="1960" cy="300" r="125" fill="url(#orb)"/>')
    if name == "dark":  # a crescent
        out.append(f'<circle cx="2010" cy="265" r="110" fill="{t["sky"][0]}"/>')
    out.append(smooth_hills(rng, BASE - 170, 150, t["far"], 2.3))
    out.append(smooth_hills(rng, BASE - 70, 110, t["mid"], 3.1))
    x = 40
    k = 0
    while x < W:
        scale = rng.uniform(0.75, 1.15)
        if t["tree"] == "pine":
            out.append(pine(x, scale, t))
        elif t["tree"] == "dead":
            out.append(dead_tree(x, scale, t))
        else:
            out.append(candy(x, scale, t, k))
        x += rng.uniform(150, 260)
        k += 1
    out.append(smooth_hills(rng, BASE + 10, 40, t["near"], 5.0))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def recolour(text, mapping):
    return re.sub(r"#[0-9a-fA-F]{6}", lambda m: mapping.get(m.group(0).lower(), m.group(0)), text)


def main():
    for name, t in THEMES.items():
        with open(f"assets/sprites/backgrounds/{name}.svg", "w") as f:
            f.write(background(name, t))
    clouds = {
        "dark": {"#ffffff": "#6e6391", "#f5faff": "#5d5282", "#d3e6f7": "#483f6b", "#a9cbe6": "#2e2748"},
        "sugar": {"#ffffff": "#fff0f8", "#f5faff": "#ffd6ec", "#d3e6f7": "#ffb3d9", "#a9cbe6": "#f08cc2"},
    }
    for theme, mapping in clouds.items():
        for n in (1, 2):
            src = open(f"assets/sprites/backgrounds/cloud_{n}.svg").read()
            with open(f"assets/sprites/backgrounds/cloud_{theme}_{n}.svg", "w") as f:
                f.write(recolour(src, mapping))
    towers = {
        "dark": {"#cfc9bd": "#6c6384", "#b3ada2": "#524a69", "#b8783f": "#3b2f52", "#8a5530": "#2a2140",
                 "#7a4826": "#221a35", "#b9793f": "#3b2f52", "#a8693a": "#33294a", "#e8483c": "#9b5cff"},
        "snow": {"#cfc9bd": "#eef5fb", "#b3ada2": "#c9dbe9", "#b8783f": "#7fa7c7", "#8a5530": "#5d86a8",
                 "#7a4826": "#4d7394", "#b9793f": "#7fa7c7", "#a8693a": "#6d95b6", "#e8483c": "#3f8fe0"},
        "sugar": {"#cfc9bd": "#ffe3f1", "#b3ada2": "#f7bedb", "#b8783f": "#ff7fb5", "#8a5530": "#d9579a",
                  "#7a4826": "#b8437f", "#b9793f": "#ff7fb5", "#a8693a": "#ee6aa8", "#e8483c": "#4fd6a8"},
    }
    src = open("assets/sprites/tower/tower.svg").read()
    for theme, mapping in towers.items():
        with open(f"assets/sprites/tower/tower_{theme}.svg", "w") as f:
            f.write(recolour(src, mapping))


if __name__ == "__main__":
    main()


# ---- theme variants of the boss and the theme enemy ---------------------------------------
# Baked, not tinted at run time: the hit flash resets a sprite's tint to white.
import colorsys
import json

VARIANTS = {"dark": (0.72, 0.55, 0.75), "snow": (0.56, 0.35, 1.25), "sugar": (0.9, 0.8, 1.2)}


def shift(hex_colour, hue, saturation, value):
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    h = (h * 0.35 + hue * 0.65) % 1.0
    s = min(1.0, s * saturation + 0.1)
    v = min(1.0, v * value)
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def variants():
    for base, sprites in (("boss-bigamachi", "bigamachi_boss"), ("demon", "demon")):
        for theme, (hue, sat, val) in VARIANTS.items():
            for pose in ("walk1", "walk2", "attack"):
                src = open(f"assets/sprites/enemies/{sprites}_{pose}.svg").read()
                out = re.sub(r"#[0-9a-fA-F]{6}", lambda m: shift(m.group(0), hue, sat, val), src)
                with open(f"assets/sprites/enemies/{sprites}_{theme}_{pose}.svg", "w") as f:
                    f.write(out)
            anim = open(f"assets/data/animations/{base}.json").read().replace(f"enemies/{sprites}_", f"enemies/{sprites}_{theme}_")
            with open(f"assets/data/animations/{base}-{theme}.json", "w") as f:
                f.write(anim)
            template = open(f"assets/templates/enemies/{base}.json").read()
            template = template.replace(f"enemies/{sprites}_", f"enemies/{sprites}_{theme}_")
            template = template.replace(f'"@animations/{base}"', f'"@animations/{base}-{theme}"')
            template = template.replace(f'"uniqueIdentifier": "enemies/{base}"', f'"uniqueIdentifier": "enemies/{base}-{theme}"')
            with open(f"assets/templates/enemies/{base}-{theme}.json", "w") as f:
                f.write(template)


if __name__ == "__main__":
    variants()
