// The calendar panel inside the view, opened by its command: its opening
// state, the handlers of its strip (language, font settings, borders and
// fills, typed years), its number boxes wide enough for their values, and
// OK and Cancel against the undo history.
#include "ShellTestApp.h"

#include "app/shell/win/ProgramPanels.h"
#include "app/win/LangText.h"
#include "calendar/win/CalendarPanel.h"
#include "document/LayerUndoRecord.h"
#include "imagelib/DibImage.h"
#include "win/TestWindow.h"
#include "HiddenColours.h"

namespace {

// Sent to the view as a WM_COMMAND, as the menu would send it. It differs from the id the open
// panel reports, 434.
const UINT kCalendarCommand = 33063;

// Each test starts with the panel open on an 800 x 600 photo of one colour. The tests drive it by
// sending the messages its controls would send, then read the result from the calendar window, the
// document or its undo history. The three pointers belong to the latest OpenOn; once a test closes
// the panel itself, m_panel is stale and has to be fetched again from the view.
class CalendarPanelTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        OpenOn(SolidPicture(800, 600, RGB(40, 90, 160)));
    }
    // The panel on a new photo of the picture, the one open before cancelled.
    void OpenOn(const CDibImage& picture)
    {
        // SetUp's call finds no panel yet and skips this. A later call closes the earlier panel
        // first, while m_view still names the view that holds it.
        if (m_panel) {
            m_panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
            // The view may still hold the panel when the cancel returns, so messages are pumped
            // until it lets go.
            ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }))
                << "the panel did not close";
        }
        m_doc = OpenPicture(picture);
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
        m_view->SendMessage(WM_COMMAND, kCalendarCommand, 0);
        // The cast gives null both when no panel opened and when a different one did, so the check
        // below covers the two cases.
        m_panel = dynamic_cast<CCalendarPanel*>(m_view->GetPanel());
        ASSERT_NE(nullptr, m_panel);
        // The test gives the panel its size and forces the calendar's paint at once, since no
        // message loop runs between here and the first checks.
        m_panel->Place(CRect(0, 0, 900, 700));
        m_panel->Calendar().UpdateWindow();
    }
    int History() { return m_doc->m_layers.GetHistoryCount(); }
    // Sends what the control would send its parent: id in the low word, notification code in the
    // high word, window handle in lParam. SendMessage returns after the handler has run, so a test
    // can check the effect on its next line.
    void Click(CWnd& control, WORD code = BN_CLICKED)
    {
        m_panel->SendMessage(WM_COMMAND, MAKEWPARAM(control.GetDlgCtrlID(), code), LPARAM(control.m_hWnd));
    }
    // The box is flipped before the notification goes out, so the handler finds the new state.
    void Tick(CSkinCheckBox& box)
    {
        box.SetCheck(!box.GetCheck());
        Click(box);
    }
    // SetCurSel doesn't raise CBN_SELCHANGE by itself, so the notification is sent by hand.
    void Choose(CComboBox& list, int item)
    {
        list.SetCurSel(item);
        Click(list, CBN_SELCHANGE);
    }
    // The message carries the box's id and no value, so the value has to be in the box before it
    // is sent.
    void SetSpin(UINT id, int value)
    {
        m_panel->Spin(id).SetValue(value);
        m_panel->SendMessage(WM_SPIN_CHANGED, id, 0);
    }
    CCalendarWnd& Calendar() { return m_panel->Calendar(); }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
    CCalendarPanel* m_panel = nullptr;
};

