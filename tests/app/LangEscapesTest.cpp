// The escapes of user-interface texts.
#include "LangEscapes.h"

#include <gtest/gtest.h>

namespace {

TEST(LangEscapes, LineFeedsAndTabs)
{
    const struct {
        const wchar_t* raw;
        const wchar_t* expanded;
    } cases[] = {
        {L"打开\\n文件", L"打开\n文件"},
        {L"名称\\t值", L"名称\t值"},
        {L"\\n\\t\\n", L"\n\t\n"},
        {L"a\\\\nb", L"a\\\nb"},  // no escape for the backslash itself
        {L"\\tn", L"\tn"},
        {L"end\\", L"end\\"},
        {L"\\x \\N", L"\\x \\N"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.expanded), ExpandLangEscapes(c.raw)) << CString(c.raw).ToUtf8();
}

}  // namespace
