// The link label's colours, the way a target is opened, the browser's
// command line and the failure keys.
#include "skin/LinkLabelLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LinkLabelLogic, ColourByPrecedence)
{
    struct Case {
        bool hover, active, visited;
        COLORREF colour;
    };
    // A COLORREF holds blue in its high byte, so 0xFF0000 is blue and 0x0000FF is red. Hover is
    // decided first, then active, then visited, and plain blue is what remains.
    const Case cases[] = {
        {false, false, false, 0xFF0000}, {false, false, true, 0x800080}, {false, true, true, 0x808000},
        {true, true, true, 0x0000FF},  // hovered and focused: hover wins
        {true, false, false, 0x0000FF},
    };
    for (const Case& c : cases) EXPECT_EQ(c.colour, LinkColour(c.hover, c.active, c.visited)) << c.hover << c.active << c.visited;
}

TEST(LinkLabelLogic, BrowserCommandLine)
{
    const wchar_t* target = L"http://example.invalid/";
    struct Case {
        const wchar_t* command;
        const wchar_t* line;
    };
    // The line keeps the command up to the placeholder, adds one space and then the target without
    // quotes. A space already standing before the placeholder therefore doubles, and anything from
    // the placeholder on is dropped. Without a placeholder the target is appended to the whole
    // command, so an empty command gives a line that starts with a space.
    const Case cases[] = {
        // Cut before the quote: two spaces can stand before the target.
        {L"\"C:\\b\\browser.exe\" -nohome \"%1\"", L"\"C:\\b\\browser.exe\" -nohome  http://example.invalid/"},
        {L"browser.exe %1", L"browser.exe  http://example.invalid/"},
        // The quoted placeholder wins over an earlier bare one.
        {L"b.exe %1x \"%1\"", L"b.exe %1x  http://example.invalid/"},
        {L"browser.exe -url", L"browser.exe -url http://example.invalid/"},
        {L"", L" http://example.invalid/"},
    };
    for (const Case& c : cases) EXPECT_EQ(CString(c.line), BrowserCommandLine(c.command, target)) << CString(c.command).ToUtf8();
}

// Stands in for the system: it returns the results a case has set and records each call in order,
// so a test can also see which steps were not taken.
class RecordingShell : public LinkShell {
public:
    int openResult = 0, runResult = 0;
    bool hasCommand = false;
    std::vector<std::string> calls;

    int Open(const CString& target) override
    {
        calls.push_back("open " + target.ToUtf8());
        return openResult;
    }
    bool HtmCommand(CString& command) override
    {
        calls.push_back("htm");
        // The command is filled in even when the lookup reports failure, so OpenLink has to go by
        // the return value and not by the text.
        command = L"browser.exe \"%1\"";
        return hasCommand;
    }
    int Run(const CString& line) override
    {
        calls.push_back("run " + line.ToUtf8());
        return runResult;
    }
};

TEST(LinkLabelLogic, OpeningFallsBackToTheBrowser)
{
    struct Case {
        const char* name;
        int openResult;
        bool hasCommand;
        int runResult;
        int result;
        std::vector<std::string> calls;
    };
    // Results follow the ShellExecute convention, where a value above 32 means success. 42 ends
    // the attempt at once, while 31 leads to the registered browser. Once the browser has been
    // run, its result is returned whether it is 33 or 2; the shell's 31 comes back only when there
    // is no browser to try.
    const Case cases[] = {
        {"the shell opens it", 42, true, 0, 42, {"open t"}},
        {"no browser registered: the shell's error", 31, false, 0, 31, {"open t", "htm"}},
        {"the browser runs", 31, true, 33, 33, {"open t", "htm", "run browser.exe  t"}},
        {"the browser fails: its error", 31, true, 2, 2, {"open t", "htm", "run browser.exe  t"}},
    };
    for (const Case& c : cases) {
        // A new shell for each case keeps the recorded calls from adding up.
        RecordingShell shell;
        shell.openResult = c.openResult, shell.hasCommand = c.hasCommand, shell.runResult = c.runResult;
        EXPECT_EQ(c.result, OpenLink(shell, L"t")) << c.name;
        EXPECT_EQ(c.calls, shell.calls) << c.name;
    }
}

TEST(LinkLabelLogic, FailureKeys)
{
    // Codes with a message of their own carry the number in the key, and 0 is one of them. Others,
    // negative ones included, share a single key.
    EXPECT_EQ(CString(L"LinkError0"), LinkErrorKey(0));
    EXPECT_EQ(CString(L"LinkError31"), LinkErrorKey(31));
    EXPECT_EQ(CString(L"LinkErrorOther"), LinkErrorKey(1));
    EXPECT_EQ(CString(L"LinkErrorOther"), LinkErrorKey(-5));
}

}  // namespace
