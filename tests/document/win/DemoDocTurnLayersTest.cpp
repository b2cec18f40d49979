// The quarter turns, the mirror and the flip of a photo with layers over it,
// run as the menu runs them. A turn turns the whole composition: the merge
// afterwards is the merge before, turned, and the view draws it so. A
// mirror or flip moves each layer to the mirrored place and keeps it
// readable: the merge is the one of the mirrored photo with the layer put
// there by hand. Undo gives back every layer and pixel, also when the
// history is full and the turn pushes its oldest record out.
#include "DemoDocTestApp.h"
#include "HiddenColours.h"
#include "win/GdiCanvas.h"
#include "win/GdiplusSession.h"

#include "../LayerTestImages.h"
#include "document/ImageLayer.h"
#include "document/SeeThrough.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/TextObject.h"
#include "framework/win/AfxGdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr LONG kPhotoWidth = 48, kPhotoHeight = 30;

// A picture's pixel (x, y) counted from the top, with the opacity the view
// gives it in rgbReserved.
RGBQUAD ShownAt(const CDibImage& image, LONG x, LONG y)
{
    const LONG row = LONG(image.GetHeight()) - 1 - y;
    RGBQUAD c = image.GetPixelColor(x, row);
    c.rgbReserved = BYTE(ShownOpacity(image, x, row));
    return c;
}

// How a command moves the picture's pixels, as plain arithmetic on
// positions from the top: which pixel of the old picture lands at (x, y)
// of the new one, w x h the old size.
enum class Motion { Right, Left, Mirror, Flip };

POINT Source(Motion motion, LONG x, LONG y, LONG w, LONG h)
{
    switch (motion) {
    case Motion::Right: return POINT{y, h - 1 - x};
    case Motion::Left: return POINT{w - 1 - y, x};
    case Motion::Mirror: return POINT{w - 1 - x, y};
    case Motion::Flip: return POINT{x, h - 1 - y};
    }
    return POINT{x, y};
}

bool Turns(Motion motion) { return motion == Motion::Right || motion == Motion::Left; }

// Where the command takes a box of the picture w x h.
RECT MovedRect(const RECT& r, Motion motion, LONG w, LONG h)
{
    switch (motion) {
    case Motion::Right: return RECT{h - r.bottom, r.left, h - r.top, r.right};
    case Motion::Left: return RECT{r.top, w - r.right, r.bottom, w - r.left};
    case Motion::Mirror: return RECT{w - r.right, r.top, w - r.left, r.bottom};
    case Motion::Flip: return RECT{r.left, h - r.bottom, r.right, h - r.top};
    }
    return r;
}

// No side of the boxes apart by more than `pixels`.
::testing::AssertionResult SameRect(const RECT& a, const RECT& b, LONG pixels)
{
    if (std::abs(a.left - b.left) <= pixels && std::abs(a.top - b.top) <= pixels &&
        std::abs(a.right - b.right) <= pixels && std::abs(a.bottom - b.bottom) <= pixels)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom
                                         << ") against (" << b.left << ", " << b.top << ", " << b.right << ", "
                                         << b.bottom << ")";
}

CDibImage MovedBy(const CDibImage& image, Motion motion)
{
    const LONG w = LONG(image.GetWidth()), h = LONG(image.GetHeight());
    const LONG nw = Turns(motion) ? h : w, nh = Turns(motion) ? w : h;
    CDibImage out(DWORD(nw), DWORD(nh), 24);
    out.AlphaCreate();
    for (LONG y = 0; y < nh; ++y)
        for (LONG x = 0; x < nw; ++x) {
            const POINT from = Source(motion, x, y, w, h);
            const RGBQUAD c = ShownAt(image, from.x, from.y);
            out.SetPixelColor(x, nh - 1 - y, c);
            out.AlphaSet(x, nh - 1 - y, c.rgbReserved);
        }
    return out;
}

