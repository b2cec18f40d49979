// The print layout dialog over a spooler of the test's own (no printer is
// set up in the test prefix): opening at the actual size, the output sizes,
// fit and centring, printers with a user-defined paper, an unreadable or no
// printer, the gamma that never piles up, Reset, the job handed to the
// spooler and a failed one; the page preview's paper, its mouse moves and
// paints that leave no GDI object behind.
#include "DialogTestApp.h"
#include "ModalAnswer.h"

#include "app/win/LangText.h"
#include "dialogs/win/PreParentDlg.h"
#include "dialogs/win/ToolDialogs.h"
#include "res/resource.h"

#include "win/TestWindow.h"

namespace dialogtest {
namespace {

// Runs the print layout dialog as a real modeless window and checks its state through getters,
// control texts and pixels. The fixture installs a recording spooler and a generated picture
// before each test and removes the spooler afterwards. Open hands over the picture, creates and
// shows the dialog, and drains the message queue; the tests then click, select, type or send
// slider messages. Printer rows must be changed before Open, since the dialog takes its opening
// printer from them. Lengths are tenths of a millimetre throughout, so A4 is 2100 x 2970.
class CFakeSpooler : public CPrintSpooler {
public:
    std::vector<PrinterRow> m_printers;
    CString m_default;
    std::vector<PrintJob> m_jobs;
    // Pixel copies taken at the moment of printing. A PrintJob only points at its picture, which
    // the dialog may change or free before the test compares it.
    std::vector<CDibImage> m_printed;
    bool m_fail = false;
    int m_properties = 0;

    std::vector<PrinterRow> Printers() override { return m_printers; }
    CString DefaultPrinter() override { return m_default; }
    std::vector<PaperRow> Papers(const CString& printer, const CString&) override
    {
        // With no list to choose from, the dialog has to fall back on the paper in the printer's
        // own row.
        if (printer == L"No papers") return {};
        // The user-defined paper is listed as 0 x 0 on purpose: its real size has to come from the
        // printer row, 1000 x 1500 for Draft.
        return {PaperRow{L"Letter", 1, SIZE{2159, 2794}}, PaperRow{L"A4", 9, SIZE{kA4Width, kA4Height}},
                PaperRow{L"User", 256, SIZE{0, 0}}};
    }
    // Draft alone has a resolution to report, because its row carries the negative quality -4,
    // which is no dpi figure. The other rows state their dpi directly.
    int DeviceDpi(const CString& printer) override { return printer == L"Draft" ? 360 : 0; }
    void ShowProperties(CWnd*, const CString&) override { ++m_properties; }
    bool Print(const PrintJob& job) override
    {
        // The job is recorded before the result is decided, so a failed print leaves a job behind
        // too.
        m_jobs.push_back(job);
        m_printed.push_back(*job.picture);
        return !m_fail;
    }
};

// Orientation 1 is upright and 2 is across; rows are upright unless told otherwise.
PrinterRow Row(const wchar_t* name, short code, short width, short length, short quality, short orientation = 1)
{
    PrinterRow row;
    row.name = name;
    row.port = L"FILE:";
    row.paperCode = code;
    row.paperWidth = width;
    row.paperLength = length;
    row.quality = quality;
    row.orientation = orientation;
    return row;
}

class PreParentDlgTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // One row for each source of settings: Photo is plain A4 at 300 dpi, Draft needs its own
        // paper size and the device's dpi, and No papers has an empty paper list and starts
        // across.
        m_spooler.m_printers = {Row(L"Photo", 9, kA4Width, kA4Height, 300), Row(L"Draft", 256, 1000, 1500, -4),
                                Row(L"No papers", 1, 2159, 2794, 600, 2)};
        m_spooler.m_default = L"Photo";
        SetPrintSpooler(&m_spooler);
        // 1200 x 1800 pixels at Photo's 300 dpi make 4 x 6 inches, which is where the 1016 x 1524
        // in the tests comes from.
        m_picture = MakePicture(1200, 1800);
        m_source.image = &m_picture;
    }
    void TearDown() override
    {
        // The program holds a bare pointer to a member of this fixture, so it is taken back before
        // the fixture is destroyed.
        SetPrintSpooler(nullptr);
        DialogTest::TearDown();
    }
    void Open(CPreParentDlg& dlg)
    {
        // The source goes in before Create, so that the dialog already has its picture when it
        // sets up its controls.
        dlg.SetPrintSource(m_source);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(dlg.Create(IDD_PREPARENT));
        dlg.ShowWindow(SW_SHOW);
        dlg.UpdateWindow();  // the skinned buttons take clicks once shown
        testsupport::PumpPending();
    }
    static void ExpectPlacement(const CPreParentDlg& dlg, int left, int top, int width, int height, const char* what)
    {
        const PrintPlacement& p = dlg.GetPlacement();
        EXPECT_EQ(left, p.left) << what;
        EXPECT_EQ(top, p.top) << what;
        EXPECT_EQ(width, p.width) << what;
        EXPECT_EQ(height, p.height) << what;
    }
    static bool Enabled(CWnd& dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id)) != FALSE; }
    static CString SpinText(CWnd& dlg, int id)
    {
        // The spin control is a window with an edit box inside it, hence the two nested lookups:
        // first the control by its id, then its edit child.
        wchar_t text[32] = {};
        ::GetWindowTextW(::GetDlgItem(::GetDlgItem(dlg.m_hWnd, id), kSpinEditId), text, 32);
        return text;
    }
    static void TypeInSpin(CWnd& dlg, int id, const wchar_t* text)
    {
        ::SetWindowTextW(::GetDlgItem(::GetDlgItem(dlg.m_hWnd, id), kSpinEditId), text);
        testsupport::PumpPending();
    }

    CFakeSpooler m_spooler;
    CDibImage m_picture;
    PrintSourceRecord m_source;
};

