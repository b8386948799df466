#!/usr/bin/python3
"""Draws every picture of the Quorvane menu, writes them as BMP/ICO files and verifies them."""

import io
import sys
import zlib
from pathlib import Path

try:
    from PIL import Image, ImageDraw, ImageFilter, ImageFont
except ImportError:
    sys.exit("draw_artwork: Pillow is missing; run with /usr/bin/python3 (Debian's python3-pil)")

HERE = Path(__file__).resolve().parent
BITMAPS = HERE / "bitmaps"
# Each picture is drawn again, with every length doubled, for screens of twice the pixel density;
# it lies under the same name in a folder of its own, as an uncompressed 8-bit BMP: deflate takes
# such a picture to half of what RLE8 makes of it. Every .bmp file travels packed as a zlib stream,
# which the Windows executable's size needs, and the toolkit unpacks it.
SCALES = (1, 2)
ICONS = HERE / "icons"
CONTROLS_TABLE = HERE.parent / "ui" / "form_main_controls.h"

FONT_DIR = Path("/usr/share/fonts/truetype")
SANS_BOLD = FONT_DIR / "liberation/LiberationSans-Bold.ttf"
SERIF_BOLD = FONT_DIR / "liberation/LiberationSerif-Bold.ttf"
SANS = FONT_DIR / "dejavu/DejaVuSans.ttf"
SANS_BOLD_PL = FONT_DIR / "dejavu/DejaVuSans-Bold.ttf"

WHITE = (255, 255, 255)
BLUE = (24, 64, 196)
MAGENTA = (178, 22, 140)
GREEN = (18, 128, 44)

PRESS = 5          # how far a pressed label sinks
SHADOW = (1, 4)    # shadow offset; just short of PRESS so the pressed label covers it
GLOW_PAD = 4       # room the glow needs around the ink before the edge

# (resource name, width, height, label or None for the arrow, colour)
BUTTONS = [
    ("BMP_PROGRAMY", 139, 50, "Programy", BLUE),
    ("BMP_HISTORIA", 114, 44, "Historia", BLUE),
    ("BMP_OAUTORZE", 144, 44, "Od autora", BLUE),
    ("BMP_STRZALKAUP", 38, 71, None, BLUE),
    ("BMP_LUMBO", 92, 41, "Lumbo", MAGENTA),
    ("BMP_OVU", 113, 41, "OVU v.2", MAGENTA),
    ("BMP_TOVEL", 139, 41, "Tovel v.2", MAGENTA),
    ("BMP_KETRIX", 91, 42, "Ketrix", MAGENTA),
    ("BMP_BRELO", 120, 45, "Brelo v.3", MAGENTA),
    ("BMP_RUNPROGRAM", 174, 41, "uruchom program", GREEN),
]
TITLE = ("QVNVOL3", 320, 125)
ABOUT = ("ABOUT", 554, 248)
# Each icon's resource name, which its file bears, and its sizes. Resource names sort in the
# executable; MAINICON comes first, so the desktop shows it for the file.
ICON_FILES = [("MAINICON", (32,)), ("WINDOWICON", (32, 16))]

ABOUT_LINES = [
    ("Quorvane vol. 3", 20, True),
    ("", 8, False),
    ("Autor: Jan Wierzbicki", 15, True),
    ("", 6, False),
    ("Zbiór programów użytkowych i gier na jednym dysku.", 14, False),
    ("Każdy z nich można uruchomić prosto z tego menu.", 14, False),
    ("Wszystkie programy napisałem sam, w wolnych chwilach,", 14, False),
    ("więc proszę o wyrozumiałość dla drobnych błędów.", 14, False),
    ("Uwagi i pomysły chętnie przyjmę — to źródło zmian.", 14, False),
    ("", 6, False),
    ("Miłej zabawy!  Poznań, jesień", 14, True),
]


def bitmap_dir(k):
    return BITMAPS if k == 1 else BITMAPS / f"{k}x"


def bitmap_file(k, name):
    return bitmap_dir(k) / f"{name}.bmp.zlib"


def icon_file(name):
    return ICONS / f"{name}.ico"


def bmp_bytes(k, name):
    """The .bmp file of the picture at the scale, unpacked."""
    try:
        return zlib.decompress(bitmap_file(k, name).read_bytes())
    except zlib.error as e:
        raise Bad(f"not a zlib stream: {e}") from e


