// The link label's window-free rules: the colour of each state, how a
// target is opened (the shell first, then the browser command line
// registered for ".htm" files), and the text key of each failure.
#pragma once

#include "framework/Afx.h"

// Colours (COLORREF) by precedence: under the mouse, active (focused or
// pressed), visited, otherwise.
COLORREF LinkColour(bool hover, bool active, bool visited);

// What opening needs of the system; the window class gives the real one,
// tests a recording one.
class LinkShell {
public:
    virtual ~LinkShell() = default;
    // The shell's "open" verb on the target: above 32 on success.
    virtual int Open(const CString& target) = 0;
    // The command line of the program registered for ".htm" files; false
    // when either registry read fails.
    virtual bool HtmCommand(CString& command) = 0;
    // Runs a command line: above 32 on success.
    virtual int Run(const CString& commandLine) = 0;
};

// Opens the target: the shell's result when it succeeds or no browser
// command is registered, else the result of running the browser's command
// line with the target.
int OpenLink(LinkShell& shell, const CString& target);

// The browser's command line for a target: cut just before the opening
// quote of the first quoted "%1", else before the first bare %1, else
// whole; then a space and the target.
CString BrowserCommandLine(const CString& command, const CString& target);

inline bool LinkOpened(int result) { return result > 32; }

// The text-table key of the message for a failed result; results without
// a message of their own share "LinkErrorOther" (its %d is the result).
CString LinkErrorKey(int result);