TEST_F(PreParentDlgTest, OpensAtTheActualSizeAndOffersThePhotoSizes)
{
    CPreParentDlg dlg;
    Open(dlg);
    EXPECT_TRUE(m_shell.m_messages.empty());
    EXPECT_EQ(300, dlg.GetPrintQuality());
    EXPECT_EQ(9, dlg.GetPaperCode());
    ExpectPlacement(dlg, 0, 0, 1016, 1524, "opening");  // 101.6 x 152.4 mm
    // The boxes show whole millimetres with the fraction cut off: 1016 tenths is 101.6 mm and
    // reads 101. The placement itself keeps the tenths.
    EXPECT_EQ(CString(L"101"), SpinText(dlg, IDC_PRINT_WIDTH));
    EXPECT_EQ(CString(L"152"), SpinText(dlg, IDC_PRINT_HEIGHT));
    ASSERT_NE(nullptr, dlg.GetPreview());
    EXPECT_FALSE(Enabled(dlg, IDC_PRINT_WIDTH));

    // The order of the rows matters: item 8 keeps whatever size was there before, so its 250 x 350
    // is left over from item 1. The last row goes back to item 0 and the actual size.
    const struct {
        int item;
        int width, height;
        bool boxes;
    } rows[] = {
        {4, 1016, 1524, false},  // 1524 x 1016 upright for an upright picture
        {1, 250, 350, false},
        {8, 250, 350, true},     // custom: the boxes, nothing else changes
        {7, 2032, 2540, false},
        {0, 1016, 1524, false},
    };
    for (const auto& r : rows) {
        Select(dlg, IDC_PRINT_OUTPUT_SIZE, r.item);
        EXPECT_EQ(r.width, dlg.GetPlacement().width) << r.item;
        EXPECT_EQ(r.height, dlg.GetPlacement().height) << r.item;
        EXPECT_EQ(r.boxes, Enabled(dlg, IDC_PRINT_WIDTH)) << r.item;
        EXPECT_EQ(r.boxes, Enabled(dlg, IDC_PRINT_HEIGHT)) << r.item;
    }
    dlg.DestroyWindow();
}

