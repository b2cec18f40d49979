// The tilt correction panel's angle rules, without windows: what a typed
// angle reads as, and the angle the slider and edit show for the crop
// control's rotation (which lines drawn one after another can carry past
// a whole turn).
#pragma once

const int kTiltAngleLimit = 360;

struct TypedAngle {
    bool number;  // false: the angle waits for more keys
    int value;    // within -360..360
    bool rewrite; // the edit shows the value instead of what was typed
};

// The edit's text as a whole decimal number (an optional sign and digits,
// nothing else), clamped into -360..360 and then shown as the limit it
// became. Any other text ("", "-" on the way to -12) is no number: the
// panel keeps its angle, and shows it again when the edit is left.
TypedAngle ReadTypedAngle(const wchar_t* text);

// A rotation brought into -360..360 by whole turns, its fraction kept
// (-380.5 becomes -20.5, 720 becomes 0, 360 stays 360).
float WithinOneTurn(float rotation);
// The whole degrees the slider and edit show for a rotation: within one
// turn, truncated toward zero.
int ShownAngle(float rotation);
