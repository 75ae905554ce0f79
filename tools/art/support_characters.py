#!/usr/bin/env python3
"""Writes the support characters' idle and attack poses (assets/sprites/ents/ and fixtures/) and
the support auras (assets/sprites/effects/aura_*.svg), in the outlined cartoon style of the other
sprites. Each character has its own silhouette: the wise ent's hood and staff, the attack ent's
horns, the builder's hard hat, the light ent's halo, the treasurer's sack, the defender's shield,
the druid's antlers, and the two mushroom caps. Run from the repository root."""
import os

ROOT = 'assets/sprites'
OUT = '#2b2233'

def eyes(cx, cy, look=2.5):
    s = ''
    for x in (cx - 9, cx + 9):
        s += f'<ellipse cx="{x}" cy="{cy}" rx="6" ry="7.5" fill="#ffffff"/><circle cx="{x+look}" cy="{cy+0.5}" r="3.4" fill="{OUT}" stroke="none"/><circle cx="{x+look+1.2}" cy="{cy-1}" r="1.2" fill="#ffffff" stroke="none"/>'
    return s

def arm(x1, y1, x2, y2, fill):
    return (f'<path d="M{x1} {y1} L{x2} {y2}" fill="none" stroke="{OUT}" stroke-width="14"/>'
            f'<path d="M{x1} {y1} L{x2} {y2}" fill="none" stroke="{fill}" stroke-width="8"/>')

def grad(gid, a, b, vertical=True, x1=0, y1=40, x2=0, y2=138):
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/></linearGradient>')

def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <defs>{defs}</defs>\n'
            f'  <g stroke="{OUT}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">\n    {body}\n  </g>\n</svg>\n')

def feet(a, b, fill):
    return (f'<path d="M{a} 138 Q{a+2} 128 {a+14} 128 Q{a+22} 130 {a+20} 138 Z" fill="{fill}"/>'
            f'<path d="M{b} 138 Q{b} 128 {b+12} 128 Q{b+24} 130 {b+24} 138 Z" fill="{fill}"/>')

def wise(attack):
    # tall thin elder with a long beard, a pointed leafy hood and a staff topped by a mana crystal
    d = grad('wb', '#7fa0c8', '#46608a') + grad('wc', '#bff1ff', '#3aa6e8', y1=0, y2=40)
    b = feet(40, 70, '#34476a')
    b += '<path d="M44 134 C40 110 42 84 48 60 L84 60 C90 84 92 110 88 134 Z" fill="url(#wb)"/>'
    b += '<path d="M40 62 L66 4 L92 62 Q66 70 40 62 Z" fill="#3f8f5a"/><path d="M52 40 Q66 34 80 40" fill="none" stroke="#2f6e45" stroke-width="2.5"/>'
    b += '<path d="M50 84 Q66 132 82 84 Q66 92 50 84 Z" fill="#f3f1ea"/>'
    b += eyes(66, 74)
    sx, top = (104, 8) if attack else (104, 24)
    b += f'<path d="M{sx} 136 L{sx} {top+18}" fill="none" stroke="{OUT}" stroke-width="9"/><path d="M{sx} 136 L{sx} {top+18}" fill="none" stroke="#8a5a2e" stroke-width="5"/>'
    b += f'<path d="M{sx} {top} L{sx+9} {top+12} L{sx} {top+26} L{sx-9} {top+12} Z" fill="url(#wc)"/>'
    if attack:
        b += f'<circle cx="{sx}" cy="{top+13}" r="20" fill="none" stroke="#7fdcff" stroke-width="3" stroke-dasharray="5 6"/>'
    b += arm(84, 96, sx - 4, 92 if not attack else 70, '#6a87b0') + arm(48, 96, 32, 114, '#6a87b0')
    return svg(130, 140, d, b)