TEST_F(PreParentDlgTest, FitLocksCentringAndClearingItKeepsTheFittedSize)
{
    CPreParentDlg dlg;
    Open(dlg);
    Click(dlg, IDC_PRINT_FIT);
    // The 2:3 picture takes the full height of 2970, so its width is 2970 * 2 / 3 = 1980 and the
    // 120 left over are split into margins of 60.
    ExpectPlacement(dlg, 60, 0, 1980, 2970, "fitted to A4");
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dlg.m_hWnd, IDC_PRINT_CENTRE));
    for (int id : {IDC_PRINT_CENTRE, IDC_PRINT_TOP, IDC_PRINT_LEFT, IDC_PRINT_OUTPUT_SIZE, IDC_PRINT_WIDTH})
        EXPECT_FALSE(Enabled(dlg, id)) << id;
    Click(dlg, IDC_PRINT_LANDSCAPE);  // refitted across
    EXPECT_EQ(2, dlg.GetOrientation());
    // Across, the page is 2970 x 2100: full height 2100, width 1400, and (2970 - 1400) / 2 = 785
    // on the left.
    ExpectPlacement(dlg, 785, 0, 1400, 2100, "fitted to A4 across");
    Click(dlg, IDC_PRINT_FIT);
    EXPECT_EQ(1400, dlg.GetPlacement().width);
    for (int id : {IDC_PRINT_CENTRE, IDC_PRINT_TOP, IDC_PRINT_OUTPUT_SIZE}) EXPECT_TRUE(Enabled(dlg, id)) << id;
    // The list stands at item 0 although the size is still the fitted 1400, not the 1016 that
    // choosing item 0 would give.
    EXPECT_EQ(0, ::SendDlgItemMessageW(dlg.m_hWnd, IDC_PRINT_OUTPUT_SIZE, CB_GETCURSEL, 0, 0));

    // Centring places the picture in the middle; its boxes are locked.
    Click(dlg, IDC_PRINT_CENTRE);
    EXPECT_EQ((2970 - 1400) / 2, dlg.GetPlacement().left);
    EXPECT_FALSE(Enabled(dlg, IDC_PRINT_LEFT));
    dlg.DestroyWindow();
}

TEST_F(PreParentDlgTest, PrintersBringTheirPaperQualityAndOrientation)
{
    m_spooler.m_default = L"Nobody";  // not listed: the first printer
    CPreParentDlg dlg;
    Open(dlg);
    EXPECT_EQ(0, ::SendDlgItemMessageW(dlg.m_hWnd, IDC_PRINT_PRINTER, CB_GETCURSEL, 0, 0));
    const struct {
        int index;
        short code;
        int paperWidth, paperHeight, quality;
        short orientation;
        int width;
    } rows[] = {
        {1, 256, 1000, 1500, 360, 1, 846},   // user paper from the row; quality -4: the device's 360 dpi
        {2, 1, 2159, 2794, 600, 2, 508},     // no paper list: its own paper
        {0, 9, kA4Width, kA4Height, 300, 1, 1016},
    };
    // Each width is 1200 pixels at that printer's dpi: 1200 / 360 * 254 = 846.67, cut to 846, then
    // 508 at 600 dpi and 1016 at 300. Index 0 comes last because it is already selected at the
    // start, so every step is a real change.
    for (const auto& r : rows) {
        Select(dlg, IDC_PRINT_PRINTER, r.index);
        EXPECT_EQ(r.code, dlg.GetPaperCode()) << r.index;
        EXPECT_EQ(r.paperWidth, dlg.GetPaperSize().cx) << r.index;
        EXPECT_EQ(r.paperHeight, dlg.GetPaperSize().cy) << r.index;
        EXPECT_EQ(r.quality, dlg.GetPrintQuality()) << r.index;
        EXPECT_EQ(r.orientation, dlg.GetOrientation()) << r.index;
        EXPECT_EQ(r.width, dlg.GetPlacement().width) << r.index;
    }
    Select(dlg, IDC_PRINT_PRINTER, 2);
    EXPECT_EQ(1, ::SendDlgItemMessageW(dlg.m_hWnd, IDC_PRINT_PAPER, CB_GETCOUNT, 0, 0));
    Select(dlg, IDC_PRINT_PRINTER, 0);
    Select(dlg, IDC_PRINT_PAPER, 2);  // the user paper of a printer whose row is A4
    EXPECT_EQ(256, dlg.GetPaperCode());
    // The list gives this paper as 0 x 0; the width must stay that of the printer's row and not
    // fall to zero.
    EXPECT_EQ(kA4Width, dlg.GetPaperSize().cx);
    Click(dlg, IDC_PRINT_PROPERTIES);
    EXPECT_EQ(1, m_spooler.m_properties);
    dlg.DestroyWindow();
}

