#!/usr/bin/env python3
"""Writes the PNG seeds of the image fuzzer: small pictures drawn here, one per colour
type and layout the loader has to convert, each the size of the sheets the programs load."""
import pathlib
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))


def png(width, height, bit_depth, colour_type, pixels, extra=(), interlace=False):
    """pixels: rows of bytes objects, one per pixel (interlaced) or per stored unit (packed
    bit depths below 8, not interlaced)."""
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, int(interlace))
    passes = ADAM7 if interlace else ((0, 0, 1, 1),)
    raw = b""
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            row = b"".join(pixels[y][x0::dx])
            if row:
                raw += b"\0" + row
    chunks = [chunk(b"IHDR", header), *extra, chunk(b"IDAT", zlib.compress(raw, 9)), chunk(b"IEND", b"")]
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


def main(folder):
    out = pathlib.Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    # Tile sheet size, 8-bit RGBA: a checker of blue and black.
    rows = [[bytes((0, 0, 200, 255) if (x // 8 + y // 8) % 2 else (0, 0, 0, 255)) for x in range(32)]
            for y in range(32)]
    (out / "rgba_32x32.png").write_bytes(png(32, 32, 8, 6, rows))
    # Sprite sheet size, 2-bit palette with a transparent entry: four pixels per stored byte.
    palette = chunk(b"PLTE", bytes((0, 0, 0, 40, 90, 200, 250, 220, 60, 255, 255, 255)))
    transparency = chunk(b"tRNS", bytes((0,)))
    rows = [[bytes((((x + y) % 4) * 0x55,)) for x in range(64)] for y in range(256)]
    (out / "palette_256x256.png").write_bytes(png(256, 256, 2, 3, rows, (palette, transparency)))
    # Power-up size, 16-bit grey, interlaced.
    rows = [[struct.pack(">H", (x * y * 70) & 0xFFFF) for x in range(30)] for y in range(30)]
    (out / "grey16_interlaced_30x30.png").write_bytes(png(30, 30, 16, 0, rows, interlace=True))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "seeds" / "png")
