// The ID-photo layout dialog and its sheet: sheets of quadrant-coloured
// photos read back by pixels (copies turned to their cells, cropped or
// stretched, grey cut lines, one photo filling both groups), the photo
// lists, the from-file item, the composed resolution, and paints that leave
// no GDI object behind.
#include "DialogTestApp.h"

#include "dialogs/IdPhotoSheet.h"
#include "dialogs/win/DocumentLayoutDlg.h"
#include "HiddenColours.h"
#include "TestFiles.h"
#include "res/resource.h"

#include "win/TestWindow.h"

namespace dialogtest {
namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0);
const COLORREF kCut = RGB(0xC0, 0xC0, 0xC0);

// Red and green over blue and yellow, top down.
CDibImage QuadrantPhoto(int width, int height)
{
    CDibImage photo(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool top = y < height / 2, left = x < width / 2;
            photo.SetPixelColor(x, height - 1 - y, top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow));
        }
    return photo;
}

CDibImage SolidPhoto(int width, int height, COLORREF colour)
{
    CDibImage photo(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) photo.SetPixelColor(x, y, colour);
    return photo;
}

// The pixel at (x, y) counted from the top left, as 0xBBGGRR.
COLORREF At(const CDibImage& image, int x, int y)
{
    const RGBQUAD c = image.GetPixelColor(x, int(image.GetHeight()) - 1 - y);
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

// The colours at the centres of the four quarters of a cell: top left,
// top right, bottom left, bottom right.
std::vector<COLORREF> Quarters(const CDibImage& sheet, const RECT& cell)
{
    const int w = cell.right - cell.left, h = std::min(cell.bottom, LONG(sheet.GetHeight())) - cell.top;
    std::vector<COLORREF> q;
    for (int row : {1, 3})
        for (int col : {1, 3}) q.push_back(At(sheet, cell.left + w * col / 4, cell.top + h * row / 4));
    return q;
}

class DocumentLayoutDlgTest : public DialogTest {
protected:
    // A sheet window made on a plain parent, for composing without the dialog.
    void MakeSheet()
    {
        m_parent.reset(new testsupport::TestWindow(400, 400, [](HDC, const RECT&) {}, L"sheet"));
        ASSERT_TRUE(m_sheetWnd.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 326, 341),
                                      CWnd::FromHandle(m_parent->Handle()), IDC_LAYOUT_SHEET));
    }
    std::unique_ptr<testsupport::TestWindow> m_parent;
    CLayoutSheetWnd m_sheetWnd;
};

TEST_F(DocumentLayoutDlgTest, StyleZeroPlacesTurnedCopiesWhereTheCutterExpects)
{
    MakeSheet();
    // Landscape: turned a quarter anticlockwise for the portrait cells, then
    // cut top and bottom to 5:7.
    CDibImage photo = QuadrantPhoto(400, 200);
    m_sheetWnd.SetPhoto1(&photo);
    const CDibImage* sheet = m_sheetWnd.ComposeSheet();
    ASSERT_EQ(1500u, sheet->GetWidth());
    ASSERT_EQ(1050u, sheet->GetHeight());
    const SheetPlan plan = PlanSheet(0, 1500, 1050, 300);
    for (const CellGroup& group : plan.groups)
        for (const RECT& cell : group.cells)
            EXPECT_EQ((std::vector<COLORREF>{kGreen, kYellow, kRed, kBlue}), Quarters(*sheet, cell))
                << cell.left << "," << cell.top;
    // Copies end where the cells do; the margins are white, the cut lines grey.
    EXPECT_EQ(kGreen, At(*sheet, 41, 57));
    EXPECT_EQ(kWhite, At(*sheet, 38, 57));
    EXPECT_EQ(kWhite, At(*sheet, 41, 54));
    EXPECT_EQ(kBlue, At(*sheet, 332, 466));
    EXPECT_EQ(kWhite, At(*sheet, 337, 467));
    for (int x : {20, 360, 740, 1490}) EXPECT_EQ(kCut, At(*sheet, x, 525)) << x;
    for (int x : {375, 750, 1125})
        for (int y : {10, 520, 1040}) EXPECT_EQ(kCut, At(*sheet, x, y)) << x << "," << y;
    EXPECT_EQ(kWhite, At(*sheet, 360, 10));

    // Stretched instead: the whole turned photo in every cell, split in the middle.
    m_sheetWnd.SetFitMode(2);
    m_sheetWnd.SetCutLines(FALSE);
    sheet = m_sheetWnd.ComposeSheet();
    const RECT first = plan.groups[0].cells[0];
    EXPECT_EQ(kGreen, At(*sheet, 41, 260));
    EXPECT_EQ(kRed, At(*sheet, 41, 265));
    EXPECT_EQ(kWhite, At(*sheet, 360, 525));
    EXPECT_EQ(kWhite, At(*sheet, 375, 10));
    EXPECT_EQ((std::vector<COLORREF>{kGreen, kYellow, kRed, kBlue}), Quarters(*sheet, first));

    // A photo changed in place (as the hand crop does) and handed again is
    // prepared anew.
    photo = SolidPhoto(400, 200, kBlue);
    m_sheetWnd.SetPhoto1(&photo);
    sheet = m_sheetWnd.ComposeSheet();
    EXPECT_EQ((std::vector<COLORREF>{kBlue, kBlue, kBlue, kBlue}), Quarters(*sheet, first));
}

