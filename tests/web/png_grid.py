"""Reads 8-bit PNG files (what Chromium's screenshots and the game's --screenshot write) and averages them into a
coarse grid of colours, so two renderings of one scene can be compared without caring about the last pixel."""
import struct
import zlib


def read_png(data):
    """(width, height, rows): rows[y] is a list of (r, g, b) for 8-bit greyscale, RGB or RGBA, not interlaced."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if channels >= 3:
            rows.append([(line[x * channels], line[x * channels + 1], line[x * channels + 2]) for x in range(width)])
        else:
            rows.append([(line[x * channels],) * 3 for x in range(width)])
    return width, height, rows


def colour_grid(data, columns, rows_count):
    """The picture averaged into columns x rows_count cells: a list of (r, g, b) floats, row by row from the top."""
    width, height, rows = read_png(data)
    grid = []
    for cell_y in range(rows_count):
        y0, y1 = cell_y * height // rows_count, (cell_y + 1) * height // rows_count
        for cell_x in range(columns):
            x0, x1 = cell_x * width // columns, (cell_x + 1) * width // columns
            total, count = [0, 0, 0], 0
            for y in range(y0, y1, 2):
                for x in range(x0, x1, 2):
                    pixel = rows[y][x]
                    total[0] += pixel[0]
                    total[1] += pixel[1]
                    total[2] += pixel[2]
                    count += 1
            grid.append(tuple(value / max(count, 1) for value in total))
    return grid


def grid_difference(first, second):
    """Mean absolute difference of two grids per channel, 0..255."""
    return sum(abs(a - b) for cell_a, cell_b in zip(first, second) for a, b in zip(cell_a, cell_b)) / (3 * len(first))
