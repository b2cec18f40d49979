// The text-art page in a real window over a document: confirming adds a
// text layer and then edits it, empty text touches nothing, the fill,
// outline and shadow boxes' enabling, Enter in the text box, typed sizes
// out of range, a layer taken out by undo, a closed document, the background.
#include "BarsTestDoc.h"
#include "SidebarTestApp.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageCache.h"
#include "document/win/TextLayer.h"
#include "document/win/TextObject.h"
#include "sidebars/win/TextArtBar.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

// The text art page's names, for this source's tests alone.
namespace textartbartest {

using namespace sidebartest;
using namespace textart;

namespace {

class TextArtBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_dialogText.SetFile(g_strAppFolder + L"\\FRAME.ini");
        g_dialogText.SetSection(L"HEAD");
        m_frame.SetWindowPos(nullptr, 0, 0, 300, 700, SWP_NOZORDER);
        m_page = std::make_unique<CTextArtBar>();
        ASSERT_TRUE(m_page->Create(CTextArtBar::IDD, &m_frame));
        m_installed.link.m_pages.push_back(m_page.get());
        m_page->Place(0, 0, 170, 500);
        m_doc = LayeredDocument({RGB(200, 100, 50)});
        m_page->OnDocUpdate(0x2, m_doc.get());
        testsupport::PumpPending();
    }
    void TearDown() override
    {
        m_installed.link.m_pages.clear();
        m_page->DestroyWindow();
        m_page.reset();
        m_doc.reset();
        g_imageCache.Clear();
    }

    CWnd& Item(int id) { return *m_page->GetDlgItem(id); }
    void Type(const wchar_t* text) { m_page->TextBox().SetWindowText(text); }
    void Confirm()
    {
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(kConfirm, BN_CLICKED), 0);
        testsupport::PumpPending();
    }
    CString Caption()
    {
        CString text;
        Item(kConfirm).GetWindowText(text);
        return text;
    }
    void Click(int id)
    {
        CRect rect;
        Item(id).GetClientRect(&rect);
        PostClick(Item(id).m_hWnd, 5, rect.Height() / 2);
        testsupport::PumpPending();
    }
    CTextObject* TopText()
    {
        CLayer* top = m_doc->m_layers.GetLayerAt(m_doc->m_layers.GetLayerCount() - 1);
        return top->GetType() == kTextLayer ? static_cast<CTextLayer*>(top)->GetTextObject() : nullptr;
    }

    CProgramFolderInUse m_folder;
    CInstalledLink m_installed;
    CRecordingFrame m_frame;
    std::unique_ptr<CTextArtBar> m_page;
    std::unique_ptr<CDemoDoc> m_doc;
};

TEST_F(TextArtBarTest, ConfirmAddsATextLayerThenEditsIt)
{
    EXPECT_EQ(Caption(), CString(L"确认输入"));
    Type(L"你好  ");
    static_cast<wcSliderButton&>(Item(kOpacity)).SetValue(50);
    Confirm();
    ASSERT_EQ(m_doc->m_layers.GetLayerCount(), 2);
    ASSERT_NE(TopText(), nullptr);
    EXPECT_EQ(TopText()->GetText(), CString(L"你好"));
    EXPECT_EQ(TopText()->GetFontSize(), 48);
    EXPECT_EQ(TopText()->GetAlpha(), 127);
    EXPECT_EQ(HistoryCaptions(*m_doc).back(), "添加图层");
    EXPECT_EQ(m_doc->m_layers.GetSelectedLayer(), m_page->GetLayer());
    EXPECT_EQ(Caption(), CString(L"确认修改"));
    // Loaded back from the layer.
    EXPECT_EQ(static_cast<wcSliderButton&>(Item(kOpacity)).GetValue(), 49);

    Type(L"再见");
    Click(kSolid);
    static_cast<CColorPickerButton&>(Item(kSolidColor)).SetColor(RGB(10, 20, 30));
    Confirm();
    EXPECT_EQ(m_doc->m_layers.GetLayerCount(), 2);
    EXPECT_EQ(HistoryCaptions(*m_doc).back(), "重设文字");
    EXPECT_EQ(TopText()->GetText(), CString(L"再见"));
    EXPECT_EQ(TopText()->GetColor1(), RGB(10, 20, 30));
    EXPECT_EQ(TopText()->GetColor2(), RGB(10, 20, 30));
    // The layer page and the history page both hear of it.
    EXPECT_EQ(m_installed.link.m_codes.back(), 0x200 | 0x80);
}