TEST_F(DocumentLayoutDlgTest, TwoPhotosFillTheirGroupsAndOneFillsBoth)
{
    MakeSheet();
    CDibImage quadrants = QuadrantPhoto(200, 300);  // portrait: not turned
    CDibImage blue = SolidPhoto(30, 40, kBlue);
    const struct {
        int style;
        CDibImage *one, *two;
        std::vector<COLORREF> group1, group2;
    } rows[] = {
        {0, &quadrants, &blue, {kRed, kGreen, kBlue, kYellow}, {kBlue, kBlue, kBlue, kBlue}},
        {0, nullptr, &quadrants, {kRed, kGreen, kBlue, kYellow}, {kRed, kGreen, kBlue, kYellow}},
        {1, &blue, &quadrants, {kBlue, kBlue, kBlue, kBlue}, {kRed, kGreen, kBlue, kYellow}},
        // Style 7: landscape cells on the left turn the portrait photo.
        {7, &quadrants, nullptr, {kGreen, kYellow, kRed, kBlue}, {kRed, kGreen, kBlue, kYellow}},
        {8, &quadrants, nullptr, {kGreen, kYellow, kRed, kBlue}, {kGreen, kYellow, kRed, kBlue}},
    };
    for (const auto& r : rows) {
        m_sheetWnd.SetLayoutStyle(r.style);
        m_sheetWnd.SetPhoto1(r.one);
        m_sheetWnd.SetPhoto2(r.two);
        const CDibImage* sheet = m_sheetWnd.ComposeSheet();
        const SIZE size = SheetPrintSize(r.style, 300);
        ASSERT_EQ(DWORD(size.cx), sheet->GetWidth());
        const SheetPlan plan = PlanSheet(r.style, size.cx, size.cy, 300);
        for (const RECT& cell : plan.groups[0].cells) EXPECT_EQ(r.group1, Quarters(*sheet, cell)) << r.style;
        for (const RECT& cell : plan.groups[1].cells) EXPECT_EQ(r.group2, Quarters(*sheet, cell)) << r.style;
    }
    // No photo, or one without pixels: a white sheet with its lines.
    CDibImage empty;
    m_sheetWnd.SetLayoutStyle(2);
    m_sheetWnd.SetPhoto1(&empty);
    m_sheetWnd.SetPhoto2(nullptr);
    const CDibImage* sheet = m_sheetWnd.ComposeSheet();
    EXPECT_EQ(kWhite, At(*sheet, 200, 300));
    EXPECT_EQ(kCut, At(*sheet, 525, 300));
}

