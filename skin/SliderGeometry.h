// The arithmetic of the skinned sliders and the pop-up slider: a value range
// with its page step, where the thumb stands for a value, and which value a
// mouse point asks for. Every division is guarded: an empty range or a
// track no wider than the thumb maps everything to the minimum.
#pragma once

#include "framework/Afx.h"

struct SliderRange {
    int min = 0, max = 360;
    int page = 1;

    long long Span() const { return (long long)max - min; }
    // The bounds in either order; the page step is kept inside the new span.
    void SetBounds(int a, int b);
    // At least 1, at most the span (an empty span keeps 1).
    void SetPage(int step);
    int Clamp(int value) const;
};

// Left edge of the thumb, in pixels from the track's left end, for a track
// of `travel` pixels of thumb movement (track width minus thumb width for
// the plain slider, the inset ribbon's width for the hue slider).
int SliderThumbLeft(const SliderRange& range, int pos, int travel);

// The value under the mouse: the thumb's centre follows x; the result is
// clamped to the range.
int SliderValueAt(const SliderRange& range, int x, int clientWidth, int thumbWidth);

// A press off the thumb moves one page towards the press; a press above or
// below the thumb (inside its columns) moves nothing.
int SliderPageClick(const SliderRange& range, int pos, int x, int thumbLeft, int thumbRight);

// One arrow key: left and down lower by 1, right and up raise by 1, inside
// the range; other keys keep the value.
int SliderKeyStep(const SliderRange& range, int pos, UINT key);

// The pop-up slider's 100-pixel track: the thumb offset of a value and the
// value of an offset.
int PopupThumbOffset(int value, int min, int max);
int PopupValueAt(int offset, int min, int max);