TEST_F(PreParentDlgTest, UnreadableOrMissingPrintersAreTold)
{
    PrinterRow broken;
    broken.name = L"Broken";
    // A printer that is listed but whose settings could not be read: the dialog still opens, on
    // upright A4 at 300 dpi.
    broken.settingsRead = false;
    m_spooler.m_printers = {broken};
    {
        CPreParentDlg dlg;
        Open(dlg);
        ASSERT_EQ(1u, m_shell.m_messages.size());
        EXPECT_EQ(g_messageText.GetText(L"PreParent2"), m_shell.m_messages[0]);
        EXPECT_EQ(kPaperA4, dlg.GetPaperCode());
        EXPECT_EQ(1, dlg.GetOrientation());
        EXPECT_EQ(300, dlg.GetPrintQuality());
        dlg.DestroyWindow();
    }
    // No printer at all: the message, and no window left open behind it.
    m_shell.m_messages.clear();
    m_spooler.m_printers.clear();
    // Should a modal dialog come up after all, this cancels it so that the test does not hang, and
    // Pressed then reports it.
    ModalAnswer safety(IDCANCEL);
    ProgramToolDialogs().RunPrintLayout(m_source);
    EXPECT_FALSE(ModalAnswer::Pressed());
    ASSERT_EQ(1u, m_shell.m_messages.size());
    EXPECT_EQ(g_messageText.GetText(L"PreParent25"), m_shell.m_messages[0]);
    EXPECT_TRUE(m_spooler.m_jobs.empty());
    const CString caption = g_dialogText.GetText(L"DLG_SYS_PREPARENT");
    // The search is by caption alone, with any window class, so a leftover dialog window is found
    // whatever its class.
    EXPECT_EQ(nullptr, ::FindWindowW(nullptr, caption));
}

TEST_F(PreParentDlgTest, WithoutAPictureTheDialogEndsAtOnce)
{
    ModalAnswer safety(IDCANCEL);
    ProgramToolDialogs().RunPrintLayout(PrintSourceRecord{});
    EXPECT_FALSE(ModalAnswer::Pressed());
}

TEST_F(PreParentDlgTest, GammaCorrectsAFreshCopyAndResetGivesThePictureBack)
{
    CPreParentDlg dlg;
    Open(dlg);
    CDibImage expected = m_picture;
    expected.Gamma(2.0f);
    // The slider counts in thousandths, so 2000 is a gamma of 2.0. Moving already updates the text
    // beside it.
    dlg.SendMessage(WM_SLIDER_MOVING, IDC_PRINT_GAMMA, 2000);
    EXPECT_EQ(CString(L"2.000"), TextOf(dlg, IDC_PRINT_GAMMA_VALUE));
    // Released twice at the same value: if the second correction started from the first one's
    // result, the pixels would no longer match a single Gamma(2.0f).
    for (int i = 0; i < 2; ++i) dlg.SendMessage(WM_SLIDER_RELEASED, IDC_PRINT_GAMMA, 2000);
    EXPECT_TRUE(SamePixels(expected, *dlg.GetWorkingCopy()));
    // Guards the comparison above, which would prove nothing if the gamma left this picture
    // unchanged.
    EXPECT_FALSE(SamePixels(m_picture, *dlg.GetWorkingCopy()));

    TypeInSpin(dlg, IDC_PRINT_COPIES, L"3");
    EXPECT_EQ(3, dlg.GetCopies());
    // Fit gives Reset a lock and a changed size to undo, besides the gamma and the copies.
    Click(dlg, IDC_PRINT_FIT);
    Click(dlg, IDC_PRINT_RESET);
    CString label;
    label.Format(g_messageText.GetText(L"PreParent3"), 300);
    EXPECT_EQ(label, TextOf(dlg, IDC_PRINT_RESOLUTION_LABEL));
    EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(dlg.m_hWnd, IDC_PRINT_FIT));
    EXPECT_TRUE(Enabled(dlg, IDC_PRINT_CENTRE));
    EXPECT_TRUE(SamePixels(m_picture, *dlg.GetWorkingCopy()));
    EXPECT_EQ(CString(L"1.000"), TextOf(dlg, IDC_PRINT_GAMMA_VALUE));
    EXPECT_EQ(1, dlg.GetCopies());
    ExpectPlacement(dlg, 0, 0, 1016, 1524, "after reset");
    dlg.DestroyWindow();
}

