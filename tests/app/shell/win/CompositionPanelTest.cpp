// The frame and scene composition panel inside a real view: built for the
// frame and scene commands with their captions, the photo fitted to the
// picture both ways, a picture without transparency keyed by the overlay
// mode, the photo moved, scaled, turned and sheared with the tracker, OK committing the composed
// picture as one undo step and Close, Esc or a release off OK leaving the
// photo as it was.
#include "ShellTestApp.h"

#include "app/shell/win/ProgramPanels.h"
#include "document/ImageLayer.h"
#include "document/MaterialContainerWriter.h"
#include "document/LayerUndoRecord.h"
#include "imagectrls/MaterialModel.h"
#include "imagelib/DibImage.h"
#include "sidebars/win/DlgAddFrame.h"
#include "sidebars/win/PhotoFrameBar.h"
#include "win/TestWindow.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const COLORREF kBorderColor = RGB(220, 40, 40);

std::string Print(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class CompositionPanelTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Other tests stand their own classes in for the program's.
        RegisterProgramPanels();
        m_doc = OpenPicture(SolidPicture(kSolidPhotoWidth, kSolidPhotoHeight, kSolidPhotoColor));
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
    }

    // Written into the program folder; the path.
    CString Save(const CDibImage& picture, const char* name)
    {
        CDibImage copy(picture);
        const CString path = CString::FromUtf8((ProgramFolder() + "\\" + name).c_str());
        EXPECT_TRUE(copy.Save(path, 4));
        return path;
    }

    // A frame of the photo's size: a 5-pixel opaque border around a fully
    // transparent window.
    CString WindowFrame()
    {
        CDibImage frame = SolidPicture(kSolidPhotoWidth, kSolidPhotoHeight, kBorderColor);
        frame.AlphaCreate();
        for (LONG y = 0; y < kSolidPhotoHeight; ++y)
            for (LONG x = 0; x < kSolidPhotoWidth; ++x) {
                const bool border = x < 5 || y < 5 || x >= kSolidPhotoWidth - 5 || y >= kSolidPhotoHeight - 5;
                frame.AlphaSet(x, y, border ? 255 : 0);
            }
        return Save(frame, "window.png");
    }

    // Without alpha: three upright bands of dark, middle and light grey.
    CString GreyBandsFrame()
    {
        CDibImage frame = SolidPicture(kSolidPhotoWidth, kSolidPhotoHeight, RGB(128, 128, 128));
        for (LONG y = 0; y < kSolidPhotoHeight; ++y)
            for (LONG x = 0; x < kSolidPhotoWidth; ++x) {
                if (x < 13) frame.SetPixelColor(x, y, RGB(20, 20, 20));
                if (x >= 27) frame.SetPixelColor(x, y, RGB(230, 230, 230));
            }
        return Save(frame, "greybands.png");
    }

    CDlgAddFrame* Open(int command = 32905)
    {
        m_doc->OpenEffectPanel(command);
        return dynamic_cast<CDlgAddFrame*>(m_view->GetPanel());
    }

    void Click(CDlgAddFrame* panel, CPoint down, CPoint up)
    {
        const HWND wnd = panel->m_hWnd;
        ::SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        ::SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
        testsupport::PumpPending();
    }

    const CDibImage& Photo() { return *m_doc->GetBackgroundImage(); }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
};

TEST_F(CompositionPanelTest, TheFrameAndScenePanelsOpenOverTheViewWithTheirCaptions)
{
    const struct {
        int command;
        UINT dialog;
        const char* caption;
    } cases[] = {{32905, 400, "添加相框"}, {32957, 401, "添加场景"}};
    for (const auto& c : cases) {
        CDlgAddFrame* panel = Open(c.command);
        ASSERT_NE(nullptr, panel) << c.command;
        EXPECT_EQ(c.dialog, panel->GetDialogId());
        EXPECT_EQ(c.caption, panel->GetCaption().ToUtf8());
        CRect client, covered;
        m_view->GetClientRect(&client);
        panel->GetWindowRect(&covered);
        m_view->ScreenToClient(&covered);
        EXPECT_EQ(Print(client), Print(covered));
        // Until a picture arrives only the photo is there.
        EXPECT_TRUE(panel->GetMaterialRect().IsRectEmpty());
        EXPECT_EQ("0,0-40,30", Print(panel->GetPhotoRect()));
        panel->GetClientRect(&client);
        EXPECT_EQ((client.Width() - 230) / 2, panel->GetOkRect().left);
        EXPECT_EQ(client.right - 58, panel->GetCloseRect().left);
        m_doc->CloseEffectPanel();
        testsupport::PumpPending();
    }
}