int Difference(RGBQUAD p, RGBQUAD q)
{
    return std::max({std::abs(p.rgbRed - q.rgbRed), std::abs(p.rgbGreen - q.rgbGreen),
                     std::abs(p.rgbBlue - q.rgbBlue), std::abs(p.rgbReserved - q.rgbReserved)});
}

::testing::AssertionResult SameSize(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.GetWidth() << "x" << a.GetHeight() << " against " << b.GetWidth() << "x"
                                         << b.GetHeight();
}

// No channel of a pixel, alpha included, apart by more than `levels`.
::testing::AssertionResult SameWithin(const CDibImage& a, const CDibImage& b, int levels)
{
    ::testing::AssertionResult size = SameSize(a, b);
    if (!size) return size;
    int differ = 0, worst = 0;
    LONG fx = -1, fy = -1;
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const int d = Difference(ShownAt(a, x, y), ShownAt(b, x, y));
            worst = std::max(worst, d);
            if (d > levels && !differ++) fx = x, fy = y;
        }
    if (!differ) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels apart by more than " << levels << ", the first at (" << fx
                                         << ", " << fy << "), by up to " << worst;
}

// A text's outline filled again after the turn takes a pixel whose middle
// lies on the outline by the rasteriser's own side, which a turn moves: a
// pixel may go in or out there, nowhere else. Every pixel where `a` and
// `wanted` part lies on the text's edge in `wanted` (its 3 x 3 block holds
// text and photo both), and the middles of the text's pixels agree within
// half a pixel: a text a pixel off moves its middle by one, while the edge's
// pixels going in or out moved it by up to a third where few pixels of the
// text show. Text is where a picture differs from `alone`, the photo
// without it.
::testing::AssertionResult SameTextWithin(const CDibImage& a, const CDibImage& wanted, const CDibImage& alone)
{
    ::testing::AssertionResult size = SameSize(a, wanted);
    if (!size) return size;
    const LONG w = LONG(wanted.GetWidth()), h = LONG(wanted.GetHeight());
    auto text = [&](const CDibImage& image, LONG x, LONG y) {
        return Difference(ShownAt(image, x, y), ShownAt(alone, x, y)) > 0;
    };
    double sum[2][2] = {}, count[2] = {};
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const bool shown[2] = {text(a, x, y), text(wanted, x, y)};
            for (int i = 0; i < 2; ++i)
                if (shown[i]) sum[i][0] += x, sum[i][1] += y, count[i] += 1;
            if (Difference(ShownAt(a, x, y), ShownAt(wanted, x, y)) == 0) continue;
            bool inside = false, outside = false;
            for (LONG j = std::max(0L, long(y - 1)); j <= std::min(long(h - 1), long(y + 1)); ++j)
                for (LONG i = std::max(0L, long(x - 1)); i <= std::min(long(w - 1), long(x + 1)); ++i)
                    (text(wanted, i, j) ? inside : outside) = true;
            if (!inside || !outside)
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") differs off the text's edge";
        }
    if (!count[0] || !count[1]) return ::testing::AssertionFailure() << "no text in one of them";
    for (int axis = 0; axis < 2; ++axis) {
        const double got = sum[0][axis] / count[0], want = sum[1][axis] / count[1];
        if (std::fabs(got - want) > 0.5)
            return ::testing::AssertionFailure() << "the text's middle is at " << got << " on axis " << axis
                                                 << " against " << want;
    }
    return ::testing::AssertionSuccess();
}

// How a layer kind's merge and box may part from the reference.
enum class Bound {
    Exact,
    // Drawn through its own scaled and turned matrix, with the turn
    // appended: bicubic at the same sample points, which the float
    // inverse of another matrix finds in other last bits; the weighed sum
    // then rounds by one level. Its box has corners on half pixels (9 x 1.5
    // wide), and a half rounds down: a turn reverses an axis, and a side
    // that rounded down before may round the other way, a pixel off.
    Resampled,
    // A text, filled again: see SameTextWithin. Its box is the integer
    // bounds of the turned outline, rounded anew: it may lie a pixel off
    // the turned box.
    Outline,
};

