// The font combo boxes: the TrueType faces listed, the recent section moved
// by each close of the list (exact names, six at most in the name combo),
// the parent told after a cancel, the preview beside the open list, the
// double line under the last recent face, and a typed name put back.
#include "ComboTestParent.h"

#include "skin/win/FontNameCombo.h"
#include "skin/win/FontPreviewCombo.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;

constexpr int kFontId = 1500, kNameId = 1501;
// CBS_HASSTRINGS makes the owner-drawn box keep its texts, which is what lets GetLBText return
// face names.
constexpr DWORD kFontStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWVARIABLE | CBS_SORT |
                             CBS_HASSTRINGS;

// Stops at the end of the list, so a list that is too short gives a shorter vector and the
// comparison fails on its size.
std::vector<CString> Items(const CComboBox& combo, int first, int count)
{
    std::vector<CString> texts;
    for (int i = first; i < first + count && i < combo.GetCount(); ++i) {
        CString t;
        combo.GetLBText(i, t);
        texts.push_back(t);
    }
    return texts;
}

// Opens the list, makes the face current and closes it with Enter (a
// choice) or Esc (a cancel), as the keyboard does.
void Choose(CComboBox& combo, int index, UINT key = VK_RETURN)
{
    combo.ShowDropDown(TRUE);
    // Setting the selection from code sends no CBN_SELCHANGE, so a notification seen by the parent
    // comes from what the combo box does on closing.
    combo.SetCurSel(index);
    combo.SendMessage(WM_KEYDOWN, key, 0);
    combo.ShowDropDown(FALSE);
    testsupport::PumpPending();
}

class FontPreviewComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel(400, 300));
        ASSERT_TRUE(m_combo.Create(kFontStyle, CRect(10, 10, 200, 250), &m_parent, kFontId));
        m_combo.FillFonts();
        // The installed fonts differ between machines, so the tests state counts relative to this
        // one, taken while there are no recent faces.
        m_faces = m_combo.GetCount();
        // Three faces are enough for the indices used: 1 and 2 directly, and 3 once a recent entry
        // has pushed the list down by one.
        ASSERT_GE(m_faces, 3);
    }
    void TearDown() override
    {
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CString Face(int index)
    {
        CString t;
        m_combo.GetLBText(index, t);
        return t;
    }

    SkinFolder m_folder;
    CRecordingParent m_parent;
    CFontPreviewCombo m_combo;
    int m_faces = 0;
};

TEST_F(FontPreviewComboTest, ListsTrueTypeFacesWithoutVerticalOnes)
{
    EXPECT_EQ(0, m_combo.GetCurSel());
    for (int i = 0; i < m_faces; ++i) {
        // Windows lists the vertical variant of a face under the same name with a leading @.
        EXPECT_NE(L'@', Face(i)[0]);
        // The item data of an enumerated face holds its font type flags.
        EXPECT_TRUE(m_combo.GetItemData(i) & TRUETYPE_FONTTYPE);
    }
    EXPECT_TRUE(m_combo.GetPreview().Exists());
    EXPECT_FALSE(::IsWindowVisible(m_combo.GetPreview().m_hWnd));
}

TEST_F(FontPreviewComboTest, ClosingMovesTheFaceToTheRecentSection)
{
    // The names are read first, because each choice shifts the indices. After choosing a, the list
    // starts with the recent a, then face 0, a and b, which puts b at 3.
    const CString a = Face(1), b = Face(2);
    Choose(m_combo, 1);
    EXPECT_EQ((std::vector<CString>{a}), Items(m_combo, 0, 1));
    EXPECT_EQ(1, m_combo.GetRecentCount());

    Choose(m_combo, 0);  // the recent entry itself: it stays the only one
    EXPECT_EQ(m_faces + 1, m_combo.GetCount());
    EXPECT_EQ(a, Face(0));

    Choose(m_combo, 3);  // b, one further down now
    EXPECT_EQ((std::vector<CString>{b, a}), Items(m_combo, 0, 2));
    EXPECT_EQ(m_faces + 2, m_combo.GetCount());
    EXPECT_EQ(0, m_combo.GetCurSel());
}