TEST_F(CalendarPanelTest, OpensOnTheWholePhotoWithItsDefaults)
{
    EXPECT_EQ(434, m_doc->m_nPanelId);
    EXPECT_EQ(CString(L"精美日历"), m_panel->GetCaption());
    // The same image object, not merely an equal one: the view shows what the calendar window
    // holds.
    EXPECT_EQ(Calendar().GetImage(), m_view->GetImage());
    ASSERT_NE(nullptr, Calendar().GetImage());
    EXPECT_EQ(800u, Calendar().GetImage()->GetWidth());
    for (UINT id : {CCalendarPanel::kLunarId, CCalendarPanel::kFestivalsId, CCalendarPanel::kTermsId,
                    CCalendarPanel::kBorderId, CCalendarPanel::kFillId})
        EXPECT_TRUE(m_panel->Check(id).GetCheck()) << id;
    EXPECT_EQ(12, m_panel->List(CCalendarPanel::kMonthId).GetCount());
    EXPECT_EQ(5, m_panel->List(CCalendarPanel::kFontSettingId).GetCount());
    EXPECT_EQ(0, m_panel->List(CCalendarPanel::kFontSettingId).GetCurSel());
    EXPECT_EQ(0, m_panel->List(CCalendarPanel::kLanguageId).GetCurSel());
    EXPECT_EQ(RGB(255, 0, 0), m_panel->ColorButton(CCalendarPanel::kFontColorId).GetColor());
    EXPECT_EQ(RGB(254, 222, 175), m_panel->ColorButton(CCalendarPanel::kFillColorId).GetColor());
    EXPECT_EQ(RGB(255, 150, 0), m_panel->ColorButton(CCalendarPanel::kBorderColorId).GetColor());
    EXPECT_EQ(255, int(m_panel->Spin(CCalendarPanel::kFontAlphaId).GetValue()));
    EXPECT_EQ(100, int(m_panel->Spin(CCalendarPanel::kFillAlphaId).GetValue()));
    EXPECT_EQ(1, int(m_panel->Spin(CCalendarPanel::kBorderWidthId).GetValue()));
    CString face;
    m_panel->FaceList().GetWindowText(face);
    EXPECT_EQ(CString(L"宋体"), face);
}

TEST_F(CalendarPanelTest, EnglishNarrowsTheTitleAndDisablesTheChineseLines)
{
    // Measured in Chinese, before the switch, as the base for both widths below.
    const int width = Calendar().Layout().Title().screen.Width();
    Choose(m_panel->List(CCalendarPanel::kLanguageId), 1);
    EXPECT_EQ(kLanguageEnglish, Calendar().GetLanguage());
    EXPECT_EQ(width * 4 / 11, Calendar().Layout().Title().screen.Width());
    for (UINT id : {CCalendarPanel::kLunarId, CCalendarPanel::kFestivalsId, CCalendarPanel::kTermsId})
        EXPECT_FALSE(m_panel->Check(id).IsWindowEnabled());
    Choose(m_panel->List(CCalendarPanel::kLanguageId), 0);
    // Switching back scales the narrowed width instead of restoring the first one, and both
    // integer divisions round down. A width of 100 becomes 100 * 4 / 11 = 36, then 36 * 11 / 4 =
    // 99, so the expectation repeats the same steps rather than comparing with width.
    EXPECT_EQ(width * 4 / 11 * 11 / 4, Calendar().Layout().Title().screen.Width());
    for (UINT id : {CCalendarPanel::kLunarId, CCalendarPanel::kFestivalsId, CCalendarPanel::kTermsId})
        EXPECT_TRUE(m_panel->Check(id).IsWindowEnabled());
}

TEST_F(CalendarPanelTest, FontSettingsLoadIntoTheControlsAndTakeTheirChanges)
{
    // The weekday's black comes first because the panel opens on red. The red read after the next
    // choice is then known to have been loaded for the holiday setting.
    Choose(m_panel->List(CCalendarPanel::kFontSettingId), kFontWeekday);
    EXPECT_EQ(RGB(0, 0, 0), m_panel->ColorButton(CCalendarPanel::kFontColorId).GetColor());
    Choose(m_panel->List(CCalendarPanel::kFontSettingId), kFontHoliday);
    EXPECT_EQ(RGB(255, 0, 0), m_panel->ColorButton(CCalendarPanel::kFontColorId).GetColor());
    EXPECT_EQ(255, int(m_panel->Spin(CCalendarPanel::kFontAlphaId).GetValue()));
    SetSpin(CCalendarPanel::kFontAlphaId, 128);
    EXPECT_EQ(128, Calendar().GetFontAlpha(kFontHoliday));
    // A change goes to the chosen setting alone; the date's alpha stays at 255.
    EXPECT_EQ(255, Calendar().GetFontAlpha(kFontDate));
    m_panel->FaceList().SetWindowText(L"Arial");
    Click(m_panel->FaceList(), CBN_EDITCHANGE);
    EXPECT_EQ(CString(L"Arial"), Calendar().GetFontName(kFontHoliday));
    // No notification is sent by hand here: setting the button's colour must be enough to reach
    // the calendar.
    m_panel->ColorButton(CCalendarPanel::kFontColorId).SetColor(RGB(0, 0, 255));
    EXPECT_EQ(RGB(0, 0, 255), Calendar().GetFontColor(kFontHoliday));
    EXPECT_EQ(RGB(255, 0, 0), Calendar().GetFontColor(kFontTitle));
}

