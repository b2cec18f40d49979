// The dialogs that only collect values, created modelessly and driven by
// messages: the resample sizes in pixels and print units, which wait on a
// number still being typed, the refusals at OK, the rotate angle and its
// slider, and the colour limit's one message.
#include "DialogTestApp.h"

#include "dialogs/DialogNumbers.h"
#include "dialogs/win/ColorDepthDlgs.h"
#include "dialogs/win/ResampleDlg.h"
#include "dialogs/win/RotateDlg.h"
#include "res/resource.h"

#include "win/TestWindow.h"

#include <functional>

namespace dialogtest {
namespace {

class ParameterDlgTest : public DialogTest {};

// The exact texts of the four edits, so "317.50" and "317.5" count as different.
struct ResampleView {
    const wchar_t *width, *height, *printWidth, *printHeight;
};

void ExpectShows(CResampleDlg& dlg, const ResampleView& v)
{
    const struct {
        int id;
        const wchar_t* text;
    } edits[] = {{IDC_RESAMPLE_WIDTH, v.width},
                 {IDC_RESAMPLE_HEIGHT, v.height},
                 {IDC_RESAMPLE_PRINT_WIDTH, v.printWidth},
                 {IDC_RESAMPLE_PRINT_HEIGHT, v.printHeight}};
    for (const auto& e : edits) {
        CString text;
        dlg.GetDlgItemText(e.id, text);
        // Compared as UTF-8, so that a failure prints readable text; the control's id tells which
        // of the four edits was wrong.
        EXPECT_EQ(CString(e.text).ToUtf8(), text.ToUtf8()) << e.id;
    }
}

// At 96 dpi, 1600 pixels are 1600 / 96 * 25.4 = 423.33 mm, and 800 are 211.67 mm or 21.17 cm.
// While the sizes are locked the height follows the starting 4:3, so a width of 800 gives 600.
// Changing either unit list changes both print sizes.
TEST_F(ParameterDlgTest, ResampleKeepsPixelsAndPrintSizesInStep)
{
    CResampleDlg dlg;
    dlg.m_nWidth = dlg.m_nStartWidth = 1600;
    dlg.m_nHeight = dlg.m_nStartHeight = 1200;
    dlg.m_nDpi = 96;
    ASSERT_TRUE(dlg.Create(IDD_RESAMPLE));
    // The edit typed into keeps its text, as with 423.3334, while the others are rewritten; a
    // width of 0 is the exception and turns back into 1600. The huge width stays as typed too, but
    // its print width is that of the largest int: 2147483647 / 96 * 25.4 = 568188381.60 mm.
    struct Step {
        const char* what;
        std::function<void()> act;
        ResampleView shows;
    } steps[] = {
        {"opened", [] {}, {L"1600", L"1200", L"423.33", L"317.50"}},
        {"width typed", [&] { Type(dlg, IDC_RESAMPLE_WIDTH, L"800"); }, {L"800", L"600", L"211.67", L"158.75"}},
        {"centimetres", [&] { Select(dlg, IDC_RESAMPLE_WIDTH_UNIT, 1); }, {L"800", L"600", L"21.17", L"15.88"}},
        {"millimetres", [&] { Select(dlg, IDC_RESAMPLE_HEIGHT_UNIT, 0); }, {L"800", L"600", L"211.67", L"158.75"}},
        {"print width typed", [&] { Type(dlg, IDC_RESAMPLE_PRINT_WIDTH, L"423.3334"); }, {L"1600", L"1200", L"423.3334", L"317.50"}},
        {"print width begun", [&] { Type(dlg, IDC_RESAMPLE_PRINT_WIDTH, L"."); }, {L"1600", L"1200", L".", L"317.50"}},
        {"width below 1", [&] { Type(dlg, IDC_RESAMPLE_WIDTH, L"0"); }, {L"1600", L"1200", L"423.33", L"317.50"}},
        {"width emptied", [&] { Type(dlg, IDC_RESAMPLE_WIDTH, L""); }, {L"", L"1200", L"423.33", L"317.50"}},
        {"width begun", [&] { Type(dlg, IDC_RESAMPLE_WIDTH, L"+"); }, {L"+", L"1200", L"423.33", L"317.50"}},
        {"unlocked", [&] { Click(dlg, IDC_RESAMPLE_LOCK); Type(dlg, IDC_RESAMPLE_WIDTH, L"400"); }, {L"400", L"1200", L"105.83", L"317.50"}},
        {"huge width", [&] { Type(dlg, IDC_RESAMPLE_WIDTH, L"99999999999"); }, {L"99999999999", L"1200", L"568188381.60", L"317.50"}},
    };
    // The steps share one dialog and cannot be reordered: each view counts on what the earlier
    // steps left, such as the height of 1200 that stays while the width is empty.
    for (Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        ExpectShows(dlg, s.shows);
    }
    dlg.DestroyWindow();
}

// Values the document cannot take are refused at OK with the range message
// and the dialog stays; good ones end it with the values read.
TEST_F(ParameterDlgTest, ResampleRefusesSizesAndResolutionsTheDocumentCannotTake)
{
    // The cases sit on both sides of the limit: a width of 30000 is taken, 30001 is refused. The
    // height and the resolution each have a refused value of their own, 40000 and 0, with the
    // other two values good.
    struct Case {
        const wchar_t *width, *height, *dpi;
        bool accepted;
    } cases[] = {
        {L"800", L"600", L"300", true},     {L"30000", L"1", L"1", true},    {L"30001", L"600", L"96", false},
        {L"100000", L"600", L"96", false},  {L"800", L"40000", L"96", false},    {L"800", L"600", L"0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.width).ToUtf8() + " " + CString(c.height).ToUtf8() + " " + CString(c.dpi).ToUtf8());
        CResampleDlg dlg;
        dlg.m_nWidth = dlg.m_nStartWidth = 1600;
        dlg.m_nHeight = dlg.m_nStartHeight = 1200;
        dlg.m_nDpi = 96;
        ASSERT_TRUE(dlg.Create(IDD_RESAMPLE));
        Click(dlg, IDC_RESAMPLE_LOCK);  // unlocked, so each edit keeps its text
        Click(dlg, IDC_TOOL_CHOICE1);   // fast
        dlg.SetDlgItemText(IDC_RESAMPLE_WIDTH, c.width);
        dlg.SetDlgItemText(IDC_RESAMPLE_HEIGHT, c.height);
        dlg.SetDlgItemText(IDC_RESAMPLE_DPI, c.dpi);
        // The result is dropped on purpose: messages from setting up the dialog must not count
        // towards those that OK brings.
        TakeFrameworkMessages();
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(c.accepted ? 0u : 1u, TakeFrameworkMessages().size());
        // A result of -1 means that the dialog has not been ended.
        EXPECT_EQ(c.accepted ? IDOK : -1, dlg.GetModalResult());
        if (c.accepted) {
            // Mode 1 comes from the click on the first choice above. The values are compared only
            // after an accepted OK, since a refused one promises nothing about them.
            EXPECT_EQ(1, dlg.m_nMode);
            EXPECT_EQ(LeadingInt(c.width), dlg.m_nWidth);
            EXPECT_EQ(LeadingInt(c.dpi), dlg.m_nDpi);
        }
        dlg.DestroyWindow();
    }
}

// The slider follows each number typed; what is no number yet ("-" on the
// way to -125, an emptied edit) or at all waits without a word, and only OK
// refuses it, with the framework's message, the dialog staying.
TEST_F(ParameterDlgTest, RotateFollowsTypedNumbersAndOnlyOkRefusesWhatIsNone)
{
    CRotateDlg dlg;
    dlg.m_fAngle = 15.5f;
    ASSERT_TRUE(dlg.Create(IDD_ROTATE));
    EXPECT_EQ(CString(L"15.5"), TextOf(dlg, IDC_TOOL_VALUE));
    // The slider holds whole degrees, so 15.5 shows as 15 while the edit keeps the fraction.
    EXPECT_EQ(15, dlg.GetSlider().GetPos());
    // The angle may pass the slider's end: 720 is kept as typed while the slider stops at 360. The
    // rows after it expect 720 and 360 still, because text that is no finite float leaves the last
    // good angle alone; 1e39 is beyond a float's range of about 3.4e38. From "-1" on, each longer
    // text is a number again and moves both.
    struct Step {
        const wchar_t* typed;
        float angle;
        int slider;
    } steps[] = {
        {L"-90", -90.0f, -90}, {L"720", 720.0f, 360}, {L"inf", 720.0f, 360}, {L"nan", 720.0f, 360},
        {L"1e39", 720.0f, 360}, {L"abc", 720.0f, 360}, {L"", 720.0f, 360},  {L"-", 720.0f, 360},
        {L"-.", 720.0f, 360},   {L"-1", -1.0f, -1},    {L"-12", -12.0f, -12}, {L"-125", -125.0f, -125},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(CString(s.typed).ToUtf8());
        TakeFrameworkMessages();
        Type(dlg, IDC_TOOL_VALUE, s.typed);
        EXPECT_EQ(s.angle, dlg.m_fAngle);
        EXPECT_EQ(s.slider, dlg.GetSlider().GetPos());
        EXPECT_EQ(0u, TakeFrameworkMessages().size());
        // The text must stay as typed. Rewriting it at each change would break a number that is
        // still being entered.
        EXPECT_EQ(CString(s.typed), TextOf(dlg, IDC_TOOL_VALUE));
    }
    for (const wchar_t* none : {L"-", L"abc"}) {
        Type(dlg, IDC_TOOL_VALUE, none);
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(1u, TakeFrameworkMessages().size()) << CString(none).ToUtf8();
        EXPECT_EQ(-1, dlg.GetModalResult()) << CString(none).ToUtf8();
    }
    // Moving the slider replaces the "abc" left in the edit with its own position, so the OK that
    // was refused just before now goes through with -45.
    dlg.SendMessage(WM_SLIDER_MOVING, IDC_ROTATE_SLIDER, -45);
    EXPECT_EQ(CString(L"-45"), TextOf(dlg, IDC_TOOL_VALUE));
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(IDOK, dlg.GetModalResult());
    EXPECT_EQ(-45.0f, dlg.m_fAngle);
    dlg.DestroyWindow();
}

TEST_F(ParameterDlgTest, ColorDepthOpensAsTheCommandSetsItAndTheLimitShowsOneMessageOnlyWhenItStays)
{
    struct Case {
        const char* name;
        int bitsButton;   // IDC_TOOL_CHOICE1..3: 1, 4, 8 bits
        bool tick;
        const wchar_t* typed;
        size_t messages;
        // The limit is capped by the colours the depth can hold: 2^8 = 256, 2^4 = 16, 2^1 = 2. So
        // 1000 is lowered to 256 at 8 bits and 3 to 2 at 1 bit, without a message. Unticked, the
        // typed text is ignored, even "abc", and the full count is used. The last two rows are
        // refused, so their bits and limit are not compared.
        int result, bits, limit;
    } cases[] = {
        {"8 bits unticked", IDC_TOOL_CHOICE3, false, L"abc", 0, IDOK, 8, 256},
        {"4 bits unticked", IDC_TOOL_CHOICE2, false, L"256", 0, IDOK, 4, 16},
        {"ticked 12", IDC_TOOL_CHOICE3, true, L"12", 0, IDOK, 8, 12},
        {"ticked 1000 lowered", IDC_TOOL_CHOICE3, true, L"1000", 0, IDOK, 8, 256},
        {"1 bit ticked 3", IDC_TOOL_CHOICE1, true, L"3", 0, IDOK, 1, 2},
        {"ticked 1", IDC_TOOL_CHOICE3, true, L"1", 1, -1, 8, 0},
        {"ticked not a number", IDC_TOOL_CHOICE3, true, L"x", 1, -1, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDecBppDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_DECBPP));
        // As the command opens it.
        EXPECT_EQ(CString(L"256"), TextOf(dlg, IDC_TOOL_VALUE));
        EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_TOOL_CHOICE3));
        EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_BPP_OPTIMAL));
        EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_BPP_ERROR_DIFFUSION));
        EXPECT_EQ(BST_UNCHECKED, dlg.IsDlgButtonChecked(IDC_BPP_LIMIT));
        Click(dlg, c.bitsButton);
        if (c.tick) Click(dlg, IDC_BPP_LIMIT);
        dlg.SetDlgItemText(IDC_TOOL_VALUE, c.typed);
        TakeFrameworkMessages();
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(c.messages, TakeFrameworkMessages().size());
        EXPECT_EQ(c.result, dlg.GetModalResult());
        if (c.result == IDOK) {
            EXPECT_EQ(c.bits, dlg.m_nBits);
            EXPECT_EQ(c.limit, dlg.m_nColorLimit);
            // Neither control was touched, so both values come from the ticks that the dialog
            // opened with.
            EXPECT_EQ(1, dlg.m_nMethod);
            EXPECT_EQ(1, dlg.m_nErrorDiffusion);
        }
        dlg.DestroyWindow();
    }
}