TEST_F(PreParentDlgTest, PrintHandsTheJobToTheSpoolerAndAFailureIsTold)
{
    CPreParentDlg dlg;
    Open(dlg);
    Click(dlg, IDC_PRINT_LANDSCAPE);
    // The size stays upright on a page turned across, because it follows the shape of the picture
    // and not that of the paper.
    Select(dlg, IDC_PRINT_OUTPUT_SIZE, 3);  // 889 x 1270 upright
    TypeInSpin(dlg, IDC_PRINT_COPIES, L"2");
    // Offsets are typed in millimetres and kept in tenths, so 20 arrives in the job as 200.
    TypeInSpin(dlg, IDC_PRINT_LEFT, L"20");
    TypeInSpin(dlg, IDC_PRINT_TOP, L"15");
    dlg.SendMessage(WM_SLIDER_RELEASED, IDC_PRINT_GAMMA, 500);
    dlg.SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(1u, m_spooler.m_jobs.size());
    // This reference points into the vector. The second print below appends to it and may move its
    // storage, so job must not be read after that.
    const PrintJob& job = m_spooler.m_jobs[0];
    EXPECT_EQ(CString(L"Photo"), job.printer);
    EXPECT_EQ(9, job.paperCode);
    EXPECT_EQ(2, job.orientation);
    EXPECT_EQ(2, job.copies);
    EXPECT_EQ(200, job.placement.left);
    EXPECT_EQ(150, job.placement.top);
    EXPECT_EQ(889, job.placement.width);
    EXPECT_EQ(1270, job.placement.height);
    CDibImage expected = m_picture;
    expected.Gamma(0.5f);
    EXPECT_TRUE(SamePixels(expected, m_spooler.m_printed[0]));
    EXPECT_TRUE(m_shell.m_messages.empty());

    m_spooler.m_fail = true;
    // The dialog is modeless and its window lives until DestroyWindow, so the same one can take a
    // second OK.
    dlg.SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(1u, m_shell.m_messages.size());
    EXPECT_EQ(g_messageText.GetText(L"PreParent26"), m_shell.m_messages[0]);
    dlg.DestroyWindow();
}

TEST_F(PreParentDlgTest, PagePreviewDrawsThePaperAndMovesThePicture)
{
    CPreParentDlg dlg;
    Open(dlg);
    CPrintPagePreview* preview = dlg.GetPreview();
    ASSERT_NE(nullptr, preview);
    preview->UpdateWindow();
    const PaperOnScreen& s = preview->GetPaperOnScreen();
    // The drag checks below divide by this scale, so the test stops here if the preview has not
    // been laid out.
    ASSERT_GT(s.scale, 0);
    CRect client;
    preview->GetClientRect(&client);
    // A4 upright fills the height and is centred across.
    EXPECT_EQ(0, s.paper.top);
    EXPECT_NEAR(client.Height(), s.paper.bottom, 1);
    EXPECT_NEAR(client.Width() - s.paper.right, s.paper.left, 1);
    const testsupport::Capture shot = testsupport::CaptureClient(preview->m_hWnd);
    EXPECT_EQ(0x7F7F7Fu, shot.At(s.paper.left, s.paper.bottom - 1));  // the grey border
    // Three pixels in from the bottom-right corner clears the border, and the 1016 x 1524 picture
    // at the top left of the page does not reach that far.
    EXPECT_EQ(0xFFFFFFu, shot.At(s.paper.right - 3, s.paper.bottom - 3));  // white paper

    // Dragging the body moves the picture; the dialog shows the offset.
    const CRect picture = preview->GetPictureRect();
    const CPoint from = picture.CenterPoint();
    ::PostMessageW(preview->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 40, from.y + 30));
    ::PostMessageW(preview->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(from.x + 40, from.y + 30));
    // The move and the release are queued before the press is sent, because the press runs a
    // tracking loop that takes them from the queue. SendMessage returns once the drag is over;
    // without a queued release the loop would go on waiting.
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    const double perTenth = s.perTenthX * s.scale;
    // Screen pixels are turned back into tenths of a millimetre. At 0.1 pixel per tenth, for
    // example, 40 pixels are 400 tenths, with a tolerance of one pixel (10) plus one unit for
    // rounding.
    EXPECT_NEAR(40 / perTenth, dlg.GetPlacement().left, 1 / perTenth + 1);
    EXPECT_NEAR(30 / (s.perTenthY * s.scale), dlg.GetPlacement().top, 1 / perTenth + 1);
    EXPECT_EQ(dlg.GetPlacement().left, preview->GetPlacement().left);
    dlg.DestroyWindow();
}

