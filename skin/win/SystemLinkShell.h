// The system's side of opening a link: the shell's "open" verb with a
// window show command, the browser registered for ".htm" files, and the
// message that explains a failed opening.
#pragma once

#include "skin/LinkLabelLogic.h"

class SystemLinkShell : public LinkShell {
public:
    // showCommand: how the opened program's window shows (SW_SHOW, ...).
    explicit SystemLinkShell(int showCommand) : m_show(showCommand) {}

    int Open(const CString& target) override;
    bool HtmCommand(CString& command) override;
    int Run(const CString& commandLine) override;

private:
    int m_show;
};

// The message for a failed opening's result, from the text table: its head
// line, then the result's own text.
CString LinkFailureText(int result);