TEST_F(TextArtBarTest, EmptyTextOrNoDocumentTouchesNothing)
{
    const int steps = m_doc->m_layers.GetHistoryCount();
    for (const wchar_t* text : {L"", L"    "}) {
        Type(text);
        Confirm();
        EXPECT_EQ(m_doc->m_layers.GetLayerCount(), 1);
        EXPECT_EQ(m_doc->m_layers.GetHistoryCount(), steps);
        EXPECT_EQ(m_page->TextBox().GetWindowTextLength(), 0);
    }
    m_page->Reset();
    Type(L"字");
    Confirm();
    EXPECT_EQ(m_doc->m_layers.GetLayerCount(), 1);
}

TEST_F(TextArtBarTest, TheBoxesEnableTheirControls)
{
    auto enabled = [this](int id) { return Item(id).IsWindowEnabled() != FALSE; };
    // At start: gradient fill, no outline, no shadow.
    for (int id : {kSolidColor, kTexturePreview, kBrowse, kOutlineColor, kOutlineWidth, kShadowColor, kShadowOffset})
        EXPECT_FALSE(enabled(id)) << id;
    const struct {
        int clicked;
        std::vector<int> on, off;
    } cases[] = {
        {kPicture, {kTexturePreview, kBrowse}, {kSolidColor}},
        {kSolid, {kSolidColor}, {kTexturePreview, kBrowse}},
        {kGradient, {}, {kSolidColor, kTexturePreview, kBrowse}},
        {kOutline, {kOutlineColor, kOutlineWidth}, {}},
        {kOutline, {}, {kOutlineColor, kOutlineWidth}},
        {kShadow, {kShadowColor, kShadowOffset}, {}},
    };
    for (const auto& c : cases) {
        Click(c.clicked);
        for (int id : c.on) EXPECT_TRUE(enabled(id)) << c.clicked << " " << id;
        for (int id : c.off) EXPECT_FALSE(enabled(id)) << c.clicked << " " << id;
    }
    const Controls read = m_page->ReadControls();
    EXPECT_EQ(read.fill, Fill::Gradient);
    EXPECT_FALSE(read.outline);
    EXPECT_TRUE(read.shadow);
}