// A press at `from` with the release at `to` already queued: the tracker's
// loop takes the move and the release.
void Drag(HWND wnd, POINT from, POINT to)
{
    ::PostMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::PostMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    ::SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    // Handles whatever the drag has posted before the caller reads the placement.
    testsupport::PumpPending();
}

TEST_F(PreParentDlgTest, CentringLocksTheBodyAndFitLocksTheHandlesToo)
{
    CPreParentDlg dlg;
    Open(dlg);
    CPrintPagePreview* preview = dlg.GetPreview();
    ASSERT_NE(nullptr, preview);
    Click(dlg, IDC_PRINT_CENTRE);
    const PrintPlacement centred = dlg.GetPlacement();
    // (2100 - 1016) / 2 = 542.
    EXPECT_EQ((kA4Width - 1016) / 2, centred.left);
    preview->UpdateWindow();
    CRect r = preview->GetPictureRect();
    Drag(preview->m_hWnd, r.CenterPoint(), CPoint(r.CenterPoint().x + 30, r.CenterPoint().y + 30));
    EXPECT_EQ(centred.left, dlg.GetPlacement().left);  // the body does not move
    EXPECT_EQ(centred.top, dlg.GetPlacement().top);

    // The bottom-right handle still resizes, keeping the proportions.
    preview->UpdateWindow();
    // The rectangle is read again after a repaint, since a press at outdated coordinates could
    // miss the handle.
    r = preview->GetPictureRect();
    // The press lands two pixels inside the corner, on the handle. The pull is far wider than it
    // is high, so a resize that ignored the proportions would fail the ratio check.
    Drag(preview->m_hWnd, CPoint(r.right - 2, r.bottom - 2), CPoint(r.right + 40, r.bottom + 10));
    const PrintPlacement resized = dlg.GetPlacement();
    EXPECT_GT(resized.width, centred.width);
    EXPECT_NEAR(double(resized.width) / resized.height, 1016.0 / 1524, 0.02);
    EXPECT_EQ(resized.width, preview->GetPlacement().width);

    Click(dlg, IDC_PRINT_FIT);
    const PrintPlacement fitted = dlg.GetPlacement();
    preview->UpdateWindow();
    r = preview->GetPictureRect();
    // Pulled inward this time, where a working handle would visibly shrink the picture; an outward
    // pull might be stopped by the paper alone.
    Drag(preview->m_hWnd, CPoint(r.right - 2, r.bottom - 2), CPoint(r.right - 60, r.bottom - 60));
    EXPECT_EQ(fitted.width, dlg.GetPlacement().width);
    EXPECT_EQ(fitted.left, dlg.GetPlacement().left);
    dlg.DestroyWindow();
}

TEST_F(PreParentDlgTest, RepeatedPaintsLeaveNoGdiObjectsBehind)
{
    // One round is the whole life of a dialog, so objects held by the window and freed with it do
    // not count as left behind.
    const auto round = [&] {
        CPreParentDlg dlg;
        Open(dlg);
        for (int i = 0; i < 3; ++i) {
            Click(dlg, IDC_PRINT_LANDSCAPE);
            // Paints at once. Without it, the invalidations of several clicks could merge into one
            // paint and the round would test fewer of them.
            dlg.GetPreview()->UpdateWindow();
            Click(dlg, IDC_PRINT_PORTRAIT);
            dlg.GetPreview()->UpdateWindow();
        }
        dlg.DestroyWindow();
    };
    EXPECT_TRUE(LeavesNoGdiObjects(round));
}

}  // namespace
}  // namespace dialogtest
