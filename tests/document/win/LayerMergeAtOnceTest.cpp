// What a flattening (a save, a print, a copy) or a merge takes from the stack
// right after a command that moves the layers equals what it takes after a
// paint: no layer waits for a drawing to take its place. A text near one
// corner and image layers near two others, where a layer left at its old
// place shows.
#include "../LayerTestImages.h"
#include "win/GdiCanvas.h"
#include "win/GdiplusSession.h"
#include "win/TextLayer.h"
#include "win/TextObject.h"
#include "framework/win/AfxGdi.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The background's change as the commands run it, with the map they give.
using StackStep = std::function<bool(CLayerStack&)>;

CImageLayer* PhotoLayer(CLayerStack& stack) { return ImageLayerAt(stack, 0); }

int PhotoWidth(CLayerStack& stack) { return int(PhotoLayer(stack)->GetImage()->GetWidth()); }
int PhotoHeight(CLayerStack& stack) { return int(PhotoLayer(stack)->GetImage()->GetHeight()); }

StackStep InPlaceStep(InPlaceChange change, InPlaceChange undo, ContentMap (*map)(int w, int h))
{
    return [=](CLayerStack& s) {
        const ContentMap moved = map(PhotoWidth(s), PhotoHeight(s));
        return PhotoLayer(s)->ChangeInPlace(L"变化", change, undo, &moved) != FALSE;
    };
}

// A changed copy adopted with its map, as a turn by any angle, a resample or
// a frame does.
StackStep AdoptedStep(std::function<bool(CDibImage&)> change, std::function<bool(CLayerStack&, ContentMap*)> map)
{
    return [=](CLayerStack& s) {
        ContentMap moved;
        if (!map(s, &moved)) return false;
        CDibImage* copy = new CDibImage(*PhotoLayer(s)->GetImage());
        if (!change(*copy)) {
            delete copy;
            return false;
        }
        return PhotoLayer(s)->AdoptImage(L"变化", copy, &moved) != FALSE;
    };
}

StackStep TurnStep(float degrees)
{
    return AdoptedStep([degrees](CDibImage& i) { return i.Rotate(degrees); },
                       [degrees](CLayerStack& s, ContentMap* m) {
                           return ContentMap::Turn(PhotoWidth(s), PhotoHeight(s), degrees, m);
                       });
}

// The photo fitted at 0.6 into the window of a 300 x 220 frame at (40, 30).
StackStep FrameStep()
{
    return AdoptedStep(
        [](CDibImage& i) {
            i = Solid(300, 220, 30, 120, 60);
            return i.IsValid();
        },
        [](CLayerStack&, ContentMap* m) {
            LayerMatrix fit = LayerMatrix::Translation(40.0f, 30.0f);
            fit.PrependScale(0.6f, 0.6f);
            *m = ContentMap::Placed(fit);
            return true;
        });
}

struct NamedStep {
    const char* name;
    StackStep run;
};

const std::vector<NamedStep>& Steps()
{
    static const std::vector<NamedStep> steps = {
        {"turn right",
         InPlaceStep([](CDibImage& i) { return i.RotateRight(); }, [](CDibImage& i) { return i.RotateLeft(); },
                     [](int w, int h) { return ContentMap::QuarterTurn(w, h, true); })},
        {"turn left",
         InPlaceStep([](CDibImage& i) { return i.RotateLeft(); }, [](CDibImage& i) { return i.RotateRight(); },
                     [](int w, int h) { return ContentMap::QuarterTurn(w, h, false); })},
        {"mirror", InPlaceStep([](CDibImage& i) { return i.Mirror(); }, nullptr,
                               [](int w, int) { return ContentMap::Mirror(w); })},
        {"flip", InPlaceStep([](CDibImage& i) { return i.Flip(); }, nullptr,
                             [](int, int h) { return ContentMap::Flip(h); })},
        {"turn 7", TurnStep(7.0f)},
        {"turn -33.3", TurnStep(-33.3f)},
        {"turn 20", TurnStep(20.0f)},
        {"merge", [](CLayerStack& s) { return s.MergeAllLayers(0) != FALSE; }},
        {"resample", AdoptedStep([](CDibImage& i) { return i.Resample(260, 100, 0); },
                                 [](CLayerStack& s, ContentMap* m) {
                                     *m = ContentMap::Resample(PhotoWidth(s), PhotoHeight(s), 260, 100);
                                     return true;
                                 })},
        {"frame", FrameStep()},
        {"undo",
         [](CLayerStack& s) {
             s.Undo(FALSE);
             return true;
         }},
        {"redo",
         [](CLayerStack& s) {
             s.Redo(FALSE);
             return true;
         }},
    };
    return steps;
}

const StackStep* FindStep(const std::string& name)
{
    for (const NamedStep& step : Steps())
        if (name == step.name) return &step.run;
    return nullptr;
}

// The pixels in which two pictures of one size differ; -1 for sizes that differ.
int PixelsApart(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return -1;
    int apart = 0;
    for (LONG y = 0; y < LONG(a.GetHeight()); y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            apart += p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue;
        }
    return apart;
}

