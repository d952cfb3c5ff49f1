#!/usr/bin/env python3
"""Writes the make-ice scene's SVG art into assets/art (ice moulds, pitcher,
freezer, background, arrows); run tools/scenegen/generate."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import DEEP, FROST, INK, SKY, SNOW, write  # noqa: E402


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def tint(c, t):
    return mix(c, SNOW, t)


def shade(c, t):
    return mix(c, INK, t)


def svg(name, w, h, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')
    write(f"art/{name}.svg", text)


def grad(id_, top, bottom, x2="0", y2="1"):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


# Shapes on a 70 x 70 box, as SVG path data.
def star_points(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def circle_path(cx, cy, r):
    return f"M{cx - r},{cy} a{r},{r} 0 1,0 {2 * r},0 a{r},{r} 0 1,0 {-2 * r},0 Z"


SHAPES = {
    "heart": "M35,62 C10,44 6,30 8,22 C11,10 27,6 35,20 C43,6 59,10 62,22 C64,30 60,44 35,62 Z",
    "star": star_points(35, 38, 31, 14),
    "bear": circle_path(35, 40, 24) + circle_path(15, 17, 10) + circle_path(55, 17, 10),
    "cube": "M16,8 H54 Q62,8 62,16 V54 Q62,62 54,62 H16 Q8,62 8,54 V16 Q8,8 16,8 Z",
    "fish": "M6,35 C14,16 40,14 50,30 L64,18 Q67,35 64,52 L50,40 C40,56 14,54 6,35 Z",
    "flower": "".join(circle_path(35 + 17 * math.cos(math.radians(a)), 35 + 17 * math.sin(math.radians(a)), 13)
                      for a in range(-90, 270, 72)) + circle_path(35, 35, 14),
    "moon": "M44,6 C26,8 12,20 12,36 C12,52 26,64 44,64 C30,58 24,48 24,35 C24,22 30,12 44,6 Z",
    "drop": "M35,5 C46,22 58,34 58,46 C58,58 48,65 35,65 C22,65 12,58 12,46 C12,34 24,22 35,5 Z",
}
ORDER = ["heart", "star", "bear", "cube", "fish", "flower", "moon", "drop"]
TRAY = {"heart": "#FF7EB6", "star": "#FFE066", "bear": "#FF9A3C", "cube": "#7FD3F7",
        "fish": "#7FE0B0", "flower": "#B08CF0", "moon": "#3BA7E8", "drop": "#4CC46A"}


def cavity(shape):
    # Stroke under fill, so shapes made of several parts show one outline.
    d = SHAPES[shape]
    body = (f'<g opacity="0.32"><path d="{d}" fill="none" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="{INK}"/></g>'
            f'<g opacity="0.35" transform="translate(35,37) scale(0.8) translate(-35,-35)"><path d="{d}" fill="{INK}"/></g>')
    svg("cavity_" + shape, 70, 70, body)


def water(shape):
    # A filled cavity must read as filled at a glance on every tray colour:
    # deep water blue right up to the cavity's rim, outlined, with a shine.
    d = SHAPES[shape]
    body = (f"<defs>{grad('w', '#9FDDFB', DEEP)}</defs>"
            f'<g transform="translate(35,35) scale(0.9) translate(-35,-35)">'
            f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="url(#w)"/></g>'
            f'<g opacity="0.35" transform="translate(33,31) scale(0.6) translate(-35,-35)"><path d="{d}" fill="{SNOW}"/></g>'
            f'<ellipse cx="25" cy="25" rx="9" ry="4" fill="{SNOW}" fill-opacity="0.9" transform="rotate(-25 25 25)"/>')
    svg("water_" + shape, 70, 70, body)


def ice(shape):
    d = SHAPES[shape]
    body = (f"<defs>{grad('i', SNOW, '#A8E2FA')}</defs>"
            f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="url(#i)"/>'
            f'<g opacity="0.45" transform="translate(33,32) scale(0.62) translate(-35,-35)"><path d="{d}" fill="{SNOW}"/></g>'
            f'<ellipse cx="24" cy="24" rx="10" ry="5" fill="{SNOW}" fill-opacity="0.95" transform="rotate(-30 24 24)"/>'
            f'<circle cx="45" cy="22" r="3" fill="{SNOW}" fill-opacity="0.9"/>')
    svg("ice_" + shape, 70, 70, body)


def tray(i, shape):
    c = TRAY[shape]
    body = (f"<defs>{grad('t', tint(c, 0.35), c)}</defs>"
            f'<rect x="5" y="12" width="230" height="143" rx="34" fill="{shade(c, 0.28)}" stroke="{INK}" stroke-width="6"/>'
            f'<rect x="5" y="5" width="230" height="138" rx="34" fill="url(#t)" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M34,22 Q60,14 96,16" fill="none" stroke="{SNOW}" stroke-opacity="0.8" stroke-width="8" stroke-linecap="round"/>'
            f'<circle cx="112" cy="16" r="4" fill="{SNOW}" fill-opacity="0.8"/>')
    svg(f"mold_tray_{i + 1}", 240, 160, body)


for i, s in enumerate(ORDER):
    cavity(s)
    water(s)
    ice(s)
    tray(i, s)

# The glass pitcher: spout at the top left, handle on the right.
svg("pitcher", 200, 230, f"""<defs>{grad('g', '#F4FCFF', '#CFEFFC')}{grad('wa', '#9FDDFB', '#3BA7E8')}</defs>
<path d="M150,70 C198,70 198,170 150,170" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>
<path d="M150,70 C198,70 198,170 150,170" fill="none" stroke="#CFEFFC" stroke-width="10" stroke-linecap="round"/>
<path d="M10,12 L40,34 L40,200 Q40,222 62,222 L138,222 Q160,222 160,200 L160,26 Q160,12 146,12 L36,12 Z" fill="url(#g)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M43,90 Q100,80 157,90 L157,200 Q157,219 138,219 L62,219 Q43,219 43,200 Z" fill="url(#wa)" fill-opacity="0.85"/>
<path d="M43,90 Q100,80 157,90" fill="none" stroke="{SNOW}" stroke-width="4" stroke-opacity="0.8"/>
<path d="M10,12 L40,34 L40,200 Q40,222 62,222 L138,222 Q160,222 160,200 L160,26 Q160,12 146,12 L36,12 Z" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M58,40 L58,180" stroke="{SNOW}" stroke-opacity="0.85" stroke-width="10" stroke-linecap="round"/>
<circle cx="58" cy="198" r="5" fill="{SNOW}" fill-opacity="0.85"/>
<circle cx="120" cy="150" r="7" fill="{SNOW}" fill-opacity="0.5"/><circle cx="100" cy="180" r="4" fill="{SNOW}" fill-opacity="0.5"/>""")

svg("pitcher_shadow", 180, 40, f'<ellipse cx="90" cy="20" rx="86" ry="16" fill="{INK}" fill-opacity="0.2"/>')
# The water from the spout: a clear blue ribbon with a thin outline, so it
# shows against the pale wall and the tray alike.
svg("water_stream", 30, 160, f"""<defs>{grad('s', '#9FDDFB', DEEP)}</defs>
<path d="M7,2 Q3,80 8,158 L22,158 Q27,80 23,2 Z" fill="url(#s)" stroke="{INK}" stroke-width="4" stroke-opacity="0.8" stroke-linejoin="round"/>
<path d="M12,10 Q10,80 13,148" stroke="{SNOW}" stroke-width="4" stroke-opacity="0.85" fill="none" stroke-linecap="round"/>""")

# The freezer cabinet with its open inside; the door is a separate picture.
svg("freezer", 380, 480, f"""<defs>{grad('f', SNOW, '#CDEFFC')}{grad('in', '#5D7FB0', '#8FB8DD')}</defs>
<rect x="30" y="440" width="320" height="34" rx="14" fill="{INK}" fill-opacity="0.2"/>
<rect x="6" y="6" width="368" height="456" rx="40" fill="url(#f)" stroke="{INK}" stroke-width="6"/>
<rect x="40" y="60" width="300" height="340" rx="22" fill="url(#in)" stroke="{INK}" stroke-width="6"/>
<rect x="52" y="250" width="276" height="12" rx="6" fill="{FROST}" stroke="{INK}" stroke-width="4"/>
<path d="M60,80 L80,96 M100,76 L110,92 M300,84 L320,98" stroke="{SNOW}" stroke-opacity="0.6" stroke-width="5" stroke-linecap="round"/>
<rect x="40" y="20" width="300" height="26" rx="13" fill="{SKY}" stroke="{INK}" stroke-width="5"/>
<path d="M30,36 Q30,22 50,18" stroke="{SNOW}" stroke-width="8" stroke-linecap="round" fill="none" stroke-opacity="0.9"/>
<rect x="30" y="408" width="320" height="36" rx="12" fill="{FROST}" stroke="{INK}" stroke-width="5"/>
<path d="M60,426 H320" stroke="{SKY}" stroke-width="6" stroke-linecap="round"/>""")

svg("freezer_door", 304, 344, f"""<defs>{grad('d', SNOW, '#BFE8FB')}</defs>
<rect x="4" y="4" width="296" height="336" rx="22" fill="url(#d)" stroke="{INK}" stroke-width="6"/>
<rect x="246" y="110" width="28" height="124" rx="14" fill="{DEEP}" stroke="{INK}" stroke-width="5"/>
<path d="M40,40 Q90,26 150,34" stroke="{SNOW}" stroke-width="10" stroke-linecap="round" fill="none"/>
""")

# The door's snowflake and the freezer's light are their own pictures, so the
# freezing can spin the one and blink the other.
svg("freezer_door_flake", 110, 110, f"""<g transform="translate(55,55)" stroke-linecap="round">
<g stroke="{INK}" stroke-width="14"><path d="M0,-48 V48 M-41,-24 L41,24 M-41,24 L41,-24"/>
<path d="M-12,-36 L0,-24 L12,-36 M-12,36 L0,24 L12,36" fill="none"/></g>
<g stroke="{SKY}" stroke-width="7"><path d="M0,-48 V48 M-41,-24 L41,24 M-41,24 L41,-24"/>
<path d="M-12,-36 L0,-24 L12,-36 M-12,36 L0,24 L12,36" fill="none"/></g></g>""")
svg("freezer_light", 24, 24, f"""<circle cx="12" cy="12" r="9" fill="{SNOW}" stroke="{INK}" stroke-width="4"/>
<circle cx="9" cy="9" r="3" fill="{SNOW}" fill-opacity="0.9"/>""")


def arrow(name, left):
    pts = "M72,38 L46,60 L72,82" if left else "M48,38 L74,60 L48,82"
    svg(name, 120, 120, f"""<defs>{grad('a', '#FFC27F', '#FF9A3C')}</defs>