// Before, every cell showed the colour a GIF hides under its transparent
// index (or a sprite under alpha 0), where the dialog's preview of the photo
// showed it see-through: the photo lies on the sheet's white as it shows.
TEST_F(DocumentLayoutDlgTest, EveryCellShowsThePhotoOnTheSheetNotTheColoursItHides)
{
    MakeSheet();
    for (const testsupport::HiddenColourKind& kind : testsupport::HiddenColourKinds())
        for (int fit : {1, 2}) {
            SCOPED_TRACE(std::string(kind.name) + (fit == 1 ? ", cropped" : ", stretched"));
            CDibImage photo = kind.make();
            m_sheetWnd.SetFitMode(fit);
            m_sheetWnd.SetPhoto1(&photo);
            const CDibImage* sheet = m_sheetWnd.ComposeSheet();
            EXPECT_EQ(0, testsupport::HiddenShown(*sheet, kind.hidden));
        }
    m_sheetWnd.SetPhoto1(nullptr);
}

TEST_F(DocumentLayoutDlgTest, ResolutionScalesTheSheetAndThePreviewShowsItScaled)
{
    MakeSheet();
    CDibImage photo = QuadrantPhoto(200, 280);
    m_sheetWnd.SetPhoto1(&photo);
    for (const auto& [typed, width] : {std::pair{72, 360}, std::pair{5, 50}, std::pair{5000, 5000}}) {
        m_sheetWnd.SetResolution(typed);
        EXPECT_EQ(DWORD(width), m_sheetWnd.ComposeSheet()->GetWidth()) << typed;
    }
    m_sheetWnd.SetResolution(300);
    m_sheetWnd.UpdateWindow();
    const RECT shown = m_sheetWnd.GetPreviewRect();
    EXPECT_EQ((std::vector<LONG>{1, 57, 325, 283}), (std::vector<LONG>{shown.left, shown.top, shown.right, shown.bottom}));
    // The preview is the sheet scaled: the first copy's top left quarter is red.
    HDC dc = ::GetDC(m_sheetWnd.m_hWnd);
    const int x = shown.left + (40 + 72) * 324 / 1500, y = shown.top + (56 + 100) * 226 / 1050;
    EXPECT_EQ(kRed, ::GetPixel(dc, x, y));
    ::ReleaseDC(m_sheetWnd.m_hWnd, dc);
}

TEST_F(DocumentLayoutDlgTest, ListsOfferNoPhotoTheOpenPhotosAndAFile)
{
    CDemoDoc* first = NewDoc(QuadrantPhoto(40, 30));
    CDemoDoc* second = NewDoc(SolidPhoto(20, 20, kBlue));
    CDemoDoc* third = NewDoc(SolidPhoto(20, 20, kGreen));
    m_link.m_open = {first, second, third};
    CDocumentLayoutDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DOCUMENTLAYOUT));
    dlg.ShowWindow(SW_SHOW);  // the skinned buttons take clicks when shown
    dlg.UpdateWindow();
    for (int photo : {1, 2}) {
        CImageComboBox& list = dlg.GetPhotoList(photo);
        ASSERT_EQ(5, list.GetCount());
        EXPECT_EQ(nullptr, list.GetItemImage(0));
        EXPECT_EQ(second->GetBackgroundImage(), list.GetItemImage(2));
        EXPECT_EQ(nullptr, list.GetItemImage(4));
    }
    EXPECT_EQ(1, dlg.GetPhotoList(1).GetCurSel());
    EXPECT_EQ(0, dlg.GetPhotoList(2).GetCurSel());
    EXPECT_TRUE(SamePixels(*first->GetBackgroundImage(), *dlg.GetWorkingCopy(1)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_LAYOUT_REMOVE1)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_LAYOUT_REMOVE2)));

    // The from-file item with the prompt cancelled: no photo, buttons off.
    Select(dlg, IDC_LAYOUT_PHOTO1, 4);
    EXPECT_EQ(4, dlg.GetPhotoList(1).GetCurSel());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_LAYOUT_REMOVE1)));
    // Two files: each a "磁盘图片" item just above the from-file item.
    testsupport::TempDir dir;
    for (COLORREF colour : {kRed, kYellow}) {
        CDibImage file = SolidPhoto(12, 10, colour);
        m_shell.m_openPath = CString::FromUtf8(dir.File(colour == kRed ? "red.bmp" : "yellow.bmp"));
        ASSERT_TRUE(file.Save(m_shell.m_openPath, 1));
        const int from = dlg.GetPhotoList(2).GetCount() - 1;
        Select(dlg, IDC_LAYOUT_PHOTO2, from);
        EXPECT_EQ(from, dlg.GetPhotoList(2).GetCurSel());
        EXPECT_EQ(colour, At(*dlg.GetWorkingCopy(2), 5, 5));
    }
    EXPECT_EQ(7, dlg.GetPhotoList(2).GetCount());
    // An unreadable file adds nothing.
    m_shell.m_openPath = CString::FromUtf8(dir.File("missing.png"));
    Select(dlg, IDC_LAYOUT_PHOTO2, 6);
    EXPECT_EQ(7, dlg.GetPhotoList(2).GetCount());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_LAYOUT_REMOVE2)));

    // Back to a document, then removed.
    Select(dlg, IDC_LAYOUT_PHOTO1, 3);
    EXPECT_TRUE(SamePixels(*third->GetBackgroundImage(), *dlg.GetWorkingCopy(1)));
    Click(dlg, IDC_LAYOUT_REMOVE1);
    EXPECT_EQ(0, dlg.GetPhotoList(1).GetCurSel());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_LAYOUT_CROP1)));
    dlg.DestroyWindow();
}

