#!/usr/bin/env python3
"""Builds one drawing out of other drawings, so that an icon shows exactly what the board shows.

    tools/art/compose.py tools/art/recipes/<atlas>/<name>.recipe...

A recipe is a small text file that makes `assets/art/<atlas>/<name>.svg`:

    size 130 130
    viewBox -48 -48 96 96
    comment Goal: defuse the time bombs.
    draw pieces/movebomb_blue.svg translate(-20 -8) scale(.6)
    draw pieces/movebomb_red.svg translate(4 10) scale(.72)
    svg <path d="..." fill="#fff"/>

`draw` takes a drawing by its path under `assets/art/` and places its content (its own viewBox origin at 0,0) under a transform; every id it
defines is given a prefix of its own, so that two drawings that both name a gradient `gloss` do
not take each other's. `svg` adds a line of SVG as it stands, on top of what came before. The
made drawing is committed like any other; run this again after changing a
drawing that a recipe draws.
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
ART = ROOT / "assets" / "art"

SVG_NS = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG_NS)


def strip_ns(text: str) -> str:
    return text.replace(f' xmlns="{SVG_NS}"', "").replace("ns0:", "")


def prefixed(path: Path, prefix: str) -> str:
    """The drawing's defs and content as SVG text, every id and reference prefixed."""
    root = ET.parse(path).getroot()
    parts = []
    for child in root:
        tag = child.tag.split("}")[-1]
        if tag in ("title", "desc"):
            continue
        parts.append(strip_ns(ET.tostring(child, encoding="unicode")))
    text = "".join(parts)
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    text = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', text)
    # the drawing's own viewBox: its centre is where the transform puts it
    vb = [float(v) for v in root.get("viewBox").replace(",", " ").split()]
    cx, cy = vb[0] + vb[2] / 2, vb[1] + vb[3] / 2
    if cx or cy:
        text = f'<g transform="translate({-cx:g} {-cy:g})">{text}</g>'
    return text


def main(recipe: Path) -> None:
    size, view_box, comment, body = None, None, "", []
    for n, line in enumerate(recipe.read_text().splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        key, _, rest = line.partition(" ")
        if key == "size":
            size = rest.split()
        elif key == "viewBox":
            view_box = rest
        elif key == "comment":
            comment = rest
        elif key == "draw":
            file, _, transform = rest.partition(" ")
            src = ART / file
            inner = prefixed(src, f"d{len(body)}_")
            body.append(f'<g transform="{transform}">{inner}</g>' if transform else inner)
        elif key == "svg":
            body.append(rest)
        else:
            sys.exit(f"{recipe}:{n}: unknown key {key}")
    if not size or not view_box:
        sys.exit(f"{recipe}: needs size and viewBox")
    out = ART / recipe.parent.name / (recipe.stem + ".svg")
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size[0]}" height="{size[1]}" viewBox="{view_box}">']
    if comment:
        lines.append(f"  <!-- {comment} Made by tools/art/compose.py from recipes/{recipe.parent.name}/{recipe.name}. -->")
    lines += [f"  {b}" for b in body]
    lines.append("</svg>")
    out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for arg in sys.argv[1:]:
        main(Path(arg))
