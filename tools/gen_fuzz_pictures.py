#!/usr/bin/python3
"""Seed pictures for the picture fuzzer (fuzz/corpus/picture): small real PNGs and JPEGs of the
kinds a picture address may serve, and decompression bombs (a small file whose header declares
60000 x 60000 pixels) in both formats.

    tools/gen_fuzz_pictures.py [OUT_DIR]    default: fuzz/corpus/picture

Deterministic: fixed drawings, no metadata.
"""
import io
import os
import struct
import sys
import zlib

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "fuzz", "corpus", "picture")


def drawing(mode, size):
    picture = Image.new("RGBA", size, (30, 120, 60, 255))
    draw = ImageDraw.Draw(picture)
    w, h = size
    draw.ellipse((w // 5, h // 5, w - w // 5, h - h // 5), fill=(230, 200, 40, 200))
    draw.line((0, h - 1, w - 1, 0), fill=(200, 30, 30, 255), width=max(1, w // 16))
    return picture.convert(mode) if mode != "RGBA" else picture


def png(picture, **options):
    out = io.BytesIO()
    picture.save(out, "PNG", **options)
    return out.getvalue()


def jpeg(picture, **options):
    out = io.BytesIO()
    picture.convert("RGB" if picture.mode != "L" else "L").save(out, "JPEG", **options)
    return out.getvalue()


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_bomb(side, keep):
    """A 1-bit grey PNG of side x side pixels, all zero: the whole file would inflate to about
    side * side / 8 bytes. Only the first `keep` bytes of its picture data are kept."""
    header = struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0)
    row = b"\0" * (1 + (side + 7) // 8)
    packer = zlib.compressobj(9)
    data = b""
    for _ in range(side):
        data += packer.compress(row)
        if len(data) >= keep:
            break
    data = (data + packer.flush())[:keep]
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def jpeg_bomb(side):
    """A real small JPEG whose frame header then declares side x side pixels."""
    data = bytearray(jpeg(drawing("RGB", (16, 16)), quality=80))
    frame = data.find(b"\xff\xc0")
    data[frame + 5:frame + 9] = struct.pack(">HH", side, side)
    return bytes(data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    os.makedirs(out, exist_ok=True)
    seeds = {
        "rgba-32x16.png": png(drawing("RGBA", (32, 16))),
        "rgb-24x24.png": png(drawing("RGB", (24, 24))),
        "grey-16x8.png": png(drawing("L", (16, 8))),
        "palette-20x20.png": png(drawing("RGB", (20, 20)).convert("P", palette=Image.ADAPTIVE, colors=8)),
        "odd-17x9.png": png(drawing("RGBA", (17, 9))),
        "one-pixel.png": png(drawing("RGBA", (1, 1))),
        "baseline-32x16.jpg": jpeg(drawing("RGB", (32, 16)), quality=85),
        "progressive-24x24.jpg": jpeg(drawing("RGB", (24, 24)), quality=70, progressive=True),
        "grey-16x16.jpg": jpeg(drawing("L", (16, 16)), quality=75),
        "subsampled-33x17.jpg": jpeg(drawing("RGB", (33, 17)), quality=60, subsampling=2),
        "bomb-60000.png": png_bomb(60000, 4096),
        "bomb-60000.jpg": jpeg_bomb(60000),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    print(f"{len(seeds)} seed pictures in {out}")


if __name__ == "__main__":
    main()