def bitmap_names():
    names = []
    for name, *_ in BUTTONS:
        names += [name, name + "_WCISK"]
    return names + [TITLE[0], ABOUT[0]]


# ---------------------------------------------------------------- drawing

_fonts = {}


def font(path, size):
    if not path.is_file():
        sys.exit(f"draw_artwork: font not found: {path} "
                 "(install the Debian packages fonts-liberation and fonts-dejavu)")
    key = (path, size)
    if key not in _fonts:
        # BASIC layout keeps the output independent of whether raqm is around.
        _fonts[key] = ImageFont.truetype(str(path), size, layout_engine=ImageFont.Layout.BASIC)
    return _fonts[key]


def text_sprite(text, path, size):
    """Coverage mask of the text, cropped to its ink."""
    f = font(path, size)
    l, t, r, b = f.getbbox(text)
    m = Image.new("L", (r - l + 8, b - t + 8), 0)
    ImageDraw.Draw(m).text((4 - l, 4 - t), text, fill=255, font=f)
    return m.crop(m.getbbox())


def arrow_sprite(w, h, k):
    """A thin upward arrow, drawn 4x larger and boxed down for smooth edges."""
    s = 4
    m = Image.new("L", (w * s, h * s), 0)
    d = ImageDraw.Draw(m)
    cx = w * s / 2
    head_h = 12 * s * k
    half = w * s / 2
    shaft = 1.5 * s * k
    # The head's back edge is notched towards the shaft so it reads as an arrow, not a spike.
    d.polygon([(cx, 0), (cx + half, head_h), (cx + shaft * 1.6, head_h * 0.78),
               (cx - shaft * 1.6, head_h * 0.78), (cx - half, head_h)], fill=255)
    d.rectangle([cx - shaft, head_h * 0.6, cx + shaft, h * s - 1], fill=255)
    m = m.resize((w, h), Image.BOX)
    return m.crop(m.getbbox())


def lighten(c, amount):
    return tuple(round(v + (255 - v) * amount) for v in c)


def layer(base, colour, mask, strength=1.0):
    if strength != 1.0:
        mask = mask.point(lambda v: round(v * strength))
    return Image.composite(Image.new("RGB", base.size, colour), base, mask)


def placed(sprite, size, pos):
    m = Image.new("L", size, 0)
    m.paste(sprite, pos)
    return m


def render_button(w, h, sprite, colour, pressed, k):
    x = (w - sprite.width) // 2
    y = (h - sprite.height - PRESS * k) // 2
    img = Image.new("RGB", (w, h), WHITE)
    shadow = placed(sprite, (w, h), (x + SHADOW[0] * k, y + SHADOW[1] * k))
    img = layer(img, (96, 96, 96), shadow.filter(ImageFilter.GaussianBlur(1.3 * k)), 0.45)
    if pressed:
        y += PRESS * k
    ink = placed(sprite, (w, h), (x, y))
    glow = ink.filter(ImageFilter.MaxFilter(1 + 2 * k)).filter(ImageFilter.GaussianBlur(1.8 * k))
    img = layer(img, lighten(colour, 0.35), glow, 0.75)
    return layer(img, colour, ink)


def fits(sprite, w, h, k=1):
    return (sprite.width + 2 * GLOW_PAD * k <= w
            and sprite.height + (PRESS + 2 * GLOW_PAD) * k <= h)


def label_sizes():
    """One font size per colour group, the largest every label of the group fits at."""
    sizes = {}
    for colour in {b[4] for b in BUTTONS if b[3]}:
        group = [b for b in BUTTONS if b[3] and b[4] == colour]
        size = 26
        while not all(fits(text_sprite(lbl, SANS_BOLD, size), w, h) for _, w, h, lbl, _ in group):
            size -= 1
            if size < 10:
                sys.exit(f"draw_artwork: labels of colour {colour} do not fit")
        sizes[colour] = size
    return sizes


