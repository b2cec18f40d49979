// The free-crop panel inside the view, opened by its command: its opening
// state, the ratio list, drags of the frame, typed sizes, ratio terms and
// positions (by real keys into emptied boxes too), scaling to a typed size,
// and OK and Cancel, including the scale that must commit nothing and the
// whole picture committed as it is.
#include "ShellTestApp.h"

#include "AsShown.h"
#include "KindsOfPicture.h"
#include "app/shell/win/ProgramPanels.h"
#include "app/win/LangText.h"
#include "document/LayerUndoRecord.h"
#include "imagelib/DibImage.h"
#include "panels/win/DlgCrop.h"
#include "win/TestWindow.h"
#include "Utf8Text.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

const UINT kCropCommand = 32820;
const DWORD kCropPhotoWidth = 1000, kCropPhotoHeight = 800;

// Every pixel says where it is, so a crop shows which part it kept.
CDibImage CropPattern(DWORD width, DWORD height)
{
    CDibImage picture(width, height, 24);
    for (LONG y = 0; y < LONG(height); ++y)
        for (LONG x = 0; x < LONG(width); ++x)
            picture.SetPixelColor(x, y, RGBQUAD{BYTE((x + y) % 7 * 30), BYTE(y % 251), BYTE(x % 253), 0});
    return picture;
}

using testsupport::Narrow;

// Pixels of two pictures of one size that differ, on every step-th row and column.
int Differing(const CDibImage& a, const CDibImage& b, LONG step)
{
    int wrong = 0;
    for (LONG y = 0; y < LONG(a.GetHeight()); y += step)
        for (LONG x = 0; x < LONG(a.GetWidth()); x += step) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            wrong += p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue;
        }
    return wrong;
}

class CropPanelTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        OpenOn(CropPattern(kCropPhotoWidth, kCropPhotoHeight));
    }

    // A photo of its own with the panel open over it, large enough for the
    // frame to show at 100 %, so that a drag moves it by whole pixels.
    CDlgCrop* OpenOn(const CDibImage& picture, float turn = 0.0f)
    {
        m_doc = OpenPicture(picture);
        if (!m_doc) return nullptr;
        // Turned by the command, as a user turns it before the crop.
        if (turn != 0.0f) m_doc->ApplyRotateAngle(turn);
        m_view = ViewOf(m_doc);
        m_view->SendMessage(WM_COMMAND, kCropCommand, 0);
        m_panel = dynamic_cast<CDlgCrop*>(m_view->GetPanel());
        if (!m_panel) return nullptr;
        m_panel->Place(CRect(0, 0, 1300, 1100));
        m_panel->SetZoom(1.0f);
        m_panel->Frame().UpdateWindow();
        return m_panel;
    }
    CDibImage* Photo() { return m_doc->GetBackgroundImage(); }
    int History() { return m_doc->m_layers.GetHistoryCount(); }
    std::string Text(UINT id) { return Narrow(ReadText(m_panel->Edit(id))); }
    static CString ReadText(CWnd& control)
    {
        CString text;
        control.GetWindowText(text);
        return text;
    }
    void Type(UINT id, const wchar_t* text) { m_panel->Edit(id).SetWindowText(text); }
    void Choose(int item)
    {
        m_panel->RatioList().SetCurSel(item);
        m_panel->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgCrop::kRatioListId, CBN_SELCHANGE),
                             LPARAM(m_panel->RatioList().m_hWnd));
    }
    void Tick(CSkinCheckBox& box)
    {
        box.SetCheck(!box.GetCheck());
        m_panel->SendMessage(WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), BN_CLICKED), LPARAM(box.m_hWnd));
    }
    SIZE FrameSize()
    {
        int size[2];
        m_panel->Frame().GetFrameSize(size);
        return SIZE{size[0], size[1]};
    }
    POINT FramePos()
    {
        POINT pos;
        m_panel->Frame().GetFramePos(&pos);
        return pos;
    }
    // Drags the frame's bottom-right handle by (dx, dy) picture pixels (the
    // frame shows at 100 %, centred in the control).
    void DragCorner(int dx, int dy)
    {
        CRect client;
        m_panel->Frame().GetClientRect(&client);
        const SIZE size = FrameSize();
        const int x = (client.Width() - size.cx) / 2 + size.cx, y = (client.Height() - size.cy) / 2 + size.cy;
        HWND frame = m_panel->Frame().m_hWnd;
        testsupport::Mouse(frame, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        testsupport::Mouse(frame, WM_MOUSEMOVE, x + dx, y + dy, MK_LBUTTON);
        testsupport::Mouse(frame, WM_LBUTTONUP, x + dx, y + dy, 0);
    }
    void ExpectShown(const char* first, const char* second, const char* x, const char* y, const char* w, const char* h)
    {
        EXPECT_EQ(first, Text(CDlgCrop::kRatioFirstId));
        EXPECT_EQ(second, Text(CDlgCrop::kRatioSecondId));
        EXPECT_EQ(x, Text(CDlgCrop::kXId));
        EXPECT_EQ(y, Text(CDlgCrop::kYId));
        EXPECT_EQ(w, Text(CDlgCrop::kWidthId));
        EXPECT_EQ(h, Text(CDlgCrop::kHeightId));
    }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
    CDlgCrop* m_panel = nullptr;
};

