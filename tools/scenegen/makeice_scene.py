#!/usr/bin/env python3
"""Writes assets/scenes/MakeIce.json and the pitcher and freezer-door
animations (run tools/scenegen/generate). The layout numbers are UI units
from the canvas centre (y up); 140 UI units are one world unit."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import RIGHT_EDGE, confetti, marker, rect, shell_tail, top_buttons, tutorial, write  # noqa: E402

SHAPES = ["heart", "star", "bear", "cube", "fish", "flower", "moon", "drop"]
ENTRY_W = 250
ROW_Y = -470
WORK_SPOT = [0, -330]
# The pitcher's whole picture (200 wide from x - 10) stays inside the
# narrowest phone (9:20, 630 UI units wide).
PITCHER_REST = [100, 0]
# Beyond the right edge on every screen shape: the freezer and the pitcher
# going out are placed from that edge, not from the centre (RIGHT_EDGE).
FREEZER_START = [270, 200]
FREEZER_END = [0, 200]
LIGHT_OFF = [0.3, 0.77, 0.42, 1]
LIGHT_ON = [0.75, 1, 0.8, 1]
CAVITIES = [[-55, 35], [55, 35], [-55, -35], [55, -35]]



def image(sprite, raycast=True, **kw):
    c = {"type": "Image", "sprite": sprite}
    if not raycast:
        c["raycastTarget"] = False
    c.update(kw)
    return c


def mold_entry(i, shape):
    cavities = []
    for k, pos in enumerate(CAVITIES):
        cavities.append({
            "name": f"Cavity{k + 1}", "rect": rect(pos, (70, 70)),
            "components": [image("cavity_" + shape, False)],
            "children": [
                {"name": "Water", "active": False, "rect": rect((0, 0), (70, 70)),
                 "components": [image("water_" + shape, False)]},
                {"name": "Ice", "active": False, "rect": rect((0, 0), (70, 70)),
                 "components": [image("ice_" + shape, False)]},
            ]})
    return {
        "name": f"Mold{i + 1}",
        "rect": rect((ENTRY_W / 2 + ENTRY_W * i, 0), (ENTRY_W, 300), anchorMin=[0, 0.5], anchorMax=[0, 0.5]),
        "children": [{"name": "Mold", "rect": rect((0, 0), (240, 160)),
                      "components": [image(f"mold_tray_{i + 1}")], "children": cavities}],
    }


def arrow(name, sprite, x, edge, down, up):
    # Placed from the screen edge it points to, so that on a wider screen it
    # stays at the end of the row and not over a mould in the middle.
    return {"name": name, "rect": rect((x, ROW_Y), (110, 110), anchorMin=[edge, 0.5], anchorMax=[edge, 0.5]),
            "components": [image(sprite), {
                "type": "EventTrigger",
                "pointerDown": [{"target": "Main Camera", "handler": down}],
                "pointerUp": [{"target": "Main Camera", "handler": up}]}]}


def build():
    camera = {
        "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
        "components": [
            {"type": "Camera", "orthographicSize": 5, "backgroundColor": "#a9e3fa"},
            {"type": "MakeIceScene",
             "MoldsRow": "Canvas/MoldsRow",
             "ButtonScrollPrev": "Canvas/ButtonScrollPrev",
             "ButtonScrollNext": "Canvas/ButtonScrollNext",
             "MoldEndPosition": "Canvas/MoldEndPosition",
             "MoldEndPosition2": "Canvas/Freezer/Body/MoldEndPosition2",
             "MoldEndPosition3": "Canvas/MoldEndPosition3",
             "PitcherDragItem": "Canvas/PitcherHolder/Pitcher",
             "PitcherEndPosition": "Canvas/PitcherEndPosition",
             "Freezer": "Canvas/Freezer",
             "FreezerEndPosition": "Canvas/FreezerEndPosition",
             "psLevelCompleted": "Canvas/Confetti",
             "PopupAreYouSure": "Canvas/PopUps/PopUpAreYouSure",
             "speed": 0.5, "dragThresholdCM": 0.9, "moldTestDistance": 1.9, "moldScaleOut": [1.8, 1.8, 1]},
        ]}
    row = {
        "name": "MoldsRow",
        "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "position": [0, ROW_Y], "size": [0, 300]},
        "components": [
            image("mold_row_bg"),
            {"type": "Mask"},
            {"type": "ScrollRect", "movementType": "elastic"},
            {"type": "EventTrigger",
             "pointerUp": [{"target": "Main Camera", "handler": "MoldRowPointerUp", "passEvent": True}]},
        ],
        "children": [{"name": "Content",
                      "rect": rect((0, 0), (ENTRY_W * len(SHAPES), 300), anchorMin=[0, 0.5], anchorMax=[0, 0.5],
                                   pivot=[0, 0.5]),
                      "children": [mold_entry(i, s) for i, s in enumerate(SHAPES)]}],
    }
    pitcher = {
        "name": "PitcherHolder", "rect": rect(),
        "children": [{
            "name": "Pitcher", "rect": rect(PITCHER_REST),
            "components": [{"type": "DragItem", "ItemNo": 1, "animationType": "PitcherFillMold",
                            "testDistance": 1.5, "bTestOnlyOnEndDrag": True,
                            "TestPoint": "Canvas/PitcherHolder/Pitcher/TestPoint",
                            "anim": "Canvas/PitcherHolder/Pitcher/PitcherAnim",
                            "Shadow": "Canvas/PitcherHolder/Pitcher/Shadow"}],
            "children": [
                {"name": "Shadow", "rect": rect((85, -72), (180, 40)), "components": [image("pitcher_shadow", False)]},
                {"name": "TestPoint", "rect": rect()},
                {"name": "PitcherAnim", "rect": rect((0, 150)),
                 "components": [{"type": "Animator", "controller": "pitcher"}, {"type": "AnimationEvents"}],
                 "children": [{"name": "Stream", "active": False, "rect": rect((0, -75), (30, 160)),
                               "components": [image("water_stream", False)]},
                              {"name": "PitcherImage",
                               "rect": rect((0, 0), (200, 230), pivot=[0.05, 0.948]),
                               "components": [image("pitcher")]}]},
            ]}],
    }
    freezer = {
        "name": "Freezer", "rect": rect(FREEZER_START, (380, 480), **RIGHT_EDGE),
        "children": [{
            "name": "Body", "rect": rect((0, 0), (380, 480)),
            "components": [{"type": "Animator", "controller": "freezer_door", "enabled": False}],
            "children": [
                {"name": "Cabinet", "rect": rect((0, 0), (380, 480)), "components": [image("freezer", False)],
                 "children": [{"name": "Light", "rect": rect((120, 207), (24, 24)),
                               "components": [image("freezer_light", False, color=LIGHT_OFF)]}]},
                {"name": "MoldHolder2", "rect": rect((0, 20))},
                {"name": "MoldEndPosition2", "rect": rect((0, 20))},
                {"name": "Door", "rect": rect((-150, 10), (304, 344), pivot=[0, 0.5]),
                 "transform": {"scale": [-0.25, 1]}, "components": [image("freezer_door", False)],
                 "children": [{"name": "Flake", "rect": rect((-22, 0), (110, 110)),
                               "components": [image("freezer_door_flake", False)]}]},
            ]}],
    }
    sparkle = confetti((0, -150), playOnAwake=False, duration=0.5, rate=30, burst=40, speed=520, spread=70,
                       gravity=[0, -700], sizeStart=56, sizeEnd=10, colorStart=[1, 1, 1, 1],
                       colorEnd=[1, 0.9, 0.5, 0], emitArea=[120, 40], maxParticles=120)
    hints = tutorial([((130, ROW_Y - 10), (130, ROW_Y - 10)),
                      ((PITCHER_REST[0] + 90, PITCHER_REST[1] + 30), (WORK_SPOT[0] - 82 + 90, WORK_SPOT[1] + 52 + 30)),
                      ((WORK_SPOT[0], WORK_SPOT[1]), (FREEZER_END[0], FREEZER_END[1] - 20))],
                     forms=["tap", "drag", "drag"], delays=[1, 1, 1])
    canvas_children = [
        {"name": "Background", "rect": rect((0, 0), (800, 1400)),
         "components": [image("makeice_bg", False),
                        {"type": "RoomBackdrop", "left": "makeice_side_left", "right": "makeice_side_right",
                         "overlap": 10}]},
        freezer,
        row,
        {"name": "MoldEndPosition", "rect": rect(WORK_SPOT)},
        pitcher,
        {"name": "MoldEndPosition3", "rect": rect((0, -300))},
        {"name": "PitcherEndPosition", "rect": rect((250, 240), **RIGHT_EDGE)},
        {"name": "FreezerEndPosition", "rect": rect(FREEZER_END)},
        {"name": "ActiveItemHolder", "rect": rect()},
        sparkle,
        arrow("ButtonScrollPrev", "btn_arrow_left", 64, 0, "ButtonPrevDown", "ButtonPrevUp"),
        arrow("ButtonScrollNext", "btn_arrow_right", -64, 1, "ButtonNextDown", "ButtonNextUp"),
        top_buttons(), hints,
    ] + shell_tail(pausing=True)
    canvas = {"name": "Canvas", "layer": "UI",
              "components": [{"type": "Canvas"}, {"type": "MenuManager"}, {"type": "BlockClicks"}],
              "children": canvas_children}
    scene = {"objects": [camera, canvas]}
    write("scenes/MakeIce.json", "// \"MakeIce\": choose an ice mould, pour water into its cavities, freeze it.\n"
          + json.dumps(scene, indent=1) + "\n")


def anims():
    pitcher = {
        "default": "Idle",
        "states": {
            "Idle": {"clip": {"length": 0, "tracks": [
                {"path": "PitcherImage", "property": "rotation", "keys": [[0, 0]]}]}},
            "PitcherFillMold": {"clip": {
                "length": 1.9,
                "tracks": [
                    {"path": "PitcherImage", "property": "rotation",
                     "keys": [[0, 0], [0.35, 40], [1.45, 40], [1.8, 0]]},
                    {"path": "Stream", "property": "active", "keys": [[0, False], [0.4, True], [1.45, False]]},
                ],
                "events": [{"time": 0.4, "name": "PitcherStarFillingWaterToMold"},
                           {"time": 1.45, "name": "PitcherFinishFillingWaterToMold"},
                           {"time": 1.9, "name": "PitcherAnimEnd"}]}},
        },
    }
    blink = [[0.0] + LIGHT_OFF]
    t = 0.3
    while t < 5.0:
        blink += [[round(t, 2)] + LIGHT_OFF, [round(t + 0.2, 2)] + LIGHT_ON, [round(t + 0.4, 2)] + LIGHT_OFF]
        t += 0.6
    door = {
        "default": "CloseThenOpen",
        "states": {"CloseThenOpen": {"clip": {
            "length": 5.4,
            "tracks": [{"path": "Door", "property": "scale",
                        "keys": [[0, -0.25, 1], [0.3, 1, 1], [5.0, 1, 1], [5.4, -0.25, 1]]},
                       # While it hums the snowflake on the door turns and the light blinks.
                       {"path": "Door/Flake", "property": "rotation", "keys": [[0.3, 0], [5.0, -360]]},
                       {"path": "Cabinet/Light", "property": "color", "keys": blink}]}}},
    }
    for name, data, note in [("pitcher", pitcher, "The pitcher tips over a cavity, pours, and stands up again."),
                             ("freezer_door", door, "The freezer door shuts when enabled and opens 5 s later.")]:
        write(f"anim/{name}.json", f"// {note}\n" + json.dumps(data, indent=1) + "\n")


build()
anims()