<circle cx="60" cy="64" r="54" fill="{shade('#FF9A3C', 0.28)}" stroke="{INK}" stroke-width="6"/>
<circle cx="60" cy="58" r="52" fill="url(#a)" stroke="{INK}" stroke-width="6"/>
<path d="{pts}" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/>
<path d="{pts}" fill="none" stroke="{SNOW}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M28,40 Q36,24 54,18" stroke="{SNOW}" stroke-width="7" stroke-linecap="round" fill="none" stroke-opacity="0.8"/>""")


arrow("btn_arrow_left", True)
arrow("btn_arrow_right", False)

svg("mold_row_bg", 800, 300, f"""<rect x="-10" y="20" width="820" height="260" rx="40" fill="{FROST}" fill-opacity="0.55" stroke="{INK}" stroke-width="6" stroke-opacity="0.5"/>
<rect x="-10" y="236" width="820" height="28" fill="{INK}" fill-opacity="0.1"/>""")

BUNTING_COLOURS = ["#FF7EB6", "#FFE066", "#7FE0B0", "#B08CF0", "#7FD3F7", "#FF9A3C"]
def sag(x):
    return 16 + 44 * math.sin(math.pi * (x - 170) / 640)


bunting = ('<path d="M170,16 ' + " ".join(f"L{x},{sag(x):.1f}" for x in range(190, 811, 20)) +
           '" stroke="#2B3A67" stroke-width="4" fill="none"/>' + "".join(
               f'<path d="M{x - 20},{sag(x - 20):.1f} L{x + 20},{sag(x + 20):.1f} L{x},{sag(x) + 40:.1f} Z" '
               f'fill="{BUNTING_COLOURS[i % 6]}" stroke="#2B3A67" stroke-width="4" stroke-linejoin="round"/>'
               for i, x in enumerate(range(220, 620, 62))))
grain = "".join(f'<path d="M{x},{y} q60,-6 120,0" stroke="#E8924A" stroke-opacity="0.35" stroke-width="4" '
                f'fill="none" stroke-linecap="round"/>'
                for x, y in [(60, 880), (520, 930), (250, 1010), (600, 1100), (90, 1180), (430, 1240)])
tiles = "".join(
    f'<rect x="{x}" y="{y}" width="56" height="56" rx="10" fill="#FFFFFF" fill-opacity="0.35" '
    f'stroke="#3BA7E8" stroke-opacity="0.25" stroke-width="3"/>'
    for y in (636, 698) for x in range(-24, 800, 64))

# The kitchen: a cold blue wall with a window and shelves near the edges,
# a wooden counter from y 780 down.
flakes = "".join(
    f'<g transform="translate({x},{y}) scale({s})" stroke="{SNOW}" stroke-opacity="0.55" stroke-width="5" stroke-linecap="round">'
    f'<path d="M0,-14 V14 M-12,-7 L12,7 M-12,7 L12,-7"/></g>'
    for x, y, s in [(70, 460, 1), (730, 400, 0.8), (640, 640, 1.1), (150, 660, 0.7), (400, 120, 0.9), (560, 260, 0.6), (240, 300, 0.7)])
svg("makeice_bg", 800, 1400, f"""<defs>{grad('wall', '#A9E3FA', '#E8F8FF')}{grad('wood', '#FFD7B0', '#FFC58D')}{grad('front', '#FFC58D', '#F7AE6A')}{grad('win', '#3BA7E8', '#A9E3FA')}</defs>
<rect width="800" height="1400" fill="url(#wall)"/>
{flakes}
<rect x="640" y="70" width="180" height="230" rx="24" fill="url(#win)" stroke="{INK}" stroke-width="6"/>
<path d="M730,70 V300 M640,185 H820" stroke="{SNOW}" stroke-width="10"/>
<circle cx="690" cy="250" r="22" fill="{SNOW}"/><circle cx="760" cy="262" r="28" fill="{SNOW}"/>
<path d="M656,96 Q668,84 684,82" stroke="{SNOW}" stroke-width="7" stroke-linecap="round" fill="none" stroke-opacity="0.8"/>
<rect x="-20" y="330" width="180" height="22" rx="8" fill="#FFC58D" stroke="{INK}" stroke-width="5"/>
<rect x="26" y="274" width="44" height="56" rx="10" fill="#FF7EB6" stroke="{INK}" stroke-width="5"/>
<rect x="82" y="262" width="44" height="68" rx="10" fill="#FFE066" stroke="{INK}" stroke-width="5"/>
<path d="M34,288 V312 M90,276 V312" stroke="{SNOW}" stroke-width="6" stroke-linecap="round" stroke-opacity="0.8"/>
{bunting}
{tiles}
<g transform="translate(126,300)">
<rect x="-2" y="-2" width="30" height="30" rx="8" fill="#E8F8FF" stroke="{INK}" stroke-width="4"/>
<circle cx="9" cy="11" r="2.5" fill="{INK}"/><circle cx="19" cy="11" r="2.5" fill="{INK}"/>
<path d="M9,18 Q14,22 19,18" stroke="{INK}" stroke-width="2.5" fill="none" stroke-linecap="round"/></g>
<rect x="0" y="760" width="800" height="50" fill="url(#wood)" stroke="{INK}" stroke-width="6"/>
<rect x="0" y="806" width="800" height="600" fill="url(#front)"/>
<path d="M0,810 H800" stroke="{INK}" stroke-width="6"/>
{grain}
<rect x="40" y="1310" width="330" height="120" rx="20" fill="#FFD7B0" stroke="{INK}" stroke-width="5" stroke-opacity="0.6"/>
<rect x="430" y="1310" width="330" height="120" rx="20" fill="#FFD7B0" stroke="{INK}" stroke-width="5" stroke-opacity="0.6"/>
<rect x="170" y="1340" width="70" height="16" rx="8" fill="{shade('#FF9A3C', 0.28)}"/>
<rect x="560" y="1340" width="70" height="16" rx="8" fill="{shade('#FF9A3C', 0.28)}"/>
<path d="M20,776 Q120,768 240,772" stroke="{SNOW}" stroke-opacity="0.7" stroke-width="8" stroke-linecap="round" fill="none"/>""")