TEST_F(CompositionPanelTest, ThePhotoFitsThePictureOrThePictureThePhoto)
{
    // 160 x 60: twice the photo's height, four times its width.
    CDibImage wide = SolidPicture(160, 60, kBorderColor);
    wide.AlphaCreate();
    const CString path = Save(wide, "wide.png");
    const struct {
        int fit;
        const char* material;
        const char* photo;
    } cases[] = {
        // Scaled by 2 and centred.
        {0, "0,0-160,60", "40,0-120,60"},
        // The picture shrinks by 4 to 40 x 15; the photo keeps its size (its
        // top, -7, maps to -6 by the matrices' rounding).
        {1, "0,0-40,15", "0,-6-40,23"},
    };
    for (const auto& c : cases) {
        CDlgAddFrame* panel = Open();
        ASSERT_NE(nullptr, panel);
        panel->SetFitMode(c.fit);
        panel->SetMaterial(path);
        EXPECT_EQ(c.material, Print(panel->GetMaterialRect())) << c.fit;
        EXPECT_EQ(c.photo, Print(panel->GetPhotoRect())) << c.fit;
        ::UpdateWindow(panel->m_hWnd);
        // Shown centred on the canvas, the photo at its place on the picture.
        const CRect shownMaterial = panel->GetMaterialDisplayRect();
        const CRect shownPhoto = panel->GetPhotoDisplayRect();
        CRect client;
        panel->GetClientRect(&client);
        EXPECT_NEAR(client.CenterPoint().x, shownMaterial.CenterPoint().x, 1) << c.fit;
        EXPECT_NEAR(shownMaterial.CenterPoint().x, shownPhoto.CenterPoint().x, 1) << c.fit;
        // Changing the mode reloads the picture and fits again.
        panel->SetFitMode(1 - c.fit);
        EXPECT_NE(c.material, Print(panel->GetMaterialRect())) << c.fit;
        m_doc->CloseEffectPanel();
        testsupport::PumpPending();
    }
}