TEST_F(CropPanelTest, OpensWithTheCentreHalfFramedAndThePicturesOwnRatio)
{
    ASSERT_NE(nullptr, m_panel);
    EXPECT_EQ(353, m_doc->m_nPanelId);
    EXPECT_EQ("自由裁剪", Narrow(m_panel->GetCaption()));
    CComboBox& list = m_panel->RatioList();
    ASSERT_EQ(11, list.GetCount());
    const char* items[] = {"原图比例", "1:1", "4:3", "16:9", "16:10", "黄金分割", "2:3", "4:5", "5:7", "8.5:11", "自定义"};
    for (int i = 0; i < 11; ++i) {
        CString text;
        list.GetLBText(i, text);
        EXPECT_EQ(items[i], Narrow(text)) << i;
    }
    EXPECT_EQ(0, list.GetCurSel());
    ExpectShown("1000", "800", "250", "200", "500", "400");
    EXPECT_FALSE(m_panel->Edit(CDlgCrop::kRatioFirstId).IsWindowEnabled());
    EXPECT_FALSE(m_panel->Edit(CDlgCrop::kRatioSecondId).IsWindowEnabled());
    EXPECT_FALSE(m_panel->LockRatio().GetCheck());
    EXPECT_EQ("缩放至裁剪尺寸", Narrow(ReadText(m_panel->ScaleToSize())));
    // The view's questions reach the crop control.
    EXPECT_EQ(m_panel->Frame().GetWorkImage(), m_view->GetImage());
    EXPECT_FLOAT_EQ(1.0f, m_view->GetZoom());
}

