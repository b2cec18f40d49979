// The tool commands, the commands of fixed state and the inverse selection
// through the frame's routing: the tool each stores and what it clears, the
// check marks, the commands not yet offered, the palette state item, and the
// selection turned inside out with its outline around the picture.
#include "DemoDocTestApp.h"

#include "document/Compositing.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/DemoTools.h"

namespace {

// One row per tool command. The first test runs each row and checks what it stores and clears; the
// second runs each as the current tool and compares every item's mark with checkedBy.
struct ToolCase {
    UINT id;
    int tool;
    bool closesPanel;
    bool clearsInversion;
    int checkedBy;  // the current tool that checks the item; -1: disabled, no mark
};

// The free zoom stores kToolFreeZoom, yet its item is checked by the arrow. So with the arrow
// current two items are checked, and with the free zoom or the photo drag current none is. The
// lasso closes the panel like the shapes but leaves the inversion alone.
const ToolCase kToolCases[] = {
    {32900, kToolArrow, false, false, kToolArrow},
    {32834, kToolScroll, false, false, kToolScroll},
    {32835, kToolPhotoDrag, false, false, -1},
    {32838, kToolFreeZoom, false, false, kToolArrow},
    {32836, kToolLasso, true, false, kToolLasso},
    {32886, kToolRectangleSelect, true, true, kToolRectangleSelect},
    {33064, kToolEllipseSelect, true, true, kToolEllipseSelect},
    {33065, kToolTriangleSelect, true, true, kToolTriangleSelect},
    {33066, kToolFivePointStarSelect, true, true, kToolFivePointStarSelect},
    {33067, kToolRoundRectSelect, true, true, kToolRoundRectSelect},
    {33068, kToolPentagonSelect, true, true, kToolPentagonSelect},
    {33069, kToolHexagonSelect, true, true, kToolHexagonSelect},
    {33070, kToolSixPointStarSelect, true, true, kToolSixPointStarSelect},
    {33075, kToolRhombusSelect, true, true, kToolRhombusSelect},
};

// Enabled as soon as the document has a picture, though running them only brings up a message.
constexpr UINT kNotOffered[] = {33071, 33072, 33073};
constexpr UINT kPaletteState = 32840;
// A nonzero m_nPanelId, so that a command closing the panel shows as a change to 0.
constexpr int kOpenPanel = 121;

class DemoDocToolTest : public DemoDocTest {};

// The document's own handler, reached even where the menu item is disabled
// and the frame would not send the command (the photo drag).
void RunHandler(CDemoDoc* doc, UINT id) { EXPECT_TRUE(doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id; }

// Selects x 2..4, y 1..3 of the 7x5 fixture.
void SelectMiddle(CDibImage* image) { image->SelectionAddRect(RECT{2, 4, 5, 1}); }

::testing::AssertionResult SameSelection(const CDibImage& a, const CDibImage& b)
{
    // Walks the size of `a` only, so both pictures must have the same size. It stops at the first
    // pixel that differs.
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x)
            if (a.SelectionIsInside(x, y) != b.SelectionIsInside(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") differs";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(DemoDocToolTest, EachToolCommandStoresItsToolAndClearsWhatItShould)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    SelectMiddle(doc->GetBackgroundImage());
    // Copied once before the loop, so a change to the mask by one command would also fail the rows
    // after it.
    const CDibImage selected(*doc->GetBackgroundImage());
    for (const ToolCase& c : kToolCases) {
        SCOPED_TRACE(c.id);
        // The state is set anew for each row, or the row before would hide a command that does
        // nothing. kToolNone is in no row, so the tool must change. The flag and the count are set
        // by hand; the mask itself is not inverted here.
        doc->m_nTool = kToolNone;
        doc->m_nPanelId = kOpenPanel;
        doc->m_bInvertSelection = TRUE;
        doc->m_nFrameOutlineCount = 5;
        // Empties the record, so that the hints read below come from this command alone.
        TakeHints(doc);
        RunHandler(doc, c.id);
        EXPECT_EQ(c.tool, doc->m_nTool);
        EXPECT_EQ(c.closesPanel ? 0 : kOpenPanel, doc->m_nPanelId);
        // Closing the panel sends one hint, 1180; a command that leaves the panel open sends none.
        EXPECT_EQ(c.closesPanel ? std::vector<LPARAM>{1180} : std::vector<LPARAM>{}, TakeHints(doc));
        EXPECT_EQ(!c.clearsInversion, doc->m_bInvertSelection != FALSE);
        EXPECT_EQ(c.clearsInversion ? 0 : 5, doc->m_nFrameOutlineCount);
        // The selection itself stays.
        EXPECT_TRUE(SameSelection(selected, *doc->GetBackgroundImage()));
    }
    // The one record is the opening of the picture: choosing a tool is not an undo step.
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    // The menu never offers the photo drag.
    doc->m_nTool = kToolNone;
    // The loop above showed that the handler would store kToolPhotoDrag. Sent through the frame,
    // the disabled command never reaches it.
    Send(32835);
    EXPECT_EQ(kToolNone, doc->m_nTool);
}

TEST_F(DemoDocToolTest, EachItemIsCheckedWhileItsToolIsCurrent)
{
    CDemoDoc* doc = NewDoc(nullptr);  // tools need no picture
    ASSERT_NE(nullptr, doc);
    for (const ToolCase& current : kToolCases) {
        RunHandler(doc, current.id);
        for (const ToolCase& c : kToolCases) {
            SCOPED_TRACE(testing::Message() << "tool " << current.tool << ", item " << c.id);
            const CommandState state = StateOf(c.id);
            EXPECT_TRUE(state.handled);
            EXPECT_EQ(c.checkedBy >= 0, state.enabled);
            // Three outcomes: -1 where the handler set no mark, 1 for a match, 0 otherwise. With
            // the lasso current, item 32836 gives 1, item 32900 gives 0 and the photo drag's 32835
            // gives -1.
            EXPECT_EQ(c.checkedBy < 0 ? -1 : c.checkedBy == current.tool ? 1 : 0, state.check);
        }
    }
}

TEST_F(DemoDocToolTest, CommandsNotYetOfferedSayTheyAreNotOpenAndChangeNothing)
{
    CDemoDoc* empty = NewDoc(nullptr);
    ASSERT_NE(nullptr, empty);
    for (UINT id : kNotOffered) EXPECT_FALSE(StateOf(id).enabled) << id;
    empty->OnCloseDocument();

    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    doc->m_nPanelId = kOpenPanel;
    for (UINT id : kNotOffered) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(StateOf(id).enabled);
        // Cleared for each command, so the count of one below is its own message.
        m_shell.m_messages.clear();
        Send(id);
        ASSERT_EQ(1u, m_shell.m_messages.size());
        EXPECT_EQ(CString(L"该功能尚未开放。"), m_shell.m_messages[0].text);
        EXPECT_EQ(UINT(MB_OK), m_shell.m_messages[0].type);
        // The recording shell stores a null title as an empty string, so this holds for either.
        EXPECT_TRUE(m_shell.m_messages[0].title.IsEmpty());
    }
    // The test never sets a tool, so the arrow is the one a new document starts with.
    EXPECT_EQ(kToolArrow, doc->m_nTool);
    EXPECT_EQ(kOpenPanel, doc->m_nPanelId);
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(TakeHints(doc).empty());
}

TEST_F(DemoDocToolTest, PaletteItemIsEnabledOnlyForPalettePictures)
{
    CDemoDoc* doc = NewDoc(nullptr);
    ASSERT_NE(nullptr, doc);
    EXPECT_FALSE(StateOf(kPaletteState).enabled);
    doc->OnCloseDocument();

    const CDibImage trueColour = MakeFixture();
    CDibImage palette(7, 5, 8);
    // Makes sure the 8-bit picture really has a colour table, or the enabled case below would
    // prove nothing.
    ASSERT_NE(0u, palette.GetNumColors());
    const struct {
        const CDibImage* picture;
        bool enabled;
    } cases[] = {{&trueColour, false}, {&palette, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture->GetBpp());
        doc = NewDoc(c.picture);
        ASSERT_NE(nullptr, doc);
        const CommandState state = StateOf(kPaletteState);
        EXPECT_TRUE(state.handled);
        EXPECT_EQ(c.enabled, state.enabled);
        doc->OnCloseDocument();
    }
}

TEST_F(DemoDocToolTest, InverseSelectionWithoutSelectionDoesNothing)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    // The item needs only a picture, not a selection, so the handler itself has to cope with an
    // empty mask.
    EXPECT_TRUE(StateOf(ID_SELECTION_INVERT).enabled);
    doc->m_nPanelId = kOpenPanel;
    // Both values are tried because one alone could not tell an untouched flag from one forced to
    // that value.
    for (BOOL flag : {FALSE, TRUE}) {
        doc->m_bInvertSelection = flag;
        Send(ID_SELECTION_INVERT);
        EXPECT_EQ(flag, doc->m_bInvertSelection);
        EXPECT_EQ(0, doc->m_nFrameOutlineCount);
        EXPECT_FALSE(doc->GetBackgroundImage()->SelectionIsValid());
    }
    EXPECT_EQ(kOpenPanel, doc->m_nPanelId);
    EXPECT_TRUE(TakeHints(doc).empty());

    CDemoDoc* empty = NewDoc(nullptr);
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(StateOf(ID_SELECTION_INVERT).enabled);
    Send(ID_SELECTION_INVERT);
    EXPECT_FALSE(empty->m_bInvertSelection);
}

TEST_F(DemoDocToolTest, InverseSelectionTurnsTheMaskInsideOutAndOutlinesThePicture)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CDibImage* image = doc->GetBackgroundImage();
    SelectMiddle(image);
    const CDibImage original(*image);
    CDibImage inverted(*image);
    // The expected mask, made on a copy so that the document's own picture is inverted only by the
    // command.
    InvertSelection(&inverted);
    doc->m_nPanelId = kOpenPanel;

