// Every kind of undo record through do, undo and redo; the history's limits
// of records and of picture bytes, the state it names for the document's
// changed mark, and the counts of shared images.
#include "ImageCopy.h"
#include "LayerTestImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A background with two floating layers above it.
class LayerUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDibImage bg = Pattern(8, 6, 0);
        ASSERT_NE(stack.OpenImage(&bg), nullptr);
        CDibImage a = Pattern(3, 2, 40, 255), b = Pattern(2, 2, 90);
        ASSERT_NE(stack.AddImageLayer(&a), nullptr);
        ASSERT_NE(stack.AddImageLayer(&b), nullptr);
        stack.GetLayerAt(1)->Move(2, 1, FALSE);
    }
    CLayerStack stack;
};

struct UndoCase {
    const char* name;
    const wchar_t* caption;
    std::function<void(CLayerStack&)> change;
};

class UndoTable : public LayerUndo, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoTable, UndoAndRedoRestoreTheExactStack)
{
    const UndoCase& c = GetParam();
    const StackSnap before = Snapshot(stack);
    const int records = stack.GetHistoryCount();
    c.change(stack);
    const StackSnap after = Snapshot(stack);
    ASSERT_FALSE(after == before) << "the change changed nothing";
    ASSERT_GT(stack.GetHistoryCount(), records);
    POSITION pos = stack.GetCurrentHistoryPosition();
    EXPECT_EQ(stack.GetNextHistoryRecord(pos)->m_strCaption, CString(c.caption));

    stack.Undo(FALSE);
    EXPECT_TRUE(Snapshot(stack) == before);
    EXPECT_EQ(stack.GetHistoryIndex(), records - 1);
    stack.Redo(FALSE);
    EXPECT_TRUE(Snapshot(stack) == after);
    stack.Undo(FALSE);
    EXPECT_TRUE(Snapshot(stack) == before);
}

