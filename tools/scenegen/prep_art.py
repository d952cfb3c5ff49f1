"""Art of the cut-fruit and mix scenes: ten fruits (whole, in slices, their cut
faces and the chunks in the mix dish), the knife and board, dishes, ice cubes,
the blender and the two backgrounds. Plain SVG 1.1, palette of docs/art.md."""
import math

from common import INK as NI

OUT = f'stroke="{NI}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'
OUT4 = f'stroke="{NI}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def svg(w, h, body, defs="", view=None):
    vb = view or f"0 0 {w} {h}"
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
            f"{d}{body}</svg>\n")


def lin(id_, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rad(id_, inner, outer, cx=0.35, cy=0.3, r=0.8):
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient>')


def shine(cx, cy, rx, ry, rot=-30, op=0.6):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#FFFFFF" opacity="{op}" '
            f'transform="rotate({rot} {cx} {cy})"/>')


def leaf(x, y, length, angle, fill="#4CC46A"):
    # A rounded leaf from (x, y) pointing along angle (degrees, 0 = right).
    l = length
    return (f'<g transform="translate({x} {y}) rotate({angle})">'
            f'<path d="M0,0 C{l*0.3},{-l*0.35} {l*0.75},{-l*0.3} {l},0 C{l*0.75},{l*0.3} {l*0.3},{l*0.35} 0,0 Z" '
            f'fill="{fill}" {OUT4}/>'
            f'<path d="M{l*0.12},0 L{l*0.8},0" stroke="#2E8A4A" stroke-width="3" stroke-linecap="round" opacity="0.6"/></g>')


# ---------------------------------------------------------------- fruits
# Each fruit: size, number of cuts, the ellipse of its body (for the height of
# a cut face), its skin drawing, flesh colours and the chunk for the dish.

def strawberry():
    body = ('<path d="M150,286 C70,258 28,160 44,104 C58,66 108,58 150,74 C192,58 242,66 256,104 '
            f'C272,160 230,258 150,286 Z" fill="url(#g)" {OUT}/>')
    seeds = ""
    for row, (y, xs) in enumerate([(120, [88, 128, 172, 212]), (160, [70, 110, 150, 190, 230]),
                                   (200, [92, 132, 168, 208]), (238, [118, 150, 182])]):
        for x in xs:
            seeds += f'<ellipse cx="{x}" cy="{y}" rx="5" ry="8" fill="#FFE066" stroke="{NI}" stroke-width="2.5"/>'
    # The crown's slanted leaves stay clear of the two strokes (x 114 and 186).
    crown = "".join(leaf(150, 76, 58, a, "#4CC46A") for a in (-160, -118, -90, -62, -20))
    stem = f'<path d="M150,70 C150,50 156,36 166,24" fill="none" stroke="{NI}" stroke-width="10" stroke-linecap="round"/>' \
           f'<path d="M150,70 C150,50 156,36 166,24" fill="none" stroke="#4CC46A" stroke-width="5" stroke-linecap="round"/>'
    return lin("g", "#FF7A7A", "#E0384B"), body + seeds + shine(100, 120, 22, 34) + crown + stem


