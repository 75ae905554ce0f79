#!/usr/bin/env python3
"""Writes the summoned units' poses and the summoner ents' pictures (assets/sprites/summons/,
assets/sprites/ents/). Summons face right, towards the enemies; every picture stands on the
bottom edge of its viewBox (pivot bottom centre, 100 units = 1 world unit).

    python3 tools/art/summons.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
INK = "#2b2233"


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <defs>{defs}</defs>\n'
            f'  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">\n{body}\n  </g>\n</svg>\n')


def grad(id_, top, bottom, y1=0, y2=100):
    return (f'<linearGradient id="{id_}" x1="0" y1="{y1}" x2="0" y2="{y2}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def limb(x, y, angle, length, width, colour, foot=None):
    """A leg or arm from (x, y) turned by angle degrees (0 = straight down), with an outline."""
    out = (f'<g transform="translate({x} {y}) rotate({angle})">'
           f'<path d="M0 0 L0 {length}" fill="none" stroke="{INK}" stroke-width="{width + 5}"/>'
           f'<path d="M0 0 L0 {length}" fill="none" stroke="{colour}" stroke-width="{width}"/>')
    if foot:
        out += f'<path d="M-6 {length + 8} Q-6 {length - 1} 3 {length - 1} Q13 {length - 1} 13 {length + 8} Z" fill="{foot}"/>'
    return out + "</g>"


def eye(cx, cy, r=3.6, glow=None):
    if glow:
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{glow}"/><circle cx="{cx}" cy="{cy}" r="{r * 0.45}" fill="#ffffff" stroke="none"/>'
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff"/>'
            f'<circle cx="{cx + 1}" cy="{cy + 0.5}" r="{r * 0.55}" fill="{INK}" stroke="none"/>')


# ---- warriors --------------------------------------------------------------------------------------

def shield_man(pose):
    """A footman in blue with a kite shield and a short sword."""
    w, h = 130, 124
    legs = {"idle": (-6, 6), "run1": (-28, 24), "run2": (22, -20), "attack": (-18, 14)}[pose]
    sword = {"idle": 150, "run1": 160, "run2": 150, "attack": 80}[pose]
    lean = {"idle": 0, "run1": 6, "run2": 6, "attack": 10}[pose]
    defs = grad("mail", "#6f9be0", "#2f5aa8", 56, 100) + grad("helm", "#eef3f8", "#8ea0b4", 22, 46) + \
        '<radialGradient id="kite" cx="-6" cy="-8" r="30" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#f5d36a"/><stop offset="1" stop-color="#c8912a"/></radialGradient>'
    b = [f'<g transform="rotate({lean} 60 110)">']
    b.append(limb(54, 96, legs[0], 18, 10, "#3a4d7a", "#5e3a1e"))
    b.append(limb(66, 96, legs[1], 18, 10, "#4a5f90", "#5e3a1e"))
    # sword arm behind the body
    b.append(f'<g transform="translate(70 68) rotate({-sword + 180})"><path d="M0 0 L0 20" fill="none" stroke="{INK}" stroke-width="13"/>'
             f'<path d="M0 0 L0 20" fill="none" stroke="#2f5aa8" stroke-width="8"/>'
             f'<g transform="translate(0 22)"><rect x="-3" y="-2" width="6" height="10" rx="2" fill="#6e4224"/>'
             f'<rect x="-9" y="6" width="18" height="5" rx="2" fill="#f2c23c"/>'
             f'<path d="M-4 11 L-4 40 L0 48 L4 40 L4 11 Z" fill="#e8eef5"/></g></g>')
    b.append('<path d="M42 100 L46 62 Q60 54 74 62 L78 100 Q60 106 42 100 Z" fill="url(#mail)"/>')
    b.append('<path d="M44 88 L76 88" fill="none" stroke="#5e3a1e" stroke-width="5"/>')
    b.append('<circle cx="60" cy="42" r="16" fill="#f3c6a0"/>')
    b.append('<path d="M42 42 C40 20 80 20 78 42 L78 46 L70 46 L70 40 L50 40 L50 46 L42 46 Z" fill="url(#helm)"/>')
    b.append('<path d="M60 22 L60 12" fill="none" stroke-width="4"/><path d="M56 12 Q60 4 66 10" fill="#e8483c"/>')
    b.append(eye(66, 48))
    b.append('<path d="M62 58 Q66 60 70 58" fill="none" stroke-width="2.5"/>')
    # kite shield in front
    sx = 84 if pose == "attack" else 78
    b.append(f'<g transform="translate({sx} 76)"><path d="M-16 -20 L16 -20 L16 0 Q16 18 0 28 Q-16 18 -16 0 Z" fill="url(#kite)"/>'
             '<path d="M0 -14 L0 20 M-10 -4 L10 -4" fill="none" stroke="#2f5aa8" stroke-width="5"/></g>')
    b.append("</g>")
    return svg(w, h, defs, "\n".join(b))


def dark_knight(pose):
    """A big knight in black-violet plate, horned helm, glowing eyes, a greatsword."""
    w, h = 170, 160
    legs = {"idle": (-6, 6), "run1": (-26, 22), "run2": (20, -18), "attack": (-20, 16)}[pose]
    blade = {"idle": 20, "run1": 35, "run2": 25, "attack": 100}[pose]
    lean = {"idle": 0, "run1": 5, "run2": 5, "attack": 9}[pose]
    defs = grad("plate", "#6b4f8f", "#2c1f3d", 60, 130) + grad("helm", "#5a4673", "#241a33", 18, 60) + \
        grad("edge", "#d9c9f2", "#8f79b8", 0, 80)
    b = [f'<g transform="rotate({lean} 80 150)">']
    b.append(limb(70, 126, legs[0], 22, 14, "#2c1f3d", "#1b1424"))
    b.append(limb(90, 126, legs[1], 22, 14, "#3b2a52", "#1b1424"))
    b.append('<path d="M46 70 Q80 60 114 70 L118 128 Q80 110 42 128 Z" fill="#7a2e4a"/>')  # cape
    b.append(f'<g transform="translate(104 86) rotate({-blade})"><path d="M0 0 L30 0" fill="none" stroke="{INK}" stroke-width="15"/>'
             f'<path d="M0 0 L30 0" fill="none" stroke="#3b2a52" stroke-width="10"/>'
             f'<g transform="translate(34 0)"><rect x="-4" y="-5" width="12" height="10" rx="2" fill="#6e4224"/>'
             f'<rect x="8" y="-12" width="6" height="24" rx="2" fill="#c9a3ff"/>'
             f'<path d="M14 -6 L62 -5 L72 0 L62 5 L14 6 Z" fill="url(#edge)"/>'
             f'<path d="M18 0 L62 0" fill="none" stroke="#f4eaff" stroke-width="1.5"/></g></g>')
    b.append('<path d="M54 130 L58 76 Q80 64 102 76 L106 130 Q80 138 54 130 Z" fill="url(#plate)"/>')
    b.append('<path d="M60 96 L100 96 M62 112 L98 112" fill="none" stroke="#8f79b8" stroke-width="3"/>')
    b.append('<circle cx="66" cy="80" r="12" fill="#4b3766"/><circle cx="96" cy="80" r="12" fill="#4b3766"/>')
    b.append('<path d="M58 58 C56 28 104 28 102 58 L98 70 L62 70 Z" fill="url(#helm)"/>')
    b.append('<path d="M60 40 Q44 30 46 14 Q56 28 66 32 Z" fill="#e9dcc4"/><path d="M100 40 Q116 30 114 14 Q104 28 94 32 Z" fill="#e9dcc4"/>')
    b.append('<path d="M66 54 L98 54" fill="none" stroke="#140e1c" stroke-width="7"/>')
    b.append(eye(76, 54, 3, "#b46cff") + eye(90, 54, 3, "#b46cff"))
    b.append("</g>")
    return svg(w, h, defs, "\n".join(b))


def archer(pose):
    """A hooded forest archer with a longbow; the attack pose draws the string."""
    w, h = 120, 122
    legs = {"idle": (-8, 8), "run1": (-24, 20), "run2": (18, -16), "attack": (-14, 12)}[pose]
    drawn = pose == "attack"
    defs = grad("cloak", "#7fcf5a", "#3f8a34", 30, 104) + grad("wood", "#c58a4a", "#7a4a22", 30, 110)
    b = []
    b.append(limb(52, 96, legs[0], 16, 9, "#5e3a1e", "#3d2614"))
    b.append(limb(64, 96, legs[1], 16, 9, "#6e4224", "#3d2614"))
    b.append('<path d="M38 100 L44 60 Q58 52 72 60 L78 100 Q58 108 38 100 Z" fill="url(#cloak)"/>')
    b.append('<path d="M42 84 L74 84" fill="none" stroke="#5e3a1e" stroke-width="4"/>')
    b.append('<path d="M36 64 L26 92 L40 88 Z" fill="#c84a3a"/>')  # quiver fletching
    b.append('<circle cx="58" cy="42" r="15" fill="#f3c6a0"/>')
    b.append('<path d="M40 50 C36 20 78 16 76 42 L72 38 Q60 28 46 38 Z" fill="#3f8a34"/>')
    b.append(eye(64, 44, 3.4))
    b.append('<path d="M60 54 Q64 56 68 54" fill="none" stroke-width="2.5"/>')
    bx = 90 if drawn else 86
    b.append(f'<path d="M{bx} 40 Q{bx + 22} 72 {bx} 104" fill="none" stroke="{INK}" stroke-width="9"/>'
             f'<path d="M{bx} 40 Q{bx + 22} 72 {bx} 104" fill="none" stroke="url(#wood)" stroke-width="5"/>')
    sx = 70 if drawn else bx
    b.append(f'<path d="M{bx} 40 L{sx} 72 L{bx} 104" fill="none" stroke="#f4eaff" stroke-width="1.5"/>')
    if drawn:
        b.append(f'<path d="M{sx} 72 L{bx + 24} 72" fill="none" stroke="#7a4a22" stroke-width="3"/>'
                 f'<path d="M{bx + 24} 68 L{bx + 30} 72 L{bx + 24} 76 Z" fill="#c9d3de"/>')
    b.append(limb(66, 64, -95 if drawn else -60, 20, 8, "#3f8a34"))
    return svg(w, h, defs, "\n".join(b))


# ---- summoner ents ----------------------------------------------------------------------------------

def necromancer_ent(attack):
    """A hollow grey-violet tree ent in a hood, raising a bone staff with a green skull flame."""
    defs = grad("bark", "#8b7aa0", "#4b3d5c", 30, 140) + grad("robe", "#4e3a6e", "#261a3a", 60, 140)
    b = ['<path d="M32 140 L36 122 L58 122 L60 140 Z" fill="#3b2f48"/><path d="M72 140 L74 122 L96 122 L98 140 Z" fill="#3b2f48"/>']
    b.append('<path d="M26 130 L30 66 Q64 44 100 66 L104 130 Q64 140 26 130 Z" fill="url(#robe)"/>')
    b.append('<path d="M34 70 Q30 34 64 22 Q98 34 94 70 Q64 60 34 70 Z" fill="url(#bark)"/>')
    b.append('<path d="M40 28 L30 8 L50 22 M88 28 L100 6 L80 22" fill="none" stroke="#4b3d5c" stroke-width="5"/>')
    b.append(eye(54, 52, 5, "#7dff8a") + eye(76, 52, 5, "#7dff8a"))
    b.append('<path d="M54 68 Q64 64 74 68" fill="none" stroke-width="3"/>')
    sy = 18 if attack else 40
    sx = 118 if attack else 112
    b.append(f'<path d="M{sx} {sy} L{sx - 6} 136" fill="none" stroke="{INK}" stroke-width="9"/>'
             f'<path d="M{sx} {sy} L{sx - 6} 136" fill="none" stroke="#e9dcc4" stroke-width="5"/>')
    b.append(f'<circle cx="{sx}" cy="{sy - 6}" r="11" fill="#e9dcc4"/>'
             f'<circle cx="{sx - 4}" cy="{sy - 7}" r="2.6" fill="{INK}"/><circle cx="{sx + 4}" cy="{sy - 7}" r="2.6" fill="{INK}"/>')
    flame = 22 if attack else 12
    b.append(f'<path d="M{sx - 8} {sy - 14} Q{sx} {sy - 14 - flame * 2} {sx + 8} {sy - 14} Q{sx} {sy - 20} {sx - 8} {sy - 14} Z" '
             f'fill="#7dff8a" stroke="#2f9a45" stroke-width="2"/>')
    arm = -120 if attack else -70
    b.append(limb(94, 80, arm, 22, 10, "#4b3d5c"))
    if attack:
        b.append('<circle cx="64" cy="100" r="9" fill="none" stroke="#7dff8a" stroke-width="2.5"/>'
                 '<path d="M64 88 L64 112 M52 100 L76 100" fill="none" stroke="#7dff8a" stroke-width="2"/>')
    return svg(140, 140, defs, "\n".join(b))


def dark_ent(attack):
    """A night-black ent with violet moss and a thorny longbow of its own bark."""
    defs = grad("bark", "#4a4458", "#1e1a26", 30, 140)
    b = ['<path d="M34 140 L36 122 L58 122 L58 140 Z" fill="#17141d"/><path d="M72 140 L74 122 L96 122 L96 140 Z" fill="#17141d"/>']
    b.append('<path d="M28 128 Q22 80 36 50 L50 26 L64 40 L78 22 L92 48 Q108 80 102 128 Q64 138 28 128 Z" fill="url(#bark)"/>')
    b.append('<path d="M36 50 Q64 36 92 48 Q64 56 36 50 Z" fill="#a35cff"/>')
    b.append('<path d="M40 96 L56 90 M78 108 L94 100" fill="none" stroke="#6b5e80" stroke-width="2.5"/>')
    b.append(eye(54, 70, 5, "#ffb347") + eye(76, 70, 5, "#ffb347"))
    b.append('<path d="M56 88 L74 88" fill="none" stroke-width="3"/>')
    bx = 112 if attack else 108
    b.append(f'<path d="M{bx} 36 Q{bx + 24} 80 {bx} 124" fill="none" stroke="{INK}" stroke-width="10"/>'
             f'<path d="M{bx} 36 Q{bx + 24} 80 {bx} 124" fill="none" stroke="#6b5e80" stroke-width="6"/>')
    sx = 88 if attack else bx
    b.append(f'<path d="M{bx} 36 L{sx} 80 L{bx} 124" fill="none" stroke="#e6d6ff" stroke-width="1.5"/>')
    if attack:
        b.append(f'<path d="M{sx} 80 L{bx + 26} 80" fill="none" stroke="#a35cff" stroke-width="3"/>'
                 f'<path d="M{bx + 26} 75 L{bx + 34} 80 L{bx + 26} 85 Z" fill="#ffb347"/>')
    b.append(limb(98, 84, -100 if attack else -50, 20, 10, "#4a4458"))
    return svg(140, 140, defs, "\n".join(b))


def summoner_mushroom(attack):
    """A tall violet toadstool with a crown of dark spores; it calls the dark knight."""
    defs = grad("cap", "#9b59d0", "#5a2a86", 10, 70) + grad("stem", "#f3ead8", "#cbbf9f", 60, 140)
    b = ['<path d="M44 140 L48 70 L84 70 L88 140 Z" fill="url(#stem)"/>']
    lift = 8 if attack else 0
    b.append(f'<path d="M14 {76 - lift} Q20 {14 - lift} 66 {10 - lift} Q112 {14 - lift} 118 {76 - lift} Q66 {86 - lift} 14 {76 - lift} Z" fill="url(#cap)"/>')
    for cx, cy, r in ((40, 44, 8), (66, 30, 10), (92, 46, 7), (56, 60, 5), (80, 62, 5)):
        b.append(f'<circle cx="{cx}" cy="{cy - lift}" r="{r}" fill="#f1e6ff"/>')
    b.append(eye(58, 98, 5, "#b46cff") + eye(76, 98, 5, "#b46cff"))
    b.append('<path d="M60 116 Q67 120 74 116" fill="none" stroke-width="3"/>')
    if attack:
        for i in range(6):
            a = math.radians(-160 + i * 28)
            x1, y1 = 66 + 62 * math.cos(a), 40 + 40 * math.sin(a)
            b.append(f'<circle cx="{x1:.1f}" cy="{y1 + 20:.1f}" r="4" fill="#b46cff" stroke="#5a2a86" stroke-width="2"/>')
    return svg(140, 140, defs, "\n".join(b))


def write(folder, name, text):
    path = os.path.join(ROOT, folder, name)
    with open(path, "w") as f:
        f.write(text)


def main():
    for pose in ("idle", "run1", "run2", "attack"):
        write("summons", f"shield_man_{pose}.svg", shield_man(pose))
        write("summons", f"dark_knight_{pose}.svg", dark_knight(pose))
        write("summons", f"forest_archer_{pose}.svg", archer(pose))
    write("ents", "necromencer_ent.svg", necromancer_ent(False))
    write("ents", "necromencer_ent_attack.svg", necromancer_ent(True))
    write("ents", "dark_ent.svg", dark_ent(False))
    write("ents", "dark_ent_attack.svg", dark_ent(True))
    write("ents", "summoner_mushroom.svg", summoner_mushroom(False))
    write("ents", "summoner_mushroom_attack.svg", summoner_mushroom(True))


if __name__ == "__main__":
    main()
