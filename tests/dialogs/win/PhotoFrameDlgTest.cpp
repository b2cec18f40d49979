// The photo display frame dialog on real documents: OK frames the photo as
// one undo step "摄影展示框" with the photo area unchanged, Cancel changes
// nothing, "应用到所有打开相片" frames each open photo with its own bands,
// switching the edited text keeps the typed title, and each style control
// and camera data box reaches the preview's render.
#include "DialogTestApp.h"

#include "dialogs/PhotoFrameGeometry.h"
#include "dialogs/win/PhotoFrameDlg.h"
#include "document/ImageLayer.h"
#include "imagelib/DibImageJPG.h"
#include "res/resource.h"
#include "skin/win/ColorComboButton.h"
#include "skin/win/NumberSpin.h"

#include "win/GdiplusSession.h"
#include "win/TestWindow.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dialogtest {
namespace {

// Whether this system's GDI+ puts the underline into a path's glyph
// outlines, as which the frame's texts are drawn. Wine's leaves it out (and
// the strikeout too), so there the underline cannot show in the pixels.
bool UnderlinedOutlines(const CString& face)
{
    Gdiplus::FontFamily family(face);
    Gdiplus::StringFormat format(0, LANG_NEUTRAL);
    Gdiplus::GraphicsPath plain, underlined;
    plain.AddString(L"A", 1, &family, Gdiplus::FontStyleRegular, 20.0f, Gdiplus::Point(0, 0), &format);
    underlined.AddString(L"A", 1, &family, Gdiplus::FontStyleUnderline, 20.0f, Gdiplus::Point(0, 0), &format);
    // An underline drawn as part of the outline adds points of its own, so equal counts mean that
    // it was left out.
    return plain.GetPointCount() != underlined.GetPointCount();
}

class PhotoFrameDlgTest : public DialogTest {
protected:
    // A dialog on the document's photo, created modelessly and shown.
    void Open(CPhotoFrameDlg& dlg, CDemoDoc* doc, CDibImageJPG* exif = nullptr)
    {
        // The photo, camera data and document are handed over before Create, so they are in place
        // when the window is set up. A null exif stands for a photo without camera data.
        dlg.SetImage(Background(doc)->GetImage());
        dlg.SetExifInfo(exif);
        dlg.SetDocument(doc);
        ASSERT_TRUE(dlg.Create(IDD_PHOTOFRAME));
        dlg.ShowWindow(SW_SHOW);
        // Handles what creating and showing the window queued, so that a test starts from a
        // settled dialog.
        testsupport::PumpPending();
    }

    // The photo's rows and columns inside the framed picture, by the
    // library's bottom-up rows.
    static ::testing::AssertionResult FramedAround(const CDibImage& framed, const CDibImage& photo, int band)
    {
        // Here y counts from the top and is turned into a bottom-up row. The photo's top row is h
        // - 1 in the photo and fh - 1 - band in the frame; with fh = h + band + border its last
        // row lands on row border. So the band lies above the photo and the border below. x is not
        // shifted, which fits a frame without side bands.
        const LONG h = LONG(photo.GetHeight()), fh = LONG(framed.GetHeight());
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < LONG(photo.GetWidth()); ++x) {
                const RGBQUAD a = framed.GetPixelColor(x, fh - 1 - (band + y)), b = photo.GetPixelColor(x, h - 1 - y);
                if (a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue)
                    return ::testing::AssertionFailure() << "photo pixel " << x << "," << y << " differs";
            }
        return ::testing::AssertionSuccess();
    }

    // Built before a test's body runs and destroyed after the dialogs local to it, so their GDI+
    // objects live within the session.
    testsupport::GdiplusSession m_gdiplus;
};

TEST_F(PhotoFrameDlgTest, OkFramesThePhotoAsOneStep)
{
    CDemoDoc* doc = NewDoc(MakePicture(300, 200));
    // A copy, not the pointer: OK changes the document's image, and the comparison below needs the
    // photo as it was.
    const CDibImage before = *Background(doc)->GetImage();
    CPhotoFrameDlg dlg;
    Open(dlg, doc);
    Type(dlg, IDC_FRAME_TITLE, L"黄山");
    // The title reaches the preview as it is typed, before OK.
    EXPECT_EQ(CString(L"黄山"), dlg.Preview().TitleStyle().text);
    Click(dlg, IDOK);
    const CDibImage* framed = Background(doc)->GetImage();
    const FrameGeometry g = FrameGeometryFor(300, 200);
    // The full border is not ticked here, so the width stays 300 and only the height grows.
    ASSERT_EQ(300u, framed->GetWidth());
    ASSERT_EQ(DWORD(200 + g.band + g.border), framed->GetHeight());
    EXPECT_TRUE(FramedAround(*framed, before, g.band));
    EXPECT_EQ(CString(L"摄影展示框"), LatestCaption(doc));
    dlg.DestroyWindow();
}