def round_fruit(cx, cy, r, top, bottom, dots=None, leafy=True, rx=None, leaf_len=62, stem_dx=0):
    rx = rx or r
    body = f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{r}" fill="url(#g)" {OUT}/>'
    extra = ""
    if dots:
        for i in range(26):
            a = i * 2.4
            rr = (0.25 + 0.7 * ((i * 37) % 23) / 23.0)
            x = cx + math.cos(a) * rx * rr
            y = cy + math.sin(a) * r * rr
            extra += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="2.6" fill="{dots}" opacity="0.35"/>'
    top_bits = ""
    if leafy:
        sx = cx + stem_dx
        top_bits = (f'<path d="M{sx},{cy-r+4} C{sx},{cy-r-12} {sx+4},{cy-r-22} {sx+10},{cy-r-30}" fill="none" '
                    f'stroke="#8A5A2B" stroke-width="8" stroke-linecap="round"/>' + leaf(sx + 6, cy - r - 16, leaf_len, -20))
    return lin("g", top, bottom), body + extra + shine(cx - rx * 0.45, cy - r * 0.45, rx * 0.18, r * 0.28) + top_bits


def orange():
    # Three strokes: the stem sits just right of the middle one (x 150) and the
    # leaf ends short of the third (x 212), so neither leaves a fleck on a slice.
    return round_fruit(150, 165, 124, "#FFB65C", "#FF8A1F", dots="#B85A00", leaf_len=44, stem_dx=6)


def lemon():
    defs, body = round_fruit(150, 165, 98, "#FFEA80", "#F2C200", dots="#B08A00", rx=126, leaf_len=44, stem_dx=6)
    nubs = (f'<ellipse cx="22" cy="165" rx="16" ry="14" fill="#F7D43A" {OUT}/>'
            f'<ellipse cx="278" cy="165" rx="16" ry="14" fill="#F7D43A" {OUT}/>')
    return defs, nubs + body


def lime():
    return round_fruit(150, 165, 116, "#A6E36E", "#4CA83A", dots="#2E6A20")


def blueberry():
    defs, body = round_fruit(150, 168, 120, "#7E8CF0", "#3B4BA8", leafy=False)
    star = ""
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = 34 if i % 2 == 0 else 14
        pts.append(f"{150 + math.cos(a) * rr:.1f},{70 + math.sin(a) * rr:.1f}")
    star = f'<polygon points="{" ".join(pts)}" fill="#2B3A8A" {OUT4}/>'
    bloom = '<ellipse cx="205" cy="215" rx="40" ry="28" fill="#FFFFFF" opacity="0.12"/>'
    return defs, body + bloom + star


def grape():
    defs, body = round_fruit(150, 172, 124, "#CDA6FA", "#8554D2", leafy=False, rx=102)
    stem = (f'<path d="M150,52 C150,36 146,24 138,12" fill="none" stroke="#8A5A2B" stroke-width="10" '
            f'stroke-linecap="round"/>' + leaf(146, 34, 60, -25))
    return defs, body + stem


def watermelon():
    cx, cy, rx, ry = 170, 136, 158, 110
    body = f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#g)" {OUT}/>'
    stripes = ""
    for dx in (-110, -55, 0, 55, 110):
        h = ry * math.sqrt(max(0.0, 1 - (dx / rx) ** 2)) - 8
        stripes += (f'<path d="M{cx+dx},{cy-h} C{cx+dx-14},{cy-h/2} {cx+dx+14},{cy} {cx+dx},{cy+h/2} '
                    f'C{cx+dx-12},{cy+h*0.75} {cx+dx+6},{cy+h} {cx+dx},{cy+h}" fill="none" stroke="#2E8A4A" '
                    f'stroke-width="14" stroke-linecap="round"/>')
    return lin("g", "#7FE08A", "#3BA858"), body + stripes + shine(95, 80, 30, 18, -20, 0.5) + \
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none" {OUT}/>'


def cherry():
    stem = (f'<path d="M150,100 C160,60 180,36 210,22" fill="none" stroke="{NI}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M150,100 C160,60 180,36 210,22" fill="none" stroke="#6BAA3A" stroke-width="7" stroke-linecap="round"/>'
            + leaf(206, 24, 66, 15))
    defs, body = round_fruit(150, 192, 102, "#FF7070", "#C2263A", leafy=False)
    dimple = f'<path d="M132,96 C142,104 158,104 168,96" fill="none" {OUT4}/>'
    return defs, stem + body + dimple


def pineapple():
    cx, cy, rx, ry = 150, 262, 110, 132
    crown = ""
    # The outer leaves stay clear of the first and last strokes (x 84 and 216),
    # or a fleck of them would ride on the thin end slices.
    for a, l, f in [(-120, 108, "#3BA858"), (-60, 108, "#3BA858"), (-105, 135, "#4CC46A"),
                    (-75, 135, "#4CC46A"), (-90, 150, "#7FE0B0")]:
        crown += leaf(cx, cy - ry + 16, l, a, f)
    body = f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#g)" {OUT}/>'
    hatch = ""
    for k in range(-6, 7):
        x0 = cx + k * 38
        hatch += (f'<path d="M{x0-150},{cy+150} L{x0+150},{cy-150}" stroke="#C88A10" stroke-width="4" opacity="0.7"/>'
                  f'<path d="M{x0-150},{cy-150} L{x0+150},{cy+150}" stroke="#C88A10" stroke-width="4" opacity="0.7"/>')
    # Keep the hatch inside the body by drawing it under a ring that hides the overflow.
    ring = f'<ellipse cx="{cx}" cy="{cy}" rx="{rx+40}" ry="{ry+40}" fill="none" stroke="#FFFFFF" stroke-opacity="0" />'
    dots = ""
    for i, (x, y) in enumerate([(x, y) for y in range(160, 380, 38) for x in range(60, 250, 38)]):
        xx = x + (19 if (y // 38) % 2 else 0)
        if ((xx - cx) / (rx - 18)) ** 2 + ((y - cy) / (ry - 18)) ** 2 < 1:
            dots += f'<circle cx="{xx}" cy="{y}" r="4" fill="#9A6A08"/>'
    return lin("g", "#FFDD66", "#E8A820"), crown + body + dots + ring + \
        shine(cx - 55, cy - 70, 18, 34) + f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none" {OUT}/>'


def raspberry():
    outline = ('<path d="M150,288 C96,280 48,222 46,160 C44,108 86,72 150,72 C214,72 256,108 254,160 '
               f'C252,222 204,280 150,288 Z" fill="#D6336C" {OUT}/>')
    drupes = ""
    for y, xs in [(108, [104, 150, 196]), (146, [80, 124, 170, 216]), (186, [84, 128, 172, 214]),
                  (224, [104, 150, 196]), (258, [128, 172])]:
        for x in xs:
            drupes += (f'<circle cx="{x}" cy="{y}" r="25" fill="url(#g)" stroke="{NI}" stroke-width="3" stroke-opacity="0.55"/>'
                       f'<circle cx="{x-8}" cy="{y-9}" r="5" fill="#FFFFFF" opacity="0.6"/>')
    calyx = "".join(leaf(150, 76, 46, a, "#4CC46A") for a in (-165, -130, -90, -50, -15))
    return rad("g", "#FF8AB0", "#D6336C", 0.35, 0.3, 0.8), outline + drupes + calyx


# name, drawing, W, H, cuts, body ellipse (cx, cy, rx, ry), flesh, flesh accent, seed colour
FRUITS = [
    ("strawberry", strawberry, 300, 300, 2, (150, 175, 108, 110), "#FF8A8A", "#FFD6D6", "#FFE066"),
    ("orange", orange, 300, 300, 3, (150, 165, 124, 124), "#FFC25C", "#FFE3A8", "#FFFFFF"),
    ("lemon", lemon, 300, 300, 3, (150, 165, 126, 98), "#FFF08A", "#FFFBD6", "#FFFFFF"),
    ("lime", lime, 300, 300, 2, (150, 165, 116, 116), "#BFEA80", "#E8FAD0", "#FFFFFF"),
    ("blueberry", blueberry, 300, 300, 2, (150, 168, 120, 120), "#C9D9A8", "#EEF4DF", "#6C7FE0"),
    ("grape", grape, 300, 300, 2, (150, 172, 102, 124), "#DDF0B8", "#F4FBE6", "#B0C878"),
    ("watermelon", watermelon, 340, 260, 4, (170, 136, 158, 110), "#FF5A6E", "#FFB0BA", NI),
    ("cherry", cherry, 300, 300, 2, (150, 192, 102, 102), "#C8283F", "#F07A8A", "#FFE3B0"),
    ("pineapple", pineapple, 300, 400, 4, (150, 262, 110, 132), "#FFE466", "#FFF6C0", "#FFF6C0"),
    ("raspberry", raspberry, 300, 300, 2, (150, 180, 104, 108), "#FF7AA2", "#FFC4D6", "#FFFFFF"),
]


def cut_xs(w, n, body=None):
    # Strokes split the fruit's body into N + 1 slices of about equal width.
    cx, rx = (body[0], body[2]) if body else (w / 2, w * 0.4)
    return [cx - rx + (k + 1) * 2 * rx / (n + 1) for k in range(n)]


# Whole pieces reach this many units past each cut into their neighbour, so
# on screens where a unit is not a whole number of pixels no join shows the
# wall through the fruit; the piece drawn later covers the overlap exactly.
PIECE_OVERLAP = 2


def piece_span(w, n, ell, i):
    """Whole-unit left and right edge (fruit picture units) of piece i's picture."""
    edges = [0.0] + cut_xs(w, n, ell) + [float(w)]
    x0 = math.floor(edges[i]) - (PIECE_OVERLAP if i > 0 else 0)
    x1 = math.ceil(edges[i + 1]) + (PIECE_OVERLAP if i < n else 0)
    return max(0, x0), min(w, x1)


def fruit_files():
    files = {}
    for name, draw, w, h, n, ell, *_ in FRUITS:
        defs, body = draw()
        files[f"fruit_{name}"] = svg(w, h, body, defs)
        for i in range(n + 1):
            x0, x1 = piece_span(w, n, ell, i)
            files[f"fruit_{name}_piece{i}"] = svg(x1 - x0, h, body, defs, view=f"{x0} 0 {x1 - x0} {h}")
    return files


def cutface(flesh, accent, seed, right):
    # The inside of the fruit seen on a cut edge: half an oval, flat on the
    # cut, bulging into the slice. `right`: the face on a slice's right edge.
    d = "M28,4 C4,30 4,170 28,196 Z" if right else "M2,4 C26,30 26,170 2,196 Z"
    x = 19 if right else 11
    body = f'<path d="{d}" fill="{flesh}" {OUT4}/>'
    body += f'<ellipse cx="{x}" cy="100" rx="4" ry="64" fill="{accent}" opacity="0.9"/>'
    for y in (55, 90, 125, 155):
        body += f'<ellipse cx="{x}" cy="{y}" rx="2.5" ry="5" fill="{seed}" opacity="0.9"/>'
    return svg(30, 200, body)


def chunk(name, flesh, accent, seed, skin):
    # A fruit chunk for the mix dish: a rounded wedge with skin on its back.
    body = (f'<path d="M8,46 C8,20 26,8 46,8 C54,8 56,14 52,22 L30,50 C24,56 8,56 8,46 Z" fill="{skin}" {OUT4}/>'
            f'<path d="M16,44 C16,26 28,16 44,16 L26,46 C22,50 16,50 16,44 Z" fill="{flesh}"/>'
            f'<circle cx="28" cy="30" r="3.5" fill="{seed}"/><circle cx="20" cy="40" r="3" fill="{seed}"/>'
            f'<path d="M18,38 C20,28 28,20 38,18" fill="none" stroke="{accent}" stroke-width="4" stroke-linecap="round" opacity="0.9"/>')
    # A second, rounder look: a round slice, so the pile does not look stamped.
    return svg(60, 60, body)


SKINS = {"strawberry": "#E8404F", "orange": "#FF9A2A", "lemon": "#F7D43A", "lime": "#5CB840",
         "blueberry": "#4B5BC0", "grape": "#9A6ADE", "watermelon": "#3BA858", "cherry": "#C8283F",
         "pineapple": "#E8B030", "raspberry": "#E0467A"}


def slice_piece(name, flesh, accent, seed):
    skin = SKINS[name]
    body = (f'<circle cx="30" cy="30" r="25" fill="{skin}" {OUT4}/>'
            f'<circle cx="30" cy="30" r="18" fill="{flesh}"/>'
            f'<circle cx="30" cy="30" r="9" fill="{accent}" opacity="0.85"/>')
    for a in range(0, 360, 72):
        x = 30 + 12 * math.cos(math.radians(a))
        y = 30 + 12 * math.sin(math.radians(a))
        body += f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="2.5" ry="3.5" fill="{seed}"/>'
    body += '<path d="M15,20 C18,14 24,10 30,9" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
    return svg(60, 60, body)


def face_and_piece_files():
    files = {}
    for name, _d, _w, _h, _n, _e, flesh, accent, seed in FRUITS:
        files[f"cutface_{name}_l"] = cutface(flesh, accent, seed, False)
        files[f"cutface_{name}_r"] = cutface(flesh, accent, seed, True)
        files[f"fruitpiece_{name}"] = slice_piece(name, flesh, accent, seed)
    return files


# The ice cubes are the make-ice scene's own pictures (ice_<shape>.svg), in the
# order of its mould row: selectedMold 0 is the heart mould.
ICE_SHAPES = ["heart", "star", "bear", "cube", "fish", "flower", "moon", "drop"]


# ---------------------------------------------------------------- tools and scenery
def knife():
    defs = lin("blade", "#FFFFFF", "#B8C8D8", 1, 0) + lin("wood", "#FFC98A", "#E0842A", 1, 0)
    body = (
        # blade: the edge on the left runs down to the tip at the bottom left
        f'<path d="M46,412 C40,330 40,240 44,160 L104,160 C106,250 96,330 46,412 Z" fill="url(#blade)" {OUT}/>'
        '<path d="M58,360 C56,300 56,230 58,176" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.9"/>'
        f'<rect x="34" y="140" width="82" height="26" rx="8" fill="#9AA8C0" {OUT}/>'
        f'<rect x="40" y="12" width="70" height="132" rx="30" fill="url(#wood)" {OUT}/>'
        f'<circle cx="75" cy="50" r="7" fill="#FFE3B0" {OUT4}/><circle cx="75" cy="100" r="7" fill="#FFE3B0" {OUT4}/>'
        '<path d="M54,30 C52,60 52,100 54,124" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.5"/>')
    return svg(140, 420, body, defs)


def cutting_board():
    defs = lin("w", "#FFE0BE", "#FFC28A")
    body = (f'<rect x="10" y="16" width="620" height="170" rx="40" fill="#D98A3E" {OUT}/>'
            f'<rect x="10" y="6" width="620" height="150" rx="40" fill="url(#w)" {OUT}/>'
            f'<circle cx="590" cy="80" r="16" fill="#D98A3E" {OUT4}/>'
            '<path d="M60,60 C160,48 300,70 420,56" fill="none" stroke="#E8A464" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
            '<path d="M80,110 C200,120 340,98 500,112" fill="none" stroke="#E8A464" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
            '<path d="M50,40 C70,28 110,24 150,24" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.7"/>')
    return svg(640, 200, body, defs)


def tiles(w, top, bottom, c1, c2, size=80):
    out = ""
    for y in range(top, bottom, size):
        for x in range(0, w, size):
            fill = c1 if ((x // size) + (y // size)) % 2 == 0 else c2
            out += f'<rect x="{x+4}" y="{y+4}" width="{size-8}" height="{size-8}" rx="14" fill="{fill}"/>'
    return out


def cutfruit_bg():
    defs = lin("wall", "#FFF3C4", "#FFE7A0") + lin("counter", "#FFD1A0", "#F2A560") + lin("sky", "#7FD3F7", "#E8F8FF")
    body = (f'<rect width="800" height="1400" fill="url(#wall)"/>' + tiles(800, 0, 880, "#FFF6D8", "#FFEDB8") +
            # window at the top
            f'<rect x="230" y="90" width="340" height="260" rx="30" fill="url(#sky)" {OUT}/>'
            f'<path d="M400,90 L400,350 M230,220 L570,220" stroke="{NI}" stroke-width="6"/>'
            '<circle cx="500" cy="150" r="30" fill="#FFE066"/>'
            '<ellipse cx="300" cy="290" rx="50" ry="18" fill="#FFFFFF" opacity="0.9"/>'
            f'<path d="M210,80 C260,130 300,130 320,100 L320,70 L210,70 Z" fill="#FF7EB6" {OUT}/>'
            f'<path d="M590,80 C540,130 500,130 480,100 L480,70 L590,70 Z" fill="#FF7EB6" {OUT}/>'
            # shelves at the edges with fruit bowls
            f'<rect x="-10" y="470" width="150" height="22" rx="8" fill="#F2A560" {OUT}/>'
            f'<rect x="660" y="470" width="150" height="22" rx="8" fill="#F2A560" {OUT}/>'
            f'<circle cx="50" cy="440" r="30" fill="#FF9A3C" {OUT}/><circle cx="100" cy="448" r="22" fill="#F25C5C" {OUT}/>'
            f'<ellipse cx="730" cy="444" rx="40" ry="26" fill="#FFE066" {OUT}/>'
            # counter
            f'<rect x="-10" y="880" width="820" height="40" rx="12" fill="#FFE0BE" {OUT}/>'
            f'<rect x="-10" y="916" width="820" height="500" fill="url(#counter)" {OUT}/>'
            + "".join(f'<rect x="{x}" y="980" width="230" height="300" rx="26" fill="#FFC890" {OUT4}/>'
                      f'<circle cx="{x+115}" cy="1010" r="10" fill="#FFE0BE" {OUT4}/>' for x in (20, 285, 550)))
    return svg(800, 1400, body, defs)


def mixslush_bg():
    defs = lin("wall", "#E8F8FF", "#C8ECFB") + lin("counter", "#FFD9EA", "#FFB0D2") + lin("sky", "#7FD3F7", "#E8F8FF")
    stripes = "".join(f'<rect x="{x}" y="0" width="40" height="1100" fill="#FFFFFF" opacity="0.35"/>' for x in range(0, 800, 80))
    body = (f'<rect width="800" height="1400" fill="url(#wall)"/>' + stripes +
            f'<rect x="250" y="70" width="300" height="230" rx="30" fill="url(#sky)" {OUT}/>'
            f'<path d="M400,70 L400,300 M250,185 L550,185" stroke="{NI}" stroke-width="6"/>'
            '<ellipse cx="320" cy="130" rx="40" ry="14" fill="#FFFFFF" opacity="0.9"/>'
            # snowflakes near the edges
            + "".join(f'<g transform="translate({x} {y})" opacity="0.6"><path d="M-14,0 L14,0 M0,-14 L0,14 M-10,-10 L10,10 M-10,10 L10,-10" '
                      f'stroke="#7FD3F7" stroke-width="4" stroke-linecap="round"/></g>' for x, y in
                      [(80, 160), (720, 220), (60, 520), (740, 600), (110, 860), (700, 900)]) +
            # shelves with little jars at the edges
            f'<rect x="-10" y="420" width="150" height="20" rx="8" fill="#FF9A3C" {OUT}/>'
            f'<rect x="20" y="360" width="44" height="60" rx="10" fill="#7FE0B0" {OUT}/><rect x="74" y="370" width="44" height="50" rx="10" fill="#FF7EB6" {OUT}/>'
            f'<rect x="660" y="420" width="150" height="20" rx="8" fill="#FF9A3C" {OUT}/>'
            f'<rect x="680" y="360" width="44" height="60" rx="10" fill="#FFE066" {OUT}/><rect x="734" y="370" width="44" height="50" rx="10" fill="#B08CF0" {OUT}/>'
            # counter
            f'<rect x="-10" y="1096" width="820" height="36" rx="12" fill="#FFE6F1" {OUT}/>'
            f'<rect x="-10" y="1128" width="820" height="300" fill="url(#counter)" {OUT}/>'
            + "".join(f'<rect x="{x}" y="1170" width="230" height="260" rx="26" fill="#FFC4DE" {OUT4}/>' for x in (20, 285, 550)))
    return svg(800, 1400, body, defs)


def dish(kind):
    # A shallow bowl, 220 x 110; the rim is at the top, the foot at the bottom.
    fill = "#FF9A3C" if kind == "fruit" else "#3BA7E8"
    light = "#FFD0A0" if kind == "fruit" else "#BFE6FA"
    defs = lin("d", light, fill)
    body = (f'<path d="M8,34 C14,84 50,100 110,100 C170,100 206,84 212,34 Z" fill="url(#d)" {OUT}/>'
            f'<ellipse cx="110" cy="34" rx="102" ry="18" fill="{light}" {OUT}/>'
            f'<rect x="80" y="96" width="60" height="12" rx="6" fill="{fill}" {OUT4}/>'
            '<path d="M36,58 C44,72 58,80 76,84" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.7"/>')
    if kind == "fruit":
        body += "".join(f'<circle cx="{x}" cy="70" r="6" fill="#FFFFFF" opacity="0.7"/>' for x in (90, 110, 130))
    else:
        body += "".join(f'<path d="M{x-7},70 L{x+7},70 M{x},63 L{x},77" stroke="#FFFFFF" stroke-width="3" '
                        f'stroke-linecap="round" opacity="0.8"/>' for x in (90, 110, 130))
    return svg(220, 110, body, defs)


def shadow():
    return svg(220, 40, f'<ellipse cx="110" cy="20" rx="104" ry="16" fill="{NI}" opacity="0.2"/>')


def jar_back():
    body = (f'<path d="M14,10 L226,10 L214,300 C212,312 204,318 192,318 L48,318 C36,318 28,312 26,300 Z" '
            f'fill="#E8F8FF" fill-opacity="0.55"/>')
    return svg(240, 320, body)


def jar_inside():
    # The glass's inside, opaque: the mask the slush rises in.
    return svg(240, 320, '<path d="M17,12 L223,12 L211,300 C209,310 202,315 192,315 L48,315 C38,315 31,310 29,300 Z" '
                         'fill="#FFFFFF"/>')


def jar_front():
    body = (f'<path d="M14,10 L226,10 L214,300 C212,312 204,318 192,318 L48,318 C36,318 28,312 26,300 Z" '
            f'fill="none" {OUT}/>'
            '<path d="M44,40 L38,250" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" opacity="0.65"/>'
            '<path d="M64,40 L60,120" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.5"/>'
            f'<path d="M226,60 C262,64 270,90 268,150 C266,210 252,232 218,236" fill="none" stroke="{NI}" stroke-width="22" stroke-linecap="round"/>'
            '<path d="M226,60 C262,64 270,90 268,150 C266,210 252,232 218,236" fill="none" stroke="#E8F8FF" stroke-width="10" stroke-linecap="round"/>'
            + "".join(f'<path d="M196,{y} L214,{y}" stroke="{NI}" stroke-width="4" stroke-linecap="round" opacity="0.5"/>'
                      for y in (90, 150, 210, 270)))
    return svg(280, 320, body)


def slush_fill():
    # A plain band; the jar's mask gives it the glass's shape as it rises.
    return svg(220, 280, '<rect x="0" y="0" width="220" height="280" fill="#FFFFFF"/>')


def blender_base():
    defs = lin("b", "#D2BCFA", "#8C66D6")
    body = (f'<path d="M40,10 L260,10 C276,10 284,20 286,36 L296,180 C296,192 288,198 276,198 L24,198 '
            f'C12,198 4,192 4,180 L14,36 C16,20 24,10 40,10 Z" fill="url(#b)" {OUT}/>'
            f'<rect x="30" y="0" width="240" height="28" rx="12" fill="#B08CF0" {OUT}/>'
            f'<circle cx="150" cy="104" r="74" fill="#EDE4FD" {OUT}/>'
            f'<circle cx="150" cy="104" r="56" fill="none" stroke="#B08CF0" stroke-width="8" stroke-dasharray="14 12"/>'
            f'<circle cx="52" cy="170" r="10" fill="#7FE0B0" {OUT4}/><circle cx="248" cy="170" r="10" fill="#FF7EB6" {OUT4}/>'
            '<path d="M30,50 C34,40 44,34 60,34" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.6"/>')
    return svg(300, 200, body, defs)


def blender_handle():
    # The crank: a hub at the top (the pivot) and an arm down to a round knob.
    body = (f'<rect x="22" y="20" width="26" height="96" rx="13" fill="#FF9A3C" {OUT}/>'
            f'<circle cx="35" cy="24" r="20" fill="#FFC98A" {OUT}/>'
            f'<circle cx="35" cy="24" r="7" fill="{NI}"/>'
            f'<circle cx="35" cy="118" r="28" fill="#F25C5C" {OUT}/>'
            '<ellipse cx="26" cy="108" rx="8" ry="6" fill="#FFFFFF" opacity="0.7"/>')
    return svg(70, 152, body)


def blender_lid():
    body = (f'<rect x="4" y="26" width="252" height="34" rx="14" fill="#B08CF0" {OUT}/>'
            f'<rect x="100" y="6" width="60" height="28" rx="12" fill="#8C66D6" {OUT}/>'
            '<path d="M24,38 L90,38" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    return svg(260, 64, body)


def turn_circle():
    body = (f'<circle cx="130" cy="130" r="112" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-dasharray="30 20" opacity="0.9"/>'
            # arrow heads the way the hint's hand goes round: anticlockwise
            f'<path d="M130,6 L104,18 L130,30 Z" fill="#FFFFFF" {OUT4}/>'
            f'<path d="M130,230 L156,242 L130,254 Z" fill="#FFFFFF" {OUT4}/>')
    return svg(260, 260, body)


def scenery_files():
    files = {"knife": knife(), "cutting_board": cutting_board(), "cutfruit_bg": cutfruit_bg(),
             "mixslush_bg": mixslush_bg(), "dish_fruit": dish("fruit"), "dish_ice": dish("ice"),
             "dish_shadow": shadow(), "blender_jar_back": jar_back(), "blender_jar_inside": jar_inside(), "blender_jar_front": jar_front(),
             "slush_fill": slush_fill(), "blender_base": blender_base(), "blender_handle": blender_handle(),
             "blender_lid": blender_lid(), "turn_circle": turn_circle()}
    return files


def all_files():
    files = fruit_files()
    files.update(face_and_piece_files())
    files.update(scenery_files())
    return files