LONG BoxSlack(Bound bound) { return bound == Bound::Exact ? 0 : 1; }

struct LayerKind {
    const char* name;
    CLayer* (*add)(CDemoDoc* doc);
    Bound bound;
};

CLayer* AddPicture(CDemoDoc* doc, CDibImage picture) { return doc->AddImageLayer(&picture); }

const LayerKind kLayerKinds[] = {
    {"an opaque sticker", [](CDemoDoc* doc) { return AddPicture(doc, MakeFixture(9, 4)); }, Bound::Exact},
    {"a GIF sticker with a transparent index",
     [](CDemoDoc* doc) { return AddPicture(doc, testsupport::hidden::BlueUnderIndex()); }, Bound::Exact},
    {"a sticker scaled and turned by its handles",
     [](CDemoDoc* doc) {
         CLayer* layer = AddPicture(doc, Sticker(9, 7));
         if (layer) layer->Transform(ScaledAndTurned(0, 0), TRUE);
         return layer;
     },
     Bound::Resampled},
    {"a text",
     [](CDemoDoc* doc) {
         CTextObject text(L"Fq", L"Arial", 14, 1, FALSE, FALSE, L"", RGB(255, 0, 0), RGB(255, 0, 0), FALSE, 0, 0, FALSE,
                          255, 0, 0, FALSE, FALSE, 0, 0);
         return doc->m_layers.AddTextLayer(&text);
     },
     Bound::Outline},
};

struct Commands {
    const char* name;
    std::vector<UINT> ids;
};

Motion MotionOf(UINT id)
{
    switch (id) {
    case ID_IMAGE_ROTATE_RIGHT: return Motion::Right;
    case ID_IMAGE_ROTATE_LEFT: return Motion::Left;
    case ID_IMAGE_MIRROR: return Motion::Mirror;
    default: return Motion::Flip;
    }
}

const UINT kRight = ID_IMAGE_ROTATE_RIGHT, kLeft = ID_IMAGE_ROTATE_LEFT;

const Commands kTurns[] = {
    {"a right turn", {kRight}},
    {"a left turn", {kLeft}},
    {"a half turn", {kRight, kRight}},
    {"three quarter turns", {kRight, kRight, kRight}},
    {"a left turn and a right", {kLeft, kRight}},
};

// The photos: true colour, with an alpha plane, and a GIF whose palette has
// a transparent index.
const testsupport::PictureKind kPhotos[] = {
    {"a true-colour photo", [] { return MakeFixture(DWORD(kPhotoWidth), DWORD(kPhotoHeight)); }},
    {"a photo with alpha", testsupport::kinds::WithAlpha},
    {"a GIF photo",
     [] {
         CDibImage photo = testsupport::kinds::Palette(8);
         photo.SetTransIndex(3);
         return photo;
     }},
};

// Near the top-left corner, past the right and bottom edges (counted from
// them), past the top and left edges.
enum class From { TopLeft, BottomRight };
struct Place {
    From from;
    LONG x, y;
    POINT In(const CDibImage& photo) const
    {
        if (from == From::TopLeft) return POINT{x, y};
        return POINT{LONG(photo.GetWidth()) - x, LONG(photo.GetHeight()) - y};
    }
};
const Place kPlaces[] = {{From::TopLeft, 2, 1}, {From::BottomRight, 7, 5}, {From::TopLeft, -5, -3}};

class DemoDocTurnTest : public DemoDocTest {
protected:
    // The photo with a layer of the kind at the place, selected; the photo
    // alone merged in `alone`.
    CDemoDoc* Layered(const CDibImage& photo, const LayerKind& kind, POINT place, CDibImage* alone)
    {
        CDemoDoc* doc = NewDoc(&photo);
        if (!doc || !doc->m_layers.Flatten(alone, TRUE)) return nullptr;
        CLayer* layer = kind.add(doc);
        if (!layer) return nullptr;
        layer->Move(place.x, place.y, TRUE);
        return doc;
    }

    // Started before and ended after the documents and their text layers.
    testsupport::GdiplusSession m_gdiplus;
};

