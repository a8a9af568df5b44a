"""Small SVG writer and the rasteriser that turns it into game pictures.

Pictures are drawn as SVG text (shapes with a dark outline and simple shading) and
rasterised by rsvg-convert at their final size, so edges are anti-aliased and nothing is
scaled afterwards. PNGs are re-saved by Pillow as straight-alpha RGBA with maximum
compression and no metadata, so the same input always gives the same bytes.
"""
import concurrent.futures
import io
import math
import os
import subprocess

from PIL import Image

from .out import ensure_dir_for

# Ink of every outline: a dark plum that reads as black on light art but stays soft.
OUTLINE = "#2a2133"
# Outline width of characters and props, pixels at final size.
LINE = 2.6
FONT = "DejaVu Sans"


# ----------------------------------------------------------------------------- colour

def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return "#%02x%02x%02x" % (clamp(r), clamp(g), clamp(b))


def mix(a, b, t):
    """Blend two colours, t = 0 gives a, t = 1 gives b."""
    ra, rb = rgb(a), rgb(b)
    return hexc(*(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def shade(colour, amount):
    """amount < 0 darkens toward the outline ink, amount > 0 lightens toward white."""
    if amount < 0:
        return mix(colour, "#1a1424", -amount)
    return mix(colour, "#ffffff", amount)


# ----------------------------------------------------------------------------- elements

def f(v):
    """Compact number text for coordinates."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def style(fill="none", stroke=OUTLINE, width=LINE, opacity=None, extra=""):
    s = 'fill="%s"' % fill
    if stroke and width > 0:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke, f(width))
    if opacity is not None:
        s += ' opacity="%s"' % f(opacity)
    if extra:
        s += " " + extra
    return s


def path(d, fill, stroke=OUTLINE, width=LINE, opacity=None, extra=""):
    return '<path d="%s" %s/>' % (d, style(fill, stroke, width, opacity, extra))


def circle(cx, cy, r, fill, stroke=OUTLINE, width=LINE, opacity=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r),
                                                   style(fill, stroke, width, opacity, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, width=LINE, opacity=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
        f(cx), f(cy), f(rx), f(ry), style(fill, stroke, width, opacity, extra))


def rect(x, y, w, h, fill, rx=0, stroke=OUTLINE, width=LINE, opacity=None, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(rx), style(fill, stroke, width, opacity, extra))


def polygon(points, fill, stroke=OUTLINE, width=LINE, opacity=None, extra=""):
    return '<polygon points="%s" %s/>' % (pts(points), style(fill, stroke, width, opacity, extra))


def line(points, colour, width, opacity=None, extra=""):
    """An open stroke with round ends (no fill)."""
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" ' \
           'stroke-linecap="round" stroke-linejoin="round"%s%s/>' % (
               pts(points), colour, f(width),
               (' opacity="%s"' % f(opacity)) if opacity is not None else "",
               (" " + extra) if extra else "")


def limb(points, width, colour, outline=OUTLINE, outline_width=LINE):
    """A rounded limb along a polyline: a dark stroke under a coloured one gives an outlined
    capsule with seamless joints."""
    return line(points, outline, width + 2 * outline_width) + line(points, colour, width)


def group(children, transform=None, opacity=None, extra=""):
    attrs = ""
    if transform:
        attrs += ' transform="%s"' % transform
    if opacity is not None:
        attrs += ' opacity="%s"' % f(opacity)
    if extra:
        attrs += " " + extra
    body = "".join(children) if isinstance(children, (list, tuple)) else children
    return "<g%s>%s</g>" % (attrs, body)


def text(x, y, content, size, fill="#ffffff", stroke=OUTLINE, width=0, anchor="middle",
         weight="bold", extra=""):
    """Text drawn with the shipped font family; a stroke, when given, sits under the fill."""
    base = 'x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s"' % (
        f(x), f(y), FONT, f(size), weight, anchor)
    out = ""
    if width > 0:
        out += '<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" %s>%s</text>' % (
            base, stroke, stroke, f(width), extra, content)
    out += '<text %s fill="%s" %s>%s</text>' % (base, fill, extra, content)
    return out


# ----------------------------------------------------------------------------- geometry

def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def star_points(cx, cy, outer, inner, n=5, rotation=-90.0):
    points = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        points.append(polar(cx, cy, r, rotation + i * 180.0 / n))
    return points


def blob_points(cx, cy, rx, ry, rng, n=12, jitter=0.18):
    """An irregular closed outline (rocks, smoke, bushes); rng is a seeded random.Random."""
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rng.uniform(-jitter, jitter)
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return out


def smooth_closed(points):
    """A closed path through the points using quadratic curves between midpoints."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = "M%s,%s" % (f(mids[-1][0]), f(mids[-1][1]))
    for i in range(n):
        d += " Q%s,%s %s,%s" % (f(points[i][0]), f(points[i][1]), f(mids[i][0]), f(mids[i][1]))
    return d + " Z"


# ----------------------------------------------------------------------------- document

class Svg:
    """One picture: definitions (gradients, filters) plus a body of elements."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = {}
        self.body = []

    def add(self, *elements):
        for e in elements:
            if isinstance(e, (list, tuple)):
                self.body.extend(e)
            elif e:
                self.body.append(e)
        return self

    def define(self, ident, content):
        self.defs.setdefault(ident, content)
        return "url(#%s)" % ident

    def vgrad(self, top, bottom, ident=None, mid=None):
        """Vertical gradient (object bounding box); returns the paint reference."""
        ident = ident or "v%s%s%s" % (top[1:], bottom[1:], mid[1:] if mid else "")
        stops = '<stop offset="0" stop-color="%s"/>' % top
        if mid:
            stops += '<stop offset="0.5" stop-color="%s"/>' % mid
        stops += '<stop offset="1" stop-color="%s"/>' % bottom
        return self.define(ident, '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>'
                           % (ident, stops))

    def shaded(self, colour):
        """The standard body-part shading: lit from the top left."""
        ident = "s" + colour[1:]
        return self.define(ident, '<linearGradient id="%s" x1="0.2" y1="0" x2="0.8" y2="1">'
                                  '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                                  '<stop offset="1" stop-color="%s"/></linearGradient>'
                           % (ident, shade(colour, 0.25), colour, shade(colour, -0.22)))

    def rgrad(self, inner, outer, ident=None, inner_opacity=1.0, outer_opacity=1.0, cx=0.5, cy=0.5):
        ident = ident or "r%s%s%s%s" % (inner[1:], outer[1:], f(inner_opacity * 100), f(outer_opacity * 100))
        return self.define(ident, '<radialGradient id="%s" cx="%s" cy="%s" r="0.5">'
                                  '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                                  '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
                           % (ident, f(cx), f(cy), inner, f(inner_opacity), outer, f(outer_opacity)))

    def glow_filter(self, colour, radius, ident=None, spread=1.5, strength=1.0):
        """Filter that paints a soft halo of the element's silhouette under it."""
        ident = ident or "glow%s%s" % (colour[1:], f(radius * 10))
        return self.define(ident,
                           '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
                           '<feMorphology in="SourceAlpha" operator="dilate" radius="%s" result="d"/>'
                           '<feGaussianBlur in="d" stdDeviation="%s" result="b"/>'
                           '<feFlood flood-color="%s" flood-opacity="%s"/>'
                           '<feComposite in2="b" operator="in" result="g"/>'
                           '<feMerge><feMergeNode in="g"/><feMergeNode in="SourceGraphic"/></feMerge>'
                           '</filter>' % (ident, f(spread), f(radius), colour, f(strength)))

    def blur_filter(self, radius, ident=None):
        ident = ident or "blur%s" % f(radius * 10)
        return self.define(ident, '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                                  '<feGaussianBlur stdDeviation="%s"/></filter>' % (ident, f(radius)))

    def silhouette_filter(self, colour, ident=None):
        """Filter that keeps only the shape and paints it in one colour (locked cards)."""
        r, g, b = (c / 255.0 for c in rgb(colour))
        ident = ident or "sil" + colour[1:]
        return self.define(ident, '<filter id="%s"><feColorMatrix type="matrix" values="'
                                  '0 0 0 0 %s 0 0 0 0 %s 0 0 0 0 %s 0 0 0 1 0"/></filter>'
                           % (ident, f(r), f(g), f(b)))

    def text_svg(self):
        defs = "<defs>%s</defs>" % "".join(self.defs[k] for k in sorted(self.defs)) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>'
                % (self.width, self.height, self.width, self.height, defs, "".join(self.body)))


# ----------------------------------------------------------------------------- rasteriser

def rasterize(svg_text, width, height):
    """SVG text to a Pillow RGBA image through rsvg-convert."""
    proc = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(width), "-h", str(height)],
                          input=svg_text.encode("utf-8"), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, check=False)
    if proc.returncode != 0:
        raise RuntimeError("rsvg-convert failed: %s" % proc.stderr.decode("utf-8", "replace"))
    image = Image.open(io.BytesIO(proc.stdout))
    image.load()
    return image.convert("RGBA")


def save_png(image, file_path):
    """Writes straight-alpha RGBA without metadata; fully transparent pixels are zeroed so
    hidden colour never changes the bytes."""
    ensure_dir_for(file_path)
    image = image.convert("RGBA")
    r, g, b, a = image.split()
    mask = a.point(lambda v: 255 if v > 0 else 0)
    black = Image.new("RGBA", image.size, (0, 0, 0, 0))
    image = Image.composite(image, black, mask)
    image.save(file_path, format="PNG", optimize=True)


class Batch:
    """Collects pictures and renders them in parallel (rsvg-convert runs out of process)."""

    def __init__(self):
        self.jobs = []

    def add(self, svg, file_path, post=None):
        """svg: an Svg; post: optional function image -> image run after rasterising."""
        self.jobs.append((svg.text_svg(), svg.width, svg.height, file_path, post))

    def run(self):
        def work(job):
            text_svg, w, h, file_path, post = job
            image = rasterize(text_svg, w, h)
            if post:
                image = post(image)
            save_png(image, file_path)
            return file_path

        workers = max(1, os.cpu_count() or 1)
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            done = list(pool.map(work, self.jobs))
        count = len(done)
        self.jobs = []
        return count