def draw_buttons(k):
    """The buttons at k times their laid-out size: the labels of the one-fold drawing, k times
    larger, so that each scale shows the same letters."""
    sizes = label_sizes()
    out = {}
    for name, w, h, label, colour in BUTTONS:
        w, h = w * k, h * k
        if label:
            sprite = text_sprite(label, SANS_BOLD, sizes[colour] * k)
            if not fits(sprite, w, h, k):
                sys.exit(f"draw_artwork: {name} does not fit at {k}x")
        else:
            sprite = arrow_sprite(w - (2 * GLOW_PAD + 6) * k, h - (2 * GLOW_PAD + PRESS + 2) * k, k)
        out[name] = render_button(w, h, sprite, colour, False, k)
        out[name + "_WCISK"] = render_button(w, h, sprite, colour, True, k)
    return out


def draw_title(k):
    _, w, h = TITLE
    w, h = w * k, h * k
    big = text_sprite("Quorvane", SERIF_BOLD, 66 * k)
    small = text_sprite("vol. 3", SERIF_BOLD, 34 * k)
    ink = Image.new("L", (w, h), 0)
    gap = 9 * k
    top = (h - big.height - gap - small.height) // 2
    bx = (w - big.width) // 2
    ink.paste(big, (bx, top))
    # The volume number hangs under the right end of the title, like a subtitle.
    ink.paste(small, (bx + big.width - small.width - 4 * k, top + big.height + gap), small)
    img = Image.new("RGB", (w, h), WHITE)
    shadow = Image.new("L", (w, h), 0)
    shadow.paste(ink, (3 * k, 3 * k))
    img = layer(img, (120, 120, 120), shadow.filter(ImageFilter.GaussianBlur(1.6 * k)), 0.55)
    return layer(img, (0, 0, 0), ink)