// What the view draws of the stack at its own size, as a picture; the
// canvas keeps its origin.
CDibImage Drawn(CLayerStack& stack)
{
    RECT canvas;
    stack.GetCanvasRect(&canvas);
    const LONG w = canvas.right - canvas.left, h = canvas.bottom - canvas.top;
    testsupport::GdiCanvas gdi{int(w), int(h)};
    gdi.Fill(0xFFFFFF);
    CDC dc;
    dc.Attach(gdi.Dc());
    stack.SetCanvasOrigin(0, 0);
    stack.DrawLayers(&dc);
    dc.Detach();
    stack.SetCanvasOrigin(canvas.left, canvas.top);
    CDibImage drawn(DWORD(w), DWORD(h), 24);
    drawn.AlphaCreate();
    drawn.AlphaSet(BYTE(255));
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const uint32_t rgb = gdi.At(int(x), int(y));
            drawn.SetPixelColor(x, h - 1 - y, RGBQUAD{BYTE(rgb), BYTE(rgb >> 8), BYTE(rgb >> 16), 0});
        }
    return drawn;
}

// The merge's colours over white, as the view's white ground shows them.
CDibImage OverWhite(const CDibImage& image)
{
    CDibImage out(image.GetWidth(), image.GetHeight(), 24);
    out.AlphaCreate();
    out.AlphaSet(BYTE(255));
    for (LONG y = 0; y < LONG(image.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(image.GetWidth()); ++x) {
            const RGBQUAD c = image.GetPixelColor(x, y);
            const int a = ShownOpacity(image, x, y);
            auto over = [a](int v) { return BYTE((v * a + 255 * (255 - a) + 127) / 255); };
            out.SetPixelColor(x, y, RGBQUAD{over(c.rgbBlue), over(c.rgbGreen), over(c.rgbRed), 0});
        }
    return out;
}

::testing::AssertionResult WithinBound(Bound bound, const CDibImage& got, const CDibImage& wanted,
                                       const CDibImage& alone)
{
    switch (bound) {
    case Bound::Exact: return SameWithin(got, wanted, 0);
    case Bound::Resampled: return SameWithin(got, wanted, 1);
    case Bound::Outline: return SameTextWithin(got, wanted, alone);
    }
    return ::testing::AssertionFailure();
}

// The view against the merge: the view draws the merge's own bytes over
// its white ground, weighing by 256ths where the reference divides by 255
// and rounds, up to two levels apart; a layer drawn elsewhere parts by far
// more.
::testing::AssertionResult ViewShowsMerge(CLayerStack& stack, const CDibImage& merged)
{
    return SameWithin(Drawn(stack), OverWhite(merged), 2);
}

std::string CaseName(const char* photo, const LayerKind& kind, POINT place, const char* change)
{
    return std::string(photo) + ", " + kind.name + " at (" + std::to_string(place.x) + ", " + std::to_string(place.y) +
           "), " + change;
}

}  // namespace

