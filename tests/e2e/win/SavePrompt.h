// Answering the system's file prompts of another process as a user does:
// choose a file type in the type list, type a name, press OK.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// Picks the type row whose text starts with `typeText`, types `path` into the
// file-name box and presses OK. False when a control is missing or the row is
// not offered; `why` then says what the prompt holds.
bool AnswerSavePrompt(HWND prompt, const std::wstring& typeText, const std::wstring& path, std::wstring* why);

// The prompt's file-name box; null when it has none.
HWND PromptNameBox(HWND prompt);

}  // namespace e2e
