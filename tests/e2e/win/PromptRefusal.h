// A name the program's file prompts refuse, typed as a user types it: the
// message over the prompt is read and closed with Return, and the prompt
// stays with the name while the program runs on.
#pragma once

#include "PanelSteps.h"

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// A message box of the process owned by `owner`; null while there is none.
HWND BoxOwnedBy(DWORD processId, HWND owner);

// The text put into the prompt's name box, the box clicked and Return
// pressed as a user does.
void TypeAndReturn(HWND prompt, const std::wstring& text);

// Into a folder of the prompt, as a typed folder and Return do.
void EnterFolder(HWND prompt, const std::wstring& folder);

// `text` typed into the prompt and refused: a message over the prompt that
// says each of `said`, in front, closed by Return; then the prompt is there
// with the name and the program runs. The screen is saved as `shot` while
// the message shows, when one is named.
void ExpectRefused(const QuarterPhotoRun& program, HWND prompt, const std::wstring& text,
                   const std::vector<std::wstring>& said, const wchar_t* shot = nullptr);

// Cancel on the prompt, and the program answering once it has gone.
void CancelPrompt(const QuarterPhotoRun& program, HWND prompt);

// The pixels of a saved picture that are not the opened one's upside down;
// -1 when their sizes differ.
int FlippedPixelsMissed(const CDibImage& saved, const CDibImage& opened);

}  // namespace e2e
