"""The cup patterns at half size for the pattern chooser. Its buttons show
each pattern on a small cup; drawing the full 440 x 580 pictures there loaded
eight of them at once (about 8 MB of textures) and shrank each fourfold on
screen, which shimmers. The full pictures are loaded only for the pattern the
child picks."""
import os
import re

import common

PATTERNS = ["stripes", "dots", "hearts", "stars", "zigzag", "checks", "snowflakes", "waves"]
SCALE = 0.5


def thumb(text):
    # The XML declaration must come first in a file, so it goes (the stamp is first).
    text = re.sub(r"^<\?xml[^>]*\?>\s*", "", text)
    root = re.search(r"<svg\b[^>]*>", text)
    tag = root.group(0)
    w = float(re.search(r'\bwidth="([0-9.]+)"', tag).group(1))
    h = float(re.search(r'\bheight="([0-9.]+)"', tag).group(1))
    if "viewBox" not in tag:
        tag = tag[:-1] + f' viewBox="0 0 {w:g} {h:g}">'
    tag = re.sub(r'\bwidth="[0-9.]+"', f'width="{round(w * SCALE)}"', tag, count=1)
    tag = re.sub(r'\bheight="[0-9.]+"', f'height="{round(h * SCALE)}"', tag, count=1)
    return text[:root.start()] + tag + text[root.end():]


def main():
    for name in PATTERNS:
        with open(os.path.join(common.ROOT, "assets", "art", f"pattern_{name}.svg")) as f:
            common.write(f"art/pattern_{name}_small.svg", thumb(f.read()))


if __name__ == "__main__":
    main()
