#!/usr/bin/env python3
"""Turns the rendered PNGs into the program's picture files.

Usage: topictures.py PNG_DIR OUT_DIR

The BMPs are uncompressed 24-bit, bottom-up, rows padded to 4 bytes, with the
picture composited over white.  CatIcon.ico is a single 32x32 image with the
standard 16-colour palette (4 bits per pixel) and a 1-bit transparency mask.
Standard library only.
"""
import os
import struct
import sys
import zlib

BMP_SIZES = {
    "ChestPicture": (240, 236),
    "CoinsPicture": (255, 384),
    "YenNotesPicture": (187, 129),
    "DollarNotesPicture": (191, 157),
}

# The standard 16-colour (VGA) palette, in Windows order.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def read_png(path):
    """Returns (width, height, rows) with rows a list of RGBA bytearrays."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos = 8
    idat = b""
    width = height = depth = ctype = interlace = None
    palette = b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if depth != 8 or interlace != 0 or ctype not in (2, 6, 3):
        raise ValueError(path + ": unsupported PNG layout")
    channels = {2: 3, 6: 4, 3: 1}[ctype]
    stride = width * channels
    raw = zlib.decompress(idat)
    rows = []
    prev = bytearray(stride)
    p = 0
    for _ in range(height):
        ftype = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        bpp = channels
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        prev = line
        if ctype == 6:
            rows.append(line)
        elif ctype == 2:
            out = bytearray()
            for i in range(0, stride, 3):
                out += line[i:i + 3] + b"\xff"
            rows.append(out)
        else:
            out = bytearray()
            for idx in line:
                out += palette[idx * 3:idx * 3 + 3] + b"\xff"
            rows.append(out)
    return width, height, rows


def over_white(r, g, b, a):
    return tuple((c * a + 255 * (255 - a) + 127) // 255 for c in (r, g, b))


def write_bmp(path, width, height, rows):
    pad = (-width * 3) % 4
    pixels = bytearray()
    for row in reversed(rows):
        for x in range(width):
            r, g, b = over_white(*row[x * 4:x * 4 + 4])
            pixels += bytes((b, g, r))
        pixels += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                       len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def nearest_vga(r, g, b):
    best, best_d = 0, None
    for i, (pr, pg, pb) in enumerate(VGA):
        # Weighted distance, closer to how the eye judges colours.
        d = 3 * (r - pr) ** 2 + 4 * (g - pg) ** 2 + 2 * (b - pb) ** 2
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def write_ico(path, rows, size=32):
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        indices = []
        bits = 0
        mask_row = bytearray()
        for x in range(size):
            r, g, b, a = row[x * 4:x * 4 + 4]
            if a < 128:
                indices.append(0)
                bits = (bits << 1) | 1
            else:
                indices.append(nearest_vga(r, g, b))
                bits <<= 1
            if x % 8 == 7:
                mask_row.append(bits)
                bits = 0
        for x in range(0, size, 2):
            xor.append((indices[x] << 4) | indices[x + 1])
        mask += mask_row  # 4 bytes a row: already 32-bit aligned
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                       len(xor) + len(mask), 0, 0, 16, 0)
    image = info + palette + bytes(xor) + bytes(mask)
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(icondir + entry + image)


def main():
    src, out = sys.argv[1], sys.argv[2]
    for name, (w, h) in BMP_SIZES.items():
        width, height, rows = read_png(os.path.join(src, name + ".png"))
        if (width, height) != (w, h):
            raise SystemExit("%s: rendered %dx%d, expected %dx%d" % (name, width, height, w, h))
        target = os.path.join(out, name + ".bmp")
        write_bmp(target, width, height, rows)
        print("%s %d bytes" % (target, os.path.getsize(target)))
    width, height, rows = read_png(os.path.join(src, "CatIcon.png"))
    if (width, height) != (32, 32):
        raise SystemExit("CatIcon: rendered %dx%d, expected 32x32" % (width, height))
    target = os.path.join(out, "CatIcon.ico")
    write_ico(target, rows)
    print("%s %d bytes" % (target, os.path.getsize(target)))


if __name__ == "__main__":
    main()