TEST_F(FontPreviewComboTest, ACancelledListStillMovesTheFaceAndTellsTheParent)
{
    // Drops what the parent received while the box was made and filled, so only the cancel is
    // counted.
    m_parent.received.clear();
    Choose(m_combo, 2, VK_ESCAPE);
    EXPECT_EQ(1, m_combo.GetRecentCount());
    EXPECT_EQ(m_faces + 1, m_combo.GetCount());
    EXPECT_EQ(0, m_combo.GetCurSel());
    const std::vector<int> codes = m_parent.Notifications(kFontId);
    EXPECT_EQ(1, std::count(codes.begin(), codes.end(), CBN_SELCHANGE));
    for (const auto& m : m_parent.Of(WM_COMMAND))
        if (HIWORD(m.wParam) == CBN_SELCHANGE) {
            EXPECT_EQ(LPARAM(m_combo.m_hWnd), m.lParam);
        }
}

TEST_F(FontPreviewComboTest, PreviewBesideTheOpenListAtTheCursorsHeight)
{
    m_combo.ShowDropDown(TRUE);
    m_combo.SetCurSel(2);
    ::SetCursorPos(50, 120);
    // The timer message is sent by hand, so the preview is updated at once and the test need not
    // wait for a real timer.
    m_combo.SendMessage(WM_TIMER, 1);
    CRect list, preview;
    m_combo.GetDroppedControlRect(&list);
    ASSERT_TRUE(::IsWindowVisible(m_combo.GetPreview().m_hWnd));
    ::GetWindowRect(m_combo.GetPreview().m_hWnd, &preview);
    EXPECT_EQ(list.right + 5, preview.left);
    EXPECT_EQ(120, preview.top);
    EXPECT_EQ(Face(2), m_combo.GetPreview().GetFace());

    ::SetCursorPos(50, 160);  // the same face: the pop-up stays put
    m_combo.SendMessage(WM_TIMER, 1);
    ::GetWindowRect(m_combo.GetPreview().m_hWnd, &preview);
    // The cursor is at 160 now, but the preview keeps the height at which it first showed this
    // face.
    EXPECT_EQ(120, preview.top);

    m_combo.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    m_combo.ShowDropDown(FALSE);
    testsupport::PumpPending();
    EXPECT_FALSE(::IsWindowVisible(m_combo.GetPreview().m_hWnd));
}

TEST_F(FontPreviewComboTest, DoubleLineUnderTheLastRecentFaceOnly)
{
    // The second choice uses 3 because the first has added an entry on top. Index 1 is then the
    // last recent face and index 2 the first enumerated one, so the cases cover both sides of the
    // boundary.
    Choose(m_combo, 1);
    Choose(m_combo, 3);  // two recent faces, then the enumerated ones
    const uint32_t grey = testsupport::Rgb(0x80, 0x80, 0x80);
    struct Case {
        int index;
        bool line;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        testsupport::GdiCanvas canvas(200, 40);
        ::SetBkColor(canvas.Dc(), RGB(0x80, 0x80, 0x80));
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(canvas.Dc(), &tm);
        DRAWITEMSTRUCT dis = {ODT_COMBOBOX, kFontId, UINT(c.index), ODA_DRAWENTIRE, 0, m_combo.m_hWnd, canvas.Dc(),
                              {0, 0, 200, 40}, m_combo.GetItemData(c.index)};
        m_combo.DrawItem(&dis);
        // The line lies 4 pixels below the text height, so a 16-pixel font puts it at row 20. Both
        // rows read here must stay within the 40-pixel canvas, which allows a text height of 34 at
        // most.
        const int lineY = int(tm.tmHeight) + 4;
        EXPECT_EQ(c.line, canvas.At(150, lineY) == testsupport::Rgb(255, 255, 255)) << c.index;
        EXPECT_EQ(grey, canvas.At(150, lineY + 1)) << c.index;
    }
}

class FontNameComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed set of nine names, given before the window is made, keeps these tests
        // independent of the installed fonts.
        for (const wchar_t* face : {L"Arial", L"Arial Black", L"Courier", L"Georgia", L"Impact", L"Tahoma", L"Verdana",
                                    L"宋体", L"黑体"})
            m_combo.AddFace(face);
        ASSERT_TRUE(m_parent.CreateTopLevel(400, 300));
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_HASSTRINGS,
                                   CRect(10, 10, 200, 250), &m_parent, kNameId));
    }
    void TearDown() override
    {
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void ChooseFace(const wchar_t* face)
    {
        // The enumerated entry, below the recent section.
        int index = -1;
        for (int i = 0; i < m_combo.GetCount() && index < 0; ++i) {
            CString t;
            m_combo.GetLBText(i, t);
            // Item data 0 marks an enumerated entry and any other value a recent one, so a face
            // present in both sections is found in the lower one.
            if (t == face && m_combo.GetItemData(i) == 0) index = i;
        }
        ASSERT_GE(index, 0) << CString(face).ToUtf8();
        Choose(m_combo, index);
    }
    // Relies on the recent entries standing together at the top: counting ends at the first item
    // whose data is 0.
    int RecentCount() const
    {
        int n = 0;
        while (n < m_combo.GetCount() && m_combo.GetItemData(n) != 0) ++n;
        return n;
    }

    CRecordingParent m_parent;
    CFontNameCombo m_combo;
};

TEST_F(FontNameComboTest, TheSixLatestFacesStayOnTop)
{
    // Seven choices for six places: Courier, the oldest, drops out of the recent section. Its
    // enumerated entry stays, so the total is 9 + 6.
    const wchar_t* chosen[] = {L"Courier", L"Georgia", L"Impact", L"Tahoma", L"Verdana", L"宋体", L"黑体"};
    for (const wchar_t* face : chosen) ChooseFace(face);
    EXPECT_EQ(6, RecentCount());
    EXPECT_EQ((std::vector<CString>{L"黑体", L"宋体", L"Verdana", L"Tahoma", L"Impact", L"Georgia"}),
              Items(m_combo, 0, 6));
    EXPECT_FALSE(m_combo.IsRecent(L"Courier"));
    EXPECT_TRUE(m_combo.IsRecent(L"Georgia"));
    EXPECT_EQ(9 + 6, m_combo.GetCount());
}

TEST_F(FontNameComboTest, ARecentFaceMovesByItsWholeName)
{
    // "Arial" is the beginning of "Arial Black", so a search by prefix could take one for the
    // other and move or remove the wrong entry.
    ChooseFace(L"Arial Black");
    ChooseFace(L"Arial");
    ChooseFace(L"Arial Black");  // its own entry moves up; "Arial" stays
    EXPECT_EQ((std::vector<CString>{L"Arial Black", L"Arial"}), Items(m_combo, 0, 2));
    EXPECT_EQ(2, RecentCount());
    EXPECT_EQ(CString(L"Arial Black"), m_combo.GetLastValidText());
}

TEST_F(FontNameComboTest, ATypedNameThatIsNoFaceGoesBack)
{
    ChooseFace(L"Tahoma");
    m_combo.SetFocus();
    // Clearing the selection first leaves the box with typed text only. Moving the focus to the
    // parent is what makes it check the name, and the queue is emptied before the text is read.
    m_combo.SetCurSel(-1);
    m_combo.SetWindowText(L"No such face");
    m_parent.SetFocus();
    testsupport::PumpPending();
    CString text;
    m_combo.GetWindowText(text);
    EXPECT_EQ(CString(L"Tahoma"), text);
}

}  // namespace
