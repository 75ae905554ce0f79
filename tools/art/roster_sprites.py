#!/usr/bin/env python3
"""Writes the sprites of the crowd-control ents and fixtures, their shots and ability looks, and
the four theme enemies (assets/sprites/...). Every ent shares the tree-creature build of the
hand-drawn ones (legs, bark body, two branch arms, big eyes) and gets its own crown, colours and
attack glyph, so each reads apart at slot size. Run from the repository root."""
import os

OUT = "assets/sprites"
INK = "#2b2233"


def save(path, w, h, body, defs=""):
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"  <defs>{defs}</defs>\n")
        f.write(f'  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">\n')
        f.write("    " + body + "\n  </g>\n</svg>\n")


def grad(gid, top, bottom, y0=60, y1=138):
    return (f'<linearGradient id="{gid}" x1="0" y1="{y0}" x2="0" y2="{y1}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def eyes(y=88, angry=False):
    s = ""
    for x in (57, 75):
        s += (f'<ellipse cx="{x}" cy="{y}" rx="6" ry="7.5" fill="#ffffff"/>'
              f'<circle cx="{x + 2.5}" cy="{y + 0.5}" r="3.4" fill="{INK}" stroke="none"/>'
              f'<circle cx="{x + 3.7}" cy="{y - 1}" r="1.2" fill="#ffffff" stroke="none"/>')
    if angry:
        s += f'<path d="M50 {y - 11} L63 {y - 7} M82 {y - 11} L69 {y - 7}" fill="none"/>'
    return s


def arm(path, dark, light):
    return (f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="{path}" fill="none" stroke="{light}" stroke-width="6" stroke-linecap="round"/>')


def ent(name, palette, crown, glyph, attack):
    """palette: (bark top, bark bottom, feet, arm); crown: svg drawn over the head; glyph: what
    the raised hand holds in the attack pose."""
    top, bottom, feet, armc = palette
    gid = f"{name}bark"
    defs = grad(gid, top, bottom)
    legs = (f'<path d="M34 138 Q36 128 50 128 Q58 130 56 138 Z" fill="{feet}"/>'
            f'<path d="M74 138 Q74 128 86 128 Q98 130 98 138 Z" fill="{feet}"/>')
    body = f'<path d="M38 134 C30 110 34 80 44 62 L88 62 C98 80 102 110 94 134 Z" fill="url(#{gid})"/>'
    if attack:
        arms = arm("M44 96 Q28 92 20 76", INK, armc) + arm("M88 92 Q104 80 108 62", INK, armc)
        mouth = '<path d="M58 106 Q66 116 74 106 Z" fill="#7a2a2a"/>'
        extra = glyph
    else:
        arms = arm("M44 96 Q30 100 26 114", INK, armc) + arm("M88 96 Q102 102 104 116", INK, armc)
        mouth = '<path d="M58 108 Q66 114 74 108" fill="none"/>'
        extra = ""
    svg = legs + body + arms + crown + eyes(angry=attack) + mouth + extra
    save(f"ents/{name}{'_attack' if attack else ''}.svg", 130, 140, svg, defs)


CROWNS = {
    # ice: a ring of pale crystals
    "ice_ent": ('<path d="M22 64 L30 22 L42 58 L52 8 L66 56 L80 10 L90 58 L102 24 L110 64 Q66 74 22 64 Z" '
                'fill="#bff0ff"/><path d="M52 8 L58 40 M80 10 L76 40" fill="none" stroke="#ffffff" stroke-width="2"/>'),
    # snow: a round white cap with a scarf
    "snow_ent": ('<path d="M16 62 C16 28 42 12 66 12 C90 12 116 28 116 62 Q66 74 16 62 Z" fill="#ffffff"/>'
                 '<circle cx="44" cy="36" r="5" fill="#cfe6f5" stroke="none"/><circle cx="86" cy="30" r="4" '
                 'fill="#cfe6f5" stroke="none"/><path d="M40 118 Q66 126 92 118 L92 126 Q66 134 40 126 Z" '
                 'fill="#e84a5f"/>'),
    # water: a droplet-shaped crest
    "water_ent": ('<path d="M66 2 C74 24 112 40 112 62 Q66 74 20 62 C20 40 58 24 66 2 Z" fill="#3fa9f5"/>'
                  '<path d="M52 40 Q58 30 64 34" fill="none" stroke="#d6f0ff" stroke-width="4"/>'),
    # wind: swept-back swirl hair
    "wind_ent": ('<path d="M18 62 C10 40 26 22 50 26 C52 10 84 6 96 20 C116 18 122 44 112 62 Q66 72 18 62 Z" '
                 'fill="#c9f2e4"/><path d="M30 46 Q46 34 64 44 M70 30 Q88 24 100 36" fill="none" '
                 'stroke="#6fcfb0" stroke-width="4"/>'),
    # soil: a flat rocky mound with a sprout
    "soil_ent": ('<path d="M14 64 Q18 40 40 38 Q52 26 70 32 Q92 24 104 42 Q120 48 118 64 Q66 74 14 64 Z" '
                 'fill="#9c6b3f"/><circle cx="44" cy="52" r="5" fill="#c99a6a"/><circle cx="88" cy="48" r="6" '
                 'fill="#c99a6a"/><path d="M66 32 Q64 16 54 12 M66 32 Q70 16 82 14" fill="none" '
                 'stroke="#4e9f58" stroke-width="4"/>'),
    # shaman: a bone mask crown with feathers
    "shaman_ent": ('<path d="M30 60 L26 16 L40 50 M50 58 L52 6 L60 50 M82 58 L80 6 L72 50 M102 60 L106 16 L92 50" '
                   'fill="#f2c14e"/><path d="M20 64 C22 42 44 34 66 34 C88 34 110 42 112 64 Q66 74 20 64 Z" '
                   'fill="#e0d6c2"/><path d="M40 50 L92 50" stroke="#d9534f" stroke-width="4"/>'),
    # electric: a zigzag bolt crown
    "electric_ent": ('<path d="M18 64 L26 30 L40 46 L50 8 L62 42 L76 4 L84 40 L98 18 L114 64 Q66 74 18 64 Z" '
                     'fill="#ffe14d"/><path d="M50 8 L56 30 M76 4 L78 28" fill="none" stroke="#fff7c2" '
                     'stroke-width="2"/>'),
    # harpy: feathered wings along the sides, a crest on the head
    "harpy_ent": ('<path d="M44 96 Q18 76 2 36 L12 56 L4 64 L18 72 L10 82 L26 86 L22 96 Z" fill="#c77d4a"/>'
                  '<path d="M88 96 Q114 76 128 36 L118 56 L126 64 L112 72 L120 82 L104 86 L108 96 Z" fill="#c77d4a"/>'
                  '<path d="M30 62 C30 36 48 24 66 24 C84 24 102 36 102 62 Q66 72 30 62 Z" fill="#e8a866"/>'
                  '<path d="M56 26 Q60 6 66 16 Q72 4 76 26" fill="#c77d4a"/>'
                  '<path d="M62 100 L66 108 L70 100 Z" fill="#f2c14e"/>'),
    # wizard: a tall pointed hat with a star
    "wizard_ent": ('<path d="M16 64 Q66 50 116 64 Q66 76 16 64 Z" fill="#4b3d9e"/>'
                   '<path d="M34 60 Q54 30 78 -2 Q84 30 98 60 Z" fill="#5c4fc4"/>'
                   '<path d="M66 30 L69 38 L77 38 L71 43 L73 51 L66 46 L59 51 L61 43 L55 38 L63 38 Z" '
                   'fill="#ffe14d" stroke-width="1.5"/>'),
    # soul: a ghostly flame over the head
    "soul_ent": ('<path d="M24 64 C16 40 36 34 40 14 C48 30 56 26 58 4 C70 22 78 20 86 8 C90 28 108 34 108 64 '
                 'Q66 74 24 64 Z" fill="#b9f5f0" fill-opacity="0.9"/><circle cx="50" cy="44" r="4" '
                 'fill="#ffffff" stroke="none"/>'),
}

PALETTES = {
    "ice_ent": ("#8fd8f2", "#3f8fbf", "#2c5f80", "#7cc8e8"),
    "snow_ent": ("#e7f1f8", "#a9c4d8", "#6f8ca3", "#c9dbe8"),
    "water_ent": ("#4fb0e8", "#1f5fa8", "#173f75", "#4a9ad8"),
    "wind_ent": ("#a8e6d0", "#4fa88c", "#2f6f5c", "#8fd6bd"),
    "soil_ent": ("#b5834f", "#6e4a2a", "#4a3220", "#a0703f"),
    "shaman_ent": ("#c0504d", "#7a2e2c", "#4e1d1c", "#b0463f"),
    "electric_ent": ("#6b6bd6", "#35357f", "#23235a", "#7a7ae0"),
    "harpy_ent": ("#d9a066", "#8c5a2e", "#5c3a1c", "#c98a52"),
    "wizard_ent": ("#7d6ad6", "#3e2f86", "#2a1f5c", "#8a78e0"),
    "soul_ent": ("#6fcfc4", "#2f7f8a", "#1f5560", "#5fbfb4"),
}

GLYPHS = {
    "ice_ent": '<path d="M108 48 L112 60 L124 62 L112 66 L108 78 L104 66 L92 62 L104 60 Z" fill="#e6fbff"/>',
    "snow_ent": '<circle cx="110" cy="54" r="10" fill="#ffffff"/><path d="M104 50 L116 58 M116 50 L104 58" fill="none" stroke="#a9c4d8" stroke-width="2"/>',
    "water_ent": '<path d="M110 40 C116 50 120 56 120 62 A10 10 0 0 1 100 62 C100 56 104 50 110 40 Z" fill="#7fd0ff"/>',
    "wind_ent": '<path d="M96 50 Q116 40 122 56 Q114 66 102 58 Q112 54 110 50" fill="none" stroke="#6fcfb0" stroke-width="4"/>',
    "soil_ent": '<path d="M98 48 L118 44 L124 60 L104 66 Z" fill="#8a5a30"/>',
    "shaman_ent": '<ellipse cx="112" cy="56" rx="12" ry="8" fill="#f2c14e"/><path d="M100 56 L124 56" stroke="#d9534f"/>',
    "electric_ent": '<path d="M110 36 L100 58 L110 58 L104 80 L122 52 L112 52 L118 36 Z" fill="#ffe14d"/>',
    "harpy_ent": '<path d="M102 50 L124 42 L114 56 L126 60 L104 64 Z" fill="#f2c14e"/>',
    "wizard_ent": '<circle cx="110" cy="54" r="11" fill="#c6b8ff"/><circle cx="110" cy="54" r="5" fill="#ffffff" stroke="none"/>',
    "soul_ent": '<path d="M110 40 C122 50 122 66 110 72 C98 66 98 50 110 40 Z" fill="#d8fffb" fill-opacity="0.9"/>',
}


def fixtures():
    # Frost Spire: a tall ice crystal on a stone foot
    d = grad("fsg", "#e6fbff", "#5fb8e0", 10, 150)
    base = '<path d="M20 158 L30 138 L90 138 L100 158 Z" fill="#8a8f9c"/>'
    for attack in (False, True):
        crystal = ('<path d="M60 8 L84 54 L76 138 L44 138 L36 54 Z" fill="url(#fsg)"/>'
                   '<path d="M34 76 L18 40 L30 100 Z" fill="#bff0ff"/><path d="M86 76 L102 40 L90 100 Z" fill="#bff0ff"/>'
                   '<path d="M60 8 L60 138" fill="none" stroke="#ffffff" stroke-width="2"/>')
        glow = '<circle cx="60" cy="40" r="16" fill="#ffffff" fill-opacity="0.6" stroke="none"/>' if attack else ""
        save(f"fixtures/frost_spire{'_attack' if attack else ''}.svg", 120, 160, base + crystal + glow, d)
    # Fountain: a stone basin with a spout
    d = grad("fng", "#c9c2b4", "#8a8070", 60, 150)
    for attack in (False, True):
        jet_h = 6 if attack else 30
        body = ('<path d="M10 100 L110 100 L98 134 L22 134 Z" fill="url(#fng)"/>'
                '<path d="M40 134 L80 134 L86 158 L34 158 Z" fill="#8a8070"/>'
                '<path d="M8 96 Q60 110 112 96 L112 104 Q60 118 8 104 Z" fill="#4fb0e8"/>'
                f'<path d="M54 98 L56 {jet_h + 40} Q60 {jet_h} 64 {jet_h + 40} L66 98 Z" fill="#7fd0ff"/>'
                '<path d="M60 50 Q30 60 24 96 M60 50 Q90 60 96 96" fill="none" stroke="#7fd0ff" stroke-width="5"/>')
        save(f"fixtures/fountain{'_attack' if attack else ''}.svg", 120, 160, body, d)
    # Brazier: an iron bowl on three legs with fire
    for attack in (False, True):
        flame_top = 4 if attack else 30
        body = ('<path d="M30 158 L44 110 M90 158 L76 110 M60 158 L60 112" fill="none" stroke-width="7"/>'
                '<path d="M14 80 L106 80 Q100 118 60 118 Q20 118 14 80 Z" fill="#5a5560"/>'
                '<path d="M22 90 L98 90" stroke="#8a8590"/>'
                f'<path d="M24 80 C20 60 40 50 40 30 C50 46 56 40 60 {flame_top} C68 40 74 44 80 28 '
                'C84 48 100 58 96 80 Z" fill="#ff8a2a"/>'
                '<path d="M44 80 C42 66 54 60 60 46 C66 60 78 66 76 80 Z" fill="#ffe14d"/>')
        save(f"fixtures/brazier{'_attack' if attack else ''}.svg", 120, 160, body)


def shots():
    items = {
        "ice_shard": '<path d="M4 15 L40 4 L56 15 L40 26 Z" fill="#bff0ff"/>',
        "wind_cutter": '<path d="M4 26 Q30 2 56 8 Q34 12 20 28 Z" fill="#c9f2e4"/>',
        "mud_ball": '<circle cx="32" cy="15" r="11" fill="#8a5a30"/><circle cx="14" cy="15" r="4" fill="#8a5a30"/>',
        "water_drop": '<path d="M6 15 Q30 2 54 15 Q30 28 6 15 Z" fill="#4fb0e8"/>',
        "snowball": '<circle cx="34" cy="15" r="12" fill="#ffffff"/><circle cx="12" cy="15" r="3" fill="#e7f1f8"/>',
        "spark_bolt": '<path d="M4 18 L22 8 L26 16 L44 4 L56 14 L34 22 L30 14 Z" fill="#ffe14d"/>',
        "spirit_orb": '<circle cx="34" cy="15" r="11" fill="#f2c14e"/><circle cx="34" cy="15" r="5" fill="#ffffff" stroke="none"/>',
        "feather": '<path d="M4 15 Q28 0 56 15 Q28 30 4 15 Z" fill="#e8a866"/><path d="M4 15 L56 15" fill="none"/>',
        "arcane_bolt": '<path d="M6 15 L30 4 L54 15 L30 26 Z" fill="#8a78e0"/><circle cx="30" cy="15" r="5" fill="#ffffff" stroke="none"/>',
        "soul_wisp": '<path d="M4 15 Q20 2 40 8 Q56 15 40 22 Q20 28 4 15 Z" fill="#b9f5f0"/>',
        "frost_bolt": '<path d="M4 15 L24 6 L56 15 L24 24 Z" fill="#8fd8f2"/>',
        "water_jet": '<path d="M4 11 L48 6 Q58 15 48 24 L4 19 Z" fill="#7fd0ff"/>',
        "ember": '<path d="M8 15 Q24 0 50 10 Q58 15 50 20 Q24 30 8 15 Z" fill="#ff8a2a"/><circle cx="44" cy="15" r="4" fill="#ffe14d" stroke="none"/>',
    }
    for name, body in items.items():
        save(f"projectiles/{name}.svg", 60, 30, body)


def looks():
    e = "effects/abilities/"
    # ice burst: a star of crystals where the freeze lands
    save(e + "ice_burst.svg", 200, 200,
         '<circle cx="100" cy="100" r="90" fill="#5fc8f0" fill-opacity="0.45"/>'
         + "".join(f'<path d="M100 100 L{100 + 80 * c:.0f} {100 + 80 * s:.0f} L{100 + 30 * c2:.0f} {100 + 30 * s2:.0f} Z" fill="#bff0ff"/>'
                   for c, s, c2, s2 in [(1, 0, 0.7, 0.7), (0, 1, -0.7, 0.7), (-1, 0, -0.7, -0.7), (0, -1, 0.7, -0.7),
                                        (0.7, 0.7, 0, 1), (-0.7, 0.7, -1, 0), (-0.7, -0.7, 0, -1), (0.7, -0.7, 1, 0)]))
    # water blade: four frames of a wave crest travelling along a 6-unit lane
    for k in range(4):
        x = 60 + k * 160
        save(e + f"water_blade_{k + 1}.svg", 800, 200,
             '<path d="M0 170 Q200 150 400 170 Q600 190 800 170 L800 200 L0 200 Z" fill="#4fb0e8" fill-opacity="0.35" stroke="none"/>'
             f'<path d="M{x} 190 Q{x + 40} 20 {x + 160} 40 Q{x + 100} 80 {x + 120} 190 Z" fill="#4fb0e8"/>'
             f'<path d="M{x + 60} 80 Q{x + 90} 50 {x + 140} 46" fill="none" stroke="#d6f0ff" stroke-width="6"/>')
    # ball lightning: four frames of a crackling orb rolling along a 6-unit lane
    for k in range(4):
        x = 100 + k * 200
        save(e + f"lightning_ball_{k + 1}.svg", 900, 200,
             f'<circle cx="{x}" cy="100" r="60" fill="#ffe14d" fill-opacity="0.45"/>'
             f'<circle cx="{x}" cy="100" r="34" fill="#fff7c2"/>'
             f'<path d="M{x - 70} 60 L{x - 40} 90 L{x - 60} 110 L{x - 20} 140" fill="none" stroke="#ffe14d" stroke-width="6"/>'
             f'<path d="M{x + 70} 50 L{x + 40} 90 L{x + 66} 104 L{x + 24} 150" fill="none" stroke="#ffe14d" stroke-width="6"/>')
    # mud wave: a brown surge along the lane
    save(e + "mud_wave.svg", 800, 150,
         '<path d="M0 150 Q100 40 220 80 Q340 20 460 70 Q600 30 800 90 L800 150 Z" fill="#8a5a30" fill-opacity="0.85"/>'
         '<circle cx="180" cy="70" r="12" fill="#6e4a2a"/><circle cx="520" cy="60" r="14" fill="#6e4a2a"/>')
    # soul burst: wisps rising from the circle
    save(e + "soul_burst.svg", 200, 200,
         '<circle cx="100" cy="120" r="80" fill="#b9f5f0" fill-opacity="0.3"/>'
         + "".join(f'<path d="M{x} 170 C{x - 20} 120 {x + 20} 90 {x} 30 C{x + 16} 70 {x + 30} 120 {x} 170 Z" '
                   f'fill="#d8fffb" fill-opacity="0.8"/>' for x in (60, 100, 140)))
    # wind gust: two frames of a swirl drifting to the left
    for k, dx in enumerate((0, -30)):
        save(e + f"wind_gust_{k + 1}.svg", 160, 80,
             f'<path d="M{150 + dx} 30 Q{90 + dx} 10 {50 + dx} 30 Q{20 + dx} 46 {44 + dx} 58 Q{66 + dx} 62 {64 + dx} 44" '
             'fill="none" stroke="#ffffff" stroke-width="7" stroke-opacity="0.85"/>'
             f'<path d="M{140 + dx} 60 L{90 + dx} 64" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.7"/>')
    # snowflake
    save(e + "snowflake.svg", 60, 60,
         '<path d="M30 4 L30 56 M8 17 L52 43 M8 43 L52 17" fill="none" stroke="#ffffff" stroke-width="5"/>'
         '<path d="M30 4 L30 56 M8 17 L52 43 M8 43 L52 17" fill="none" stroke="#cfe6f5" stroke-width="2"/>')
    # aiming markers: a dashed ring in the ability's colour around its sign
    def ring(name, fill, opacity, edge, sign):
        save(e + f"marker_{name}.svg", 250, 250,
             f'<circle cx="125" cy="125" r="118" fill="{fill}" fill-opacity="{opacity}" stroke="{edge}" '
             f'stroke-width="6" stroke-dasharray="18 12"/>' + sign)
    ring("frost", "#8fd8f2", 0.3, "#e6fbff", '<path d="M125 60 L125 190 M68 92 L182 158 M68 158 L182 92" '
         'fill="none" stroke="#ffffff" stroke-width="6" stroke-opacity="0.8"/>')
    ring("spark", "#ffe14d", 0.25, "#fff7c2", '<path d="M130 50 L100 130 L130 130 L110 200 L160 110 L130 110 '
         'L150 50 Z" fill="#ffe14d" fill-opacity="0.8"/>')
    ring("soul", "#b9f5f0", 0.25, "#d8fffb", '<path d="M125 60 C160 100 160 160 125 190 C90 160 90 100 125 60 Z" '
         'fill="#d8fffb" fill-opacity="0.6"/>')
    save(e + "marker_blade.svg", 400, 200,
         '<rect x="4" y="4" width="392" height="192" rx="30" fill="#4fb0e8" fill-opacity="0.3" stroke="#d6f0ff" '
         'stroke-width="6" stroke-dasharray="18 12"/>'
         '<path d="M100 100 L300 100 M260 70 L300 100 L260 130" fill="none" stroke="#ffffff" stroke-width="8"/>')

def theme_enemies():
    """Walk pair and attack pose of each theme enemy; all face left."""
    kinds = {
        # Forest: a thorny bramble beast
        "forest_enemy": dict(body="#5b8c3a", dark="#3a5f25", eye="#ffe14d",
                             top='<path d="M26 52 L18 26 L38 44 L44 14 L56 42 L70 18 L74 46 L92 30 L90 56 Z" fill="#3a5f25"/>'),
        # Dark: a hooded shade
        # (its robe is lighter than the Dark theme's night, so it reads against it)
        "dark_enemy": dict(body="#6b4fa0", dark="#3b2a55", eye="#ff4d6d",
                           top='<path d="M22 70 Q22 14 60 12 Q98 14 98 70 Z" fill="#4a3570"/>'
                               '<path d="M30 66 Q32 24 60 20" fill="none" stroke="#9a80d0" stroke-width="3"/>'),
        # Snow: a small yeti
        "snow_enemy": dict(body="#eef6fc", dark="#a9c4d8", eye="#3f8fbf",
                           top='<path d="M24 54 Q30 24 60 22 Q90 24 96 54 Z" fill="#ffffff"/><path d="M40 30 L44 40 M60 24 L60 36 M80 30 L76 40" fill="none" stroke="#a9c4d8"/>'),
        # Sugar: a gummy bear
        "sugar_enemy": dict(body="#ff5fa2", dark="#c73d7c", eye="#ffffff",
                            top='<circle cx="34" cy="34" r="12" fill="#ff5fa2"/><circle cx="86" cy="34" r="12" fill="#ff5fa2"/>'),
    }
    for name, k in kinds.items():
        for pose, (lf, rf, armx) in {"walk1": (0, 8, 0), "walk2": (8, 0, 0), "attack": (0, 0, -24)}.items():
            body = (f'<path d="M{34 + lf} 128 L{30 + lf} 112 L{48 + lf} 112 L{50 + lf} 128 Z" fill="{k["dark"]}"/>'
                    f'<path d="M{72 - rf} 128 L{70 - rf} 112 L{88 - rf} 112 L{90 - rf} 128 Z" fill="{k["dark"]}"/>'
                    f'<path d="M24 116 C16 80 28 44 60 42 C92 44 104 80 96 116 Z" fill="{k["body"]}"/>'
                    + k["top"] +
                    f'<path d="M34 84 Q{14 + armx} {86 + armx / 2} {8 + armx} {96 + armx / 2}" fill="none" stroke="{INK}" stroke-width="10"/>'
                    f'<path d="M34 84 Q{14 + armx} {86 + armx / 2} {8 + armx} {96 + armx / 2}" fill="none" stroke="{k["body"]}" stroke-width="5"/>'
                    f'<ellipse cx="46" cy="70" rx="6" ry="7" fill="{k["eye"]}"/><ellipse cx="70" cy="70" rx="6" ry="7" fill="{k["eye"]}"/>'
                    f'<circle cx="44" cy="71" r="3" fill="{INK}" stroke="none"/><circle cx="68" cy="71" r="3" fill="{INK}" stroke="none"/>'
                    f'<path d="M46 94 Q56 {100 if pose == "attack" else 90} 66 94" fill="none"/>')
            save(f"enemies/{name}_{pose}.svg", 120, 130, body)


if __name__ == "__main__":
    for key, crown in CROWNS.items():
        for attack in (False, True):
            ent(key, PALETTES[key], crown, GLYPHS[key], attack)
    fixtures()
    shots()
    looks()
    theme_enemies()
