#!/usr/bin/python3
"""Builds the effect textures of the program folder from seeded noise.

Writes data/Effect/cloud.png: grey clouds for the purple-fantasy overlay,
fractal value noise around mid-grey (an overlay of mid-grey changes nothing,
so the clouds only lighten and darken). The same seed gives the same pixels
on every run. Usage: scripts/make_effect_textures.py [output folder]
"""
import os
import sys

import numpy as np
from PIL import Image

SEED = 20061212
WIDTH, HEIGHT = 1024, 768


def value_noise(rng, width, height, cells):
    """Smoothly interpolated random values on a grid of cells x cells."""
    grid = rng.random((cells + 1, cells + 1))
    ys = np.linspace(0, cells, height, endpoint=False)
    xs = np.linspace(0, cells, width, endpoint=False)
    y0, x0 = ys.astype(int), xs.astype(int)
    fy, fx = ys - y0, xs - x0
    fy, fx = fy * fy * (3 - 2 * fy), fx * fx * (3 - 2 * fx)  # smoothstep
    top = grid[y0][:, x0] * (1 - fx) + grid[y0][:, x0 + 1] * fx
    bottom = grid[y0 + 1][:, x0] * (1 - fx) + grid[y0 + 1][:, x0 + 1] * fx
    return top * (1 - fy[:, None]) + bottom * fy[:, None]


def clouds(seed, width, height):
    rng = np.random.Generator(np.random.PCG64(seed))
    total = np.zeros((height, width))
    weight, amplitude = 0.0, 1.0
    for octave in range(7):
        total += amplitude * value_noise(rng, width, height, 4 << octave)
        weight += amplitude
        amplitude *= 0.55
    total /= weight
    # Stretch to mid-grey +- 100.
    total = (total - total.mean()) / (total.std() * 3)
    return np.clip(128 + 100 * total, 0, 255).astype(np.uint8)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "Effect")
    os.makedirs(out, exist_ok=True)
    grey = clouds(SEED, WIDTH, HEIGHT)
    Image.fromarray(np.dstack([grey, grey, grey]), "RGB").save(os.path.join(out, "cloud.png"), optimize=True)


if __name__ == "__main__":
    main()
