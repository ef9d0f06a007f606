#!/usr/bin/env python3
"""Writes the broken files of the bad-input tests, reproducibly.

    broken_files.py png WIDTH HEIGHT PATH      an RGBA picture of that size
    broken_files.py black WIDTH HEIGHT PATH    a one-bit black picture of that size (small
                                               files for large pictures)
    broken_files.py truncate PATH              cuts the file to half its size
    broken_files.py random SIZE PATH           random bytes from a fixed seed
    broken_files.py map KIND PATH              a 201 by 201 map: "no-ring" (the map at PATH
                                               with its outer ring made floor), "all-walls",
                                               "floor-only-on-ring"
"""
import pathlib
import random
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, depth, colour_type, rows):
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def rgba_png(width, height):
    return png(width, height, 8, 6, (b"\0" + bytes((40, 90, 200, 255)) * width) * height)


def black_png(width, height):
    return png(width, height, 1, 0, (b"\0" + bytes((width + 7) // 8)) * height)


def map_text(kind, path):
    size = 201
    if kind == "no-ring":
        rows = [list(line) for line in path.read_text().split("\n")[:size]]
        for i in range(size):
            rows[0][i] = rows[size - 1][i] = rows[i][0] = rows[i][size - 1] = "0"
        return "\r\n".join("".join(row) for row in rows) + "\r\n"
    ring = {"all-walls": "1", "floor-only-on-ring": "0"}[kind]
    rows = []
    for y in range(size):
        on_ring = y in (0, size - 1)
        rows.append(ring * size if on_ring else ring + "1" * (size - 2) + ring)
    return "\r\n".join(rows) + "\r\n"


def main(args):
    command = args[0]
    if command == "png":
        pathlib.Path(args[3]).write_bytes(rgba_png(int(args[1]), int(args[2])))
    elif command == "black":
        pathlib.Path(args[3]).write_bytes(black_png(int(args[1]), int(args[2])))
    elif command == "truncate":
        path = pathlib.Path(args[1])
        data = path.read_bytes()
        path.write_bytes(data[: len(data) // 2])
    elif command == "random":
        generator = random.Random(201)
        pathlib.Path(args[2]).write_bytes(bytes(generator.randrange(256) for _ in range(int(args[1]))))
    elif command == "map":
        path = pathlib.Path(args[2])
        path.write_text(map_text(args[1], path), newline="")
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv[1:])