TEST_F(PhotoFrameDlgTest, CancelLeavesThePhoto)
{
    CDemoDoc* doc = NewDoc(MakePicture(120, 90));
    const CString caption = LatestCaption(doc);
    CPhotoFrameDlg dlg;
    Open(dlg, doc);
    Click(dlg, IDCANCEL);
    EXPECT_EQ(90u, Background(doc)->GetImage()->GetHeight());
    // An unchanged caption shows that Cancel added no undo step.
    EXPECT_EQ(caption, LatestCaption(doc));
    dlg.DestroyWindow();
}

TEST_F(PhotoFrameDlgTest, EveryOpenPhotoGetsItsOwnBands)
{
    CDemoDoc* big = NewDoc(MakePicture(640, 480));
    CDemoDoc* small = NewDoc(MakePicture(200, 100));
    // The dialog is opened on the big photo alone; the small one can be reached only through this
    // list of open documents.
    m_link.m_open = {big, small};
    m_link.m_active = big;
    CPhotoFrameDlg dlg;
    Open(dlg, big);
    Click(dlg, IDC_FRAME_FULL_BORDER);
    Click(dlg, IDC_FRAME_APPLY_ALL);
    for (CDemoDoc* doc : {big, small}) {
        const CDibImage* framed = Background(doc)->GetImage();
        // The bands are worked out from each photo's own size, so bands taken from the big photo
        // would give the small one a wrong width and height.
        const int w = doc == big ? 640 : 200, h = doc == big ? 480 : 100;
        const FrameGeometry g = FrameGeometryFor(w, h);
        EXPECT_EQ(DWORD(w + 2 * g.band), framed->GetWidth()) << w;
        EXPECT_EQ(DWORD(h + g.band + g.border), framed->GetHeight()) << w;
        EXPECT_EQ(CString(L"摄影展示框"), LatestCaption(doc)) << w;
    }
    // A fixed number, since the checks above take their expected sizes from FrameGeometryFor
    // itself. A 640 x 480 photo thus becomes 480 + band + 30 rows high.
    EXPECT_EQ(30, FrameGeometryFor(640, 480).border);
    dlg.DestroyWindow();
}

TEST_F(PhotoFrameDlgTest, SwitchingTheEditedTextKeepsTheTitle)
{
    CDemoDoc* doc = NewDoc(MakePicture(300, 200));
    CPhotoFrameDlg dlg;
    Open(dlg, doc);
    Type(dlg, IDC_FRAME_TITLE, L"日出");
    // Entry 1 edits the caption and entry 0 the title, and each has a font of its own. The
    // differing fonts prove that the switch really happened.
    Select(dlg, IDC_FRAME_TARGET, 1);
    EXPECT_EQ(CString(L"Tahoma"), TextOf(dlg, IDC_FRAME_FONT));
    Select(dlg, IDC_FRAME_TARGET, 0);
    EXPECT_EQ(CString(L"日出"), TextOf(dlg, IDC_FRAME_TITLE));
    EXPECT_EQ(CString(L"宋体"), TextOf(dlg, IDC_FRAME_FONT));
    // The defaults button must leave the typed text alone, both in the edit and in the preview.
    Click(dlg, IDC_FRAME_DEFAULTS);
    EXPECT_EQ(CString(L"日出"), TextOf(dlg, IDC_FRAME_TITLE));
    EXPECT_EQ(CString(L"日出"), dlg.Preview().TitleStyle().text);
    // The caption of the ticked fields: none of the photo's (no camera data).
    EXPECT_EQ(CString(), dlg.BuildCaption(CaptionFields()));
    dlg.DestroyWindow();
}

