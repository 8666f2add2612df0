#!/usr/bin/env python3
"""Packs PNG images into one Windows .ico file, each image kept as PNG.

    make_ico.py OUTPUT.ico INPUT.png...

Every input must be a square PNG of 1 to 256 pixels, and no two may have the
same size. The entries are written smallest first. Windows Vista and later
read PNG-compressed entries of any size; older readers only need them for the
256 px entry, which is the one that benefits from compression.
"""

import os
import struct
import sys
import tempfile

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, name):
    """Width and height from a PNG's IHDR chunk, which must come first."""
    if len(data) < 24 or data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        raise ValueError(f"{name} is not a PNG file")
    width, height = struct.unpack(">II", data[16:24])
    return width, height


def build_ico(images):
    """The bytes of an .ico holding (width, height, png bytes) entries."""
    header = struct.pack("<HHH", 0, 1, len(images))  # reserved, type 1 = icon, count
    offset = len(header) + 16 * len(images)
    directory = b""
    for width, height, data in images:
        # A size of 256 is stored as 0. Colour count 0, reserved 0, one plane,
        # 32 bits per pixel; then the image's length and where it starts.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                                 len(data), offset)
        offset += len(data)
    return header + directory + b"".join(data for _, _, data in images)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: make_ico.py OUTPUT.ico INPUT.png...\n")
        return 2
    output, inputs = argv[1], argv[2:]
    images = []
    try:
        for name in inputs:
            with open(name, "rb") as f:
                data = f.read()
            width, height = png_size(data, name)
            if width != height or not 1 <= width <= 256:
                raise ValueError(f"{name} is {width}x{height}; an icon entry must be "
                                 "square and 1 to 256 pixels")
            if any(w == width for w, _, _ in images):
                raise ValueError(f"{name}: a {width} px image is given twice")
            images.append((width, height, data))
    except (OSError, ValueError) as e:
        sys.stderr.write(f"make_ico.py: {e}\n")
        return 1
    images.sort(key=lambda image: image[0])

    # Write a temporary file next to the output and rename it, so a failed run
    # never leaves a truncated .ico that a later build would take as done.
    folder = os.path.dirname(os.path.abspath(output))
    try:
        fd, temporary = tempfile.mkstemp(dir=folder, prefix=".ico-")
        try:
            with os.fdopen(fd, "wb") as f:
                f.write(build_ico(images))
            os.chmod(temporary, 0o644)
            os.replace(temporary, output)
        except BaseException:
            os.unlink(temporary)
            raise
    except OSError as e:
        sys.stderr.write(f"make_ico.py: cannot write {output}: {e}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
