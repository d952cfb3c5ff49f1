"""Scene data of the cut-fruit and mix scenes and the ten fruit templates.
Positions are UI units from the canvas centre (140 UI units = 1 world unit)."""
import math

from common import LEFT_EDGE, RIGHT_EDGE, confetti, hand, marker, rect, shell_tail, top_buttons, tutorial
from prep_art import FRUITS, ICE_SHAPES, cut_xs, piece_span


def image(sprite, hit=False, **kw):
    c = {"type": "Image", "sprite": sprite}
    if not hit:
        c["raycastTarget"] = False
    c.update(kw)
    return c


HALF_WIDTH_9_16 = 393.75


def from_edge(x):
    """The centre-based x of the 9:16 layout, as an offset from the nearer edge's anchor."""
    return x + HALF_WIDTH_9_16 if x < 0 else x - HALF_WIDTH_9_16


def edge(x):
    return LEFT_EDGE if x < 0 else RIGHT_EDGE


def camera(controller, *more):
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#8fd8f7"}, controller, *more]}


def background(sprite):
    # The room goes on past the picture's edges on wide screens.
    room = sprite.replace("_bg", "_side")
    return {"name": "Background", "rect": {"size": [800, 1400]},
            "components": [image(sprite),
                           {"type": "RoomBackdrop", "left": room + "_left", "right": room + "_right",
                            "overlap": 10}]}


# ---------------------------------------------------------------- fruits
FRUIT_START = (-660, 380)  # every fruit flies in from off the left edge
FRUIT_HIDE = (660, 380)    # and out past the right edge
CUT_SPOT = (0, -236)       # the fruit's bottom centre on the board


def piece_layout(state, i, n):
    """Offset (dx, dy) and tilt of piece i after `state` cuts: the slices left
    of the cuts made so far slide apart and lean over; the last cut also
    tips the final slice the other way."""
    if i < state:
        k = state - i
        return (-16 * k - 6, 0, 4 + 3 * k)
    if state == n and i == n:
        return (14, 0, -6)
    return (0, 0, 0)


def fruit_prefab(index):
    name, _draw, w, h, n, (ecx, ecy, erx, ery), *_ = FRUITS[index]
    edges = [0.0] + cut_xs(w, n, (ecx, ecy, erx, ery)) + [float(w)]
    cuts = edges[1:-1]
    pieces, homes = [], []
    for i in range(n + 1):
        x0, x1 = edges[i], edges[i + 1]
        a0, a1 = piece_span(w, n, (ecx, ecy, erx, ery), i)  # the picture, a little wider than the slice
        pw = a1 - a0
        home = ((a0 + a1) / 2 - w / 2, -h / 2)  # bottom centre, from the fruit's centre
        homes.append(home)
        faces = []
        mid = (a0 + a1) / 2
        for side, xc, local in (("FaceL", x0, x0 - mid + 12), ("FaceR", x1, x1 - mid - 12)):
            if (side == "FaceL" and i == 0) or (side == "FaceR" and i == n):
                continue
            half = ery * math.sqrt(max(0.0, 1 - ((xc - ecx) / erx) ** 2))
            faces.append({"name": side, "active": False,
                          "rect": rect((local, h / 2 - ecy), (24, 2 * half * 0.86)),
                          "components": [image(f"cutface_{name}_{side[-1].lower()}")]})
        pieces.append({"name": f"Piece{i}", "rect": rect(home, (pw, h), pivot=[0.5, 0]),
                       "components": [image(f"fruit_{name}_piece{i}")], "children": faces})
    top = h / 2 - (ecy - ery) + 40
    bottom = -h / 2 + 14
    markers = [marker(f"KnifeStartPos{k + 1}", (cuts[k] - w / 2, top)) for k in range(n)]
    markers += [marker(f"KnifeEndPos{k + 1}", (cuts[k] - w / 2, bottom)) for k in range(n)]

    def values(state):
        out = []
        for i in range(n + 1):
            dx, dy, rot = piece_layout(state, i, n)
            out.append((f"Piece{i}", homes[i][0] + dx, homes[i][1] + dy, rot))
        return out

    def face_tracks(state, t):
        tr = []
        for k in range(1, n + 1):
            on = 1 if state >= k else 0
            tr.append({"path": f"Piece{k - 1}/FaceR", "property": "active", "keys": [[t, on]]})
            tr.append({"path": f"Piece{k}/FaceL", "property": "active", "keys": [[t, on]]})
        return tr

    states = {"Default": {"clip": {"length": 0, "tracks": [
        tr for p, x, y, r in values(0) for tr in (
            {"path": p, "property": "position", "keys": [[0, x, y]]},
            {"path": p, "property": "rotation", "keys": [[0, r]]})] + face_tracks(0, 0)}}}
    for s in range(1, n + 1):
        before, after = values(s - 1), values(s)
        tracks = []
        for (p, x0_, y0_, r0), (_, x1_, y1_, r1) in zip(before, after):
            tracks.append({"path": p, "property": "position", "keys": [[0, x0_, y0_], [0.12, x1_ - 2, y1_ + 6], [0.3, x1_, y1_]]})
            tracks.append({"path": p, "property": "rotation", "keys": [[0, r0], [0.3, r1]]})
        states[f"cut{s}"] = {"clip": {"length": 0.3, "tracks": tracks + face_tracks(s, 0)}}
    return {"name": f"Fruit{index + 1:02d}", "active": False,
            "rect": rect((from_edge(FRUIT_START[0]), FRUIT_START[1]), (w, h), pivot=[0.5, 0], **LEFT_EDGE),
            "components": [{"type": "Animator", "controller": {"default": "Default", "states": states}}],
            "children": pieces + markers}