def attack_ent(attack):
    # broad, horned warrior ent with red war paint and big fists
    d = grad('ab', '#b0643a', '#6e3418')
    b = feet(28, 78, '#4a2410')
    b += '<path d="M26 132 C18 100 22 70 36 50 L96 50 C110 70 114 100 106 132 Z" fill="url(#ab)"/>'
    b += '<path d="M38 52 L24 14 L48 40 Z" fill="#8d4a22"/><path d="M94 52 L110 12 L86 40 Z" fill="#8d4a22"/>'
    b += '<path d="M40 70 L58 76 M92 70 L74 76" fill="none" stroke="#d8322a" stroke-width="5"/>'
    b += eyes(66, 80) + '<path d="M50 70 L60 74 M82 70 L72 74" fill="none" stroke-width="3.5"/>'
    b += '<path d="M54 100 L78 100" fill="none" stroke-width="4"/>'
    if attack:
        b += arm(104, 80, 122, 48, '#9c5530') + '<circle cx="122" cy="42" r="11" fill="#9c5530"/>'
        b += '<path d="M122 18 L126 28 M108 26 L114 32 M134 30 L128 34" fill="none" stroke="#ff6a2a" stroke-width="3"/>'
    else:
        b += arm(104, 84, 118, 112, '#9c5530') + '<circle cx="118" cy="116" r="11" fill="#9c5530"/>'
    b += arm(28, 84, 14, 112, '#9c5530') + '<circle cx="14" cy="116" r="11" fill="#9c5530"/>'
    return svg(140, 140, d, b)

def gold(attack):
    d = ('<radialGradient id="gc" cx="50" cy="24" r="62" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#fff3a0"/>'
         '<stop offset="1" stop-color="#e6a210"/></radialGradient>') + grad('gs', '#fff6e0', '#d9c08e', y1=50, y2=120)
    b = '<path d="M42 120 C38 100 40 80 46 62 L74 62 C80 80 82 100 78 120 Z" fill="url(#gs)"/>'
    b += '<path d="M4 64 C4 26 30 6 60 6 C90 6 116 26 116 64 Q60 78 4 64 Z" fill="url(#gc)"/>'
    for cx, cy in ((32, 38), (60, 24), (88, 40)):
        b += f'<circle cx="{cx}" cy="{cy}" r="8" fill="#ffd84a"/><path d="M{cx} {cy-4} L{cx} {cy+4}" fill="none" stroke="#b87a08" stroke-width="2"/>'
    b += eyes(60, 88) + '<path d="M52 104 Q60 110 68 104" fill="none"/>'
    if attack:
        for x, y in ((20, 10), (98, 6), (110, 30)):
            b += f'<circle cx="{x}" cy="{y}" r="6" fill="#ffd84a"/>'
        b += '<path d="M10 2 L14 8 M104 -2 L100 4" fill="none" stroke="#fff3a0" stroke-width="3"/>'
    return svg(120, 120, d, b)

def chrono(attack):
    d = ('<radialGradient id="cc" cx="50" cy="20" r="70" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#d8b8ff"/>'
         '<stop offset="1" stop-color="#6a3fb8"/></radialGradient>') + grad('cs', '#f2ecff', '#b6a4d8', y1=40, y2=130)
    b = '<path d="M44 130 C40 104 42 78 48 56 L72 56 C78 78 80 104 76 130 Z" fill="url(#cs)"/>'
    b += '<path d="M14 58 C14 18 36 2 60 2 C84 2 106 18 106 58 Q60 70 14 58 Z" fill="url(#cc)"/>'
    b += '<circle cx="60" cy="32" r="17" fill="#fffaf0"/>'
    hand = 'M60 32 L72 24' if attack else 'M60 32 L60 20'
    b += f'<path d="{hand} M60 32 L67 38" fill="none" stroke-width="3"/>'
    b += eyes(60, 84) + '<path d="M53 102 L67 102" fill="none"/>'
    b += '<path d="M84 118 L100 118 L92 108 L100 98 L84 98 L92 108 Z" fill="#e8d27a"/>'
    if attack:
        b += '<path d="M22 74 A40 40 0 0 1 30 22" fill="none" stroke="#b48cff" stroke-width="3" stroke-dasharray="4 5"/>'
        b += '<path d="M98 22 A40 40 0 0 1 104 70" fill="none" stroke="#b48cff" stroke-width="3" stroke-dasharray="4 5"/>'
    return svg(120, 130, d, b)