TEST_F(CompositionPanelTest, OkCommitsThePictureWithThePhotoInItsWindowAsOneStep)
{
    CDlgAddFrame* panel = Open();
    ASSERT_NE(nullptr, panel);
    panel->SetMaterial(WindowFrame());
    EXPECT_TRUE(panel->GetPhotoMatrix().IsIdentity());
    const int steps = m_doc->m_layers.GetHistoryCount();
    Click(panel, panel->GetOkRect().CenterPoint(), panel->GetOkRect().CenterPoint());

    EXPECT_EQ(nullptr, m_view->GetPanel());
    EXPECT_EQ(0, m_doc->m_nPanelId);
    EXPECT_EQ(8, m_doc->m_nPanelKind);
    ASSERT_EQ(steps + 1, m_doc->m_layers.GetHistoryCount());
    POSITION pos = m_doc->m_layers.GetCurrentHistoryPosition();
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ("添加相框", m_doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption.ToUtf8());
    const CDibImage& result = Photo();
    ASSERT_EQ(LONG(kSolidPhotoWidth), LONG(result.GetWidth()));
    ASSERT_EQ(LONG(kSolidPhotoHeight), LONG(result.GetHeight()));
    const struct {
        LONG x, y;
        COLORREF color;
    } pixels[] = {{0, 0, kBorderColor},  {39, 29, kBorderColor}, {2, 15, kBorderColor},
                  {20, 15, kSolidPhotoColor}, {5, 5, kSolidPhotoColor},    {34, 24, kSolidPhotoColor}};
    for (const auto& p : pixels) EXPECT_EQ(p.color, ColorAt(result, p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(CompositionPanelTest, TheViewZoomsAndScrollsTheCanvasAndZeroFitsItAgain)
{
    CDlgAddFrame* panel = Open();
    ASSERT_NE(nullptr, panel);
    panel->SetMaterial(WindowFrame());
    CRect client;
    panel->GetClientRect(&client);
    // Zoomed in so far that the picture is wider and higher than the canvas.
    const float zoom = 4.0f * float(client.Width()) / float(kSolidPhotoWidth);
    panel->SetZoom(zoom);
    panel->SetScrollPos(SB_HORZ, 50, FALSE);
    panel->SetScrollPos(SB_VERT, 20, TRUE);
    ::UpdateWindow(panel->m_hWnd);
    EXPECT_FLOAT_EQ(zoom, panel->GetZoom());
    const CRect shown = panel->GetMaterialDisplayRect();
    EXPECT_EQ(-50, shown.left);
    EXPECT_EQ(-20, shown.top);
    EXPECT_EQ(int(kSolidPhotoWidth * zoom), shown.Width());
    EXPECT_EQ(Print(CRect(CPoint(0, 0), shown.Size())), Print(panel->GetImageRect()));
    EXPECT_EQ(Print(CRect(50, 20, 50 + client.Width(), 20 + client.Height())), Print(panel->GetVisibleRect()));

    // The 40 x 30 composition fits the canvas less its margins (28 at the
    // sides and bottom, 46 at the top) at its own size: the fit is 1.
    ASSERT_GT(client.Width(), kSolidPhotoWidth + 56);
    ASSERT_GT(client.Height(), kSolidPhotoHeight + 74);
    panel->SetZoom(0);
    ::UpdateWindow(panel->m_hWnd);
    EXPECT_FLOAT_EQ(1.0f, panel->GetZoom());
    CRect fitted = panel->GetMaterialDisplayRect();
    EXPECT_TRUE(fitted.left >= 0 && fitted.top >= 0 && fitted.right <= client.right && fitted.bottom <= client.bottom)
        << Print(fitted);
}

TEST_F(CompositionPanelTest, OkMakesATranslucentBackgroundOpaqueAsASecondStep)
{
    const CString path = WindowFrame();
    const struct {
        BYTE opacity;
        int steps;
    } cases[] = {{255, 1}, {128, 2}};
    for (const auto& c : cases) {
        CLayer* background = m_doc->GetBackgroundLayer();
        ASSERT_NE(nullptr, background);
        if (background->GetOpacity() != c.opacity) background->SetOpacity(c.opacity, TRUE);
        const int before = m_doc->m_layers.GetHistoryCount();
        CDlgAddFrame* panel = Open();
        ASSERT_NE(nullptr, panel);
        panel->SetMaterial(path);
        Click(panel, panel->GetOkRect().CenterPoint(), panel->GetOkRect().CenterPoint());
        EXPECT_EQ(255, m_doc->GetBackgroundLayer()->GetOpacity()) << int(c.opacity);
        EXPECT_EQ(before + c.steps, m_doc->m_layers.GetHistoryCount()) << int(c.opacity);
    }
}

// Each band keyed by each mode, worked by hand for the photo (10, 120, 200)
// under grey g with alpha a: (g a + photo (255 - a)) / 255. The smooth modes
// take a = g (0) or 255 - g (1); the direct ones key g <= 35 (2) or
// g >= 220 (3) to 0 and leave the rest opaque.
TEST_F(CompositionPanelTest, TheOverlayModesKeyAnOpaquePictureEachItsOwnWay)
{
    const CString path = GreyBandsFrame();
    const COLORREF dark = RGB(20, 20, 20), middle = RGB(128, 128, 128), light = RGB(230, 230, 230);
    const struct {
        int mode;
        COLORREF dark, middle, light;  // well inside each band
    } cases[] = {
        {0, RGB(11, 112, 186), RGB(69, 124, 164), RGB(208, 219, 227)},
        {1, RGB(19, 28, 34), RGB(69, 124, 164), RGB(32, 131, 203)},
        {2, kSolidPhotoColor, middle, light},
        {3, dark, middle, kSolidPhotoColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CDlgAddFrame* panel = Open();
        ASSERT_NE(nullptr, panel);
        panel->SetOverlayMode(c.mode);
        panel->SetMaterial(path);
        EXPECT_EQ(c.mode, panel->GetOverlayMode());
        Click(panel, panel->GetOkRect().CenterPoint(), panel->GetOkRect().CenterPoint());
        ASSERT_EQ(nullptr, m_view->GetPanel());
        const struct {
            LONG x;
            COLORREF want;
        } bands[] = {{6, c.dark}, {20, c.middle}, {33, c.light}};
        for (const auto& b : bands) {
            const COLORREF got = ColorAt(Photo(), b.x, 15);
            EXPECT_TRUE(Alike(got, b.want)) << "x " << b.x << ": " << int(GetRValue(got)) << "," << int(GetGValue(got))
                                           << "," << int(GetBValue(got));
        }
        m_doc->m_layers.Undo(FALSE);
        m_doc->UpdateAllViews(nullptr, 0);
        ASSERT_EQ(kSolidPhotoColor, ColorAt(Photo(), 30, 15));
    }
}

TEST_F(CompositionPanelTest, CloseEscOrAReleaseOffOkLeaveThePhotoAsItWas)
{
    const CString path = WindowFrame();
    const int steps = m_doc->m_layers.GetHistoryCount();
    enum How { kCloseButton, kEscape, kReleaseOff };
    for (How how : {kCloseButton, kEscape, kReleaseOff}) {
        CDlgAddFrame* panel = Open();
        ASSERT_NE(nullptr, panel);
        panel->SetMaterial(path);
        if (how == kCloseButton) {
            Click(panel, panel->GetCloseRect().CenterPoint(), panel->GetCloseRect().CenterPoint());
        } else if (how == kEscape) {
            panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
            testsupport::PumpPending();
        } else {
            const CRect ok = panel->GetOkRect();
            Click(panel, ok.CenterPoint(), CPoint(ok.left - 5, ok.top - 5));
            ASSERT_EQ(panel, m_view->GetPanel()) << "a release off the button commits nothing";
            EXPECT_EQ(1, panel->GetOkState());
            ::SendMessageW(panel->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(ok.left - 5, ok.top - 5));
            EXPECT_EQ(0, panel->GetOkState());
            m_doc->CloseEffectPanel();
            testsupport::PumpPending();
        }
        EXPECT_EQ(nullptr, m_view->GetPanel()) << how;
        EXPECT_EQ(0, m_doc->m_nPanelId) << how;
        EXPECT_EQ(steps, m_doc->m_layers.GetHistoryCount()) << how;
        EXPECT_EQ(kSolidPhotoColor, ColorAt(Photo(), 0, 0)) << how;
        EXPECT_EQ(LONG(kSolidPhotoWidth), LONG(Photo().GetWidth())) << how;
    }
}

// The four gestures of the photo's tracker through the panel, each committed
// by OK and checked on the committed picture. The picture is 120 x 60 and
// transparent: the photo, fitted, is 80 x 60 at x 20 to 100 and shown at its
// own size. The tracker's handles stand 6 pixels outside the photo; the
// rotation handle 36 and the top shear handle 18 above those.
TEST_F(CompositionPanelTest, TheTrackersGesturesPlaceThePhotoAndOkCommitsIt)
{
    CDibImage clear = SolidPicture(3 * kSolidPhotoWidth, 2 * kSolidPhotoHeight, kBorderColor);
    clear.AlphaCreate();
    const CString path = Save(clear, "clear.png");
    struct Spot {
        LONG x, y;
        bool photo;
    };
    enum Gesture { kMove, kScale, kRotate, kShear };
    const struct {
        const char* name;
        Gesture gesture;
        std::vector<Spot> spots;
    } cases[] = {
        // 20 to the right: x 40 to 120.
        {"move", kMove, {{30, 30, false}, {45, 30, true}, {115, 30, true}}},
        // The bottom-right corner halfway to the top-left one, which stays:
        // from (14, -6), x 17 to 57 and y -3 to 27.
        {"scale", kScale, {{30, 15, true}, {70, 15, false}, {30, 45, false}}},
        // A quarter turn about the centre (60, 30): x 30 to 90.
        {"rotate", kRotate, {{25, 30, false}, {35, 30, true}, {85, 30, true}, {95, 30, false}}},
        // The top shear handle 30 to the right about the bottom handle (y 66):
        // the top row moves 22 to the right, the bottom row 2.
        {"shear", kShear, {{25, 3, false}, {110, 3, true}, {28, 57, true}, {108, 57, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgAddFrame* panel = Open();
        ASSERT_NE(nullptr, panel);
        panel->SetMaterial(path);
        ::UpdateWindow(panel->m_hWnd);
        ASSERT_EQ("20,0-100,60", Print(panel->GetPhotoRect()));
        ASSERT_FLOAT_EQ(1.0f, panel->GetZoom());
        const CRect shown = panel->GetPhotoDisplayRect();
        const int l = shown.left - 6, t = shown.top - 6, r = shown.right + 6, b = shown.bottom + 6;
        const CPoint centre((l + r) / 2, (t + b) / 2);
        CPoint from, to;
        switch (c.gesture) {
        case kMove: from = centre, to = centre + CPoint(20, 0); break;
        case kScale: from = CPoint(r, b), to = CPoint((l + r) / 2, (t + b) / 2); break;
        case kRotate: from = CPoint(centre.x, t - 36), to = centre + CPoint(60, 0); break;
        case kShear: from = CPoint(centre.x, t - 18), to = CPoint(centre.x + 30, t - 18); break;
        }
        // The drag's loop reads these before anything else.
        const CPoint half((from.x + to.x) / 2, (from.y + to.y) / 2);
        ::PostMessageW(panel->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(half.x, half.y));
        ::PostMessageW(panel->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        ::PostMessageW(panel->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        ::SendMessageW(panel->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        testsupport::PumpPending();
        Click(panel, panel->GetOkRect().CenterPoint(), panel->GetOkRect().CenterPoint());
        ASSERT_EQ(nullptr, m_view->GetPanel());
        ASSERT_EQ(LONG(3 * kSolidPhotoWidth), LONG(Photo().GetWidth()));
        for (const Spot& spot : c.spots) {
            const COLORREF got = ColorAt(Photo(), spot.x, spot.y);
            EXPECT_EQ(spot.photo, Alike(got, kSolidPhotoColor)) << spot.x << "," << spot.y << ": " << int(GetRValue(got)) << ","
                                                      << int(GetGValue(got)) << "," << int(GetBValue(got));
        }
        m_doc->m_layers.Undo(FALSE);
        m_doc->UpdateAllViews(nullptr, 0);
        ASSERT_EQ(LONG(kSolidPhotoWidth), LONG(Photo().GetWidth()));
    }
}

// The frame page of the tests' own, over two frames of the program folder:
// "A" with an alpha plane, "B" without.
class FrameHandOverTest : public CompositionPanelTest {
protected:
    void SetUp() override
    {
        CompositionPanelTest::SetUp();
        const std::string folder = ProgramFolder() + "\\frames\\01";
        std::filesystem::create_directories(folder);
        CDibImage alpha = SolidPicture(kSolidPhotoWidth, kSolidPhotoHeight, kBorderColor);
        alpha.AlphaCreate();
        WriteFrame(folder + "\\A", alpha);
        WriteFrame(folder + "\\B", SolidPicture(kSolidPhotoWidth, kSolidPhotoHeight, RGB(0, 0, 0)));
        ASSERT_TRUE(m_bar.Create(m_bar.GetDialogId(), Frame()));
        m_doc->m_nPanelKind = 10;
        m_bar.OnDocUpdate(0x2, m_doc);
        m_alphaFrame = IndexOf(L"A.prs");
        m_opaqueFrame = IndexOf(L"B.prs");
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        std::filesystem::remove_all(ProgramFolder() + "\\frames");
        CompositionPanelTest::TearDown();
    }

    // A thumbnail and its full picture in a material container.
    static void WriteFrame(const std::string& stem, const CDibImage& picture)
    {
        CDibImage copy(picture);
        ASSERT_TRUE(copy.Save(CString::FromUtf8((stem + ".prs").c_str()), 4));
        const CString png = CString::FromUtf8((stem + ".tmp").c_str());
        ASSERT_TRUE(copy.Save(png, 4));
        const std::string bytes = ReadBytes(png);
        ::DeleteFileW(png);
        const std::vector<BYTE> packed = PackMaterial(std::vector<BYTE>(bytes.begin(), bytes.end()), 1);
        WriteBytes(CString::FromUtf8((stem + ".dct").c_str()), std::string(packed.begin(), packed.end()));
    }

    // The display index of the browser's item of that file.
    int IndexOf(const wchar_t* file)
    {
        MaterialModel& model = m_bar.GetBrowser().GetModel();
        for (int i = 0; i < model.ItemCount(); ++i)
            if (model.GetItemByIndex(i)->path.Right(int(wcslen(file))) == file) return i;
        ADD_FAILURE() << "not listed";
        return -1;
    }

    // As the browser selects an item on a click and tells its page.
    void Choose(int index)
    {
        MaterialModel& model = m_bar.GetBrowser().GetModel();
        ASSERT_NE(nullptr, model.GetItemByIndex(index));
        m_bar.GetBrowser().SelectItem(index);
        model.selectedPath = model.GetItemByIndex(index)->path;
        m_bar.SendMessage(CMaterialPanel::WM_MATERIAL_CHOSEN, 0, 0);
        testsupport::PumpPending();
    }
    void Command(int id, int code)
    {
        m_bar.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), LPARAM(::GetDlgItem(m_bar.m_hWnd, id)));
        testsupport::PumpPending();
    }
    void Activate(CDemoDoc* doc)
    {
        Frame()->MDIActivate(ViewOf(doc)->GetParentFrame());
        testsupport::PumpPending();
    }
    CDlgAddFrame* PanelOf(CDemoDoc* doc) { return dynamic_cast<CDlgAddFrame*>(ViewOf(doc)->GetPanel()); }
    bool Checked(int id) { return ::SendDlgItemMessageW(m_bar.m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

    CPhotoFrameBar m_bar;
    int m_alphaFrame = -1;
    int m_opaqueFrame = -1;
};

TEST_F(FrameHandOverTest, TheFirstFrameOpensThePanelAndLaterOnesAndTheModesGoToIt)
{
    Choose(m_opaqueFrame);
    CDlgAddFrame* panel = PanelOf(m_doc);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(32905, m_doc->m_nPanelId);
    EXPECT_EQ(m_opaqueFrame, panel->GetMaterialIndex());
    EXPECT_TRUE(panel->GetMaterialPath().Right(5) == L"B.dct");

    Choose(m_alphaFrame);
    EXPECT_EQ(panel, PanelOf(m_doc)) << "handed to the open panel";
    EXPECT_EQ(m_alphaFrame, panel->GetMaterialIndex());
    EXPECT_TRUE(panel->GetMaterialPath().Right(5) == L"A.dct");

    // The page's radio buttons and overlay combo change the panel live.
    ::SendDlgItemMessageW(m_bar.m_hWnd, 1601, BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendDlgItemMessageW(m_bar.m_hWnd, 1603, BM_SETCHECK, BST_CHECKED, 0);
    Command(1603, BN_CLICKED);
    EXPECT_EQ(1, panel->GetFitMode());
    m_bar.GetOverlayCombo().SetCurSel(3);
    Command(1605, CBN_SELCHANGE);
    EXPECT_EQ(3, panel->GetOverlayMode());
}

TEST_F(FrameHandOverTest, EachDocumentKeepsItsPanelAndThePageShowsItsState)
{
    Choose(m_opaqueFrame);
    CDlgAddFrame* first = PanelOf(m_doc);
    ASSERT_NE(nullptr, first);
    first->SetFitMode(1);
    first->SetOverlayMode(2);

    CDemoDoc* second = OpenPicture(SolidPicture(kSolidPhotoWidth, kSolidPhotoHeight, kSolidPhotoColor));
    ASSERT_NE(nullptr, second);
    second->m_nPanelKind = 10;
    Activate(second);
    m_bar.OnDocUpdate(0x2, second);
    // The next frame opens a panel in the second document, never the first.
    Choose(m_alphaFrame);
    CDlgAddFrame* other = PanelOf(second);
    ASSERT_NE(nullptr, other);
    EXPECT_NE(first, other);
    EXPECT_EQ(m_opaqueFrame, first->GetMaterialIndex());
    EXPECT_EQ(0, other->GetFitMode());

    // Back to the first: the page shows that panel's frame and modes.
    Activate(m_doc);
    m_bar.OnDocUpdate(0x2, m_doc);
    EXPECT_EQ(m_opaqueFrame, m_bar.GetBrowser().GetSelectedId());
    EXPECT_FALSE(Checked(1601));
    EXPECT_TRUE(Checked(1603));
    EXPECT_EQ(2, m_bar.GetOverlayCombo().GetCurSel());
    Choose(m_alphaFrame);
    EXPECT_EQ(m_alphaFrame, first->GetMaterialIndex());
}

}  // namespace
