#!/usr/bin/env python3
"""Writes the side pictures that continue each scene's room past its background.

A wide screen shows the portrait stage in the middle and, beside it, more of
the same room: `<room>_side_left.svg` and `<room>_side_right.svg`, 760 x 1400,
drawn at the background's scale and shown by the scene's RoomBackdrop, which
lays them over the background's outermost 10 pixels (OVERLAP), where its
shapes are cut off.

Each side starts as the background's room seen in a mirror at that seam: the
walls, bands, counters, bunting and the shelves at the edges, so the seam is
exact at every row. The middle of the room (windows, characters, the things
the scene is about) is left out, and a few things drawn here for the purpose
fill the wall: a shelf with jars, plants, clouds, snowflakes, flowers. Nothing
on a side looks like something to press. A side is no wider than the mirror
reaches before the background's other edge.

The engine repeats a side outward, mirroring every other copy, so the seams
between copies are exact too.

Written by tools/scenegen/generate, after the scripts that write backgrounds.
"""
import math
import os
import re

import common

OVERLAP = 10  # of the background's pixels at each edge, under the side
FLAG_GAP = 45  # a flag closer than this to the seam is not mirrored
W = 760  # width of one side picture: the mirror stops short of the other edge
H = 1400
INK = "#2B3A67"
LINE = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'
THIN = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


# ---- Reading a background -------------------------------------------------

def numbers(text):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?(?:e-?\d+)?", text)]


def attrs(tag):
    return dict(re.findall(r'([\w:-]+)="([^"]*)"', tag))


def element_box(tag):
    """A rough box of one element in its own frame, or None."""
    name = re.match(r"<(\w+)", tag).group(1)
    a = attrs(tag)
    try:
        if name == "rect":
            x, y = float(a.get("x", 0)), float(a.get("y", 0))
            return x, y, x + float(a["width"]), y + float(a["height"])
        if name == "circle":
            cx, cy, r = float(a["cx"]), float(a["cy"]), float(a["r"])
            return cx - r, cy - r, cx + r, cy + r
        if name == "ellipse":
            cx, cy, rx, ry = float(a["cx"]), float(a["cy"]), float(a["rx"]), float(a["ry"])
            return cx - rx, cy - ry, cx + rx, cy + ry
        if name in ("polygon", "polyline"):
            n = numbers(a["points"])
            return min(n[0::2]), min(n[1::2]), max(n[0::2]), max(n[1::2])
        if name == "line":
            x1, y1, x2, y2 = (float(a[k]) for k in ("x1", "y1", "x2", "y2"))
            return min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2)
        if name == "path":
            xs, ys = [], []
            x = y = 0.0
            for cmd, args in re.findall(r"([MLQCSTHVZAmlqcsthvza])([^MLQCSTHVZAmlqcsthvza]*)", a["d"]):
                n = numbers(args)
                if cmd in "MLQCST":
                    xs += n[0::2]
                    ys += n[1::2]
                    if n:
                        x, y = n[-2], n[-1]
                elif cmd == "H":
                    xs += n
                    x = n[-1] if n else x
                elif cmd == "V":
                    ys += n
                    y = n[-1] if n else y
                elif cmd in "mlqcst" and n:  # relative: follow the pen roughly
                    for i in range(0, len(n) - 1, 2):
                        xs.append(x + n[i])
                        ys.append(y + n[i + 1])
                    x, y = x + n[-2], y + n[-1]
                elif cmd == "h":
                    for v in n:
                        x += v
                        xs.append(x)
                elif cmd == "v":
                    for v in n:
                        y += v
                        ys.append(y)
            if xs and ys:
                return min(xs), min(ys), max(xs), max(ys)
    except (KeyError, ValueError, IndexError):
        return None
    return None


def translation(tag):
    m = re.search(r"translate\(\s*(-?[\d.]+)[ ,]+(-?[\d.]+)", tag)
    return (float(m.group(1)), float(m.group(2))) if m else (0.0, 0.0)


def items(body):
    """Top-level drawing items of an SVG body: (text, box)."""
    out = []
    tags = list(re.finditer(r"<[^>]+>", body))
    i = 0
    while i < len(tags):
        t = tags[i].group(0)
        if t.startswith("<g") and not t.endswith("/>"):
            depth, j = 1, i + 1
            boxes = []
            while j < len(tags) and depth:
                u = tags[j].group(0)
                if u.startswith("<g") and not u.endswith("/>"):
                    depth += 1
                elif u.startswith("</g"):
                    depth -= 1
                elif not u.startswith("</"):
                    b = element_box(u)
                    if b:
                        boxes.append(b)
                j += 1
            dx, dy = translation(t)
            box = None
            if boxes:
                box = (min(b[0] for b in boxes) + dx, min(b[1] for b in boxes) + dy,
                       max(b[2] for b in boxes) + dx, max(b[3] for b in boxes) + dy)
            out.append((body[tags[i].start():tags[j - 1].end()], box))
            i = j
        elif t.startswith("</") or t.startswith("<!--"):
            i += 1
        else:
            out.append((t, element_box(t)))
            i += 1
    return out