def builder(attack):
    d = grad('bb', '#c98a4a', '#8a5426')
    b = feet(32, 74, '#5a3414')
    b += '<path d="M30 132 C24 108 26 84 36 64 L94 64 C104 84 106 108 100 132 Z" fill="url(#bb)"/>'
    b += '<path d="M28 60 C30 30 100 30 102 60 Z" fill="#ffc21a"/><path d="M20 62 L110 62 L110 70 L20 70 Z" fill="#f0a800"/><path d="M62 34 L68 34 L68 60 L62 60 Z" fill="#f0a800"/>'
    b += eyes(65, 86) + '<path d="M54 106 Q65 112 76 106" fill="none"/>'
    b += '<path d="M36 118 L94 118" fill="none" stroke="#5a3414" stroke-width="4"/>'
    if attack:
        b += arm(100, 92, 118, 58, '#b07638') + '<path d="M104 36 L136 44 L132 58 L100 50 Z" fill="#8c8c96"/><path d="M118 50 L116 64" fill="none" stroke="#6a4020" stroke-width="6"/>'
    else:
        b += arm(100, 92, 116, 118, '#b07638') + '<path d="M104 112 L136 106 L138 120 L106 126 Z" fill="#8c8c96"/>'
    b += arm(30, 92, 16, 118, '#b07638')
    return svg(140, 140, d, b)

def light(attack):
    d = grad('lb', '#f6efd0', '#c9b680') + ('<radialGradient id="lg" cx="66" cy="20" r="22" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#ffffff"/>'
                                          '<stop offset="1" stop-color="#ffe36a"/></radialGradient>')
    b = feet(42, 68, '#a08a50')
    b += '<path d="M46 134 C42 108 44 84 50 62 L82 62 C88 84 90 108 86 134 Z" fill="url(#lb)"/>'
    b += '<path d="M40 64 Q36 36 66 34 Q96 36 92 64 Q66 72 40 64 Z" fill="#f8f4b0"/>'
    b += '<ellipse cx="66" cy="18" rx="24" ry="7" fill="none" stroke="#ffd23a" stroke-width="4"/>'
    b += eyes(66, 80) + '<path d="M58 98 Q66 104 74 98" fill="none"/>'
    if attack:
        b += arm(84, 96, 104, 70, '#d8c890') + '<circle cx="108" cy="62" r="12" fill="url(#lg)"/>'
        b += '<path d="M108 40 L108 46 M124 50 L120 54 M128 64 L122 64 M92 50 L96 54" fill="none" stroke="#ffd23a" stroke-width="3"/>'
    else:
        b += arm(84, 96, 102, 116, '#d8c890') + '<circle cx="104" cy="122" r="10" fill="url(#lg)"/>'
    b += arm(48, 96, 30, 116, '#d8c890')
    return svg(130, 140, d, b)

def money(attack):
    d = grad('mb', '#86c46a', '#3f7a2c')
    b = feet(30, 76, '#2e5a20')
    b += '<path d="M24 130 C14 104 20 72 40 58 L92 58 C112 72 118 104 108 130 Z" fill="url(#mb)"/>'
    b += '<path d="M36 60 Q40 34 66 32 Q92 34 96 60 Q66 68 36 60 Z" fill="#5fb24a"/><circle cx="66" cy="42" r="9" fill="#ffd84a"/><path d="M66 37 L66 47" fill="none" stroke="#b87a08" stroke-width="2"/>'
    b += eyes(66, 80) + '<path d="M54 98 Q66 108 78 98" fill="none"/>'
    sy = 64 if attack else 100
    b += arm(106, 88, 114, sy + 6, '#4f9a3a')
    b += f'<path d="M104 {sy+4} Q100 {sy+30} 120 {sy+32} Q140 {sy+30} 134 {sy+4} Z" fill="#d8b070"/><path d="M108 {sy+4} L130 {sy+4}" fill="none" stroke="#8a6020" stroke-width="4"/>'
    b += f'<path d="M119 {sy+12} L119 {sy+24}" fill="none" stroke="#8a6020" stroke-width="2.5"/>'
    if attack:
        b += '<circle cx="110" cy="44" r="6" fill="#ffd84a"/><circle cx="128" cy="36" r="6" fill="#ffd84a"/>'
    b += arm(26, 88, 14, 114, '#4f9a3a')
    return svg(140, 140, d, b)

