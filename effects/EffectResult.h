// The result of a CEffectProcessor routine: true when it ran, otherwise the
// reason it refused to run (the destination is then untouched).
#pragma once

enum class EffectError {
    None,
    NoImage,        // a null image, or a source or destination without pixels
    SizeMismatch,   // source and destination differ in width or height
    DepthMismatch,  // source and destination differ in bits per pixel
    BadParameter,   // a parameter outside its range
    NoMemory        // a working copy could not be made
};

class EffectResult {
public:
    EffectResult(EffectError error = EffectError::None) : m_error(error) {}
    explicit operator bool() const { return m_error == EffectError::None; }
    EffectError Error() const { return m_error; }

private:
    EffectError m_error;
};
