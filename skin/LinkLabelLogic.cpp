/*
 * Picks a link's colour and opens its target in two attempts: the second, through the browser's
 * command line, is made only when the first result counts as a failure. The last result obtained
 * then selects the message key.
 */
#include "LinkLabelLogic.h"

namespace {

constexpr COLORREF kHoverColour = 0x000000FF;
constexpr COLORREF kActiveColour = 0x00808000;
constexpr COLORREF kVisitedColour = 0x00800080;
constexpr COLORREF kLinkColour = 0x00FF0000;

// The results that have a message of their own.
constexpr int kKnownResults[] = {0, 2, 3, 5, 8, 11, 26, 27, 28, 29, 30, 31, 32};

}  // namespace

COLORREF LinkColour(bool hover, bool active, bool visited)
{
    if (hover) return kHoverColour;
    if (active) return kActiveColour;
    return visited ? kVisitedColour : kLinkColour;
}

CString BrowserCommandLine(const CString& command, const CString& target)
{
    // The quoted form is searched first so that its opening quote is cut too. Whatever follows the
    // placeholder is dropped: app "%1" -x with the target t becomes app, two blanks and t.
    int cut = command.Find(L"\"%1\"");
    if (cut < 0) cut = command.Find(L"%1");
    const CString program = cut < 0 ? command : command.Left(cut);
    return program + L" " + target;
}

int OpenLink(LinkShell& shell, const CString& target)
{
    const int result = shell.Open(target);
    if (LinkOpened(result)) return result;
    CString command;
    if (!shell.HtmCommand(command)) return result;
    return shell.Run(BrowserCommandLine(command, target));
}

CString LinkErrorKey(int result)
{
    for (int known : kKnownResults)
        if (known == result) {
            CString key;
            key.Format(L"LinkError%d", result);
            return key;
        }
    return L"LinkErrorOther";
}
