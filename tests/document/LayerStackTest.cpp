// The layer stack: opening, order, selection, counts, view geometry.
#include "DibImageJPG.h"
#include "LayerTestImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Exercises a CLayerStack through its public calls: opening pictures and files, moving, deleting
// and hit-testing layers, canvas and zoom arithmetic, reference counts and the display copies. The
// fixture builds a fresh stack for its tests, a 100 x 100 background at index 0 and three 10 x 10
// layers above it at indices 1 to 3, while the opening and counting tests start from an empty
// stack. Refused calls are checked by their return value and by layer or history counts that stay
// put. The EXIF test writes a JPEG to disk, opens it and answers the stack's question through a
// callback that shares two globals with the test.
class StackOfFour : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDibImage bg = Pattern(100, 100);
        stack.OpenImage(&bg);
        for (int i = 1; i < 4; i++) {
            CDibImage img = Pattern(10, 10, i * 30);
            stack.AddImageLayer(&img);
        }
    }
    CLayerStack stack;
};

TEST(LayerStackOpen, BadInputGivesNullAndLeavesTheStack)
{
    CLayerStack stack;
    CDibImage empty;
    EXPECT_EQ(stack.OpenImage(nullptr), nullptr);
    EXPECT_EQ(stack.OpenImage(&empty), nullptr);
    EXPECT_EQ(stack.OpenImageFile(L""), nullptr);
    EXPECT_EQ(stack.OpenImageFile(L"/no/such/picture.jpg"), nullptr);
    EXPECT_EQ(stack.AddImageLayer(&empty), nullptr);
    EXPECT_EQ(stack.GetLayerCount(), 0);
    // A refused open must leave no record either, or the history would start with a step that has
    // no picture behind it.
    EXPECT_EQ(stack.GetHistoryCount(), 0);
    EXPECT_FALSE(stack.MergeAllLayers(0));
    CDibImage out;
    EXPECT_FALSE(stack.Flatten(&out));
}

TEST(LayerStackOpen, BrokenFileGivesNull)
{
    const char* path = "broken_layer_picture.png";
    FILE* f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    // The text starts with the real PNG signature, so the file looks like a PNG and fails only
    // once its contents are read. Binary mode keeps the \r\n and \n bytes as written.
    fputs("\x89PNG\r\n\x1a\nnot really", f);
    fclose(f);
    CLayerStack stack;
    EXPECT_EQ(stack.OpenImageFile(L"broken_layer_picture.png"), nullptr);
    EXPECT_EQ(stack.GetLayerCount(), 0);
    remove(path);
}

TEST(LayerStackOpen, OpeningOverABackgroundRecordsItsDeletion)
{
    CLayerStack stack;
    CDibImage a = Pattern(4, 3), b = Pattern(6, 5, 9);
    CImageLayer* first = stack.OpenImage(&a);
    CImageLayer* second = stack.OpenImage(&b);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(stack.GetLayerCount(), 1);
    EXPECT_EQ(stack.GetBackgroundLayer(), second);
    // The deletion record still holds the first layer, so its address cannot have been reused for
    // the second.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetId(), 0);
    RECT canvas;
    stack.GetCanvasRect(&canvas);
    EXPECT_EQ(canvas.right, 6);
    EXPECT_EQ(canvas.bottom, 5);
    POSITION pos = stack.GetFirstHistoryPosition();
    const wchar_t* captions[] = {L"打开图片", L"删除图层", L"打开图片"};
    // GetNextHistoryRecord moves pos on to the following record, so the loop reads the records
    // from oldest to newest.
    for (const wchar_t* c : captions) EXPECT_EQ(stack.GetNextHistoryRecord(pos)->m_strCaption, CString(c));
}

TEST_F(StackOfFour, RefusedMovesRecordNothing)
{
    const int records = stack.GetHistoryCount();
    // The third argument chooses the side of the target: TRUE puts the layer after it, FALSE
    // before it. Layer 1 before 2 and layer 2 after 1 are where they already stand, so these count
    // as no move, like a layer moved onto itself. The last two calls use indices outside 0 to 3.
    EXPECT_FALSE(stack.MoveLayer(2, 2, FALSE, TRUE));
    EXPECT_FALSE(stack.MoveLayer(1, 2, FALSE, TRUE));
    EXPECT_FALSE(stack.MoveLayer(2, 1, TRUE, TRUE));
    EXPECT_FALSE(stack.MoveLayer(-1, 2, TRUE, TRUE));
    EXPECT_FALSE(stack.MoveLayer(1, 9, TRUE, TRUE));
    EXPECT_EQ(stack.GetHistoryCount(), records);
}

