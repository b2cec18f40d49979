// The affine matrix (a b c d e f, as the resampler takes it) that moves no
// point.
#pragma once

const float kIdentity[6] = {1, 0, 0, 1, 0, 0};
