#!/usr/bin/env python3
"""Checks an HTML report of ogivex, or one figure file (WRITESVG), the way a
reader would see it.

* The page, and every SVG figure in it, must parse as well-formed XML, and
  the page may load nothing from elsewhere (no src or href but "#..." links).
* With --mean/--sd/--guess: the first figure's first curve must be the
  response-scale normal function guess + (1 - guess) * Phi((x - mean) / sd),
  computed here with math.erf, at a few points between the levels: its
  polyline passes within 1 pixel of it, and rendered by rsvg-convert (a real
  SVG renderer) the pixel there has the curve's colour.
* The observed proportions are drawn at their levels: the rendered pixel at
  each (level, proportion) is the points' black.

* With --marks: each threshold mark (colour, value, row) is rendered in its
  colour at its value in its row of the band under the plot (top and row
  height in the figure's data-band attribute); the band lies below the
  plot, so no mark covers the data or another mark.
* With --ticks: the x axis has tick labels at exactly these values, each
  centred where the value lies, and each tick's line is rendered in black.

The pixel mapping is the one the figure states in its data-plot (left, top,
width, height of the plot area) and data-x (the axis's range) attributes;
data-xscale="log" says the axis's range and positions are the natural
logarithms of the data file's levels.
Usage: check_html_figure.py PAGE [--parse-only --cases N --warned K] [--save-figure PNG]
       [--mean M --sd S --guess G --levels a,b,.. --proportions p,q,..]
       [--trials n,m,..] [--ticks a,b,..] [--marks '#rrggbb:value:row,..']
"""
import argparse
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

SVG = "{http://www.w3.org/2000/svg}"
XHTML = "{http://www.w3.org/1999/xhtml}"


def fail(message):
    print(message)
    sys.exit(1)