TEST_F(CropPanelTest, EachPresetRefitsTheFrameAndShowsItsTerms)
{
    ASSERT_NE(nullptr, m_panel);
    struct Case {
        int item;
        const char *first, *second;
        double aspect;
        bool editable;
    } cases[] = {
        {3, "16", "9", 16.0 / 9, false},
        {5, "1", "0.618", 1 / 0.618, false},
        // The custom item after the golden section keeps 1 : 0.618 (read as
        // a decimal, not 0 made 1:1).
        {10, "1", "0.618", 1 / 0.618, true},
        {9, "8.5", "11", 8.5 / 11, false},
        {10, "8.5", "11", 8.5 / 11, true},
        {0, "1000", "800", 1.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Choose(c.item);
        EXPECT_EQ(c.item, m_panel->RatioList().GetCurSel());
        EXPECT_EQ(c.first, Text(CDlgCrop::kRatioFirstId));
        EXPECT_EQ(c.second, Text(CDlgCrop::kRatioSecondId));
        EXPECT_EQ(c.editable, bool(m_panel->Edit(CDlgCrop::kRatioFirstId).IsWindowEnabled()));
        const SIZE size = FrameSize();
        EXPECT_NEAR(c.aspect, double(size.cx) / size.cy, 0.01) << size.cx << " x " << size.cy;
    }
}

TEST_F(CropPanelTest, ADragToASquareSelectsTheItemItsRatioIs)
{
    struct Case {
        DWORD width, height;
        int dx, dy;
        int item;
    } cases[] = {
        {1000, 800, 100, 200, 1},  // 600 x 600 on a 5:4 picture: "1:1"
        {800, 800, 200, 200, 0},   // 600 x 600 on a square: its own ratio, compared first
        {1000, 800, 100, 57, 0},   // 600 x 457 is no preset: the item stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_NE(nullptr, OpenOn(CropPattern(c.width, c.height)));
        ASSERT_FLOAT_EQ(1.0f, m_panel->GetZoom());
        Choose(0);
        const std::string first = Text(CDlgCrop::kRatioFirstId), second = Text(CDlgCrop::kRatioSecondId);
        DragCorner(c.dx, c.dy);
        EXPECT_EQ(CSize(c.width / 2 + c.dx, c.height / 2 + c.dy), CSize(FrameSize()));
        EXPECT_EQ(c.item, m_panel->RatioList().GetCurSel());
        EXPECT_EQ(std::to_string(c.width / 2 + c.dx), Text(CDlgCrop::kWidthId));
        if (c.item == 1) {
            EXPECT_EQ("1", Text(CDlgCrop::kRatioFirstId));
            EXPECT_EQ("1", Text(CDlgCrop::kRatioSecondId));
        } else {
            EXPECT_EQ(first, Text(CDlgCrop::kRatioFirstId));
            EXPECT_EQ(second, Text(CDlgCrop::kRatioSecondId));
        }
    }
}

TEST_F(CropPanelTest, TypedSizesAndPositionsAreClampedAndMoveTheFrame)
{
    ASSERT_NE(nullptr, m_panel);
    // Width 300, height 0: the height shows 1, the list goes custom.
    Type(CDlgCrop::kWidthId, L"300");
    Type(CDlgCrop::kHeightId, L"0");
    EXPECT_EQ("1", Text(CDlgCrop::kHeightId));
    EXPECT_EQ(10, m_panel->RatioList().GetCurSel());
    EXPECT_TRUE(m_panel->Edit(CDlgCrop::kRatioFirstId).IsWindowEnabled());
    EXPECT_EQ(300, FrameSize().cx);
    EXPECT_EQ(1, FrameSize().cy);

    Type(CDlgCrop::kHeightId, L"400");
    struct Case {
        UINT edit;
        const wchar_t* typed;
        POINT pos;
        const char* shown;
    } cases[] = {
        {CDlgCrop::kXId, L"-5", {0, 200}, "0"},
        {CDlgCrop::kXId, L"5000", {700, 200}, "700"},  // clamped to 999, then the frame's real left
        {CDlgCrop::kYId, L"99999999999999999999", {700, 400}, "400"},
        {CDlgCrop::kYId, L"abc", {700, 0}, "0"},
        {CDlgCrop::kXId, L"12", {12, 0}, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        Type(c.edit, c.typed);
        EXPECT_EQ(c.pos.x, FramePos().x);
        EXPECT_EQ(c.pos.y, FramePos().y);
        EXPECT_EQ(c.shown, Text(c.edit));
    }
}

// Real keys, as a user types a new number: the box's text selected with
// Home and Shift+End, deleted, then the digits one by one. An emptied box
// waits, the frame as it was; each number typed moves the frame; a box left
// empty shows the frame's value again; OK crops to what was typed.
TEST_F(CropPanelTest, NumbersAreTypedKeyByKeyIntoEmptiedBoxes)
{
    ASSERT_NE(nullptr, m_panel);
    Frame()->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(Frame()->m_hWnd);
    const CDibImage before(*Photo());
    const struct {
        UINT box;
        WORD key;
        const char* shows;
        LONG width, height, left;  // the frame's afterwards
    } steps[] = {
        {CDlgCrop::kWidthId, VK_DELETE, "", 500, 400, 250},
        {CDlgCrop::kWidthId, '3', "3", 3, 400, 250},
        {CDlgCrop::kWidthId, '2', "32", 32, 400, 250},
        {CDlgCrop::kWidthId, '0', "320", 320, 400, 250},
        {CDlgCrop::kRatioFirstId, VK_DELETE, "", 320, 400, 250},
        {CDlgCrop::kHeightId, VK_DELETE, "", 320, 400, 250},
        {CDlgCrop::kXId, VK_DELETE, "", 320, 400, 250},
        {CDlgCrop::kXId, '1', "1", 320, 400, 1},
        {CDlgCrop::kXId, '2', "12", 320, 400, 12},
    };
    UINT focused = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.box) + " shows \"" + step.shows + "\"");
        CEdit& box = m_panel->Edit(step.box);
        if (step.box != focused) {
            focused = step.box;
            ASSERT_TRUE(testsupport::SelectTextByKeys(box.m_hWnd)) << "the box's text selected";
        }
        ASSERT_TRUE(testsupport::PressKeys({step.key}));
        ASSERT_TRUE(HandleUntil([&] { return Text(step.box) == step.shows && !(::GetQueueStatus(QS_INPUT) >> 16); }))
            << "the box shows " << Text(step.box);
        EXPECT_EQ(CSize(step.width, step.height), CSize(FrameSize()));
        EXPECT_EQ(CPoint(step.left, 200), CPoint(FramePos()));
    }
    // The ratio's first term (320 : 400 since the size was typed) was left
    // empty for the height, the height for the X box.
    EXPECT_EQ("320", Text(CDlgCrop::kRatioFirstId));
    EXPECT_EQ("400", Text(CDlgCrop::kHeightId));

    m_panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(320u, Photo()->GetWidth());
    ASSERT_EQ(400u, Photo()->GetHeight());
    // Rows are stored bottom up: the cut's last row is the photo's 600th from the top.
    for (const POINT p : {POINT{0, 0}, POINT{319, 399}}) {
        const RGBQUAD a = Photo()->GetPixelColor(p.x, p.y), b = before.GetPixelColor(p.x + 12, p.y + 200);
        EXPECT_TRUE(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue) << p.x << ", " << p.y;
    }
}