def widen(text):
    """A band across the whole room reaches far past both seams, so its ends
    (and their outline) never show on a side."""
    if not text.startswith("<rect"):
        return text
    a = attrs(text)
    x, w = float(a.get("x", 0)), float(a["width"])
    if x > 0 or x + w < 800:
        return text
    text = re.sub(r'\bx="[^"]*"', 'x="-2000"', text, count=1) if 'x="' in text else text.replace("<rect", '<rect x="-2000"', 1)
    return re.sub(r'\bwidth="[^"]*"', 'width="4800"', text, count=1)


def room_of(bg, middle=(170, 630), drop=lambda box: False, keep=lambda box: False):
    """The defs and the room part of a background: what spans the room, what
    stands near its edges, the bunting and what `keep` picks out (a wall's
    pattern), but not the middle's own things (those whose centre lies between
    `middle`) nor what `drop` picks out."""
    # A generated background as this run wrote it, else the hand-drawn one.
    path = os.path.join(common.OUT, "art", bg + ".svg")
    if not os.path.exists(path):
        path = os.path.join(common.ROOT, "assets", "art", bg + ".svg")
    svg = open(path).read()
    defs = re.search(r"<defs>.*?</defs>", svg, re.S)
    body = svg[defs.end():] if defs else svg[svg.index(">", svg.index("<svg")) + 1:]
    body = body.replace("</svg>", "")
    kept = []
    for text, box in items(body):
        if box is None or drop(box):
            continue
        wide = box[2] - box[0] >= 700
        centre = (box[0] + box[2]) / 2
        flag = box[2] - box[0] < 70 and box[3] - box[1] < 70 and box[3] < 170
        if wide:
            band = widen(text)
            kept.append((band, band is not text, None))
        elif flag or keep(box) or centre < middle[0] or centre > middle[1]:
            kept.append((text, False, box if flag else None))
    return (defs.group(0) if defs else ""), kept


# ---- Things drawn for the sides -------------------------------------------

def shade(hex_colour, amount, towards="#2B3A67"):
    a = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(towards[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * amount) for x, y in zip(a, b))


def tint(hex_colour, amount):
    return shade(hex_colour, amount, "#FFFFFF")


def jar(x, base, w, h, colour):
    """A little jar standing on a shelf at y = base, its left edge at x."""
    lid = shade(colour, 0.15)
    top = base - h
    return (f'<rect x="{x}" y="{top + 14}" width="{w}" height="{h - 14}" rx="10" fill="{tint(colour, 0.55)}" {LINE}/>'
            f'<rect x="{x + 7}" y="{top + 30}" width="{w - 14}" height="{h - 38}" rx="7" fill="{colour}"/>'
            f'<rect x="{x - 4}" y="{top}" width="{w + 8}" height="20" rx="7" fill="{lid}" {LINE}/>'
            f'<rect x="{x + 9}" y="{top + 26}" width="7" height="{(h - 38) * 0.6:.0f}" rx="3.5" fill="#FFFFFF" opacity="0.7"/>')


def shelf(x, y, w, jars=()):
    """A wooden shelf on the wall with things on it: (offset, width, height, colour)."""
    out = [f'<rect x="{x + 4}" y="{y + 22}" width="{w - 8}" height="10" rx="5" fill="{INK}" opacity="0.15"/>']
    for dx, jw, jh, colour in jars:
        out.append(jar(x + dx, y, jw, jh, colour))
    out.append(f'<rect x="{x}" y="{y}" width="{w}" height="22" rx="10" fill="#FFB876" {LINE}/>')
    out.append(f'<rect x="{x + 12}" y="{y + 5}" width="{w * 0.4:.0f}" height="5" rx="2.5" fill="#FFFFFF" opacity="0.6"/>')
    return "".join(out)


def plant(cx, base, scale=1.0):
    """A potted plant standing at y = base."""
    s = scale
    leaves = []
    for ang, ry in ((-32, 34), (0, 44), (32, 34), (-62, 24), (62, 24)):
        r = math.radians(ang)
        lx, ly = cx + math.sin(r) * 26 * s, base - 48 * s - math.cos(r) * 26 * s
        leaves.append(f'<ellipse cx="{lx:.1f}" cy="{ly:.1f}" rx="{13 * s:.1f}" ry="{ry * s:.1f}" '
                      f'transform="rotate({ang} {lx:.1f} {ly:.1f})" fill="#4CC46A" stroke="{INK}" stroke-width="5"/>')
    pot = (f'<path d="M{cx - 30 * s:.1f} {base - 42 * s:.1f} H{cx + 30 * s:.1f} L{cx + 23 * s:.1f} {base} H{cx - 23 * s:.1f} Z" '
           f'fill="#FF9A3C" {LINE}/>'
           f'<rect x="{cx - 36 * s:.1f}" y="{base - 50 * s:.1f}" width="{72 * s:.1f}" height="{15 * s:.1f}" rx="5" fill="#FFB876" {LINE}/>'
           f'<ellipse cx="{cx}" cy="{base + 2}" rx="{40 * s:.1f}" ry="7" fill="{INK}" opacity="0.18"/>')
    return "".join(leaves) + pot