TEST_F(DemoDocTurnTest, AQuarterTurnTurnsEveryLayerWithThePhotoAndUndoGivesItBack)
{
    for (const testsupport::PictureKind& photoKind : kPhotos)
        for (const LayerKind& kind : kLayerKinds)
            for (const Place& at : kPlaces)
                for (const Commands& turn : kTurns) {
                    const CDibImage photo = photoKind.make();
                    const POINT place = at.In(photo);
                    SCOPED_TRACE(CaseName(photoKind.name, kind, place, turn.name));
                    CDibImage alone, merged;
                    CDemoDoc* doc = Layered(photo, kind, place, &alone);
                    ASSERT_NE(nullptr, doc);
                    ASSERT_TRUE(doc->m_layers.Flatten(&merged, TRUE));
                    const StackSnap before = Snapshot(doc->m_layers);
                    CLayer* layer = doc->m_layers.GetLayerAt(1);
                    RECT box;
                    layer->GetBounds(&box);
                    CDibImage wanted = merged;
                    for (UINT id : turn.ids) {
                        Send(id);
                        box = MovedRect(box, MotionOf(id), LONG(wanted.GetWidth()), LONG(wanted.GetHeight()));
                        wanted = MovedBy(wanted, MotionOf(id));
                        alone = MovedBy(alone, MotionOf(id));
                    }
                    // The box the view frames the selected layer by.
                    RECT bounds;
                    layer->GetBounds(&bounds);
                    EXPECT_TRUE(SameRect(bounds, box, BoxSlack(kind.bound)));
                    CDibImage after;
                    ASSERT_TRUE(doc->m_layers.Flatten(&after, TRUE));
                    EXPECT_TRUE(WithinBound(kind.bound, after, wanted, alone));
                    EXPECT_TRUE(ViewShowsMerge(doc->m_layers, after));
                    const StackSnap turned = Snapshot(doc->m_layers);

                    for (size_t i = 0; i < turn.ids.size(); ++i) Send(ID_EDIT_UNDO_STEP);
                    EXPECT_TRUE(Snapshot(doc->m_layers) == before);
                    CDibImage undone;
                    ASSERT_TRUE(doc->m_layers.Flatten(&undone, TRUE));
                    EXPECT_TRUE(SameWithin(undone, merged, 0)) << "undone";
                    for (size_t i = 0; i < turn.ids.size(); ++i) Send(ID_EDIT_REDO_STEP);
                    EXPECT_TRUE(Snapshot(doc->m_layers) == turned);
                    doc->OnCloseDocument();
                }
}

TEST_F(DemoDocTurnTest, AMirrorPutsEveryLayerReadableAtTheMirroredPlaceAndUndoGivesItBack)
{
    for (const testsupport::PictureKind& photoKind : kPhotos)
        for (const LayerKind& kind : kLayerKinds)
            for (const Place& at : kPlaces)
                for (UINT id : {UINT(ID_IMAGE_MIRROR), UINT(ID_IMAGE_FLIP)}) {
                    const Motion motion = MotionOf(id);
                    const CDibImage photo = photoKind.make();
                    const POINT place = at.In(photo);
                    const char* change = motion == Motion::Mirror ? "mirrored" : "flipped";
                    SCOPED_TRACE(CaseName(photoKind.name, kind, place, change));
                    CDibImage alone, merged;
                    CDemoDoc* doc = Layered(photo, kind, place, &alone);
                    ASSERT_NE(nullptr, doc);
                    ASSERT_TRUE(doc->m_layers.Flatten(&merged, TRUE));
                    const StackSnap before = Snapshot(doc->m_layers);
                    RECT r, bounds;
                    doc->m_layers.GetLayerAt(1)->GetBounds(&r);
                    const LONG w = LONG(photo.GetWidth()), h = LONG(photo.GetHeight());
                    Send(id);
                    doc->m_layers.GetLayerAt(1)->GetBounds(&bounds);
                    EXPECT_TRUE(SameRect(bounds, MovedRect(r, motion, w, h), BoxSlack(kind.bound)));
                    CDibImage after;
                    ASSERT_TRUE(doc->m_layers.Flatten(&after, TRUE));
                    EXPECT_TRUE(ViewShowsMerge(doc->m_layers, after));
                    Send(ID_EDIT_UNDO_STEP);
                    EXPECT_TRUE(Snapshot(doc->m_layers) == before);
                    CDibImage undone;
                    ASSERT_TRUE(doc->m_layers.Flatten(&undone, TRUE));
                    EXPECT_TRUE(SameWithin(undone, merged, 0)) << "undone";
                    doc->OnCloseDocument();

                    // The photo mirrored, and the layer put by hand where
                    // its box goes.
                    CDibImage mirrored(photo);
                    ASSERT_TRUE(motion == Motion::Mirror ? mirrored.Mirror() : mirrored.Flip());
                    const POINT there = motion == Motion::Mirror ? POINT{place.x + w - r.right - r.left, place.y}
                                                                 : POINT{place.x, place.y + h - r.bottom - r.top};
                    CDibImage mirroredAlone, wanted;
                    CDemoDoc* byHand = Layered(mirrored, kind, there, &mirroredAlone);
                    ASSERT_NE(nullptr, byHand);
                    ASSERT_TRUE(byHand->m_layers.Flatten(&wanted, TRUE));
                    EXPECT_TRUE(SameWithin(after, wanted, 0));
                    byHand->OnCloseDocument();
                }
}