TEST_F(ParameterDlgTest, IncreaseAndDitherReadTheirChoice)
{
    // In the first three rows the preset differs from the expected bits, so the result must come
    // from the click. A button of 0 means no click: the last row shows that a preset of 8 comes
    // back unchanged.
    struct Case {
        int preset, button, bits;
    } cases[] = {{24, IDC_TOOL_CHOICE1, 4}, {24, IDC_TOOL_CHOICE2, 8}, {4, IDC_TOOL_CHOICE3, 24}, {8, 0, 8}};
    for (const Case& c : cases) {
        CIncBppDlg dlg;
        dlg.m_nBits = c.preset;
        ASSERT_TRUE(dlg.Create(IDD_INCBPP));
        if (c.button) Click(dlg, c.button);
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(c.bits, dlg.m_nBits) << c.preset << " " << c.button;
        dlg.DestroyWindow();
    }
    // Method 0 is the choice already ticked at opening and needs no click; method 1 is the second
    // button.
    for (const int method : {0, 1}) {
        CDitherDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_DITHER));
        EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_TOOL_CHOICE1));
        if (method == 1) Click(dlg, IDC_TOOL_CHOICE2);
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(method, dlg.m_nMethod);
        dlg.DestroyWindow();
    }
}

}  // namespace
}  // namespace dialogtest