def cloud(cx, cy, s=1.0, opacity=1.0):
    return (f'<g opacity="{opacity}"><path d="M{cx - 90 * s:.1f} {cy + 30 * s:.1f} '
            f'Q{cx - 96 * s:.1f} {cy - 6 * s:.1f} {cx - 56 * s:.1f} {cy - 4 * s:.1f} '
            f'Q{cx - 44 * s:.1f} {cy - 46 * s:.1f} {cx:.1f} {cy - 40 * s:.1f} '
            f'Q{cx + 40 * s:.1f} {cy - 52 * s:.1f} {cx + 56 * s:.1f} {cy - 10 * s:.1f} '
            f'Q{cx + 96 * s:.1f} {cy - 8 * s:.1f} {cx + 90 * s:.1f} {cy + 30 * s:.1f} Z" '
            f'fill="#FFFFFF" {LINE}/></g>')


def soft_cloud(cx, cy, s=1.0):
    """A pale cloud with no outline, part of the sky."""
    return (f'<g fill="#FFFFFF" opacity="0.55"><circle cx="{cx - 40 * s:.1f}" cy="{cy}" r="{34 * s:.1f}"/>'
            f'<circle cx="{cx + 6 * s:.1f}" cy="{cy - 18 * s:.1f}" r="{44 * s:.1f}"/>'
            f'<circle cx="{cx + 52 * s:.1f}" cy="{cy + 2 * s:.1f}" r="{30 * s:.1f}"/>'
            f'<rect x="{cx - 74 * s:.1f}" y="{cy}" width="{156 * s:.1f}" height="{32 * s:.1f}" rx="{16 * s:.1f}"/></g>')


def flake(cx, cy, r, opacity=0.7, colour="#FFFFFF"):
    arms = []
    for k in range(3):
        a = math.radians(90 + 60 * k)
        dx, dy = math.cos(a) * r, math.sin(a) * r
        arms.append(f"M{cx - dx:.1f} {cy - dy:.1f} L{cx + dx:.1f} {cy + dy:.1f}")
    return (f'<path d="{" ".join(arms)}" fill="none" stroke="{colour}" stroke-width="{max(3, r / 4):.1f}" '
            f'stroke-linecap="round" opacity="{opacity}"/>')


def flower(cx, cy, colour, r=9):
    petals = "".join(f'<circle cx="{cx + math.cos(math.radians(a)) * r:.1f}" cy="{cy + math.sin(math.radians(a)) * r:.1f}" '
                     f'r="{r * 0.8:.1f}" fill="{colour}"/>' for a in range(0, 360, 72))
    return petals + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.6:.1f}" fill="#FF9A3C"/>'


def confetti(x, y, colour, angle):
    return f'<rect x="{x - 9}" y="{y - 3}" width="18" height="6" rx="3" fill="{colour}" transform="rotate({angle} {x} {y})"/>'


# ---- The scenes -------------------------------------------------------------

JAR_SETS = [
    ((14, 48, 66, "#FF7EB6"), (74, 44, 56, "#FFE066"), (128, 50, 70, "#7FE0B0")),
    ((16, 46, 60, "#B08CF0"), (72, 50, 72, "#7FD3F7"), (132, 44, 54, "#FF9A3C")),
]


def kitchen_decor(shelf_y, counter_y, plant_on_counter=True, confetti_too=False):
    """A shelf with jars and a plant on the counter, in the picture's middle."""
    def side(mid):
        out = [shelf(mid - 100, shelf_y, 200, JAR_SETS[0])]
        if confetti_too:
            out += [confetti(mid + dx, y, c, a) for dx, y, c, a in
                    ((-260, 180, "#FF7EB6", 30), (-150, 620, "#FFE066", -40), (200, 260, "#7FE0B0", 70),
                     (250, 680, "#B08CF0", 10), (-300, 900, "#FF9A3C", -20), (60, 150, "#7FD3F7", 50))]
        if plant_on_counter and counter_y:
            out.append(plant(mid + 180, counter_y, 0.9))
        return "".join(out)
    return side


def sky_decor(clouds, flakes):
    def side(mid):
        out = [soft_cloud(mid + dx, y, s) for dx, y, s in clouds]
        out += [flake(mid + dx, y, r, 0.6) for dx, y, r in flakes]
        return "".join(out)
    return side