TEST_F(StackOfFour, DeleteSelectedNeverTakesTheBackground)
{
    stack.SelectLayerByIndex(0);
    EXPECT_FALSE(stack.DeleteSelectedLayer());
    // SetSelected adds to the selection, so the background is still selected here; the deletion
    // takes layer 2 and passes over the background, leaving three layers.
    stack.GetLayerAt(2)->SetSelected(TRUE);
    CLayer* chosen = stack.GetLayerAt(2);
    EXPECT_TRUE(stack.DeleteSelectedLayer());
    EXPECT_EQ(stack.GetLayerCount(), 3);
    EXPECT_EQ(stack.GetLayerIndex(chosen), -1);
    stack.SelectLayerByIndex(-1);
    EXPECT_EQ(stack.GetSelectedLayerIndex(), -1);
    EXPECT_EQ(stack.GetSelectedLayer(), nullptr);
}

TEST_F(StackOfFour, HitTestFindsHiddenTopLayer)
{
    stack.GetLayerAt(3)->SetVisible(FALSE);
    // All three small layers cover (5, 5), and the topmost wins although it is hidden. At (50, 50)
    // only the background is left, and a point outside every layer gives -1.
    EXPECT_EQ(stack.HitTest(5, 5), 3);
    EXPECT_EQ(stack.HitTest(50, 50), 0);
    EXPECT_EQ(stack.HitTest(500, 50), -1);
}

TEST_F(StackOfFour, InsertingALayerTwiceIsRefused)
{
    CLayer* layer = stack.GetLayerAt(1);
    EXPECT_FALSE(stack.InsertLayer(layer, 3));
    EXPECT_FALSE(stack.InsertLayer(nullptr, 0));
    EXPECT_EQ(stack.GetLayerCount(), 4);
}

TEST_F(StackOfFour, ResizeCanvasGrowsAroundTheMiddleAndMovesNoLayer)
{
    stack.SetCanvasOrigin(10, 10);
    stack.ResizeCanvas(101, 103);
    RECT c;
    stack.GetCanvasRect(&c);
    // Half of the growth, rounded down, goes to the left and top. The width grows by 1, so left
    // stays 10 and right is 10 + 101 = 111; the height grows by 3, so top is 10 - 1 = 9 and bottom
    // 9 + 103 = 112.
    EXPECT_EQ(c.left, 10);
    EXPECT_EQ(c.top, 9);
    EXPECT_EQ(c.right, 111);
    EXPECT_EQ(c.bottom, 112);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(stack.GetLayerAt(i)->GetMatrix().m[4], 0.0f);
        EXPECT_EQ(stack.GetLayerAt(i)->GetMatrix().m[5], 0.0f);
    }
}

TEST_F(StackOfFour, ZoomScalesTheViewAndMapsPointsBothWays)
{
    stack.SetZoom(0.0f);
    stack.SetZoom(-1.0f);
    // Zero and negative zooms are ignored, so the initial 1 stays.
    EXPECT_EQ(stack.GetZoom(), 1.0f);
    stack.SetZoom(0.5f);
    stack.SetZoom(2.0f);
    // A zoom replaces the one before it: 0.5 followed by 2 gives 2, not 1.
    EXPECT_EQ(stack.GetViewMatrix().m[0], 2.0f);
    stack.SetCanvasOrigin(7, 3);
    POINT p = {10, 20};
    stack.CanvasToDisplay(&p);
    // Display = canvas point x zoom + origin: 10 x 2 + 7 = 27 and 20 x 2 + 3 = 43. The origin
    // itself is not scaled, so the display rectangle runs from 7 to 7 + 100 x 2 = 207.
    EXPECT_EQ(p.x, 27);
    EXPECT_EQ(p.y, 43);
    stack.DisplayToCanvas(&p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    RECT d;
    stack.GetDisplayRect(&d);
    EXPECT_EQ(d.left, 7);
    EXPECT_EQ(d.right, 207);
}

TEST(LayerStackRefs, CountsPerObject)
{
    CLayerStack stack;
    int object = 0, other = 0;
    // Releasing an object that has no count gives -1, which tells it apart from a release that
    // reaches 0. After reaching 0 the object is forgotten, so one more release gives -1 again.
    EXPECT_EQ(stack.ReleaseObjectRef(&other), -1);
    EXPECT_EQ(stack.AddObjectRef(&object), 1);
    EXPECT_EQ(stack.AddObjectRef(&object), 2);
    EXPECT_EQ(stack.ReleaseObjectRef(&object), 1);
    EXPECT_EQ(stack.ReleaseObjectRef(&object), 0);
    EXPECT_EQ(stack.ReleaseObjectRef(&object), -1);
}

// The display copy follows every change, even two within one moment.
TEST_F(StackOfFour, DisplayCopyFollowsEveryChange)
{
    CImageLayer* layer = ImageLayerAt(stack, 1);
    stack.UpdateLayerDisplays();
    layer->SetOpacity(100, FALSE);
    stack.UpdateLayerDisplays();
    EXPECT_EQ(layer->GetDisplayImage()->AlphaGet(0, 0), 100);
    layer->SetOpacity(50, FALSE);
    stack.UpdateLayerDisplays();
    // Each update renders from the source: opacity applied on top of the earlier display copy
    // would give about 100 x 50 / 255 = 20 instead of 50.
    EXPECT_EQ(layer->GetDisplayImage()->AlphaGet(0, 0), 50);
}

}  // namespace

