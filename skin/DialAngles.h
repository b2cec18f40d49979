// The angle dial's arithmetic. The dial keeps compass bearings (degrees
// clockwise from the top) in the units of its range and offers callers
// mathematical angles (degrees counter-clockwise from the right).
#pragma once

#include "framework/Afx.h"

constexpr int kDialKnobSlots = 16;

// Whether a knob index names one of the dial's slots.
inline bool IsDialKnob(int knob) { return knob >= 0 && knob < kDialKnobSlots; }

// A mathematical angle as a bearing: 90 - degrees for 0..90, else
// (450 - degrees) % 360 with the sign of the dividend.
int DialBearingOfAngle(int degrees);
// A bearing as a mathematical angle: (450 - bearing) % 360.
int DialAngleOfBearing(int bearing);

// Distance of the knob's centre from the dial's centre.
int DialKnobRadius(int knobSize, int plateSize);

// Offset of the knob's centre from the dial's centre for a bearing of the
// range min..max (bearing 0 straight up, a quarter of the range to the right).
CPoint DialKnobOffset(int bearing, int min, int max, int radius);

// The bearing of a point at (dx, dy) from the centre, y growing downwards.
int DialBearingAt(int dx, int dy, int min, int max);