def draw_about(k):
    _, w, h = ABOUT
    w, h = w * k, h * k
    # Lines advance by font line height, not ink, so accents do not jiggle the spacing; at every
    # scale by the same multiple of the one-fold advance, so that the lines keep their places.
    heights = [k * (round(size * 1.45) if text else size) for text, size, _ in ABOUT_LINES]
    top = (h - sum(heights)) // 2
    ink = Image.new("L", (w, h), 0)
    y = top
    for (text, size, bold), lh in zip(ABOUT_LINES, heights):
        if text:
            path = SANS_BOLD_PL if bold else SANS
            s = text_sprite(text, path, size * k)
            ink_offset = font(path, size * k).getbbox(text)[1]
            ink.paste(s, ((w - s.width) // 2, y + ink_offset), s)
        y += lh
    img = layer(Image.new("RGB", (w, h), WHITE), (0, 0, 0), ink)
    rule_y = top + heights[0] + 2 * k
    ImageDraw.Draw(img).rectangle([(w // 2 - 120 * k, rule_y), (w // 2 + 120 * k, rule_y + k - 1)],
                                  fill=(160, 160, 160))
    return img


def to_palette(img):
    return img.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


# ---------------------------------------------------------------- icons

def icon_image(size):
    """The emblem at one size: RGB colours plus a 1-bit opacity mask."""
    s = 8
    big = size * s
    body = (34, 92, 214)
    rim = (12, 40, 130)
    col = Image.new("RGB", (big, big), rim)
    alpha = Image.new("L", (big, big), 0)
    ImageDraw.Draw(alpha).ellipse([0, 0, big - 1, big - 1], fill=255)
    d = ImageDraw.Draw(col)
    r = big * 0.06
    d.ellipse([r, r, big - 1 - r, big - 1 - r], fill=body)
    if size >= 32:
        q = text_sprite("Q", SANS_BOLD, round(big * 0.80))
    else:
        # At 16 px the strokes would fade to grey; a larger, slightly fattened Q stays legible.
        q = text_sprite("Q", SANS_BOLD, round(big * 0.90)).filter(ImageFilter.MaxFilter(3))
    col.paste(WHITE, ((big - q.width) // 2, round((big - q.height) / 2 + big * 0.02)), q)
    col = col.resize((size, size), Image.BOX)
    alpha = alpha.resize((size, size), Image.BOX).point(lambda v: 255 if v >= 128 else 0)
    return col, alpha


def icon_entry(size):
    col, alpha = icon_image(size)
    # Index 0 is black, so transparent pixels XOR to nothing on screen.
    q = col.quantize(15, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = [(0, 0, 0)] + [tuple(q.getpalette()[i * 3:i * 3 + 3]) for i in range(15)]
    idx = [0 if a == 0 else p + 1 for p, a in zip(q.getdata(), alpha.getdata())]
    return size, pal, idx, [1 if a == 0 else 0 for a in alpha.getdata()]


def ico_bytes(entries):
    images = []
    for size, pal, idx, mask in entries:
        xor_row = (size * 4 + 31) // 32 * 4
        and_row = (size + 31) // 32 * 4
        xor = bytearray()
        andm = bytearray()
        for y in reversed(range(size)):
            row = idx[y * size:(y + 1) * size]
            packed = bytes((row[i] << 4) | (row[i + 1] if i + 1 < size else 0)
                           for i in range(0, size, 2))
            xor += packed.ljust(xor_row, b"\0")
            bits = mask[y * size:(y + 1) * size]
            packed = bytes(sum(bits[i + k] << (7 - k) for k in range(8) if i + k < size)
                           for i in range(0, size, 8))
            andm += packed.ljust(and_row, b"\0")
        head = le(40, 4) + le(size, 4) + le(size * 2, 4) + le(1, 2) + le(4, 2) + le(0, 4) \
            + le(len(xor) + len(andm), 4) + le(0, 4) * 4
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in pal)
        images.append(head + palette + bytes(xor) + bytes(andm))
    out = le(0, 2) + le(1, 2) + le(len(images), 2)
    offset = 6 + 16 * len(images)
    for (size, *_), data in zip(entries, images):
        out += bytes((size % 256, size % 256, 16, 0)) + le(1, 2) + le(4, 2) \
            + le(len(data), 4) + le(offset, 4)
        offset += len(data)
    return out + b"".join(images)


# ---------------------------------------------------------------- BMP writing

def le(v, n):
    return v.to_bytes(n, "little")


def rle8_row(row):
    out = bytearray()
    literal = bytearray()

    def flush():
        while literal:
            chunk = bytes(literal[:255])
            del literal[:255]
            if len(chunk) >= 3:
                out.extend(bytes((0, len(chunk))) + chunk + (b"\0" if len(chunk) % 2 else b""))
            else:
                # Absolute mode needs three bytes or more; shorter leftovers go as runs of one.
                for b in chunk:
                    out.extend((1, b))

    i, n = 0, len(row)
    while i < n:
        j = i + 1
        while j < n and row[j] == row[i] and j - i < 255:
            j += 1
        if j - i >= 3 or (j - i == 2 and not literal):
            flush()
            out.extend((j - i, row[i]))
        else:
            literal.extend(row[i:j])
        i = j
    flush()
    out.extend((0, 0))
    return out


def bmp_headers(w, h, bpp, compression, image_size, colours):
    off = 14 + 40 + 4 * colours
    file_head = b"BM" + le(off + image_size, 4) + le(0, 4) + le(off, 4)
    info = le(40, 4) + le(w, 4) + le(h, 4) + le(1, 2) + le(bpp, 2) + le(compression, 4) \
        + le(image_size, 4) + le(2835, 4) + le(2835, 4) + le(colours, 4) + le(0, 4)
    return file_head + info


def bmp_rle8(pimg):
    w, h = pimg.size
    pal = pimg.getpalette()[:768]
    pal += [0] * (768 - len(pal))
    px = pimg.tobytes()
    data = bytearray()
    for y in reversed(range(h)):
        data += rle8_row(px[y * w:(y + 1) * w])
    data += b"\0\1"
    palette = b"".join(bytes((pal[i + 2], pal[i + 1], pal[i], 0)) for i in range(0, 768, 3))
    return bmp_headers(w, h, 8, 1, len(data), 256) + palette + bytes(data)


def bmp_pal8(pimg):
    """Uncompressed 8-bit: rows of palette indices, which deflate packs far better than runs."""
    w, h = pimg.size
    pal = pimg.getpalette()[:768]
    pal += [0] * (768 - len(pal))
    stride = (w + 3) // 4 * 4
    px = pimg.tobytes()
    data = b"".join(px[y * w:(y + 1) * w].ljust(stride, b"\0") for y in reversed(range(h)))
    palette = b"".join(bytes((pal[i + 2], pal[i + 1], pal[i], 0)) for i in range(0, 768, 3))
    return bmp_headers(w, h, 8, 0, len(data), 256) + palette + data


def bmp_rgb24(img):
    w, h = img.size
    stride = (w * 3 + 3) // 4 * 4
    raw = img.tobytes("raw", "BGR")
    data = b"".join(raw[y * w * 3:(y + 1) * w * 3].ljust(stride, b"\0") for y in reversed(range(h)))
    return bmp_headers(w, h, 24, 0, len(data), 0) + data


# ---------------------------------------------------------------- preview

def preview(images):
    bg = (128, 128, 128)
    label_font = font(SANS, 11)
    pad = 12
    cells = []  # (caption, [images]) at 2x
    for name, *_ in BUTTONS:
        cells.append((name, [images[name], images[name + "_WCISK"]]))
    icons = []
    for _, sizes in ICON_FILES:
        for s in sizes:
            col, alpha = icon_image(s)
            icon = Image.new("RGB", (s, s), bg)
            icon.paste(col, (0, 0), alpha)
            icons.append(icon)
    cells.append(("MAINICON, WINDOWICON", icons))
    big = lambda im: im.resize((im.width * 2, im.height * 2), Image.NEAREST)

    col_w = max(sum(big(i).width for i in imgs) + pad * (len(imgs) - 1) for _, imgs in cells)
    rows = (len(cells) + 1) // 2
    row_h = [max(big(i).height for _, imgs in cells[r * 2:r * 2 + 2] for i in imgs) + 18
             for r in range(rows)]
    title, about = big(images[TITLE[0]]), big(images[ABOUT[0]])
    width = max(2 * col_w + 3 * pad, about.width + 2 * pad)
    height = pad + sum(row_h) + rows * pad + title.height + about.height + 2 * 18 + 3 * pad
    sheet = Image.new("RGB", (width, height), bg)
    d = ImageDraw.Draw(sheet)
    y = pad
    for r in range(rows):
        for c, (caption, imgs) in enumerate(cells[r * 2:r * 2 + 2]):
            x = pad + c * (col_w + pad)
            d.text((x, y), caption, fill=(255, 255, 255), font=label_font)
            for im in imgs:
                sheet.paste(big(im), (x, y + 18))
                x += big(im).width + pad
        y += row_h[r] + pad
    for caption, im in ((TITLE[0], title), (ABOUT[0], about)):
        d.text((pad, y), caption, fill=(255, 255, 255), font=label_font)
        sheet.paste(im, (pad, y + 18))
        y += im.height + 18 + pad
    return sheet


# ---------------------------------------------------------------- verification

class Bad(Exception):
    pass


def u(data, off, n):
    if off + n > len(data):
        raise Bad("truncated header")
    return int.from_bytes(data[off:off + n], "little")


def decode_rle8(data, w, h):
    """Strict decoder: every row filled exactly, ended by 00 00, then 00 01 and nothing after."""
    px = bytearray()
    pos = x = y = 0
    while True:
        if pos + 2 > len(data):
            raise Bad("RLE8 data ends without end-of-bitmap")
        a, b = data[pos], data[pos + 1]
        pos += 2
        if a:
            if y >= h or x + a > w:
                raise Bad(f"run crosses row or overruns at row {y}")
            px += bytes((b,)) * a
            x += a
        elif b == 0:
            if x != w:
                raise Bad(f"row {y} has {x} of {w} pixels")
            x, y = 0, y + 1
        elif b == 1:
            if y != h or x != 0:
                raise Bad(f"end-of-bitmap after {y} rows")
            if pos != len(data):
                raise Bad("bytes after end-of-bitmap")
            break
        elif b == 2:
            raise Bad("delta escape leaves pixels undefined")
        else:
            if y >= h or x + b > w or pos + b > len(data):
                raise Bad(f"absolute run overruns at row {y}")
            px += data[pos:pos + b]
            pos += b + (b & 1)
            x += b
    if len(px) != w * h:
        raise Bad(f"decoded {len(px)} pixels, expected {w * h}")
    return px


def read_bmp(data, w, h, bpp, compression):
    """Parses a BMP by hand; returns top-down RGB pixels as a list of tuples."""
    if data[:2] != b"BM":
        raise Bad("not a BMP")
    colours = 256 if bpp == 8 else 0
    off = 14 + 40 + 4 * colours
    got = dict(bfSize=u(data, 2, 4), bfOffBits=u(data, 10, 4), biSize=u(data, 14, 4),
               width=u(data, 18, 4), height=u(data, 22, 4), planes=u(data, 26, 2),
               bpp=u(data, 28, 2), compression=u(data, 30, 4), biSizeImage=u(data, 34, 4),
               biClrUsed=u(data, 46, 4))
    want = dict(bfSize=len(data), bfOffBits=off, biSize=40, width=w, height=h, planes=1,
                bpp=bpp, compression=compression, biSizeImage=len(data) - off,
                biClrUsed=colours)
    for k in want:
        if got[k] != want[k]:
            raise Bad(f"{k} is {got[k]}, expected {want[k]}")
    body = data[off:]
    if bpp == 8:
        pal = [tuple(data[54 + i * 4:54 + i * 4 + 3][::-1]) for i in range(256)]
        if compression == 1:
            px = decode_rle8(body, w, h)
            rows = [px[y * w:(y + 1) * w] for y in range(h)][::-1]
        else:
            stride = (w + 3) // 4 * 4
            if len(body) != stride * h:
                raise Bad("pixel data size mismatch")
            rows = [body[y * stride:y * stride + w] for y in range(h)][::-1]
        return [pal[i] for row in rows for i in row]
    stride = (w * 3 + 3) // 4 * 4
    if len(body) != stride * h:
        raise Bad("pixel data size mismatch")
    rows = [body[y * stride:y * stride + w * 3] for y in range(h)][::-1]
    return [tuple(r[i:i + 3][::-1]) for r in rows for i in range(0, w * 3, 3)]


def check_border_white(px, w, h):
    # A non-white edge pixel means the ink or its glow was clipped.
    edge = [px[i] for i in range(w)] + [px[(h - 1) * w + i] for i in range(w)] \
        + [px[y * w] for y in range(h)] + [px[y * w + w - 1] for y in range(h)]
    if min(min(p) for p in edge) < 245:
        raise Bad("artwork touches the edge")


def ink_top(px, w, h, colour):
    for y in range(h):
        for x in range(w):
            if sum(abs(a - b) for a, b in zip(px[y * w + x], colour)) < 30:
                return y
    raise Bad("label colour not found")


def check_ico(path, sizes):
    data = path.read_bytes()
    if (u(data, 0, 2), u(data, 2, 2), u(data, 4, 2)) != (0, 1, len(sizes)):
        raise Bad("bad ICONDIR")
    end = 6 + 16 * len(sizes)
    for n, size in enumerate(sizes):
        e = 6 + 16 * n
        if tuple(data[e:e + 4]) != (size, size, 16, 0) or u(data, e + 4, 2) != 1 \
                or u(data, e + 6, 2) != 4:
            raise Bad(f"entry {n}: bad ICONDIRENTRY")
        length, off = u(data, e + 8, 4), u(data, e + 12, 4)
        if off != end:
            raise Bad(f"entry {n}: image not where expected")
        xor_row, and_row = (size * 4 + 31) // 32 * 4, (size + 31) // 32 * 4
        if length != 40 + 64 + (xor_row + and_row) * size:
            raise Bad(f"entry {n}: bytesInRes is {length}")
        if (u(data, off, 4), u(data, off + 4, 4), u(data, off + 8, 4), u(data, off + 12, 2),
                u(data, off + 14, 2), u(data, off + 16, 4)) != (40, size, 2 * size, 1, 4, 0):
            raise Bad(f"entry {n}: bad BITMAPINFOHEADER")
        pal = [tuple(data[off + 40 + i * 4:off + 43 + i * 4]) for i in range(16)]
        xor = data[off + 104:off + 104 + xor_row * size]
        andm = data[off + 104 + xor_row * size:off + length]
        for y in range(size):
            for x in range(size):
                nib = (xor[y * xor_row + x // 2] >> (0 if x % 2 else 4)) & 15
                clear = (andm[y * and_row + x // 8] >> (7 - x % 8)) & 1
                if clear and pal[nib] != (0, 0, 0):
                    raise Bad(f"entry {n}: transparent pixel is not black in XOR image")
        end = off + length
    if end != len(data):
        raise Bad("trailing bytes")


def check():
    problems = []

    def attempt(what, fn):
        try:
            fn()
        except (Bad, OSError) as e:
            problems.append(f"{what}: {e}")

    def picture(k, n, w, h, bpp=8, compression=None):
        data = bmp_bytes(k, n)
        if compression is None:
            compression = 1 if k == 1 else 0
        px = read_bmp(data, w * k, h * k, bpp, compression)
        check_border_white(px, w * k, h * k)
        # An independent decoder must agree with ours pixel for pixel.
        with Image.open(io.BytesIO(data)) as im:
            if list(im.convert("RGB").getdata()) != px:
                raise Bad(f"{n}: Pillow decodes different pixels")
        return px

    for k in SCALES:
        for name, w, h, label, colour in BUTTONS:
            def button(k=k, name=name, w=w, h=h, colour=colour):
                tops = [ink_top(picture(k, n, w, h), w * k, h * k, colour)
                        for n in (name, name + "_WCISK")]
                if not 4 * k <= tops[1] - tops[0] <= 7 * k:
                    raise Bad(f"pressed label sinks {tops[1] - tops[0]} px")
            attempt(f"{name} at {k}x", button)
        # The one-fold title is the designed 24-bit picture; the larger ones hold only greys,
        # which a palette keeps exactly in a third of the bytes.
        title_format = (24, 0) if k == 1 else (8, 0)
        attempt(f"{TITLE[0]} at {k}x", lambda k=k: picture(k, *TITLE, *title_format))
        attempt(f"{ABOUT[0]} at {k}x", lambda k=k: picture(k, *ABOUT))

    for name, sizes in ICON_FILES:
        attempt(name, lambda name=name, sizes=sizes: check_ico(icon_file(name), sizes))

    def reader_words():
        # Screen readers say what the pictures show; the window's table of controls holds it.
        table = CONTROLS_TABLE.read_text(encoding="utf-8")
        words = [label for *_, label, _ in BUTTONS if label]
        words += [text for text, *_ in ABOUT_LINES if text]
        missing = [w for w in words if f'"{w}' not in table]
        if missing:
            raise Bad(f"words of the pictures missing from it: {missing}")
    attempt(CONTROLS_TABLE.name, reader_words)

    def only_drawn_files():
        # The build embeds every picture of these folders, so none but the drawn ones may be there.
        drawn = {bitmap_file(k, n) for k in SCALES for n in bitmap_names()}
        drawn |= {icon_file(name) for name, _ in ICON_FILES}
        found = {p for k in SCALES for p in bitmap_dir(k).glob("*.bmp.zlib")}
        found |= set(ICONS.glob("*.ico"))
        if found != drawn:
            raise Bad("files that the script does not draw: "
                      f"{sorted(str(p.relative_to(HERE)) for p in found - drawn)}")
    attempt("the artwork's folders", only_drawn_files)

    for p in problems:
        print("check: " + p, file=sys.stderr)
    if problems:
        return 1
    count = len(bitmap_names()) * len(SCALES) + len(ICON_FILES)
    print(f"check: {count} files OK")
    return 0


# ---------------------------------------------------------------- main

def draw():
    ICONS.mkdir(exist_ok=True)
    for k in SCALES:
        bitmap_dir(k).mkdir(exist_ok=True)
        images = draw_buttons(k)
        images[ABOUT[0]] = draw_about(k)
        images[TITLE[0]] = draw_title(k)
        for name, img in images.items():
            if k == 1:
                data = bmp_rgb24(img) if name == TITLE[0] else bmp_rle8(to_palette(img))
            else:
                data = bmp_pal8(to_palette(img))
            bitmap_file(k, name).write_bytes(zlib.compress(data, 9))
    for name, sizes in ICON_FILES:
        icon_file(name).write_bytes(ico_bytes([icon_entry(s) for s in sizes]))
    # The sheet shows what was written, so quantisation artefacts are visible too.
    shown = {n: Image.open(io.BytesIO(bmp_bytes(1, n))).convert("RGB") for n in bitmap_names()}
    # A shared 256-colour palette halves the sheet's size at no visible cost.
    sheet = preview(shown).quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    sheet.save(HERE / "preview.png", optimize=True)


def main(argv):
    if argv[1:] == ["--check"]:
        return check()
    if argv[1:]:
        print("usage: draw_artwork.py [--check]", file=sys.stderr)
        return 2
    draw()
    return check()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