TEST_F(DocumentLayoutDlgTest, OkOpensTheSheetMarkedWithTheResolutionItWasComposedAt)
{
    CDemoDoc* doc = NewDoc(QuadrantPhoto(40, 60));
    m_link.m_open = {doc};
    const CDibImage original = *doc->GetBackgroundImage();
    const struct {
        const wchar_t* typed;
        int width, dpi;
        bool lines;
    } rows[] = {{L"300", 1500, 300, true}, {L"5", 50, 10, true}, {L"0", 50, 10, false}, {L"200", 1000, 200, false}};
    for (const auto& r : rows) {
        m_link.m_opened.clear();
        CDocumentLayoutDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_DOCUMENTLAYOUT));
        if (!r.lines) Click(dlg, IDC_LAYOUT_CUT_LINES);
        ::SetWindowTextW(dlg.GetDlgItem(IDC_LAYOUT_DPI)->GetSafeHwnd(), r.typed);
        CNumberSpin* box = static_cast<CNumberSpin*>(dlg.GetDlgItem(IDC_LAYOUT_DPI));
        box->SetValue(_wtoi(r.typed));
        dlg.SendMessage(WM_COMMAND, IDOK);
        ASSERT_EQ(1u, m_link.m_opened.size()) << r.width;
        const CDibImage& sheet = m_link.m_opened[0];
        EXPECT_EQ(DWORD(r.width), sheet.GetWidth());
        EXPECT_EQ(r.dpi, int(sheet.GetXDPI()));
        EXPECT_EQ(r.dpi, int(sheet.GetYDPI()));
        const int lineY = int(sheet.GetHeight()) / 2;
        EXPECT_EQ(r.lines ? kCut : kWhite, At(sheet, 2, lineY)) << r.width;
        dlg.DestroyWindow();
    }
    EXPECT_TRUE(SamePixels(original, *doc->GetBackgroundImage()));
    // Without an open document nothing opens.
    m_link.m_open.clear();
    m_link.m_opened.clear();
    CDocumentLayoutDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DOCUMENTLAYOUT));
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(m_link.m_opened.empty());
    dlg.DestroyWindow();
}

TEST_F(DocumentLayoutDlgTest, RepeatedPaintsLeaveNoGdiObjectsBehind)
{
    CDemoDoc* doc = NewDoc(QuadrantPhoto(60, 40));
    m_link.m_open = {doc};
    const auto round = [&] {
        CDocumentLayoutDlg dlg;
        dlg.Create(IDD_DOCUMENTLAYOUT);
        dlg.ShowWindow(SW_SHOW);
        for (int style = 0; style < kLayoutStyles; ++style) {
            Select(dlg, IDC_LAYOUT_STYLE, style);
            dlg.UpdateWindow();
            dlg.GetSheet().UpdateWindow();
        }
        dlg.DestroyWindow();
    };
    EXPECT_TRUE(LeavesNoGdiObjects(round));
}

}  // namespace
}  // namespace dialogtest
