// Commands that open new documents: the duplicate window, the channel and
// alpha splits and the colour mix: which documents appear, their pictures
// and titles, and the picture counter rising once per command.
#include "DemoDocTestApp.h"

#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocToolDialogs.h"

#include <algorithm>

namespace {

// Answers the colour mix dialog with m_choice, or cancels.
class CCombineDialogs : public CToolDialogProvider {
public:
    // A test that says nothing gets an OK; set to FALSE, the dialog counts as cancelled.
    BOOL m_ok = TRUE;
    CombineChoice m_choice;
    // Counts cancelled calls too, so a test can tell a command that stopped before the dialog from
    // one that gave up on its answer.
    int m_asked = 0;

    BOOL AskCombine(CombineChoice& choice) override
    {
        ++m_asked;
        // On a cancel the caller's choice stays as it was passed in, and just the return value
        // reports the refusal.
        if (m_ok) choice = m_choice;
        return m_ok;
    }
};

// A plain function pointer is enough because the lambdas in the table capture nothing. The caller
// supplies the array, which needs room for four planes, the most a row writes (CMYK).
typedef bool (*Split)(CDibImage& source, CDibImage* planes);

struct SplitCase {
    UINT id;
    // The list's length is also the number of documents the command must open, and names[i]
    // belongs to planes[i].
    std::vector<const wchar_t*> names;  // title prefixes, in order
    Split split;
};

// Each lambda fills p in the order of its row's names, so swapping either one alone would pair a
// title with another channel's picture.
const SplitCase kSplits[] = {
    {ID_SPLIT_RGB, {L"红", L"绿", L"蓝"}, [](CDibImage& s, CDibImage* p) { return s.SplitRGB(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_YUV, {L"YUV-Y", L"U", L"V"}, [](CDibImage& s, CDibImage* p) { return s.SplitYUV(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_HSL, {L"色相", L"饱和度", L"亮度"}, [](CDibImage& s, CDibImage* p) { return s.SplitHSL(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_YIQ, {L"YIQ-Y", L"I", L"Q"}, [](CDibImage& s, CDibImage* p) { return s.SplitYIQ(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_XYZ, {L"X", L"XYZ-Y", L"Z"}, [](CDibImage& s, CDibImage* p) { return s.SplitXYZ(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_CMYK, {L"青", L"品红", L"黄", L"黑"},
     [](CDibImage& s, CDibImage* p) { return s.SplitCMYK(&p[0], &p[1], &p[2], &p[3]); }},
};

// Builds the expected title with full-width brackets: Title(L"红", 6, L"源") gives 红6（源）.
CString Title(const wchar_t* name, int counter, const wchar_t* source)
{
    CString title;
    title.Format(L"%s%d（%s）", name, counter, source);
    return title;
}

// The latest hint the document's view received, -1 for none (a new
// document's view starts with the framework's initial update, hint 0).
LPARAM LastHint(const std::vector<LPARAM>& hints) { return hints.empty() ? -1 : hints.back(); }

// The fixture turned to its negative: every channel differs from the fixture's.
CDibImage NegativeFixture()
{
    CDibImage img = MakeFixture();
    img.Negative();
    return img;
}

class DemoDocNewDocumentsTest : public DemoDocTest {
protected:
    void SetUp() override
    {
        DemoDocTest::SetUp();
        SetToolDialogProvider(&m_dialogs);
        // Starting from a known value other than zero lets the titles show whether a command used
        // the counter before its rise (5) or after it (6).
        m_shell.m_nNewPictureCount = 5;
    }
    void TearDown() override
    {
        // The provider is a member of this fixture and is destroyed with it, so the pointer must
        // be withdrawn before the next test runs.
        SetToolDialogProvider(nullptr);
        DemoDocTest::TearDown();
    }

    // A document on the picture, titled "源".
    CDemoDoc* SourceDoc(const CDibImage& picture)
    {
        CDemoDoc* doc = NewDoc(&picture);
        if (doc) doc->SetTitle(L"源");
        return doc;
    }

    // The documents opened after the first `before` ones.
    static std::vector<CDemoDoc*> NewerThan(size_t before)
    {
        std::vector<CDemoDoc*> docs = OpenDocuments();
        // The clamp keeps the start iterator inside the list: with before = 3 and two documents
        // open the result is empty. The result is right only while OpenDocuments lists documents
        // in the order they were opened.
        return std::vector<CDemoDoc*>(docs.begin() + std::min(before, docs.size()), docs.end());
    }

    CCombineDialogs m_dialogs;
};

}  // namespace

TEST_F(DemoDocNewDocumentsTest, DuplicateHasItsOwnCopyOfThePictureAndTheCounterBeforeItRises)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* source = SourceDoc(fixture);
    ASSERT_NE(nullptr, source);
    EXPECT_TRUE(StateOf(ID_WINDOW_DUPLICATE).enabled);
    Send(ID_WINDOW_DUPLICATE);
    const std::vector<CDemoDoc*> made = NewerThan(1);
    ASSERT_EQ(1u, made.size());
    CDemoDoc* copy = made[0];
    // The duplicate is titled with the counter as it stood, 5, and the rise to 6 comes after; the
    // splits below use the risen value instead.
    EXPECT_EQ(Title(L"副本", 5, L"源"), copy->GetTitle());
    EXPECT_EQ(6, m_shell.m_nNewPictureCount);
    EXPECT_EQ(1025, LastHint(TakeHints(copy)));
    ASSERT_NE(nullptr, copy->GetBackgroundImage());
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *copy->GetBackgroundImage()));

    // Edits of either reach only that one.
    EXPECT_TRUE(source->OnCmdMsg(ID_IMAGE_NEGATIVE, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(SamePixelsAndAlpha(fixture, *source->GetBackgroundImage()));
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *copy->GetBackgroundImage()));
    EXPECT_TRUE(copy->OnCmdMsg(ID_IMAGE_FLIP, CN_COMMAND, nullptr, nullptr));
    // The expected picture is negated but not flipped, so a flip of the copy that leaked into the
    // source would show here.
    CDibImage negative(fixture);
    negative.Negative();
    EXPECT_TRUE(SamePixelsAndAlpha(negative, *source->GetBackgroundImage()));
    EXPECT_EQ(1, copy->m_layers.GetLayerCount());
}

TEST_F(DemoDocNewDocumentsTest, EachSplitOpensOneGreyDocumentPerChannelUnderOneCounterValue)
{
    CDibImage fixture = MakeFixture();
    CDemoDoc* source = SourceDoc(fixture);
    ASSERT_NE(nullptr, source);
    int counter = 5;
    for (const SplitCase& c : kSplits) {
        SCOPED_TRACE(c.id);
        // Documents of earlier rows stay open, so the starting point moves: 1 for the first row, 4
        // for the second, 16 for CMYK.
        const size_t before = OpenDocuments().size();
        EXPECT_TRUE(StateOf(c.id).enabled);
        // Sent to the source itself, since the earlier rows have opened other documents and the
        // one in front need not be the source.
        EXPECT_TRUE(source->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr));
        // Raised before the titles are compared because a split names its documents with the new
        // value: 6 for the first row, 11 for the sixth. All planes of a row share it.
        ++counter;
        EXPECT_EQ(counter, m_shell.m_nNewPictureCount);
        CDibImage planes[4];
        ASSERT_TRUE(c.split(fixture, planes));
        const std::vector<CDemoDoc*> made = NewerThan(before);
        // Must stop the test on a mismatch, as the loop indexes names and planes by the position
        // in made.
        ASSERT_EQ(c.names.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(Title(c.names[i], counter, L"源"), made[i]->GetTitle()) << i;
            EXPECT_EQ(1025, LastHint(TakeHints(made[i]))) << i;
            ASSERT_NE(nullptr, made[i]->GetBackgroundImage());
            EXPECT_EQ(8, made[i]->GetBackgroundImage()->GetBpp()) << i;
            EXPECT_TRUE(SamePixelsAndAlpha(planes[i], *made[i]->GetBackgroundImage())) << i;
        }
    }
    // Compared with a fresh fixture because the local one was handed to the split functions as a
    // non-const reference.
    EXPECT_TRUE(SamePixelsAndAlpha(MakeFixture(), *source->GetBackgroundImage()));
    EXPECT_EQ(1, source->m_layers.GetHistoryCount());
}

TEST_F(DemoDocNewDocumentsTest, TwoRgbSplitsInARowTakeSuccessiveCounters)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* source = SourceDoc(fixture);
    ASSERT_NE(nullptr, source);
    Send(ID_SPLIT_RGB);
    // Goes straight to the source, so the second set of titles must again name 源 and not one of
    // the planes just opened.
    EXPECT_TRUE(source->OnCmdMsg(ID_SPLIT_RGB, CN_COMMAND, nullptr, nullptr));
    std::vector<CString> titles;
    for (CDemoDoc* doc : NewerThan(1)) titles.push_back(doc->GetTitle());
    const std::vector<CString> want = {Title(L"红", 6, L"源"), Title(L"绿", 6, L"源"), Title(L"蓝", 6, L"源"),
                                       Title(L"红", 7, L"源"), Title(L"绿", 7, L"源"), Title(L"蓝", 7, L"源")};
    EXPECT_EQ(want, titles);
    // The red plane holds the fixture's red levels.
    CDemoDoc* red = NewerThan(1)[0];
    // A grey pixel carries its level in each colour byte, so reading the plane's red byte gives
    // the level to compare.
    const RGBQUAD c = fixture.GetPixelColor(3, 2), r = red->GetBackgroundImage()->GetPixelColor(3, 2);
    EXPECT_EQ(c.rgbRed, r.rgbRed);
}

TEST_F(DemoDocNewDocumentsTest, AlphaSplitShowsTheAlphaPlaneAndNeedsOne)
{
    const CDibImage plain = MakeFixture();
    CDemoDoc* doc = SourceDoc(plain);
    ASSERT_NE(nullptr, doc);
    EXPECT_FALSE(StateOf(ID_SPLIT_ALPHA).enabled);
    // Even reached directly: no empty window, no counter spent.
    EXPECT_TRUE(doc->OnCmdMsg(ID_SPLIT_ALPHA, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(1u, OpenDocuments().size());
    EXPECT_EQ(5, m_shell.m_nNewPictureCount);
    // With the first document closed, the next source is again the only one open, and NewerThan(1)
    // leaves just the plane.
    doc->OnCloseDocument();

    const CDibImage withAlpha = MakeAlphaFixture();
    doc = SourceDoc(withAlpha);
    ASSERT_NE(nullptr, doc);
    EXPECT_TRUE(StateOf(ID_SPLIT_ALPHA).enabled);
    Send(ID_SPLIT_ALPHA);
    const std::vector<CDemoDoc*> made = NewerThan(1);
    ASSERT_EQ(1u, made.size());
    // The number is 6 because the refused command left the counter at 5 and this split raised it
    // before naming its document.
    EXPECT_EQ(Title(L"透明度", 6, L"源"), made[0]->GetTitle());
    const CDibImage* plane = made[0]->GetBackgroundImage();
    ASSERT_NE(nullptr, plane);
    for (LONG x : {0L, 3L, 6L}) EXPECT_EQ(withAlpha.AlphaGet(x, 1), plane->GetPixelColor(x, 1).rgbRed) << x;
}

TEST_F(DemoDocNewDocumentsTest, ColourMixCombinesTheChosenChannelsOfThreeOrFourPhotos)
{
    CDibImage a = MakeFixture(), b = NegativeFixture(), c = MakeAlphaFixture();
    for (const CDibImage* picture : {&a, &b, &c}) ASSERT_NE(nullptr, SourceDoc(*picture));
    // The indexes follow the opening order, so sources[0], [1] and [2] stand for a, b and c in the
    // rest of the test.
    const std::vector<CDemoDoc*> sources = OpenDocuments();
    ASSERT_EQ(3u, sources.size());

    // Red of the first, grey of the second, blue of the third (and green of
    // the first as alpha): each picture as the dialog hands it over.
    CDibImage red, grey(*sources[1]->GetBackgroundImage(), true, false, false), blue, green;
    ASSERT_TRUE(a.SplitRGB(&red, &green, nullptr));
    ASSERT_TRUE(grey.GrayScale());
    ASSERT_TRUE(c.SplitRGB(nullptr, nullptr, &blue));

    const struct {
        BOOL useFourth;
        int colorSpace;
    } cases[] = {{FALSE, 0}, {TRUE, 2}};
    int counter = 5;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.useFourth);
        CombineChoice& choice = m_dialogs.m_choice;
        for (int i = 0; i < 3; ++i) choice.sources[i] = sources[size_t(i)]->GetBackgroundImage();
        // Filled in both cases, so the first one proves that useFourth alone decides whether the
        // fourth picture counts.
        choice.sources[3] = sources[0]->GetBackgroundImage();
        // Channel codes as matched by the expected planes: 1 takes red, 0 grey, 3 blue and 2
        // green.
        choice.channels[0] = 1;
        choice.channels[1] = 0;
        choice.channels[2] = 3;
        choice.channels[3] = 2;
        choice.useFourth = k.useFourth;
        choice.colorSpace = k.colorSpace;
        // Any value but 0 would do; it makes the command's reset of the panel id visible.
        sources[2]->m_nPanelId = 7;
        EXPECT_TRUE(StateOf(ID_COLOR_MIX).enabled);
        EXPECT_TRUE(sources[2]->OnCmdMsg(ID_COLOR_MIX, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(0, sources[2]->m_nPanelId);

        // Combine takes non-const pointers, so each round works on copies and both start from the
        // same planes.
        CDibImage r(red), g(grey), bl(blue), al(green), expected;
        ASSERT_TRUE(expected.Combine(&r, &g, &bl, k.useFourth ? &al : nullptr, k.colorSpace));
        // Skips the three photos and the mixes of earlier rounds: 3 + 0 in the first round, 3 + 1
        // in the second, leaving one new document.
        const std::vector<CDemoDoc*> made = NewerThan(3 + size_t(counter - 5));
        ASSERT_EQ(1u, made.size());
        CString title;
        // Like the duplicate, a mix is named with the counter before its rise, 混合5 and then 混合6,
        // and its title names no source.
        title.Format(L"混合%d", counter);
        EXPECT_EQ(title, made[0]->GetTitle());
        EXPECT_EQ(counter + 1, m_shell.m_nNewPictureCount);
        EXPECT_EQ(1025, LastHint(TakeHints(made[0])));
        const CDibImage* result = made[0]->GetBackgroundImage();
        ASSERT_NE(nullptr, result);
        // The fourth picture becomes the alpha plane, so the result has alpha in the second case
        // only.
        EXPECT_EQ(bool(k.useFourth), result->AlphaIsValid());
        EXPECT_TRUE(SamePixelsAndAlpha(expected, *result));
        ++counter;
    }
    // In RGB the first case's red is the first photo's red.
    const CDibImage* rgb = NewerThan(3)[0]->GetBackgroundImage();
    EXPECT_EQ(a.GetPixelColor(4, 3).rgbRed, rgb->GetPixelColor(4, 3).rgbRed);
    EXPECT_EQ(c.GetPixelColor(4, 3).rgbBlue, rgb->GetPixelColor(4, 3).rgbBlue);
    // The photos themselves are untouched.
    EXPECT_TRUE(SamePixelsAndAlpha(a, *sources[0]->GetBackgroundImage()));
    EXPECT_TRUE(SamePixelsAndAlpha(c, *sources[2]->GetBackgroundImage()));
}

TEST_F(DemoDocNewDocumentsTest, ColourMixCancelledOrMissingASourceMakesNothing)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = SourceDoc(fixture);
    ASSERT_NE(nullptr, doc);
    m_dialogs.m_ok = FALSE;
    Send(ID_COLOR_MIX);
    EXPECT_EQ(1, m_dialogs.m_asked);
    m_dialogs.m_ok = TRUE;
    // The same picture serves for every source, so the missing second one is the sole reason for
    // the refusal.
    m_dialogs.m_choice.sources[0] = doc->GetBackgroundImage();
    m_dialogs.m_choice.sources[2] = doc->GetBackgroundImage();
    Send(ID_COLOR_MIX);  // the second source is missing
    m_dialogs.m_choice.sources[1] = doc->GetBackgroundImage();
    m_dialogs.m_choice.channels[1] = 9;  // no such channel
    Send(ID_COLOR_MIX);
    // All three attempts reached the dialog: the cancel, the missing source and the bad channel
    // are each turned down after the answer, before a document or a counter value is spent.
    EXPECT_EQ(3, m_dialogs.m_asked);
    EXPECT_EQ(1u, OpenDocuments().size());
    EXPECT_EQ(5, m_shell.m_nNewPictureCount);

    CDemoDoc* empty = NewDoc(nullptr);
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(StateOf(ID_COLOR_MIX).enabled);
    for (UINT id : {ID_COLOR_MIX, ID_WINDOW_DUPLICATE, ID_SPLIT_RGB}) Send(id);
    // Still 3: without a picture the mix does not get as far as the dialog, although the provider
    // would answer OK.
    EXPECT_EQ(3, m_dialogs.m_asked);
    // The two are the source and the empty document, so none of the three commands opened another.
    EXPECT_EQ(2u, OpenDocuments().size());
    EXPECT_EQ(5, m_shell.m_nNewPictureCount);
}