// The steps of a row, each one after the one before has been painted; the
// last one is followed by no paint.
struct AtOnceRow {
    std::vector<std::string> steps;
    // The steps end where they began: what is taken at once equals the
    // picture before them.
    bool backToStart;
};

std::string RowName(const AtOnceRow& row)
{
    std::string name;
    for (const std::string& step : row.steps) name += (name.empty() ? "" : ", ") + step;
    return name;
}

const AtOnceRow kAtOnceRows[] = {
    {{"turn right"}, false},
    {{"turn left"}, false},
    {{"mirror"}, false},
    {{"flip"}, false},
    {{"turn 7"}, false},
    {{"turn -33.3"}, false},
    {{"resample"}, false},
    {{"frame"}, false},
    {{"turn right", "undo"}, true},
    {{"mirror", "undo"}, true},
    {{"turn 7", "undo"}, true},
    {{"resample", "undo"}, true},
    {{"frame", "undo"}, true},
    {{"turn right", "undo", "redo"}, false},
    {{"turn -33.3", "undo", "redo"}, false},
    {{"frame", "undo", "redo"}, false},
    {{"turn left", "turn left", "undo", "undo"}, true},
    {{"merge", "undo", "turn 20"}, false},
    {{"merge", "undo", "turn 20", "undo"}, true},
};

class LayersAtOnce : public ::testing::TestWithParam<AtOnceRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gdiplus.Ok());
        m_dc.Attach(m_canvas.Dc());
    }
    void TearDown() override { m_dc.Detach(); }

    // A 200 x 120 photo; "Hm" in red near the top-left corner, a picture
    // near the bottom-right corner and a see-through one near the top-right.
    void Build(CLayerStack& stack)
    {
        CDibImage photo = Pattern(200, 120), low = Pattern(36, 24, 70, 255), high = Pattern(30, 20, 150);
        ASSERT_NE(stack.OpenImage(&photo), nullptr);
        std::unique_ptr<CTextObject> text(new CTextObject(L"Hm", L"Arial", 28, 1, FALSE, FALSE, L"", RGB(255, 0, 0),
                                                          RGB(255, 0, 0), FALSE, 0, 0, FALSE, 255, 0, 0, FALSE,
                                                          FALSE, 0, 0));
        CLayer* written = stack.AddTextLayer(text.get());
        ASSERT_NE(written, nullptr);
        written->Move(3, 2, TRUE);
        stack.AddImageLayer(&low)->Move(160, 93, TRUE);
        CImageLayer* seeThrough = stack.AddImageLayer(&high);
        seeThrough->Move(168, 3, TRUE);
        ASSERT_TRUE(seeThrough->SetOpacity(160, TRUE));
        Paint(stack);
    }
    // As the view paints: every layer drawn where it now lies.
    void Paint(CLayerStack& stack) { stack.DrawLayers(&m_dc); }
    void RunSteps(CLayerStack& stack, const AtOnceRow& row)
    {
        for (size_t i = 0; i < row.steps.size(); i++) {
            const StackStep* step = FindStep(row.steps[i]);
            ASSERT_NE(step, nullptr) << row.steps[i];
            ASSERT_TRUE((*step)(stack)) << row.steps[i];
            if (i + 1 < row.steps.size()) Paint(stack);
        }
    }

    testsupport::GdiplusSession m_gdiplus;  // outlives the stacks' text layers
    testsupport::GdiCanvas m_canvas{420, 420};
    CDC m_dc;
};

TEST_P(LayersAtOnce, FlattenAndMergeRightAfterTheStepsEqualThemAfterAPaint)
{
    const AtOnceRow& row = GetParam();
    CLayerStack start, flattened, merged, painted;
    for (CLayerStack* stack : {&start, &flattened, &merged, &painted}) Build(*stack);
    for (CLayerStack* stack : {&flattened, &merged, &painted}) RunSteps(*stack, row);
    if (HasFatalFailure()) return;

    CDibImage atOnce;
    ASSERT_TRUE(flattened.Flatten(&atOnce, TRUE));
    ASSERT_TRUE(merged.MergeAllLayers(0));

    Paint(painted);
    CDibImage shown;
    ASSERT_TRUE(painted.Flatten(&shown, TRUE));
    ASSERT_TRUE(painted.MergeAllLayers(0));
    // The text left at its old place differs in about a thousand pixels.
    EXPECT_EQ(PixelsApart(atOnce, shown), 0) << "flattened at once";
    EXPECT_EQ(PixelsApart(*PhotoLayer(merged)->GetImage(), *PhotoLayer(painted)->GetImage()), 0) << "merged at once";
    if (row.backToStart) {
        CDibImage before;
        ASSERT_TRUE(start.Flatten(&before, TRUE));
        EXPECT_EQ(PixelsApart(atOnce, before), 0) << "against the picture before the steps";
    }
}

INSTANTIATE_TEST_SUITE_P(MovingCommands, LayersAtOnce, ::testing::ValuesIn(kAtOnceRows),
                         [](const ::testing::TestParamInfo<AtOnceRow>& info) {
                             std::string name;
                             for (char c : RowName(info.param)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
