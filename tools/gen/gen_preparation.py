#!/usr/bin/env python3
"""Writes the art (assets/art), fruit templates (assets/prefabs) and scene data
(assets/scenes) of the cut-fruit and mix scenes. The files it writes are the
ones the game loads; run it again after changing the layout or the drawings:
    python3 tools/gen/gen_preparation.py"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import prep_art  # noqa: E402
import prep_data  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def write_json(path, comment, data):
    with open(path, "w") as f:
        f.write(f"// {comment}\n// Written by tools/gen/gen_preparation.py; change it there.\n")
        f.write(json.dumps(data, indent=1))
        f.write("\n")
    # Lists of plain numbers on one line, as every data file has them.
    subprocess.run([sys.executable, "tools/one-line-numbers.py", str(path)], check=True, stdout=subprocess.DEVNULL)


def main():
    for name, text in prep_art.all_files().items():
        with open(os.path.join(ROOT, "assets", "art", name + ".svg"), "w") as f:
            f.write(text)
    for i, fruit in enumerate(prep_art.FRUITS):
        write_json(os.path.join(ROOT, "assets", "prefabs", f"Fruit{i + 1:02d}.json"),
                   f"Flavour {i + 1}: a {fruit[0]} in {fruit[4] + 1} slices, {fruit[4]} knife strokes.",
                   prep_data.fruit_prefab(i))
    write_json(os.path.join(ROOT, "assets", "scenes", "CutFruit.json"),
               '"CutFruit": fruits of the chosen flavour are cut on the board, stroke by stroke.',
               prep_data.cutfruit_scene())
    write_json(os.path.join(ROOT, "assets", "scenes", "MixSlush.json"),
               '"MixSlush": both dishes tip into the blender, then the child turns its crank.',
               prep_data.mixslush_scene())


if __name__ == "__main__":
    main()
