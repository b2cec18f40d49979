// The picture every benchmark of the core works on: 6000 x 4000, 24 bits,
// photo-like (smooth shading, objects with edges, fine grain), made once per
// program. Set TULVANE_BENCH_PICTURE to a path to have it written as a BMP,
// so that other tools can be timed on the same picture in the same run.
#pragma once

#include "DibImage.h"

const DWORD kBenchWidth = 6000;
const DWORD kBenchHeight = 4000;

const CDibImage& BenchPhoto();

// A cheap w x h 24-bit pattern, different for each seed, for benchmarks that
// need several pictures of their own sizes (layers, undo states).
CDibImage BenchPattern(DWORD w, DWORD h, int seed);