TEST_F(PhotoFrameDlgTest, EachStyleControlAndCameraBoxReachesTheRender)
{
    CDibImageJPG camera;
    ExifRecord& exif = camera.m_exif;
    // Cleared first, so that the fields not set below are zero rather than leftover memory.
    memset(&exif, 0, sizeof(exif));
    strncpy(exif.make, "Maker", sizeof(exif.make));
    strncpy(exif.model, "M1", sizeof(exif.model));
    exif.focalLength = 5.8f;
    exif.fNumber = 2.8f;
    exif.exposureTime = 1.0f / 250;
    exif.isoSpeed = 100;
    exif.exposureBias = -0.67f;
    const CaptionFields fields = FormatCaptionFields(&exif);
    // The caption with one box clicked from the opening ticks (model,
    // aperture, shutter).
    const auto captionToggling = [&](int field) {
        bool ticked[CAPTION_FIELDS];
        for (int i = 0; i < CAPTION_FIELDS; ++i)
            ticked[i] = (i == CAPTION_MODEL || i == CAPTION_APERTURE || i == CAPTION_SHUTTER) != (i == field);
        return BuildCaption(fields, ticked);
    };
    CDemoDoc* doc = NewDoc(MakePicture(300, 200));
    // Found out with a dialog of its own, because the table below needs the answer before its
    // cases run and the title's font is known only from an opened dialog.
    bool underlines = false;
    {
        CPhotoFrameDlg dlg;
        Open(dlg, doc, &camera);
        underlines = UnderlinedOutlines(dlg.Preview().TitleStyle().fontFamily);
        dlg.DestroyWindow();
    }
    // The cast is unchecked, so the id must belong to a CNumberSpin.
    const auto spin = [](CPhotoFrameDlg& dlg, int id, int value) {
        static_cast<CNumberSpin*>(dlg.GetDlgItem(id))->SetValue(value);
    };
    // The action in act must turn took from false to true; took looks at the preview's style, not
    // at the control.
    struct Case {
        std::string what;
        std::function<void(CPhotoFrameDlg&)> act;
        std::function<bool(const CPhotoFramePreview&)> took;
        // Whether the style shows in the pixels here (see UnderlinedOutlines).
        bool drawn = true;
    };
    // Styles 1 and 2 are GDI+'s FontStyleBold and FontStyleItalic. The underline has a flag of its
    // own in the title style.
    std::vector<Case> cases = {
        {"size", [&](CPhotoFrameDlg& d) { spin(d, IDC_FRAME_SIZE, 40); },
         [](const CPhotoFramePreview& p) { return p.TitleStyle().size == 40.0f; }},
        {"colour",
         [](CPhotoFrameDlg& d) { static_cast<CColorComboButton*>(d.GetDlgItem(IDC_FRAME_COLOR))->SetColor(0x0000FF); },
         [](const CPhotoFramePreview& p) { return p.TitleStyle().color1 == 0x0000FF; }},
        {"alpha", [&](CPhotoFrameDlg& d) { spin(d, IDC_FRAME_ALPHA, 90); },
         [](const CPhotoFramePreview& p) { return p.TitleStyle().alpha == 90; }},
        {"bold", [](CPhotoFrameDlg& d) { Click(d, IDC_FRAME_BOLD); },
         [](const CPhotoFramePreview& p) { return p.TitleStyle().style == 1; }},
        {"italic", [](CPhotoFrameDlg& d) { Click(d, IDC_FRAME_ITALIC); },
         [](const CPhotoFramePreview& p) { return p.TitleStyle().style == 2; }},
        {"underline", [](CPhotoFrameDlg& d) { Click(d, IDC_FRAME_UNDERLINE); },
         [](const CPhotoFramePreview& p) { return p.TitleStyle().underline != FALSE; }, underlines},
        {"outline", [](CPhotoFrameDlg& d) { Click(d, IDC_FRAME_OUTLINE); },
         [](const CPhotoFramePreview& p) { return p.TitleStyle().outline != FALSE; }},
        {"shadow", [](CPhotoFrameDlg& d) { Click(d, IDC_FRAME_SHADOW); },
         [](const CPhotoFramePreview& p) { return p.TitleStyle().shadow != FALSE; }},
    };
    // Indexed by caption field, so the boxes must stand in the order of the CAPTION_ constants.
    const int boxes[CAPTION_FIELDS] = {IDC_FRAME_MAKER, IDC_FRAME_MODEL, IDC_FRAME_FOCAL, IDC_FRAME_APERTURE,
                                       IDC_FRAME_SHUTTER, IDC_FRAME_ISO, IDC_FRAME_BIAS};
    for (int field = 0; field < CAPTION_FIELDS; ++field) {
        const CString caption = captionToggling(field);
        // The field and caption are captured by value, since they end with each pass of the loop;
        // the boxes array outlives the cases and is captured by reference.
        cases.push_back({"camera box " + std::to_string(field),
                         [&boxes, field](CPhotoFrameDlg& d) { Click(d, boxes[field]); },
                         [caption](const CPhotoFramePreview& p) { return p.CaptionStyle().text == caption; }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPhotoFrameDlg dlg;
        Open(dlg, doc, &camera);
        // Without a title there would be no glyphs for the title's style to show on.
        Type(dlg, IDC_FRAME_TITLE, L"黄山");
        const std::unique_ptr<CDibImage> before(dlg.Preview().GetFramedImage());
        ASSERT_TRUE(before);
        // Guards against a case that proves nothing: if the value were already there at opening,
        // the check after the action would pass even with a dead control.
        ASSERT_FALSE(c.took(dlg.Preview()));
        c.act(dlg);
        EXPECT_TRUE(c.took(dlg.Preview()));
        const std::unique_ptr<CDibImage> after(dlg.Preview().GetFramedImage());
        ASSERT_TRUE(after);
        if (c.drawn) {
            // A style that is stored but never drawn would pass the check on took; comparing the
            // pixels catches it.
            EXPECT_FALSE(SamePixels(*before, *after));
        }
        dlg.DestroyWindow();
    }
}

}  // namespace
}  // namespace dialogtest