TEST_F(CropPanelTest, RatioEditsHoldingZeroTakeOne)
{
    ASSERT_NE(nullptr, m_panel);
    Choose(10);
    Type(CDlgCrop::kRatioFirstId, L"0");
    // Typed 0 is the term 1; with the lock off the edit is rewritten.
    EXPECT_EQ("1", Text(CDlgCrop::kRatioFirstId));
    EXPECT_FLOAT_EQ(1.0f, m_panel->Frame().GetRatioWidth());

    // Both holding 0 (typed while the list was elsewhere), then custom: 1 : 1.
    Choose(2);
    m_panel->Edit(CDlgCrop::kRatioFirstId).SetWindowText(L"0");
    m_panel->Edit(CDlgCrop::kRatioSecondId).SetWindowText(L"0");
    Choose(10);
    EXPECT_EQ("1", Text(CDlgCrop::kRatioFirstId));
    EXPECT_EQ("1", Text(CDlgCrop::kRatioSecondId));
    EXPECT_EQ(FrameSize().cx, FrameSize().cy);

    // With the lock on, a typed 0 stays in the edit, the term is 1.
    Tick(m_panel->LockRatio());
    EXPECT_TRUE(m_panel->Frame().GetLockAspect());
    Type(CDlgCrop::kRatioSecondId, L"0");
    EXPECT_EQ("0", Text(CDlgCrop::kRatioSecondId));
    EXPECT_FLOAT_EQ(1.0f, m_panel->Frame().GetRatioHeight());
}