def read_png(path):
    """Width, height, bytes per pixel and rows of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat, width, height, bpp = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                fail(f"unexpected PNG format: depth {depth}, colour type {colour}")
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows = zlib.decompress(idat), width * bpp, []
    prev = bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def pixel(image, x, y):
    bpp, rows = image
    line = rows[int(round(y))]
    i = int(round(x)) * bpp
    return tuple(line[i:i + 3])


def near_colour(rows, x, y, colour, radius=1, tolerance=60):
    """True when a pixel within radius of (x, y) has nearly the colour."""
    want = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    for dx in range(-radius, radius + 1):
        for dy in range(-radius, radius + 1):
            got = pixel(rows, x + dx, y + dy)
            if sum(abs(g - w) for g, w in zip(got, want)) <= tolerance:
                return True
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--parse-only", action="store_true")
    parser.add_argument("--cases", type=int)
    parser.add_argument("--warned", type=int)
    parser.add_argument("--mean", type=float)
    parser.add_argument("--sd", type=float)
    parser.add_argument("--guess", type=float, default=0)
    parser.add_argument("--levels", default="")
    parser.add_argument("--proportions", default="")
    parser.add_argument("--trials", default="",
                        help="the trials at each level: the dots' areas must be in their ratio")
    parser.add_argument("--ticks", default="",
                        help="the x axis's tick values, in the data file's units")
    parser.add_argument("--marks", default="",
                        help="threshold marks: colour:value:row, comma-separated")
    parser.add_argument("--save-figure", metavar="PNG",
                        help="render the first figure to PNG (for the manual) and stop")
    args = parser.parse_args()

    text = open(args.page, encoding="utf-8").read()
    try:
        page = ET.fromstring(text)
    except ET.ParseError as error:
        fail(f"the page is not well-formed XML: {error}")
    if page.tag == SVG + "svg":
        # A figure file: the figure is the whole document.
        if not (page.find(SVG + "style") is not None and "font-size" in page.find(SVG + "style").text):
            fail("the figure file does not carry the page's style of its texts")
    for element in page.iter():
        for attribute in ("src", "href"):
            value = element.get(attribute)
            if value is not None and not value.startswith("#"):
                fail(f"the page loads {value} from elsewhere")
    figures = list(page.iter(SVG + "svg"))  # a figure file's root among them
    for figure in figures:
        ET.fromstring(ET.tostring(figure))
    sections = list(page.iter(XHTML + "section"))
    if args.cases is not None and len(sections) != args.cases:
        fail(f"{len(sections)} case sections, expected {args.cases}")
    if args.cases is not None and len(figures) != args.cases:
        fail(f"{len(figures)} figures, expected {args.cases}")
    # The summary at the top has one row per case, linking to its section.
    summary = [tr for nav in page.iter(XHTML + "nav") for body in nav.iter(XHTML + "tbody")
               for tr in body]
    if args.cases is not None and len(summary) != args.cases:
        fail(f"{len(summary)} summary rows, expected {args.cases}")
    ids = {s.get("id") for s in sections}
    for row in summary:
        link = row.find(f"{XHTML}td/{XHTML}a")
        if link is None or link.get("href", "")[1:] not in ids:
            fail(f"a summary row does not link to a case: {ET.tostring(row)[:200]}")
    if args.warned is not None:
        marked = [s for s in sections if any(e.get("class") == "warn" for e in s.iter())]
        if [s.get("id") for s in marked] != [f"case{args.warned}"]:
            fail(f"warning markers on {[s.get('id') for s in marked]}, expected case{args.warned}")
    if args.save_figure:
        with tempfile.TemporaryDirectory() as folder:
            svg_path = os.path.join(folder, "f.svg")
            open(svg_path, "wb").write(ET.tostring(figures[0]))
            subprocess.run(["rsvg-convert", svg_path, "-o", args.save_figure], check=True)
        return
    if args.parse_only:
        return

    figure = figures[0]
    left, top, width, height = map(float, figure.get("data-plot").split())
    x0, x1 = map(float, figure.get("data-x").split())
    log_axis = figure.get("data-xscale") == "log"
    axis = math.log if log_axis else (lambda x: x)
    to_px = lambda x: left + (axis(x) - x0) / (x1 - x0) * width
    to_py = lambda p: top + (1 - p) * height
    curve = next(figure.iter(SVG + "polyline"))
    colour = curve.get("stroke")
    points = [tuple(map(float, p.split(","))) for p in curve.get("points").split()]
    model = lambda x: args.guess + (1 - args.guess) * 0.5 * (1 + math.erf((x - args.mean) / (args.sd * math.sqrt(2))))
    levels = [float(v) for v in args.levels.split(",")]
    proportions = [float(v) for v in args.proportions.split(",")]
    # Half-way between successive levels on the axis, and between the axis's
    # start and the lowest level.
    inverse = math.exp if log_axis else (lambda d: d)
    probes = [inverse((axis(a) + axis(b)) / 2) for a, b in zip([inverse(x0)] + levels, levels)]
    for x in probes:
        px, py = to_px(x), to_py(model(x))
        # The polyline's height at px, between the points on either side.
        pairs = [(a, b) for a, b in zip(points, points[1:]) if a[0] <= px <= b[0] and b[0] - a[0] <= 2.5]
        if not pairs:
            fail(f"the curve has no points within 2.5 pixels around x = {x} ({px:.1f})")
        (ax, ay), (bx, by) = pairs[0]
        cy = ay if bx == ax else ay + (by - ay) * (px - ax) / (bx - ax)
        if abs(cy - py) > 1.0:
            fail(f"the curve at x = {x} passes ({px:.1f}, {cy:.1f}), expected ({px:.1f}, {py:.1f})")

    ticks = [float(v) for v in args.ticks.split(",")] if args.ticks else []
    if ticks:
        # The tick labels: texts under the plot that are numbers.
        labels = {}
        for t in figure.iter(SVG + "text"):
            try:
                value = float(t.text)
            except (TypeError, ValueError):
                continue
            if t.get("text-anchor") == "middle" and float(t.get("y", 0)) > top + height:
                labels[value] = float(t.get("x"))
        if sorted(labels) != sorted(ticks):
            fail(f"x tick labels {sorted(labels)}, expected {ticks}")
        for v in ticks:
            if abs(labels[v] - to_px(v)) > 0.6:
                fail(f"the tick label {v} is centred at x = {labels[v]}, expected {to_px(v):.1f}")
        tick_lines = {}
        for line in figure.iter(SVG + "line"):
            if line.get("x1") == line.get("x2") and float(line.get("y1")) >= top + height:
                tick_lines[float(line.get("x1"))] = (float(line.get("y1")) + float(line.get("y2"))) / 2

    renderer = shutil.which("rsvg-convert")
    if renderer is None:
        print("SKIPPED the pixel checks: rsvg-convert (Debian package librsvg2-bin) is not installed")
        return
    with tempfile.TemporaryDirectory() as folder:
        svg_path, png_path = os.path.join(folder, "f.svg"), os.path.join(folder, "f.png")
        open(svg_path, "wb").write(ET.tostring(figure))
        subprocess.run([renderer, svg_path, "-o", png_path], check=True)
        _, _, bpp, rows = read_png(png_path)
    rows = (bpp, rows)
    for x in probes:
        px, py = to_px(x), to_py(model(x))
        if not near_colour(rows, px, py, colour):
            fail(f"the rendered pixel at ({px:.1f}, {py:.1f}) is {pixel(rows, px, py)}, not the curve's {colour}")
    for v in ticks:
        # A black line one pixel wide puts one pixel's worth of ink into
        # the pixels around it, however it falls on them.
        x = min(tick_lines, key=lambda t: abs(t - to_px(v)), default=None)
        ink = 0 if x is None else sum(1 - sum(pixel(rows, math.floor(x) + dx, math.floor(tick_lines[x])))
                                      / 765 for dx in (-1, 0, 1))
        if x is None or abs(x - to_px(v)) > 0.6 or ink < 0.8:
            fail(f"no tick line rendered at x = {to_px(v):.1f} for the tick {v}")
    for x, p in zip(levels, proportions):
        if not near_colour(rows, to_px(x), to_py(p), "#000000", radius=0, tolerance=30):
            fail(f"no observed point drawn at level {x}, proportion {p}")
    if args.marks:
        band_top, row_step = map(float, figure.get("data-band").split())
        if band_top < top + height:
            fail(f"the band of thresholds begins at y = {band_top}, inside the plot (bottom {top + height})")
        for mark in args.marks.split(","):
            colour, value, row = mark.split(":")
            x, y = to_px(float(value)), band_top + (int(row) + 0.5) * row_step
            # A circle's ring, or the upright stroke, within two pixels.
            if not near_colour(rows, x, y, colour, radius=2, tolerance=120):
                fail(f"no {colour} mark rendered at ({x:.1f}, {y:.1f}) for {value} in row {row}")
    if args.trials:
        # The ink of the row through a dot's centre is its diameter (the
        # interval's line is under the dot); a dot's area goes with its
        # trials, so its diameter with their square root.
        trials = [int(v) for v in args.trials.split(",")]
        def ink(x, p):
            cx, cy = int(round(to_px(x))), int(round(to_py(p)))
            return sum(1 - sum(pixel(rows, cx + dx, cy)) / 765 for dx in range(-12, 13))
        widths = [ink(x, p) for x, p in zip(levels, proportions)]
        widest = max(widths)
        for x, n, w in zip(levels, trials, widths):
            want = widest * math.sqrt(n / max(trials))
            if abs(w - want) > 1.0:
                fail(f"the dot at level {x} ({n} trials) is {w:.2f} px wide, expected {want:.2f}")


main()