TEST_F(TextArtBarTest, EnterInTheTextBoxMakesANewLine)
{
    CEdit& box = m_page->TextBox();
    box.SetFocus();
    Type(L"ab");
    box.SetSel(2, 2);
    MSG msg{box.m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
    if (!m_page->PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    testsupport::PumpPending();
    CString text;
    box.GetWindowText(text);
    EXPECT_EQ(text, CString(L"ab\r\n"));
    EXPECT_EQ(m_doc->m_layers.GetLayerCount(), 1);
}

TEST_F(TextArtBarTest, TypedSizesReachTheTextObjectWithinTheSpinsRanges)
{
    const struct {
        const wchar_t* typed;
        int size;
    } cases[] = {{L"0", 1}, {L"999", 128}};
    for (const auto& c : cases) {
        m_page->Reset();
        m_page->OnDocUpdate(0x2, m_doc.get());
        static_cast<CNumberSpin&>(Item(kSize)).GetEdit()->SetWindowText(c.typed);
        Type(L"字");
        Confirm();
        ASSERT_NE(TopText(), nullptr);
        EXPECT_EQ(TopText()->GetFontSize(), c.size) << c.size;
        // Selecting the background drops the layer: the next confirm adds.
        m_doc->m_layers.SelectLayerByIndex(0);
        m_page->OnDocUpdate(0x200, m_doc.get());
        EXPECT_EQ(Caption(), CString(L"确认输入"));
    }
}

TEST_F(TextArtBarTest, ALayerTakenOutByUndoIsNeverEdited)
{
    Type(L"一");
    Confirm();
    ASSERT_EQ(m_doc->m_layers.GetLayerCount(), 2);

    // Undone without a word to the page: confirm finds the layer gone and adds.
    m_doc->m_layers.Undo(FALSE);
    ASSERT_EQ(m_doc->m_layers.GetLayerCount(), 1);
    Type(L"二");
    Confirm();
    ASSERT_EQ(m_doc->m_layers.GetLayerCount(), 2);
    EXPECT_EQ(TopText()->GetText(), CString(L"二"));
    EXPECT_EQ(HistoryCaptions(*m_doc).back(), "添加图层");

    // Undone with the history's change: the page lets the layer go at once.
    m_doc->m_layers.Undo(FALSE);
    m_page->OnDocUpdate(0x80, m_doc.get());
    EXPECT_EQ(m_page->GetLayer(), nullptr);
    EXPECT_EQ(Caption(), CString(L"确认输入"));
    // Redone: the restored layer is selected and edited again.
    m_doc->m_layers.Redo(FALSE);
    m_page->OnDocUpdate(0x80, m_doc.get());
    EXPECT_EQ(m_page->GetLayer(), m_doc->m_layers.GetSelectedLayer());
}

TEST_F(TextArtBarTest, AClosedDocumentIsForgottenAndTheControlsStillWork)
{
    Type(L"一");
    Confirm();
    for (unsigned code : {0x4u, 0x1u}) {
        m_page->OnDocUpdate(0x2, m_doc.get());
        m_page->OnDocUpdate(code, code == 0x4 ? m_doc.get() : nullptr);
        EXPECT_EQ(m_page->GetDocument(), nullptr) << code;
        EXPECT_EQ(m_page->GetLayer(), nullptr) << code;
    }
    m_doc.reset();
    Type(L"二");
    Confirm();
    for (int id : {kSolid, kPicture, kOutline, kShadow, kCentre, kVertical, kBold}) Click(id);
    EXPECT_EQ(m_page->ReadControls().fill, Fill::Picture);
}

TEST_F(TextArtBarTest, TheBackgroundIsFilledAndTheTextBoxFramed)
{
    EXPECT_EQ(PixelAt(m_page->m_hWnd, 150, 480), 0xF3F3F3u);
    EXPECT_EQ(PixelAt(m_page->m_hWnd, 2, 30), 0xF3F3F3u);
    // The frame one pixel outside the text box's place (4, 8, 159, 80).
    EXPECT_EQ(PixelAt(m_page->m_hWnd, 3, 30), 0x28BCFFu);
    EXPECT_EQ(PixelAt(m_page->m_hWnd, 80, 80), 0x28BCFFu);
}

TEST_F(TextArtBarTest, LoadedGradientsGrowTheBoxToTenThenReplaceTheEntryBeforeTheCustomEntry)
{
    // The box attached to the page holds eight presets and the custom entry.
    auto& box = static_cast<CGradientComboBox&>(Item(kGradientBox));
    ASSERT_EQ(box.GetCount(), 9);
    for (int i = 0; i < 3; ++i) {
        // Mode 2 is shown as a gradient of type 1.
        CTextObject text(L"字", L"宋体", 20, 0, FALSE, FALSE, L"", RGB(10 * i, 0, 0), RGB(0, 0, 200), FALSE, 0, 3,
                         FALSE, 255, 2, 0, FALSE, FALSE, 0, 3);
        m_doc->AddTextLayer(&text);
        m_page->OnDocUpdate(0x200, m_doc.get());
        // Inserted before the custom entry the first time, replacing it after.
        EXPECT_EQ(box.GetCount(), 10) << i;
        EXPECT_EQ(box.GetCurSel(), 8) << i;
        EXPECT_EQ(box.GetSelStartColor(), RGB(10 * i, 0, 0)) << i;
        EXPECT_EQ(box.GetSelGradientType(), 1) << i;
    }
}

}  // namespace

}  // namespace textartbartest