// A hundred records, the history's limit, then a turn: the turn is one
// record at the end, the oldest record (the opening) goes and nothing else:
// every step after it undoes to the layers and merged pixels it left, down
// to the sticker's addition, which now heads the history.
TEST_F(DemoDocTurnTest, AFullHistoryLosesOnlyItsOldestRecordToATurn)
{
    const CDibImage photo = MakeFixture(DWORD(kPhotoWidth), DWORD(kPhotoHeight));
    CDibImage alone;
    CDemoDoc* doc = Layered(photo, kLayerKinds[1], POINT{2, 1}, &alone);
    ASSERT_NE(nullptr, doc);
    CLayer* sticker = doc->m_layers.GetLayerAt(1);
    CLayer* text = kLayerKinds[3].add(doc);
    ASSERT_NE(nullptr, text);
    text->Move(kPhotoWidth - 9, kPhotoHeight - 6, TRUE);
    // The states after the sixth record and each one on: the two layers
    // moved to and fro in turn, so that no two states in a row are alike.
    std::vector<StackSnap> states;
    std::vector<CDibImage> merges;
    for (int i = 0; doc->m_layers.GetHistoryCount() < 100; ++i) {
        const int step = i % 4 < 2 ? 1 : -1;
        (i % 2 ? sticker : text)->Move(step, -step, TRUE);
        states.push_back(Snapshot(doc->m_layers));
        merges.emplace_back();
        ASSERT_TRUE(doc->m_layers.Flatten(&merges.back(), TRUE));
    }
    // The photo with the sticker alone, for where the text shows.
    CDibImage withoutText;
    text->SetVisible(FALSE);
    ASSERT_TRUE(doc->m_layers.Flatten(&withoutText, TRUE));
    text->SetVisible(TRUE);

    Send(ID_IMAGE_ROTATE_RIGHT);
    EXPECT_EQ(100, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(99, doc->m_layers.GetHistoryIndex());
    EXPECT_EQ(CString(L"旋转图层"), CurrentCaption(doc));
    POSITION oldest = doc->m_layers.GetFirstHistoryPosition();
    EXPECT_EQ(CString(L"添加图层"), doc->m_layers.GetNextHistoryRecord(oldest)->m_strCaption);
    CDibImage after;
    ASSERT_TRUE(doc->m_layers.Flatten(&after, TRUE));
    EXPECT_TRUE(SameTextWithin(after, MovedBy(merges.back(), Motion::Right), MovedBy(withoutText, Motion::Right)));

    for (size_t i = states.size(); i-- > 0;) {
        Send(ID_EDIT_UNDO_STEP);
        SCOPED_TRACE("undone to the state after record " + std::to_string(i + 6));
        EXPECT_TRUE(Snapshot(doc->m_layers) == states[i]);
        CDibImage undone;
        ASSERT_TRUE(doc->m_layers.Flatten(&undone, TRUE));
        EXPECT_TRUE(SameWithin(undone, merges[i], 0));
    }
    // Four more, down to the sticker's addition, then none at the head.
    for (int i = 0; i < 5; ++i) Send(ID_EDIT_UNDO_STEP);
    EXPECT_EQ(0, doc->m_layers.GetHistoryIndex());
    EXPECT_EQ(2, doc->m_layers.GetLayerCount());
    EXPECT_EQ(sticker, doc->m_layers.GetLayerAt(1));
    EXPECT_TRUE(SameWithin(*static_cast<CImageLayer*>(doc->m_layers.GetLayerAt(0))->GetImage(), photo, 0));
}