TEST_F(CropPanelTest, OkCropsToTheFrameAsOneUndoStep)
{
    ASSERT_NE(nullptr, m_panel);
    const CDibImage before(*Photo());
    const int history = History();
    Type(CDlgCrop::kXId, L"0");
    Type(CDlgCrop::kYId, L"0");
    m_panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(history + 1, History());
    ASSERT_EQ(500u, Photo()->GetWidth());
    ASSERT_EQ(400u, Photo()->GetHeight());
    // The picture's top rows are the photo's bottom rows as stored.
    int wrong = 0;
    for (LONG y = 0; y < 400; y += 7)
        for (LONG x = 0; x < 500; x += 7) {
            const RGBQUAD a = Photo()->GetPixelColor(x, y), b = before.GetPixelColor(x, y + LONG(kCropPhotoHeight) - 400);
            wrong += a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue;
        }
    EXPECT_EQ(0, wrong);
    POSITION pos = m_doc->m_layers.GetCurrentHistoryPosition();
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ("自由裁剪", Narrow(m_doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
}

TEST_F(CropPanelTest, ScaledToATypedSizeTheSizeSurvivesADragAndOkIsExact)
{
    ASSERT_NE(nullptr, m_panel);
    Tick(m_panel->ScaleToSize());
    EXPECT_TRUE(m_panel->LockRatio().GetCheck());
    Type(CDlgCrop::kWidthId, L"800");
    Type(CDlgCrop::kHeightId, L"600");
    DragCorner(-50, -50);
    EXPECT_EQ("800", Text(CDlgCrop::kWidthId));
    EXPECT_EQ("600", Text(CDlgCrop::kHeightId));
    // What the frame holds, resampled bicubically (mode 2) to the typed size.
    const CDibImage* framed = m_panel->Frame().GetCroppedImage();
    ASSERT_NE(nullptr, framed);
    CDibImage expected(*framed);
    ASSERT_NE(CSize(800, 600), CSize(LONG(expected.GetWidth()), LONG(expected.GetHeight())));
    ASSERT_TRUE(expected.Resample(800, 600, 2));
    const int history = History();
    m_panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(history + 1, History());
    ASSERT_EQ(800u, Photo()->GetWidth());
    ASSERT_EQ(600u, Photo()->GetHeight());
    EXPECT_EQ(0, Differing(*Photo(), expected, 1));
}

TEST_F(CropPanelTest, OkThatCannotScaleCommitsNothingAndTheWholePictureCommitsAsItIs)
{
    ASSERT_NE(nullptr, m_panel);
    const CDibImage before(*Photo());
    const int history = History();

    // A size the library cannot make: the panel says so and stays open.
    Tick(m_panel->ScaleToSize());
    Type(CDlgCrop::kWidthId, L"100000");
    Type(CDlgCrop::kHeightId, L"100000");
    m_panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(1u, g_shellApp.m_messages.size());
    EXPECT_EQ(Narrow(g_messageText.GetText(L"DlgCrop1")), Narrow(g_shellApp.m_messages[0].text));
    EXPECT_EQ(m_panel, m_view->GetPanel());
    EXPECT_EQ(353, m_doc->m_nPanelId);
    EXPECT_EQ(history, History());
    EXPECT_EQ(kCropPhotoWidth, Photo()->GetWidth());

    // The whole picture, unscaled: an unchanged copy as the panel's step.
    Tick(m_panel->ScaleToSize());
    Tick(m_panel->LockRatio());
    Type(CDlgCrop::kXId, L"0");
    Type(CDlgCrop::kYId, L"0");
    Type(CDlgCrop::kWidthId, L"1000");
    Type(CDlgCrop::kHeightId, L"800");
    ASSERT_EQ(CSize(1000, 800), CSize(FrameSize()));
    m_panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0, m_doc->m_nPanelId);
    EXPECT_EQ(history + 1, History());
    EXPECT_EQ("自由裁剪", Narrow(CurrentStepName(*m_doc)));
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_EQ(kCropPhotoWidth, Photo()->GetWidth());
    ASSERT_EQ(kCropPhotoHeight, Photo()->GetHeight());
    EXPECT_EQ(0, Differing(*Photo(), before, 1));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
}

// A crop at the top-left corner of every kind of picture, palettes turned
// by the turn command among them (see-through in their alpha plane and in
// their entries at once), commits the framed part as the screen showed it,
// and each format that keeps see-through pixels saves it as the screen
// shows it then.
TEST_F(CropPanelTest, ACropOfEveryKindShowsAndSavesTheFramedPartAsTheScreenShowedIt)
{
    struct Case {
        testsupport::PictureKind kind;
        bool turned;
    };
    std::vector<Case> cases;
    for (const testsupport::PictureKind& kind : testsupport::PictureKinds()) cases.push_back({kind, false});
    for (const testsupport::PictureKind& kind : testsupport::SeeThroughPaletteKinds()) cases.push_back({kind, false});
    // A GIF's: its transparent entry a colour of its own.
    cases.push_back({{"8-bit palette with a transparent index",
                      [] {
                          CDibImage picture = testsupport::kinds::Palette(8);
                          picture.SetPaletteColor(3, RGBQUAD{255, 0, 255, 0});
                          picture.SetTransIndex(3);
                          return picture;
                      }},
                     true});
    // A palette PNG's.
    cases.push_back(
        {{"8-bit palette whose entries carry alpha", [] { return testsupport::kinds::WithEntryAlpha(true); }}, true});
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + (c.turned ? ", turned" : ""));
        ASSERT_NE(nullptr, OpenOn(c.kind.make(), c.turned ? 20.0f : 0.0f));
        const CDibImage shown(*Photo());
        const int history = History();
        Type(CDlgCrop::kXId, L"0");
        Type(CDlgCrop::kYId, L"0");
        const SIZE framed = FrameSize();
        m_panel->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_EQ(history + 1, History());
        ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
        const CDibImage& cropped = *Photo();
        ASSERT_EQ(framed.cx, LONG(cropped.GetWidth()));
        ASSERT_EQ(framed.cy, LONG(cropped.GetHeight()));
        // The frame's top rows are the picture's, stored last.
        const testsupport::ShownDifference d =
            testsupport::CompareAsShown(shown, cropped, false, true, LONG(shown.GetHeight()) - framed.cy);
        EXPECT_EQ(0, d.otherOpacity) << "pixels of another opacity than the screen showed";
        EXPECT_EQ(0, d.otherColour) << "shown pixels of another colour than the screen showed";
        testsupport::ExpectEachFormatSavesAsShown(cropped, dir,
                                                  [&](const CString& path) { return m_doc->OnSaveDocument(path); });
        m_doc->OnCloseDocument();
    }
}

TEST_F(CropPanelTest, CancelLeavesLayerAndHistory)
{
    ASSERT_NE(nullptr, m_panel);
    const int history = History();
    DragCorner(-100, -100);
    m_panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    EXPECT_EQ(history, History());
    EXPECT_EQ(kCropPhotoWidth, Photo()->GetWidth());
    EXPECT_EQ(kCropPhotoHeight, Photo()->GetHeight());
}

}  // namespace
