// The frame list of the GIF animation maker: each frame an open picture with
// its delay in hundredths of a second, the frame chosen in the list, and the
// edits on it (insert, delete, move, delay). At most 100 frames; delays are
// kept within 0..65535, the range a GIF frame can hold.
#pragma once

#include "framework/Afx.h"

#include <vector>

class CGifFrameList {
public:
    static constexpr int kMaxFrames = 100;
    static constexpr int kInsertedDelay = 1;
    static constexpr int kMaxDelay = 65535;

    struct Frame {
        const void* picture;  // the open picture it shows, not owned
        int delay;
    };

    // Appends the picture as a frame with the inserted delay and chooses it;
    // false without a picture (none chosen among the open ones) or when full.
    bool Insert(const void* picture);
    // No room for another frame.
    bool Full() const { return int(m_frames.size()) >= kMaxFrames; }
    // Removes the chosen frame (the later ones move up) and chooses none;
    // false without a chosen frame.
    bool RemoveChosen();
    // Moves the chosen frame by the offset within the list, keeping it
    // chosen; false when it would leave the list.
    bool MoveChosen(int offset);
    // -1 chooses none; other indices outside the list are ignored.
    void Choose(int index);
    int Chosen() const { return m_chosen; }
    // The chosen frame's delay from the delay edit's text: a number, clamped
    // to 0..65535; empty or other text keeps the delay. False without a
    // chosen frame or with text that is not a number.
    bool SetChosenDelay(const CString& text);

    const std::vector<Frame>& Frames() const { return m_frames; }
    // The chosen frame's picture, or null.
    const void* ChosenPicture() const;
    // Every frame of a picture that is closed is removed.
    void RemovePicture(const void* picture);

private:
    std::vector<Frame> m_frames;
    int m_chosen = -1;
};
