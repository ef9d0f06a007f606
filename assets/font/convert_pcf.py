#!/usr/bin/env python3
"""Converts an 8x16 PCF bitmap font into the glyph table of platform/font_data.cpp.

Run once by hand; the build uses the committed table:
    python3 assets/font/convert_pcf.py /usr/share/fonts/X11/misc/8x16.pcf.gz platform/font_data.cpp
"""
import gzip
import struct
import sys

CELL_WIDTH, CELL_HEIGHT = 8, 16
FIRST_CHAR, LAST_CHAR = 32, 127

PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_COMPRESSED_METRICS = 0x100
NO_GLYPH = 0xFFFF


class Table:
    """One table of the file; its own format word says the byte order of what follows."""

    def __init__(self, data, offset):
        self.data = data
        self.format = struct.unpack_from("<I", data, offset)[0]
        self.order = ">" if self.format & (1 << 2) else "<"
        self.pos = offset + 4

    def read(self, code):
        fmt = self.order + code
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values if len(values) > 1 else values[0]


def read_tables(data):
    if data[:4] != b"\x01fcp":
        sys.exit("not a PCF font")
    count = struct.unpack_from("<I", data, 4)[0]
    tables = {}
    for i in range(count):
        kind, _fmt, _size, offset = struct.unpack_from("<4I", data, 8 + 16 * i)
        tables[kind] = offset
    return tables


def read_metrics(data, offset):
    table = Table(data, offset)
    metrics = []
    if table.format & PCF_COMPRESSED_METRICS:
        for _ in range(table.read("H")):
            lsb, rsb, width, ascent, descent = (v - 0x80 for v in table.read("5B"))
            metrics.append((lsb, rsb, ascent, descent))
    else:
        for _ in range(table.read("I")):
            lsb, rsb, width, ascent, descent, _attr = table.read("5hH")
            metrics.append((lsb, rsb, ascent, descent))
    return metrics


def read_bitmaps(data, offset):
    table = Table(data, offset)
    count = table.read("I")
    offsets = [table.read("I") for _ in range(count)]
    sizes = [table.read("I") for _ in range(4)]
    pad = 1 << (table.format & 3)
    msb_bit_first = bool(table.format & (1 << 3))
    scan_unit = 1 << ((table.format >> 4) & 3)
    msb_byte_first = table.order == ">"
    blob = data[table.pos:table.pos + sizes[table.format & 3]]
    return offsets, blob, pad, msb_bit_first, scan_unit, msb_byte_first


def read_encodings(data, offset):
    table = Table(data, offset)
    min2, max2, min1, max1, _default = table.read("5h")
    if min1 != 0 or max1 != 0:
        sys.exit("expected a single-byte encoding")
    return min2, [table.read("H") for _ in range(max2 - min2 + 1)]


def font_ascent(data, tables):
    offset = tables.get(PCF_BDF_ACCELERATORS, tables.get(PCF_ACCELERATORS))
    table = Table(data, offset)
    table.read("8B")
    return table.read("i")


def glyph_rows(index, metrics, bitmaps, ascent):
    lsb, rsb, glyph_ascent, glyph_descent = metrics[index]
    offsets, blob, pad, msb_bit_first, scan_unit, msb_byte_first = bitmaps
    row_bytes = ((rsb - lsb + 7) // 8 + pad - 1) // pad * pad
    rows = [0] * CELL_HEIGHT
    for y in range(glyph_ascent + glyph_descent):
        start = offsets[index] + y * row_bytes
        row = bytearray(blob[start:start + row_bytes])
        if not msb_byte_first and scan_unit > 1:
            for unit in range(0, row_bytes, scan_unit):
                row[unit:unit + scan_unit] = row[unit:unit + scan_unit][::-1]
        if not msb_bit_first:
            row = bytearray(int(f"{b:08b}"[::-1], 2) for b in row)
        bits = int.from_bytes(row, "big")
        cell_y = ascent - glyph_ascent + y
        for x in range(rsb - lsb):
            cell_x = lsb + x
            if bits >> (row_bytes * 8 - 1 - x) & 1 and 0 <= cell_x < CELL_WIDTH and 0 <= cell_y < CELL_HEIGHT:
                rows[cell_y] |= 0x80 >> cell_x
    return rows


def main():
    source, target = sys.argv[1], sys.argv[2]
    data = gzip.open(source).read() if source.endswith(".gz") else open(source, "rb").read()
    tables = read_tables(data)
    metrics = read_metrics(data, tables[PCF_METRICS])
    bitmaps = read_bitmaps(data, tables[PCF_BITMAPS])
    first_code, indices = read_encodings(data, tables[PCF_BDF_ENCODINGS])
    ascent = font_ascent(data, tables)

    lines = [
        "// Glyphs of the X11 misc 8x16 bitmap font (Copyright 1989 Sony Corp.; permissive licence,",
        "// see assets/font/README.md), converted by assets/font/convert_pcf.py. Do not edit.",
        '#include "platform/font.h"',
        "",
        "// One byte per row, top row first, leftmost pixel in the high bit.",
        f"const uint8_t kFontGlyphs[{LAST_CHAR - FIRST_CHAR + 1}][{CELL_HEIGHT}] = {{",
    ]
    for code in range(FIRST_CHAR, LAST_CHAR + 1):
        slot = code - first_code
        index = indices[slot] if 0 <= slot < len(indices) else NO_GLYPH
        rows = glyph_rows(index, metrics, bitmaps, ascent) if index != NO_GLYPH else [0] * CELL_HEIGHT
        shown = chr(code) if 32 < code < 127 and chr(code) not in "\\" else " "
        lines.append("    {" + ", ".join(f"0x{r:02X}" for r in rows) + f"}},  // {code} {shown}".rstrip())
    lines.append("};")
    with open(target, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