const UndoCase kUndoCases[] = {
    {"BackgroundImage", L"垂直翻转",
     [](CLayerStack& s) {
         CDibImage img(*ImageLayerAt(s, 0)->GetImage());
         img.Flip();
         ASSERT_TRUE(ImageLayerAt(s, 0)->SetImage(L"垂直翻转", &img));
     }},
    {"BackgroundFlipInPlace", L"垂直翻转",
     [](CLayerStack& s) {
         ASSERT_TRUE(ImageLayerAt(s, 0)->ChangeInPlace(L"垂直翻转", [](CDibImage& i) { return i.Flip(); }));
     }},
    {"FloatingMirrorInPlace", L"水平镜像",
     [](CLayerStack& s) {
         ASSERT_TRUE(ImageLayerAt(s, 1)->ChangeInPlace(L"水平镜像", [](CDibImage& i) { return i.Mirror(); }));
     }},
    {"BackgroundResized", L"调整大小",
     [](CLayerStack& s) {
         CDibImage img = Pattern(12, 9, 200);
         ASSERT_TRUE(ImageLayerAt(s, 0)->SetImage(L"调整大小", &img));
     }},
    {"FloatingImage", L"特效",
     [](CLayerStack& s) {
         CDibImage img = Pattern(5, 4, 200);
         ASSERT_TRUE(ImageLayerAt(s, 1)->SetImage(L"特效", &img));
     }},
    {"BackgroundOpacity", L"设置透明度", [](CLayerStack& s) { s.GetLayerAt(0)->SetOpacity(128, TRUE); }},
    {"FloatingOpacity", L"设置透明度", [](CLayerStack& s) { s.GetLayerAt(2)->SetOpacity(90, TRUE); }},
    {"Move", L"移动图层", [](CLayerStack& s) { s.GetLayerAt(1)->Move(3, -2, TRUE); }},
    {"Transform", L"变换图层",
     [](CLayerStack& s) {
         LayerMatrix m;
         m.m[0] = 2.0f;
         s.GetLayerAt(2)->Transform(m, TRUE);
     }},
    {"Rotate", L"旋转图层", [](CLayerStack& s) { s.GetLayerAt(1)->Rotate(30.0f, TRUE); }},
    {"Add", L"添加图层",
     [](CLayerStack& s) {
         CDibImage img = Pattern(4, 4, 120);
         ASSERT_NE(s.AddImageLayer(&img), nullptr);
     }},
    {"Delete", L"删除图层", [](CLayerStack& s) { ASSERT_TRUE(s.DeleteLayerAt(1, TRUE)); }},
    {"Reorder", L"调整图层顺序", [](CLayerStack& s) { ASSERT_TRUE(s.MoveLayer(1, 2, TRUE, TRUE)); }},
    {"Merge", L"融合图层",
     [](CLayerStack& s) {
         s.SelectLayerByIndex(1);
         ASSERT_TRUE(s.MergeSelectedLayers(3));
     }},
    {"OpenOverBackground", L"打开图片",
     [](CLayerStack& s) {
         CDibImage img = Pattern(5, 7, 60);
         ASSERT_NE(s.OpenImage(&img), nullptr);
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryRecordKind, UndoTable, ::testing::ValuesIn(kUndoCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

TEST_F(LayerUndo, OpeningIsTheOldestRecordAndNeverUndone)
{
    CLayerStack fresh;
    CDibImage img = Pattern(4, 3);
    fresh.OpenImage(&img);
    EXPECT_EQ(fresh.GetHistoryCount(), 1);
    EXPECT_EQ(fresh.GetHistoryIndex(), 0);
    fresh.Undo(FALSE);
    EXPECT_EQ(fresh.GetHistoryIndex(), 0);
    EXPECT_EQ(fresh.GetLayerCount(), 1);
}

TEST_F(LayerUndo, HistoryKeepsAHundredRecords)
{
    CLayer* layer = stack.GetLayerAt(1);
    for (int i = 0; i < 100; i++) layer->Move(1, 0, TRUE);
    EXPECT_EQ(stack.GetHistoryCount(), 100);
    POSITION pos = stack.GetFirstHistoryPosition();
    EXPECT_EQ(stack.GetNextHistoryRecord(pos)->m_strCaption, CString(L"移动图层"));
    for (int i = 0; i < 99; i++) stack.Undo(TRUE);
    EXPECT_EQ(stack.GetHistoryIndex(), 0);
    stack.Undo(TRUE);   // the oldest is never undone
    EXPECT_EQ(layer->GetMatrix().m[4], 3.0f);
    layer->Move(0, 5, TRUE);
    EXPECT_EQ(stack.GetHistoryCount(), 1);
}

TEST_F(LayerUndo, AHistoryStateComesBackByUndoButNeverOnceLeftForGood)
{
    EXPECT_EQ(CLayerStack().GetHistoryState(), 0u);
    const uint64_t marked = stack.GetHistoryState();
    EXPECT_NE(marked, 0u);
    CLayer* layer = stack.GetLayerAt(1);
    layer->Move(1, 0, TRUE);
    const uint64_t moved = stack.GetHistoryState();
    EXPECT_NE(moved, marked);
    stack.Undo(TRUE);
    EXPECT_EQ(stack.GetHistoryState(), marked);
    stack.Redo(TRUE);
    EXPECT_EQ(stack.GetHistoryState(), moved);
    // Another change after an undo drops the move for good.
    stack.Undo(TRUE);
    layer->Move(0, 1, TRUE);
    EXPECT_NE(stack.GetHistoryState(), moved);
    EXPECT_NE(stack.GetHistoryState(), marked);
    stack.Undo(TRUE);
    EXPECT_EQ(stack.GetHistoryState(), marked);
    // Pushed out of the hundred records, the marked state cannot come back.
    for (int i = 0; i < 100; i++) layer->Move(1, 0, TRUE);
    while (stack.GetHistoryIndex() > 0) stack.Undo(TRUE);
    EXPECT_NE(stack.GetHistoryState(), marked);
}

TEST_F(LayerUndo, UndoneAdditionIsDeletedByTheNextChange)
{
    CDibImage img = Pattern(4, 4, 120);
    CImageLayer* added = stack.AddImageLayer(&img);
    CDibImage* source = added->GetImage();
    stack.Undo(FALSE);
    EXPECT_EQ(stack.GetLayerCount(), 3);
    EXPECT_EQ(stack.GetObjectRefCount(source), 1);   // the layer's own count
    stack.GetLayerAt(1)->Move(1, 1, TRUE);
    EXPECT_EQ(stack.GetObjectRefCount(source), 0);   // layer and image gone
    stack.Redo(FALSE);
    EXPECT_EQ(stack.GetLayerCount(), 3);
}

TEST_F(LayerUndo, SharedImagesLiveWhileAnyHolderHasThem)
{
    CImageLayer* bg = ImageLayerAt(stack, 0);
    CDibImage* original = bg->GetImage();
    CDibImage flipped(*original);
    flipped.Flip();
    bg->SetImage(L"垂直翻转", &flipped);
    // Layer gone from it; the opening's two states and this record's before state.
    EXPECT_EQ(stack.GetObjectRefCount(original), 3);
    EXPECT_EQ(stack.GetObjectRefCount(bg->GetImage()), 2);
    stack.Undo(FALSE);
    EXPECT_EQ(bg->GetImage(), original);
    EXPECT_EQ(stack.GetObjectRefCount(original), 4);
}

// The merge is one record, also for the history panel, which walks record
// by record.
TEST_F(LayerUndo, MergingTwoLayersIsOneRecord)
{
    stack.SelectLayerByIndex(1);
    stack.GetLayerAt(2)->SetSelected(TRUE);
    const StackSnap start = Snapshot(stack);
    const int records = stack.GetHistoryCount();
    ASSERT_TRUE(stack.MergeSelectedLayers(0));
    EXPECT_EQ(stack.GetHistoryCount(), records + 1);
    EXPECT_EQ(stack.GetLayerCount(), 1);
    const StackSnap merged = Snapshot(stack);
    stack.Undo(TRUE);
    EXPECT_TRUE(Snapshot(stack) == start);
    stack.Redo(TRUE);
    EXPECT_TRUE(Snapshot(stack) == merged);
}

TEST_F(LayerUndo, ReorderBetweenEndsComesBack)
{
    CDibImage img = Pattern(2, 2, 150);
    stack.AddImageLayer(&img);
    struct Move { int from, to; BOOL after; int lands; } moves[] = {{1, 3, TRUE, 3}, {3, 1, FALSE, 1}};
    for (const Move& m : moves) {
        CLayer* moved = stack.GetLayerAt(m.from);
        ASSERT_TRUE(stack.MoveLayer(m.from, m.to, m.after, TRUE));
        EXPECT_EQ(stack.GetLayerAt(m.lands), moved);
        stack.Undo(FALSE);
        EXPECT_EQ(stack.GetLayerAt(m.from), moved);
        stack.Redo(FALSE);
        EXPECT_EQ(stack.GetLayerAt(m.lands), moved);
        stack.Undo(FALSE);
    }
}

// Without memory for the copy a change is refused with a message and the
// document is untouched: same pixels, same history.
TEST_F(LayerUndo, OutOfMemoryLeavesTheDocumentAsItWas)
{
    const StackSnap before = Snapshot(stack);
    const int records = stack.GetHistoryCount();
    CDibImage flipped(*ImageLayerAt(stack, 0)->GetImage());
    flipped.Flip();
    SetLayerImageCopyFails(true);
    const BOOL changed = ImageLayerAt(stack, 0)->SetImage(L"垂直翻转", &flipped);
    const BOOL opacity = stack.GetLayerAt(0)->SetOpacity(100, TRUE);
    stack.SelectLayerByIndex(1);
    const BOOL merged = stack.MergeSelectedLayers(0);
    CDibImage img = Pattern(3, 3);
    CImageLayer* added = stack.AddImageLayer(&img);
    SetLayerImageCopyFails(false);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(opacity);
    EXPECT_FALSE(merged);
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(stack.GetLastError(), CString(kLayerOutOfMemoryText));
    EXPECT_EQ(stack.GetHistoryCount(), records);
    stack.SelectLayerByIndex(-1);
    EXPECT_TRUE(Snapshot(stack) == before);
}

// A done record that took a layer out of the stack is all that holds it:
// dropped from the full history, or from one over its budget, it deletes
// the layer. An undone one cut by a new change leaves the layer to the stack.
TEST(LayerHistory, DroppedRecordsDeleteTheLayersOnlyTheyHold)
{
    const struct {
        const char* name;
        BOOL (*takeOut)(CLayerStack& stack);
    } cases[] = {
        {"deletion", [](CLayerStack& s) { return s.DeleteLayerAt(1, TRUE); }},
        {"merge", [](CLayerStack& s) { return s.MergeAllLayers(0); }},
    };
    for (const auto& c : cases) {
        for (bool undone : {false, true}) {
            for (bool byBudget : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (undone ? ", undone" : "") + (byBudget ? ", budget" : ""));
                CLayerStack stack;
                CDibImage bg = Pattern(4, 4), top = Pattern(2, 2, 9);
                stack.OpenImage(&bg);
                CDibImage* source = stack.AddImageLayer(&top)->GetImage();
                ASSERT_TRUE(c.takeOut(stack));
                if (undone) stack.Undo(FALSE);
                EXPECT_EQ(stack.GetObjectRefCount(source), 1);
                if (byBudget) {
                    // No room for a picture: each step keeps only the one before it.
                    stack.SetHistoryBudget(0);
                    for (int seed : {1, 2}) {
                        CDibImage next = Pattern(4, 4, seed);
                        ASSERT_TRUE(ImageLayerAt(stack, 0)->SetImage(L"特效", &next));
                    }
                    EXPECT_EQ(stack.GetHistoryCount(), 2);
                } else {
                    for (int i = 0; i < 100; i++) stack.GetLayerAt(0)->Move(1, 0, TRUE);
                }
                EXPECT_EQ(stack.GetObjectRefCount(source), undone ? 1 : 0);
                EXPECT_EQ(stack.GetLayerCount(), undone ? 2 : 1);
            }
        }
    }
}

// A background whose history has room for three and a half of its
// pictures beside the one it shows; `pictures` holds each one it showed.
class HistoryBudget : public ::testing::Test {
protected:
    void SetUp() override
    {
        pictures.push_back(Pattern(6, 4));
        ASSERT_NE(stack.OpenImage(&pictures[0]), nullptr);
        Step(Pattern(6, 4, 20));
        one = stack.GetHistoryBytes();
        ASSERT_GT(one, 0u);
        stack.SetHistoryBudget(3 * one + one / 2);
    }
    void Step(const CDibImage& picture)
    {
        ASSERT_TRUE(ImageLayerAt(stack, 0)->SetImage(L"特效", &picture));
        pictures.push_back(picture);
    }
    bool Shows(size_t index) const
    {
        return ImageBytes(ImageLayerAt(stack, 0)->GetImage()) == ImageBytes(&pictures[index]);
    }
    CLayerStack stack;
    std::vector<CDibImage> pictures;
    size_t one = 0;
};

TEST_F(HistoryBudget, StepsBeyondItDropTheOldestAndWhatStaysUndoesExactly)
{
    for (int seed = 2; seed <= 8; ++seed) {
        Step(Pattern(6, 4, 20 * seed));
        EXPECT_LE(stack.GetHistoryBytes(), 3 * one + one / 2) << seed;
    }
    // The newest three steps: the oldest of them is never undone, and its
    // picture before is the only one no undo reaches.
    ASSERT_EQ(stack.GetHistoryCount(), 3);
    EXPECT_EQ(stack.GetHistoryIndex(), 2);
    for (size_t shown : {7, 6, 6}) {
        stack.Undo(FALSE);
        EXPECT_TRUE(Shows(shown)) << shown;
    }
    EXPECT_EQ(stack.GetHistoryIndex(), 0);
    for (size_t shown : {7, 8, 8}) {
        stack.Redo(FALSE);
        EXPECT_TRUE(Shows(shown)) << shown;
    }
}

// Steps that keep no picture of their own (an added layer, moves, flips in
// place) cost nothing however many: the history holds what the layers show.
// A deleted layer's picture is held by its record alone until it is undone.
TEST_F(HistoryBudget, PicturesTheLayersShowAreNotCounted)
{
    Step(Pattern(6, 4, 40));
    Step(Pattern(6, 4, 60));
    ASSERT_EQ(stack.GetHistoryBytes(), 3 * one);
    const int records = stack.GetHistoryCount();
    CDibImage small = Pattern(2, 2, 9);
    CLayer* added = stack.AddImageLayer(&small);
    ASSERT_NE(added, nullptr);
    for (int i = 0; i < 5; ++i) added->Move(1, 1, TRUE);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ImageLayerAt(stack, 0)->ChangeInPlace(L"垂直翻转", [](CDibImage& p) { return p.Flip(); }));
    EXPECT_EQ(stack.GetHistoryCount(), records + 9);
    EXPECT_EQ(stack.GetHistoryBytes(), 3 * one);

    ASSERT_TRUE(stack.DeleteLayerAt(1, TRUE));
    EXPECT_GT(stack.GetHistoryBytes(), 3 * one);
    stack.Undo(FALSE);
    EXPECT_EQ(stack.GetHistoryBytes(), 3 * one);
    EXPECT_EQ(stack.GetHistoryCount(), records + 10);
}

// A step whose picture before is bigger than the whole budget stays
// undoable, with the record before it; the next steps push it out.
TEST_F(HistoryBudget, ARecordBiggerThanTheWholeBudgetStaysUndoable)
{
    const CDibImage big = Pattern(40, 30, 5);
    Step(big);
    Step(Pattern(6, 4, 40));
    ASSERT_GT(stack.GetHistoryBytes(), 3 * one + one / 2);
    EXPECT_EQ(stack.GetHistoryCount(), 2);
    stack.Undo(FALSE);
    EXPECT_TRUE(Shows(2));
    stack.Redo(FALSE);
    EXPECT_TRUE(Shows(3));
    Step(Pattern(6, 4, 60));
    Step(Pattern(6, 4, 80));
    EXPECT_LE(stack.GetHistoryBytes(), 3 * one + one / 2);
    stack.Undo(FALSE);
    EXPECT_TRUE(Shows(4));
}

}  // namespace
