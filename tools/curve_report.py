#!/usr/bin/env python3
"""Turns campaign reports of the simulator (kestrow --simulate ... --report FILE) into a chart of
the difficulty curve and a table of its main points.

    python3 tools/curve_report.py --svg docs/curve.svg seed1.csv seed2.csv ...

The chart (SVG, standard library only) has three bands, one line per report: the wave each battle
was played at (lost battles marked), the tower's health at the end of each battle, and the coins
held against the coins spent so far. The table (Markdown, on standard output) gives per report:
the first lost wave, the most attempts any boss wave up to 20 needed, the longest run of battles
without a purchase before the whole roster was owned, the wave reached, the losses after wave 40 and
the lost battles per ten waves.
"""
import argparse
import csv
import sys
from dataclasses import dataclass
from pathlib import Path

COLOURS = ["#e8423f", "#3f8fbf", "#4e9f58", "#c77d4a", "#7d6ad6", "#2b2233", "#ff5fa2"]


@dataclass
class Battle:
    wave: int
    won: bool
    tower_health: float
    coins: float
    coins_spent: float
    owned: int


def read_report(path):
    battles = []
    with open(path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            try:
                battles.append(Battle(int(row["wave"]), row["result"] == "won", float(row["tower_health"]),
                                      float(row["coins"]), float(row["coins_spent"]), int(row["characters_owned"])))
            except (KeyError, ValueError) as error:
                raise SystemExit(f"{path}: line {len(battles) + 2} is not a simulator report line ({error})")
    if not battles:
        raise SystemExit(f"{path}: no battles")
    return battles


def summary(battles, roster_size):
    first_loss = next((b.wave for b in battles if not b.won), None)
    attempts = {}
    for b in battles:
        if b.wave % 5 == 0 and b.wave <= 20:
            attempts[b.wave] = attempts.get(b.wave, 0) + 1
    # Battles in a row without a coin spent in the shop before them, while the roster is not all owned.
    longest_dry, dry = 0, 0
    for b in battles:
        if b.owned >= roster_size:
            break
        dry = 0 if b.coins_spent > 0 else dry + 1
        longest_dry = max(longest_dry, dry)
    late = [b for b in battles if b.wave > 40]
    # Lost battles out of battles fought, per ten waves (1-10, 11-20, ...): a wall shows as a jump.
    decades = {}
    for b in battles:
        lost, fought = decades.get((b.wave - 1) // 10, (0, 0))
        decades[(b.wave - 1) // 10] = (lost + (not b.won), fought + 1)
    by_ten = " ".join(f"{lost}/{fought}" for _, (lost, fought) in sorted(decades.items()))
    return dict(first_loss=first_loss, boss_attempts=max(attempts.values(), default=0), longest_dry=longest_dry,
                reached=max(b.wave for b in battles), battles=len(battles),
                late_losses=sum(1 for b in late if not b.won), late_battles=len(late), by_ten=by_ten)


def polyline(points, colour, width=2.0, dash=None):
    d = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    extra = f' stroke-dasharray="{dash}"' if dash else ""
    return f'<polyline points="{d}" fill="none" stroke="{colour}" stroke-width="{width}"{extra}/>'


def chart(reports, out_path):
    W, band_h, left, top, gap = 900, 200, 70, 40, 50
    H = top + 3 * band_h + 2 * gap + 50
    most = max(len(b) for b in reports.values())
    x_of = lambda i: left + (W - left - 20) * i / max(1, most - 1)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}" '
             f'font-family="DejaVu Sans, sans-serif" font-size="12">',
             f'<rect width="{W}" height="{H}" fill="#ffffff"/>']

    def band(index, title, top_value, values_of, unit=""):
        y0 = top + index * (band_h + gap)
        parts.append(f'<text x="{left}" y="{y0 - 10}" font-size="14" font-weight="bold">{title}</text>')
        parts.append(f'<rect x="{left}" y="{y0}" width="{W - left - 20}" height="{band_h}" fill="none" stroke="#bbbbbb"/>')
        for k in range(5):
            v = top_value * k / 4
            y = y0 + band_h - band_h * k / 4
            parts.append(f'<line x1="{left}" x2="{W - 20}" y1="{y:.1f}" y2="{y:.1f}" stroke="#eeeeee"/>')
            parts.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{v:,.0f}{unit}</text>')
        y_of = lambda v: y0 + band_h - band_h * min(v, top_value) / top_value
        return y_of

    waves_top = max(b.wave for bs in reports.values() for b in bs)
    y_wave = band(0, "Wave played per battle (dots: lost)", max(5, waves_top), None)
    health_top = max(b.tower_health for bs in reports.values() for b in bs) or 1
    y_health = band(1, "Tower health at the end of each battle", health_top, None)
    coins_top = max(max(b.coins for b in bs) for bs in reports.values())
    spent_top = max(sum(b.coins_spent for b in bs) for bs in reports.values())
    y_coins = band(2, "Coins held (solid) and spent so far (dashed)", max(coins_top, spent_top, 1), None)

    for k, (name, battles) in enumerate(reports.items()):
        colour = COLOURS[k % len(COLOURS)]
        parts.append(polyline([(x_of(i), y_wave(b.wave)) for i, b in enumerate(battles)], colour))
        for i, b in enumerate(battles):
            if not b.won:
                parts.append(f'<circle cx="{x_of(i):.1f}" cy="{y_wave(b.wave):.1f}" r="3.5" fill="{colour}"/>')
        parts.append(polyline([(x_of(i), y_health(b.tower_health)) for i, b in enumerate(battles)], colour, 1.5))
        parts.append(polyline([(x_of(i), y_coins(b.coins)) for i, b in enumerate(battles)], colour, 1.5))
        spent, points = 0.0, []
        for i, b in enumerate(battles):
            spent += b.coins_spent
            points.append((x_of(i), y_coins(spent)))
        parts.append(polyline(points, colour, 1.5, "5 3"))
        parts.append(f'<rect x="{left + 10 + 120 * k}" y="{H - 26}" width="14" height="10" fill="{colour}"/>'
                     f'<text x="{left + 30 + 120 * k}" y="{H - 17}">{name}</text>')
    parts.append(f'<text x="{W - 20}" y="{H - 17}" text-anchor="end">battle number</text>')
    parts.append("</svg>")
    Path(out_path).parent.mkdir(parents=True, exist_ok=True)
    Path(out_path).write_text("\n".join(parts) + "\n", encoding="utf-8")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("reports", nargs="+", help="simulator CSV reports, one per campaign")
    parser.add_argument("--svg", help="write the chart here")
    parser.add_argument("--roster", type=int, default=None,
                        help="characters in the catalogue (default: the most any report owned)")
    args = parser.parse_args(argv)
    reports = {Path(p).stem: read_report(p) for p in args.reports}
    roster = args.roster or max(b.owned for bs in reports.values() for b in bs)
    print("| report | battles | wave reached | first loss | most attempts at a boss wave <= 20 | "
          "longest run without a purchase | losses after wave 40 | lost/fought per ten waves |")
    print("|---|---|---|---|---|---|---|---|")
    for name, battles in reports.items():
        s = summary(battles, roster)
        print(f"| {name} | {s['battles']} | {s['reached']} | {s['first_loss'] or 'none'} | {s['boss_attempts']} | "
              f"{s['longest_dry']} | {s['late_losses']} of {s['late_battles']} | {s['by_ten']} |")
    if args.svg:
        chart(reports, args.svg)


if __name__ == "__main__":
    main(sys.argv[1:])