def defender(attack):
    d = grad('db', '#9aa6b2', '#56606e') + grad('ds', '#d6dde4', '#7c8896', y1=50, y2=130)
    b = feet(30, 76, '#3c444e')
    b += '<path d="M28 132 C22 106 24 80 34 58 L96 58 C106 80 108 106 102 132 Z" fill="url(#db)"/>'
    b += '<path d="M34 58 L44 36 L88 36 L96 58 Z" fill="#6c9a50"/>'
    b += eyes(65, 76) + '<path d="M56 94 L74 94" fill="none" stroke-width="4"/>'
    sx = 98 if attack else 86
    b += (f'<path d="M{sx} 66 L{sx+36} 66 L{sx+36} 98 Q{sx+36} 124 {sx+18} 134 Q{sx} 124 {sx} 98 Z" fill="url(#ds)"/>'
          f'<path d="M{sx+18} 74 L{sx+18} 124 M{sx+6} 92 L{sx+30} 92" fill="none" stroke="#56606e" stroke-width="4"/>')
    if attack:
        b += f'<path d="M{sx+44} 70 Q{sx+54} 100 {sx+44} 130" fill="none" stroke="#9fd8ff" stroke-width="3" stroke-dasharray="5 5"/>'
    b += arm(30, 90, 16, 116, '#7c8896')
    return svg(150, 140, d, b)

def druid(attack):
    d = grad('rb', '#6d9a5a', '#355a2a') + ('<radialGradient id="ro" cx="0" cy="0" r="12" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#e0f4ff"/>'
                                          '<stop offset="1" stop-color="#3a7ae8"/></radialGradient>')
    b = feet(38, 70, '#2a4020')
    b += '<path d="M34 134 C30 108 34 82 44 60 L88 60 C98 82 102 108 98 134 Z" fill="url(#rb)"/>'
    b += '<path d="M40 64 Q38 30 66 28 Q94 30 92 64 Q66 56 40 64 Z" fill="#4c7a3a"/>'
    b += '<path d="M46 34 L34 10 M38 20 L26 18 M86 34 L98 10 M94 20 L106 18" fill="none" stroke="#7a5430" stroke-width="5"/>'
    b += eyes(66, 78) + '<path d="M58 96 Q66 100 74 96" fill="none"/>'
    b += '<path d="M34 100 Q20 120 30 134 M98 100 Q112 120 102 134" fill="none" stroke="#3f6a30" stroke-width="6"/>'
    if attack:
        b += arm(90, 92, 106, 66, '#5c8a4a') + '<g transform="translate(110 56)"><circle r="12" fill="url(#ro)"/></g>'
        b += '<path d="M110 30 Q118 40 110 44 M124 44 Q130 52 122 56" fill="none" stroke="#3a7ae8" stroke-width="3"/>'
    else:
        b += arm(90, 92, 102, 114, '#5c8a4a') + '<g transform="translate(104 120)"><circle r="10" fill="url(#ro)"/></g>'
    return svg(134, 140, d, b)

def aura(name, colour):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="180" height="70" viewBox="0 0 180 70">\n'
            f'  <defs><radialGradient id="a" cx="90" cy="35" r="90" gradientTransform="matrix(1 0 0 0.39 0 21.4)" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="0.55"/><stop offset="0.7" stop-color="{colour}" stop-opacity="0.25"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>\n'
            f'  <ellipse cx="90" cy="35" rx="88" ry="34" fill="url(#a)"/>\n'
            f'  <ellipse cx="90" cy="35" rx="66" ry="22" fill="none" stroke="{colour}" stroke-opacity="0.8" stroke-width="3" stroke-dasharray="10 8"/>\n'
            f'</svg>\n')

chars = {'ents/wise_ent': wise, 'ents/attack_ent': attack_ent, 'fixtures/gold_mushroom': gold,
         'fixtures/chrono_mushroom': chrono, 'ents/builder_ent': builder, 'ents/light_ent': light,
         'ents/money_supporter_ent': money, 'ents/defender_ent': defender, 'ents/druid_ent': druid}
for path, fn in chars.items():
    for attack in (False, True):
        with open(f'{ROOT}/{path}{"_attack" if attack else ""}.svg', 'w') as f:
            f.write(fn(attack))
os.makedirs(f'{ROOT}/effects', exist_ok=True)
for name, colour in {'mana': '#4aa8ff', 'damage': '#ff5a3a', 'money': '#ffcc22', 'cooldown': '#b48cff',
                     'heal': '#9cff8a', 'shield': '#bcd4ea'}.items():
    with open(f'{ROOT}/effects/aura_{name}.svg', 'w') as f:
        f.write(aura(name, colour))
