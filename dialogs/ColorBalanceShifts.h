// The colour balance dialog's settings without its window: a shift in per
// cent on each of three colour axes for each of three tone ranges. Shifts
// are kept within the range the balance routine takes, so a typed value
// beyond it acts as the slider's end instead of being refused later.
#pragma once

enum ToneRange { kToneShadows = 0, kToneMidtones = 1, kToneHighlights = 2 };
enum BalanceAxis { kAxisCyanRed = 0, kAxisMagentaGreen = 1, kAxisYellowBlue = 2 };

constexpr int kBalanceShiftLimit = 100;

class ColorBalanceShifts {
public:
    // Stores the shift clamped to -100..100 and returns what was stored.
    int Store(int range, int axis, int shift);
    int Get(int range, int axis) const { return m_shift[range][axis]; }
    // Rows by range, axes across: the balance routine's table of shifts.
    const int (&Table() const)[3][3] { return m_shift; }
    void Reset();

private:
    int m_shift[3][3] = {};
};