TEST_F(CalendarPanelTest, FillsAndBordersSwitchForBothBoxes)
{
    // The colour reaches the grid box and not the title box, which still has its opening colour
    // further down. The fill and border switches and the border width act on both.
    m_panel->ColorButton(CCalendarPanel::kFillColorId).SetColor(RGB(10, 20, 30));
    SetSpin(CCalendarPanel::kFillAlphaId, 40);
    EXPECT_EQ(RGB(10, 20, 30), Calendar().GridDecoration().fillColor);
    Tick(m_panel->Check(CCalendarPanel::kFillId));
    EXPECT_FALSE(Calendar().TitleDecoration().fill);
    EXPECT_FALSE(Calendar().GridDecoration().fill);
    EXPECT_FALSE(m_panel->ColorButton(CCalendarPanel::kFillColorId).IsWindowEnabled());
    // Switching the fill off and on again must keep the alpha of 40 set before.
    Tick(m_panel->Check(CCalendarPanel::kFillId));
    EXPECT_TRUE(Calendar().GridDecoration().fill);
    EXPECT_EQ(RGB(254, 222, 175), Calendar().TitleDecoration().fillColor);
    EXPECT_EQ(40, Calendar().GridDecoration().fillAlpha);

    Tick(m_panel->Check(CCalendarPanel::kBorderId));
    EXPECT_FALSE(Calendar().TitleDecoration().border);
    EXPECT_FALSE(m_panel->Spin(CCalendarPanel::kBorderWidthId).IsWindowEnabled());
    Tick(m_panel->Check(CCalendarPanel::kBorderId));
    SetSpin(CCalendarPanel::kBorderWidthId, 4);
    EXPECT_EQ(4, Calendar().TitleDecoration().borderWidth);
    EXPECT_EQ(4, Calendar().GridDecoration().borderWidth);
}

TEST_F(CalendarPanelTest, AYearActsOnceItHasFourDigits)
{
    // List items count from 0, so item 4 is May, month 5. The year change below must leave it
    // alone.
    Choose(m_panel->List(CCalendarPanel::kMonthId), 4);
    const WORD year = Calendar().GetYear();
    CEdit* edit = m_panel->Spin(CCalendarPanel::kYearId).GetEdit();
    ASSERT_NE(nullptr, edit);
    // Half a year must not act. The messages are pumped first, so that a delayed change would have
    // shown by the time the year is compared.
    edit->SetWindowText(L"20");
    testsupport::PumpPending();
    EXPECT_EQ(year, Calendar().GetYear());
    edit->SetWindowText(L"2025");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Calendar().GetYear() == 2025; }));
    EXPECT_EQ(5, Calendar().GetMonth());
}

TEST_F(CalendarPanelTest, EveryNumberBoxShowsItsWholeValue)
{
    // The widest value of each box's range, measured in the box's own font,
    // fits the text area of its edit (the year box showed "202(").
    const struct {
        UINT id;
        int low, high;
    } boxes[] = {{CCalendarPanel::kYearId, 1901, 2050},       {CCalendarPanel::kFontAlphaId, 0, 255},
                 {CCalendarPanel::kBorderAlphaId, 0, 255},    {CCalendarPanel::kBorderWidthId, 1, 10},
                 {CCalendarPanel::kFillAlphaId, 0, 255}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.id);
        CNumberSpin& spin = m_panel->Spin(box.id);
        spin.RedrawWindow();  // a paint places the edit
        CEdit* edit = spin.GetEdit();
        ASSERT_NE(nullptr, edit);
        CRect area;
        // EM_GETRECT gives the rectangle the edit draws its text in, which can be narrower than
        // its client area.
        edit->SendMessage(EM_GETRECT, 0, LPARAM(&area));
        CClientDC dc(edit);
        // A new device context starts with the system font, which would give other widths than the
        // edit's own.
        CDCSelect font(dc, HGDIOBJ(edit->SendMessage(WM_GETFONT)));
        int widest = 0;
        // The whole range is measured, because the highest number need not be the widest: in a
        // proportional font 200 can be wider than 211.
        for (int value = box.low; value <= box.high; ++value) {
            CString text;
            text.Format(L"%d", value);
            widest = std::max(widest, int(dc.GetTextExtent(text).cx));
        }
        // Were measuring to fail, widest would stay 0 and the next check would pass without
        // proving anything.
        EXPECT_GT(widest, 0);
        EXPECT_LE(widest, area.Width()) << "text area " << area.Width() << " px";
    }
}