def cutfruit_scene():
    # Its whole picture stands inside a 9:20 phone, right of the widest fruit.
    knife = {"name": "Knife", "rect": rect((210, -232)),
             "components": [{"type": "Knife"}],
             "children": [
                 # A wide clear grip so small fingers find the knife easily.
                 {"name": "Grip", "rect": rect((40, 220), (230, 420)),
                  "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
                 {"name": "KnifeImage", "rect": rect((0, 0), (140, 420), pivot=[46 / 140, 8 / 420]),
                  "components": [image("knife")]}]}
    fruits = [{"prefab": f"Fruit{i + 1:02d}"} for i in range(10)]
    first = FRUITS[0]
    x1 = cut_xs(first[2], first[4], first[5])[0] - first[2] / 2
    canvas = {"name": "Canvas", "layer": "UI",
              "components": [{"type": "Canvas"}, {"type": "MenuManager"}, {"type": "BlockClicks"}],
              "children": [background("cutfruit_bg"),
                           {"name": "Board", "rect": rect((0, -300), (640, 200)), "components": [image("cutting_board")]},
                           marker("FruitCutPosition", CUT_SPOT), marker("FruitHidePosition", (from_edge(FRUIT_HIDE[0]), FRUIT_HIDE[1]), **RIGHT_EDGE),
                           {"name": "Fruits", "rect": {"anchor": "stretch"}, "children": fruits},
                           {"name": "KnifeHolder", "rect": {"anchor": "stretch"}, "children": [knife]},
                           top_buttons(),
                           # the hand pulls the knife down through the first stroke
                           tutorial([((x1 + 30, 260), (x1 + 30, -90))])] + shell_tail(True)}
    ctrl = {"type": "CutFruitScene", "Fruits": [f"Canvas/Fruits/Fruit{i + 1:02d}" for i in range(10)],
            "knife": "Canvas/KnifeHolder/Knife", "fruitCutPosition": "Canvas/FruitCutPosition",
            "fruitHidePosition": "Canvas/FruitHidePosition", "PopupAreYouSure": "Canvas/PopUps/PopUpAreYouSure"}
    return {"objects": [camera(ctrl), canvas]}


# ---------------------------------------------------------------- mix scene
DISH_Y = -345
DISH_X = 270
SNAP = (200, 250)
# The bowl's outline (a thick U), in the bowl's own frame.
BOWL = [[-106, 24], [-96, -22], [-70, -42], [70, -42], [96, -22], [106, 24],
        [94, 24], [84, -14], [62, -30], [-62, -30], [-84, -14], [-94, 24]]
PIECES = [(-46, -7), (0, -7), (46, -7), (-46, 38), (0, 38), (46, 38), (-23, 83), (23, 83)]


def dish(fruit):
    side = -1 if fruit else 1
    name = "DishFruit" if fruit else "DishIce"
    pieces = []
    for i, (x, y) in enumerate(PIECES):
        shape = ({"type": "CircleCollider2D", "radius": 22, "enabled": False} if fruit else
                 {"type": "CircleCollider2D", "radius": 21, "enabled": False})
        pieces.append({"name": f"Piece{i + 1}", "rect": rect((x, y), (46, 46)),
                       "transform": {"rotation": (i * 37) % 50 - 25},
                       "components": [image("fruitpiece_strawberry" if fruit else "ice_cube"),
                                      {"type": "Rigidbody2D", "bodyType": "kinematic", "mass": 1,
                                       "angularDamping": 0.5},
                                      shape]})
    rim = (110 * -side, 20)  # the dish tips over the rim nearer the jar
    tip = -125 if fruit else 125
    path = f"Canvas/PlayArea/Dishes/{name}"
    tipping = {"default": "Resting", "states": {
        "Resting": {"clip": {"length": 0, "tracks": [{"property": "rotation", "keys": [[0, 0]]}]}},
        "DishFruit" if fruit else "DishIce": {"clip": {"length": 3.4, "tracks": [
            {"property": "rotation", "keys": [[0, 0], [0.5, tip * 0.3], [1.6, tip], [2.8, tip], [3.6, 0]]}]}}}}
    return {"name": name, "rect": rect((from_edge(side * DISH_X), DISH_Y), (220, 110), **edge(side * DISH_X)),
            "components": [{"type": "DishScript", "bFruit": fruit,
                            "colliderDish": f"{path}/AnimationHolder/Bowl",
                            "collidersDishContent": [f"{path}/Piece{i + 1}" for i in range(len(PIECES))],
                            "fruitsSprites": [f"fruitpiece_{f[0]}" for f in FRUITS],
                            "iceSprites": [f"ice_{s}" for s in ICE_SHAPES],
                            "SnapPosition": f"Canvas/PlayArea/Snap{'Fruit' if fruit else 'Ice'}",
                            "TestPoint": f"{path}/TestPoint", "testDistance": 1.0,
                            "JarOpening": "Canvas/PlayArea/JarOpening",
                            "BlenderParent": "Canvas/PlayArea/Blender/Content",
                            "ActiveItemHolder": "Canvas/PlayArea/ActiveItemHolder",
                            "Shadow": f"{path}/Shadow"}],
            "children": [
                {"name": "Shadow", "rect": rect((0, -58), (220, 40)), "components": [image("dish_shadow")]},
                {"name": "AnimationHolder", "rect": rect(rim), "components": [{"type": "Animator", "controller": tipping}],
                 "children": [{"name": "Bowl", "rect": rect((-rim[0], -rim[1]), (220, 110)),
                               "components": [image("dish_fruit" if fruit else "dish_ice", hit=True),
                                              {"type": "PolygonCollider2D", "points": BOWL, "enabled": False}]}]},
            ] + pieces + [marker("TestPoint", (0, 0))]}


JAR = (0, -45)  # centre of the jar's 240 x 320 picture; its glass narrows from 212 wide at the top to 188
# A dish let go with its middle in this box tips into the jar: from where its
# bowl sits well down in the jar's mouth (the rim is at y = 115) up to the
# highest a dish is carried.
JAR_OPENING = ((0, 180), (260, 320))


def blender():
    def wall(n, pos, size, tilt=0):
        w = {"name": n, "rect": rect(pos, size), "components": [{"type": "BoxCollider2D", "size": list(size)}]}
        if tilt:
            w["transform"] = {"rotation": tilt}
        return w
    # The side walls lean in with the glass (12 in over its 290 of height), so
    # no piece comes to rest outside the drawn jar.
    lean = round(math.degrees(math.atan2(12, 290)), 2)
    return {"name": "Blender", "rect": rect(), "children": [
        {"name": "Base", "rect": rect((0, -300), (300, 200)), "components": [image("blender_base")]},
        {"name": "JarBack", "rect": rect(JAR, (240, 320)), "components": [image("blender_jar_back")]},
        {"name": "Content", "rect": rect()},
        # The slush rises inside the glass: a plain band cut to the jar's shape.
        {"name": "SlushMask", "rect": rect(JAR, (240, 320)),
         "components": [{"type": "Mask", "shape": "blender_jar_inside"}],
         "children": [{"name": "Slush", "rect": rect((0, -201 - JAR[1]), (220, 297), pivot=[0.5, 0]),
                       "components": [image("slush_fill", color=[1, 1, 1, 0])]}]},
        {"name": "JarFront", "rect": rect((20, -45), (280, 320)), "components": [image("blender_jar_front")]},
        wall("Floor", (0, -200), (230, 24)), wall("WallLeft", (-109, -40), (18, 330), lean),
        wall("WallRight", (109, -40), (18, 330), -lean),
        {"name": "Lid", "active": False, "rect": rect((0, 520), (260, 64)),
         "components": [image("blender_lid"), {"type": "BoxCollider2D", "size": [240, 40]}]},
        {"name": "Handle", "rect": rect((0, -304)), "transform": {"scale": 0},
         "components": [{"type": "BlenderHandle", "enabled": False, "ContentHoder": "Canvas/PlayArea/Blender/Content",
                         "imgSlush": "Canvas/PlayArea/Blender/SlushMask/Slush", "requiredMixingTime": 10,
                         "addForceTime": 0.5, "addForceStep": 0.5, "turnWindow": 0.1}],
         "children": [{"name": "Grip", "rect": rect((0, -40), (260, 300)),
                       "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
                      {"name": "Arm", "rect": rect((0, 0), (70, 152), pivot=[0.5, 1 - 24 / 152]),
                       "components": [image("blender_handle")]}]}]}


def play_area():
    show = {"length": 1.6, "tracks": [
        {"path": "Dishes/DishFruit", "property": "position",
         "keys": [[0, from_edge(-DISH_X), DISH_Y], [0.6, from_edge(-760), DISH_Y]]},
        {"path": "Dishes/DishIce", "property": "position",
         "keys": [[0, from_edge(DISH_X), DISH_Y], [0.6, from_edge(760), DISH_Y]]},
        {"path": "Blender/Lid", "property": "active", "keys": [[0, 1]]},
        {"path": "Blender/Lid", "property": "position", "keys": [[0, 0, 560], [0.6, 0, 560], [1.0, 0, 128], [1.15, 0, 146], [1.3, 0, 140]]},
        {"path": "Blender/Handle", "property": "scale", "keys": [[0, 0, 0], [1.1, 0, 0], [1.4, 1.15, 1.15], [1.6, 1, 1]]}]}
    controller = {"default": "Default", "states": {
        "Default": {"clip": {"length": 0, "tracks": [
            {"path": "Blender/Lid", "property": "active", "keys": [[0, 0]]},
            {"path": "Blender/Handle", "property": "scale", "keys": [[0, 0, 0]]}]}},
        "ShowBlenderBase": {"clip": show}}}
    return {"name": "PlayArea", "rect": {"anchor": "stretch"},
            "components": [{"type": "Animator", "controller": controller}],
            "children": [blender(), marker("SnapFruit", (-SNAP[0], SNAP[1])), marker("SnapIce", SNAP),
                         marker("JarOpening", JAR_OPENING[0], size=JAR_OPENING[1]),
                         {"name": "Dishes", "rect": {"anchor": "stretch"}, "children": [dish(True), dish(False)]},
                         {"name": "ActiveItemHolder", "rect": {"anchor": "stretch"}}]}


def turn_hint():
    orbit = []
    for k in range(13):
        a = math.radians(-90 + k * 30)  # from straight below, the way the handle turns
        orbit.append([round(k * 2.4 / 12, 3), round(112 * math.cos(a), 1),
                      round(112 * math.sin(a), 1)])
    controller = {"default": "Hidden", "states": {
        "Hidden": {"clip": {"length": 0, "tracks": [{"property": "alpha", "keys": [[0, 0]]}]}},
        "ShowCircle": {"clip": {"length": 2.4, "loop": True, "tracks": [
            {"property": "alpha", "keys": [[0, 0.85]]},
            {"path": "Hand", "property": "position", "keys": orbit}]}}}}
    return {"name": "TurnHint", "rect": rect((0, -304)),
            "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                           {"type": "Animator", "controller": controller}],
            "children": [{"name": "Ring", "rect": rect((0, 0), (260, 260)), "components": [image("turn_circle")]},
                         hand("Hand")]}


def burst():
    return confetti((0, 120), (400, 200), duration=0.2, rate=0, burst=40, speed=420, spread=160,
                    gravity=[0, -500], sizeStart=54, sizeEnd=12, emitArea=[120, 40],
                    colorStart=[1, 1, 0.85, 1], colorEnd=[1, 0.6, 0.85, 0])


def mixslush_scene():
    ctrl = {"type": "MixSlushScene", "animBlender": "Canvas/PlayArea", "animTutorialRotate": "Canvas/TurnHint",
            "blenderHandle": "Canvas/PlayArea/Blender/Handle", "imgSlush": "Canvas/PlayArea/Blender/SlushMask/Slush",
            "psLevelCompleted": "Canvas/Confetti", "PopupAreYouSure": "Canvas/PopUps/PopUpAreYouSure"}
    canvas = {"name": "Canvas", "layer": "UI",
              "components": [{"type": "Canvas"}, {"type": "MenuManager"}, {"type": "BlockClicks"}],
              "children": [background("mixslush_bg"), play_area(), turn_hint(), burst(), top_buttons(),
                           # phase 0 shows the ice dish, phase 1 the fruit dish
                           tutorial([((from_edge(DISH_X), DISH_Y + 10, RIGHT_EDGE), SNAP),
                                     ((from_edge(-DISH_X), DISH_Y + 10, LEFT_EDGE), (-SNAP[0], SNAP[1]))])]
              + shell_tail(False)}
    # The world's gravity outlives a scene; the cup decoration scene turns it
    # off for its stickers, so the pieces here state the fall they need.
    gravity = {"type": "PhysicsSettings2D", "gravity": [0, -9.81]}
    return {"objects": [camera(ctrl, gravity), canvas]}
