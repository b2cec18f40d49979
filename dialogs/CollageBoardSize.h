// The collage board dialog's check of the typed size: each side a whole
// number (blanks around it allowed, nothing else) from 1 to 30000, and the
// board with its alpha plane within what a picture may take of memory.
#pragma once

#include "framework/Afx.h"

constexpr int kMaxBoardSide = 30000;
// The most bytes a board (24-bit rows and an alpha plane) may take.
constexpr long long kMaxBoardBytes = 1LL << 30;

enum class BoardSizeCheck { Fits, NotANumber, OutOfRange, TooLarge };

// The whole text as a whole number; false for anything else (letters
// after the digits included) and for numbers beyond int.
bool ParseWholeNumber(const CString& text, int& value);

// Reads both sides; they are set only when the answer is Fits.
BoardSizeCheck CheckBoardSize(const CString& widthText, const CString& heightText, int& width, int& height);