    Send(ID_SELECTION_INVERT);
    EXPECT_TRUE(SameSelection(inverted, *image));
    // Fixed points that do not rest on InvertSelection: (3,2) lies in the selected middle and must
    // drop out, while the corners (0,0) and (6,4) must come in.
    EXPECT_FALSE(image->SelectionIsInside(3, 2));
    EXPECT_TRUE(image->SelectionIsInside(0, 0));
    EXPECT_TRUE(image->SelectionIsInside(6, 4));
    EXPECT_TRUE(doc->m_bInvertSelection);
    // Stops the test here on a wrong count, before the points are read.
    ASSERT_EQ(5, doc->m_nFrameOutlineCount);
    // The path runs through the corner pixels, so the 7x5 picture gives 6 and 4 as the largest x
    // and y. The fifth point repeats the first to close it.
    const POINT outline[5] = {{0, 0}, {0, 4}, {6, 4}, {6, 0}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(outline[i].x, doc->m_frameOutline[i].x) << i;
        EXPECT_EQ(outline[i].y, doc->m_frameOutline[i].y) << i;
    }
    EXPECT_EQ(0, doc->m_nPanelId);
    // The order counts: 1180 for the closed panel comes first, then 0. The second inversion below
    // sends only 0, as the panel is already closed.
    EXPECT_EQ((std::vector<LPARAM>{1180, 0}), TakeHints(doc));
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *image));

    // Inverting again restores the first mask and drops flag and outline together, still without
    // an undo step.
    Send(ID_SELECTION_INVERT);
    EXPECT_TRUE(SameSelection(original, *image));
    EXPECT_FALSE(doc->m_bInvertSelection);
    EXPECT_EQ(0, doc->m_nFrameOutlineCount);
    EXPECT_EQ(std::vector<LPARAM>{0}, TakeHints(doc));
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
}

TEST_F(DemoDocToolTest, ShapeToolEndsTheInversionButLassoDoesNot)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    SelectMiddle(doc->GetBackgroundImage());
    Send(ID_SELECTION_INVERT);
    Send(32836);  // lasso
    EXPECT_TRUE(doc->m_bInvertSelection);
    EXPECT_EQ(5, doc->m_nFrameOutlineCount);
    Send(33064);  // ellipse
    EXPECT_FALSE(doc->m_bInvertSelection);
    EXPECT_EQ(0, doc->m_nFrameOutlineCount);
    // The corner was outside the first selection, so it is inside only through the inversion. The
    // ellipse tool resets the flag and the outline but leaves the inverted mask as it is.
    EXPECT_TRUE(doc->GetBackgroundImage()->SelectionIsInside(0, 0));
}
