#!/usr/bin/env python3
"""Writes the art (assets/art), fruit templates (assets/prefabs) and scene data
(assets/scenes) of the cut-fruit and mix scenes. The files it writes are the
ones the game loads; run tools/scenegen/generate after changing the layout or
the drawings."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402
import prep_art  # noqa: E402
import prep_data  # noqa: E402


def write_json(rel, comment, data):
    common.write(rel, f"// {comment}\n" + json.dumps(data, indent=1) + "\n")


def main():
    for name, text in prep_art.all_files().items():
        common.write(f"art/{name}.svg", text)
    for i, fruit in enumerate(prep_art.FRUITS):
        write_json(f"prefabs/Fruit{i + 1:02d}.json",
                   f"Flavour {i + 1}: a {fruit[0]} in {fruit[4] + 1} slices, {fruit[4]} knife strokes.",
                   prep_data.fruit_prefab(i))
    write_json("scenes/CutFruit.json",
               '"CutFruit": fruits of the chosen flavour are cut on the board, stroke by stroke.',
               prep_data.cutfruit_scene())
    write_json("scenes/MixSlush.json",
               '"MixSlush": both dishes tip into the blender, then the child turns its crank.',
               prep_data.mixslush_scene())


if __name__ == "__main__":
    main()