TEST_F(CalendarPanelTest, OkCommitsOneStepAndCancelNothing)
{
    const CDibImage before(*m_doc->GetBackgroundImage());
    const int history = History();
    m_panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    EXPECT_EQ(history, History());

    // Reopened by hand on the same document. OpenOn would open a new photo, and before and history
    // would no longer belong to it.
    m_view->SendMessage(WM_COMMAND, kCalendarCommand, 0);
    m_panel = dynamic_cast<CCalendarPanel*>(m_view->GetPanel());
    ASSERT_NE(nullptr, m_panel);
    m_panel->Place(CRect(0, 0, 900, 700));
    m_panel->SendMessage(WM_COMMAND, IDOK, 0);
    // The step is there as soon as OK returns, while the panel's closing is waited for at the end.
    EXPECT_EQ(history + 1, History());
    POSITION pos = m_doc->m_layers.GetCurrentHistoryPosition();
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ(CString(L"精美日历"), m_doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption);
    // The title box's fill is in the photo, the far corner untouched.
    const CDibImage* after = m_doc->GetBackgroundImage();
    // Every fifth pixel both ways gives 160 * 120 = 19200 samples. Red alone is enough to compare:
    // the photo has 40 and the opening fill colour 254.
    int changed = 0;
    for (LONG y = 0; y < 600; y += 5)
        for (LONG x = 0; x < 800; x += 5)
            changed += after->GetPixelColor(x, y).rgbRed != before.GetPixelColor(x, y).rgbRed;
    EXPECT_GT(changed, 100);
    EXPECT_EQ(before.GetPixelColor(790, 5).rgbRed, after->GetPixelColor(790, 5).rgbRed);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
}

TEST_F(CalendarPanelTest, ARenderThatDrawsNothingCommitsNothingAndSaysSo)
{
    const int history = History();
    // Emptied so that the single message counted below must come from this OK.
    g_shellApp.Clear();
    // The window that would draw the calendar shows no picture.
    Calendar().SetImage(nullptr);
    m_panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(history, History());
    ASSERT_EQ(1u, g_shellApp.m_messages.size());
    EXPECT_EQ(g_messageText.GetText(L"EffectPanel1"), g_shellApp.m_messages[0].text);
    // After a failed OK the panel stays open in the view.
    EXPECT_EQ(m_panel, m_view->GetPanel());
}

// The calendar lies over what the picture shows: its boxes' fill, less
// than opaque, over the pixels a sprite shows see-through, never over the
// colour they hide.
TEST_F(CalendarPanelTest, TheCalendarShowsNoColourThePictureHides)
{
    // The sprite's left half green under alpha 0, the rest soft.
    CDibImage sprite(800, 600, 24);
    // The alpha channel has to exist before AlphaSet can fill it.
    sprite.AlphaCreate();
    for (LONG y = 0; y < 600; ++y)
        for (LONG x = 0; x < 800; ++x) {
            sprite.SetPixelColor(x, y, x < 400 ? RGB(0, 255, 0) : RGB(200, 60, 40));
            // The right half cycles through alphas 255, 200, 145 and 90 from column to column, so
            // the calendar is laid over opaque and partly transparent pixels alike.
            sprite.AlphaSet(x, y, BYTE(x < 400 ? 0 : 255 - x % 4 * 55));
        }
    OpenOn(sprite);
    // Read after OpenOn, since the count belongs to the new document.
    const int history = History();
    m_panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(history + 1, History());
    EXPECT_EQ(0, testsupport::HiddenShown(*m_doc->GetBackgroundImage(), testsupport::hidden::kGreen));
}

// Before, on a picture of one pixel the calendar drew nothing yet OK made a
// step of it.
TEST_F(CalendarPanelTest, OnAOnePixelPictureOkMakesNoStepOfNothingDrawn)
{
    OpenOn(SolidPicture(1, 1, RGB(40, 90, 160)));
    const int history = History();
    g_shellApp.Clear();
    m_panel->SendMessage(WM_COMMAND, IDOK, 0);
    const RGBQUAD pixel = m_doc->GetBackgroundImage()->GetPixelColor(0, 0);
    EXPECT_EQ(RGB(40, 90, 160), RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
    EXPECT_EQ(history, History());
    // The refusal is reported once, and the pixel and the history stay as they were.
    EXPECT_EQ(1u, g_shellApp.m_messages.size());
}

}  // namespace