def never(box):
    return False


SCENES = {
    # background: (stem of its side pictures, what to draw in the middle of a
    # side, the middle of the background left out, what else is left out)
    "intro_bg": ("intro_side", sky_decor([(-120, 300, 1.1), (160, 620, 0.9)],
                                         [(-200, 480, 22), (90, 180, 16), (200, 900, 20), (-60, 820, 14)]),
                 (100, 700), never),
    "splash_bg": ("splash_side", sky_decor([(-100, 260, 1.0), (170, 760, 1.2)],
                                           [(-220, 560, 20), (110, 420, 14), (-40, 980, 18), (230, 1100, 14)]),
                  (170, 630), never),
    # The window's curtains and the cup at the counter's end stay with the window.
    "home_bg": ("home_side", kitchen_decor(430, 1110, plant_on_counter=False), (120, 680),
                lambda b: b[0] > 600 and b[1] > 860 and b[3] < 1130),
    "cupdecoration_bg": ("cupdecoration_side", kitchen_decor(460, 0), (170, 630), never),
    "selectflavor_bg": ("selectflavor_side", kitchen_decor(440, 0), (170, 630), never),
    # Its bunting hangs in the middle only: no flags on the sides.
    "makeice_bg": ("makeice_side", kitchen_decor(330, 0), (170, 630), lambda b: b[3] < 110 and b[2] - b[0] < 80),
    # The wall's checks and stripes go on across the sides.
    "cutfruit_bg": ("cutfruit_side", kitchen_decor(420, 0), (170, 630), never,
                    lambda b: round(b[2] - b[0]) == 72 and round(b[3] - b[1]) == 72),
    "mixslush_bg": ("mixslush_side", kitchen_decor(400, 0), (170, 630), never,
                    lambda b: b[3] - b[1] >= 1000 and b[2] - b[0] <= 60),
    "slushdecoration_bg": ("slushdecoration_side", kitchen_decor(420, 0, confetti_too=True), (170, 630), never),
    # The sun stays in the middle of the sky; the cloth's checks go on.
    "drink_bg": ("drink_side", None, (170, 720), never, lambda b: b[1] >= 1250 and b[2] - b[0] <= 70),
}


def drink_decor(mid):
    out = [cloud(mid - 120, 330, 0.9), cloud(mid + 170, 560, 0.7)]
    for dx, y, c in ((-220, 930, "#FF7EB6"), (-140, 990, "#FFE066"), (60, 960, "#B08CF0"),
                     (150, 1030, "#FFFFFF"), (240, 920, "#FF7EB6"), (-40, 1060, "#FFE066")):
        out.append(flower(mid + dx, y, c))
    return "".join(out)


def side_svg(bg, left, decor, middle, drop, keep):
    defs, room = room_of(bg, middle, drop, keep)
    # The room in a mirror at the seam.
    if left:
        axis = OVERLAP
        view, mid = f"{axis - W} 0 {W} {H}", axis - W / 2
    else:
        axis = 800 - OVERLAP
        view, mid = f"{axis} 0 {W} {H}", axis + W / 2
    mirror = f"translate({2 * axis} 0) scale(-1 1)"
    # Ids stay unique if a loader ever sees two pictures at once.
    suffix = "_L" if left else "_R"
    ids = re.findall(r'id="([^"]+)"', defs)
    for i in ids:
        defs = defs.replace(f'id="{i}"', f'id="{i}{suffix}"')
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{W}" height="{H}" viewBox="{view}">',
             defs]
    # Item by item, so the layers stay in the background's order; a widened
    # band is the same in the mirror.
    mirrored = []
    for text, band, flag_box in room:
        # A flag that hangs at the seam would meet its own mirror image there
        # and show twice; its mirror is left out.
        if flag_box and (flag_box[0] < axis + FLAG_GAP if left else flag_box[2] > axis - FLAG_GAP):
            continue
        for i in ids:
            text = text.replace(f"url(#{i})", f"url(#{i}{suffix})")
        if band:
            if mirrored:
                parts.append(f'<g transform="{mirror}">{"".join(mirrored)}</g>')
                mirrored = []
            parts.append(text)
        else:
            mirrored.append(text)
    if mirrored:
        parts.append(f'<g transform="{mirror}">{"".join(mirrored)}</g>')
    if decor:
        parts.append(decor(mid))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    for bg, (stem, decor, middle, drop, *kept) in SCENES.items():
        keep = kept[0] if kept else never
        if bg == "drink_bg":
            decor = drink_decor
        for left in (True, False):
            name = f"{stem}_{'left' if left else 'right'}.svg"
            common.write("art/" + name, side_svg(bg, left, decor, middle, drop, keep))


if __name__ == "__main__":
    main()