namespace {

// The orientation question the stack asks on opening: answered by the test.
int g_askedOrientation = 0;
BOOL g_answer = FALSE;
BOOL AnswerExifQuestion(int orientation)
{
    g_askedOrientation = orientation;
    return g_answer;
}

// A w x h JPEG whose left half is red and right half blue, with an EXIF
// block carrying the orientation right after its start marker.
std::vector<BYTE> JpegWithOrientation(DWORD w, DWORD h, int orientation)
{
    CDibImage img(w, h, 24);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++)
            img.SetPixelColor(x, y, x < LONG(w / 2) ? RGBQUAD{0, 0, 255, 0} : RGBQUAD{255, 0, 0, 0});
    BYTE* encoded = nullptr;
    LONG size = 0;
    if (!img.Encode(encoded, size, 3)) return {};
    const BYTE exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0,
                         1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, BYTE(orientation), 0, 0, 0, 0, 0, 0, 0};
    std::vector<BYTE> out(encoded, encoded + 2);
    // A JPEG segment's length counts its own two bytes but not the marker, and is stored high byte
    // first: 32 bytes of data give 34, written as 0 and 34.
    const size_t length = sizeof exif + 2;
    out.insert(out.end(), {0xFF, 0xE1, BYTE(length >> 8), BYTE(length)});
    out.insert(out.end(), exif, exif + sizeof exif);
    out.insert(out.end(), encoded + 2, encoded + size);
    // Encode hands over a buffer that the caller must release with free.
    free(encoded);
    return out;
}

// JPEG is lossy, so red is recognised by thresholds rather than by an exact colour.
bool Reddish(const CDibImage& img, LONG x, LONG y)
{
    const RGBQUAD c = img.GetPixelColor(x, y);
    return c.rgbRed > 200 && c.rgbBlue < 60;
}

}  // namespace

// A landscape photo whose camera says it was held upright is turned on
// request: right for orientation 6, left for 8; a portrait picture, an
// upright orientation or a "no" leave it as read.
TEST(LayerStackOpen, ExifOrientationTurnsALandscapePhotoOnRequest)
{
    struct Case {
        DWORD w, h;
        int orientation;
        BOOL answer;
        int asked;          // orientation the question carried, 0 when not asked
        DWORD outW, outH;
        int redRow;         // a row that is red after opening, -1 when the red half stays left
    };
    // Rows count from the bottom: in a picture 32 high, row 28 is near the top and row 3 near the
    // bottom.
    const Case cases[] = {
        {32, 16, 6, TRUE, 6, 16, 32, 28},   // clockwise: the left half goes to the top
        {32, 16, 8, TRUE, 8, 16, 32, 3},    // anticlockwise: the left half goes to the bottom
        {32, 16, 6, FALSE, 6, 32, 16, -1},
        {32, 16, 1, TRUE, 0, 32, 16, -1},
        {16, 32, 6, TRUE, 0, 16, 32, -1},
    };
    // The asker is static, shared by all stacks, so it is set before the first open and cleared
    // after the last case.
    CLayerStack::SetExifRotationAsker(AnswerExifQuestion);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " orientation " << c.orientation);
        const std::vector<BYTE> jpeg = JpegWithOrientation(c.w, c.h, c.orientation);
        ASSERT_FALSE(jpeg.empty());
        const char* path = "exif_orientation.jpg";
        FILE* f = fopen(path, "wb");
        ASSERT_NE(f, nullptr);
        fwrite(jpeg.data(), 1, jpeg.size(), f);
        fclose(f);

        // Reset for each case, so that a 0 afterwards means the question was not asked.
        g_askedOrientation = 0;
        g_answer = c.answer;
        CLayerStack stack;
        CImageLayer* layer = stack.OpenImageFile(L"exif_orientation.jpg");
        remove(path);
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(stack.GetExifImage(), nullptr);
        // The EXIF data keeps the orientation as read, even when the pixels have been turned.
        EXPECT_EQ(stack.GetExifImage()->m_exif.orientation, c.orientation);
        EXPECT_EQ(g_askedOrientation, c.asked);
        const CDibImage* img = layer->GetImage();
        EXPECT_EQ(img->GetWidth(), c.outW);
        EXPECT_EQ(img->GetHeight(), c.outH);
        if (c.redRow >= 0) {
            EXPECT_TRUE(Reddish(*img, 8, c.redRow));
            // The mirrored row, 31 - 28 = 3 for the first case, must not be red; this tells a
            // clockwise turn from an anticlockwise one.
            EXPECT_FALSE(Reddish(*img, 8, LONG(c.outH) - 1 - c.redRow));
        } else {
            EXPECT_TRUE(Reddish(*img, 2, 2));
        }
    }
    CLayerStack::SetExifRotationAsker(nullptr);
}
