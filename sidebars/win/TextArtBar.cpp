/*
 * Edits text layers through one panel of controls. OnDocUpdate follows the active document and its
 * selected layer; a selected text layer is loaded into the controls, and with any other selection
 * the page is ready to add a new one. OnOK turns the controls into a text object and either
 * changes the edited layer or adds a layer, then loads the result back. The page holds at most one
 * texture from the image cache, under the key m_strTexturePath, so the path may change only after
 * ReleaseTexture.
 */
#include "TextArtBar.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageCache.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/TextLayer.h"
#include "document/win/TextObject.h"
#include "skin/win/SkinScrollWnd.h"

#include "framework/win/AfxDlgs.h"

#include "res/resource.h"

using namespace textart;

namespace {

const wchar_t kResourceName[] = L"IDD_TEXTARTBAR";
const wchar_t kImages[] = L"\\data\\images\\";
const wchar_t kTextureFolder[] = L"\\字体背景";
const wchar_t kDefaultTexture[] = L"\\字体背景\\质感纹理_01.jpg";
const int kSkinCorner = 2;
// A COLORREF keeps blue in its high byte, so this is red 40, green 188, blue 255.
const COLORREF kTextFrame = 0xFFBC28;

// The table key is the member name followed by the resource name: m_add is looked up as
// m_addIDD_TEXTARTBAR.
CString Text(const wchar_t* member) { return g_dialogText.GetText(CString(member) + kResourceName); }

void SetToggleSkin(CSkinButton& button, const wchar_t* file)
{
    button.SetSkin(g_strAppFolder + kImages + file, 5, kSkinCorner);
    button.SetFrameMap(0, 1, 0, 2, 0, 3, 4, 3);
    button.SetToggle(TRUE);
}

// The arguments go by position, and a swap of neighbours such as color1 and color2 could still
// compile. AttributesOfObject is the way back, so a new attribute needs both functions.
CTextObject MakeTextObject(const Attributes& a)
{
    return CTextObject(a.text, a.fontFamily, a.size, a.style, a.underline, a.strikeout, a.texturePath, a.color1,
                       a.color2, a.outline, a.outlineColor, a.outlineWidth, a.textureFill, a.alpha, a.gradientMode,
                       a.alignment, a.vertical, a.shadow, a.shadowColor, a.shadowOffset);
}

Attributes AttributesOfObject(const CTextObject& t)
{
    Attributes a;
    a.text = t.GetText();
    a.fontFamily = t.GetFontName();
    a.size = float(t.GetFontSize());
    // Bold is bit 1 and italic bit 2, so bold italic gives 3; underline and strikeout travel in
    // fields of their own.
    a.style = (t.IsBold() ? 1 : 0) | (t.IsItalic() ? 2 : 0);
    a.underline = t.IsUnderline();
    a.strikeout = t.IsStrikeout();
    a.texturePath = t.GetTexturePath();
    a.color1 = t.GetColor1();
    a.color2 = t.GetColor2();
    a.outline = t.HasOutline();
    a.outlineColor = t.GetOutlineColor();
    a.outlineWidth = float(t.GetOutlineWidth());
    a.textureFill = t.HasTextureFill();
    a.alpha = t.GetAlpha();
    a.gradientMode = t.GetGradientMode();
    a.alignment = t.GetAlignment();
    a.vertical = t.IsVertical();
    a.shadow = t.HasShadow();
    a.shadowColor = t.GetShadowColor();
    a.shadowOffset = t.GetShadowOffset();
    return a;
}

}  // namespace

// The ranges need kCentre between kLeft and kRight, and kGradient between kSolid and kPicture. No
// other control may have an id inside them, because OnFill casts whatever control the id names to
// a check box.
BEGIN_MESSAGE_MAP(CTextArtBar, CSideBarDlg)
    ON_COMMAND_RANGE(kLeft, kRight, OnAlign)
    ON_COMMAND_RANGE(kHorizontal, kVertical, OnDirection)
    ON_COMMAND_RANGE(kSolid, kPicture, OnFill)
    ON_BN_CLICKED(kOutline, OnOutlineOrShadow)
    ON_BN_CLICKED(kShadow, OnOutlineOrShadow)
    ON_BN_CLICKED(kBrowse, OnBrowseTexture)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTextArtBar::CTextArtBar(CWnd* pParent)
    : CSideBarDlg(IDD, pParent), m_strTexturePath(g_strAppFolder + kDefaultTexture)
{
    m_strName = L"TextArtBar";
    // If this fails, m_pTexture stays null and OnInitDialog tries once more.
    HoldTexture(m_strTexturePath);
}

CTextArtBar::~CTextArtBar() { ReleaseTexture(); }

void CTextArtBar::DoDataExchange(CDataExchange* pDX)
{
    CSideBarDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kTextBox, m_text);
    // The order fixes the index of each label: OnInitDialog captions m_labels[0] as the opacity
    // label and m_labels[5] as the font label.
    const int labels[] = {kLabelAlpha, kLabelDirection, kLabelAlign, kLabelStyle, kLabelSize, kLabelFont};
    for (int i = 0; i < 6; ++i) DDX_Control(pDX, labels[i], m_labels[i]);
    DDX_Control(pDX, kConfirm, m_confirm);
    DDX_Control(pDX, kBold, m_bold);
    DDX_Control(pDX, kItalic, m_italic);
    DDX_Control(pDX, kUnderline, m_underline);
    DDX_Control(pDX, kStrikeout, m_strikeout);
    DDX_Control(pDX, kLeft, m_left);
    DDX_Control(pDX, kCentre, m_centre);
    DDX_Control(pDX, kRight, m_right);
    DDX_Control(pDX, kVertical, m_vertical);
    DDX_Control(pDX, kHorizontal, m_horizontal);
    DDX_Control(pDX, kBrowse, m_browse);
    DDX_Control(pDX, kSolid, m_solid);
    DDX_Control(pDX, kGradient, m_gradient);
    DDX_Control(pDX, kPicture, m_picture);
    DDX_Control(pDX, kShadow, m_shadow);
    DDX_Control(pDX, kOutline, m_outline);
    DDX_Control(pDX, kSize, m_size);
    DDX_Control(pDX, kOutlineWidth, m_outlineWidth);
    DDX_Control(pDX, kShadowOffset, m_shadowOffset);
    DDX_SliderEdit(pDX, kOpacity, m_opacity, FALSE);
    DDX_Control(pDX, kFont, m_font);
    DDX_Control(pDX, kTexturePreview, m_preview);
    DDX_Control(pDX, kSolidColor, m_solidColor);
    DDX_Control(pDX, kOutlineColor, m_outlineColor);
    DDX_Control(pDX, kShadowColor, m_shadowColor);
    DDX_Control(pDX, kGradientBox, m_gradientBox);
}

BOOL CTextArtBar::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which attaches the control
    // members; the calls below need their windows.
    CSideBarDlg::OnInitDialog();
    const struct {
        CWnd* control;
        const wchar_t* member;
    } texts[] = {
        {&m_labels[0], L"m_labelAlpha"}, {&m_labels[1], L"m_labelDirection"}, {&m_labels[2], L"m_labelAlign"},
        {&m_labels[3], L"m_labelStyle"}, {&m_labels[4], L"m_labelSize"},      {&m_labels[5], L"m_labelFont"},
        {&m_confirm, L"m_add"},          {&m_browse, L"m_browse"},            {&m_solid, L"m_solid"},
        {&m_gradient, L"m_gradient"},    {&m_picture, L"m_picture"},          {&m_shadow, L"m_shadow"},
        {&m_outline, L"m_outline"},
    };
    for (const auto& text : texts) text.control->SetWindowText(Text(text.member));
    for (CSkinButton* button : {&m_confirm, &m_browse})
        button->SetSkin(g_strAppFolder + kImages + L"TextArtBtn.png", 4, kSkinCorner);
    SetToggleSkin(m_bold, L"BoldStn.png");
    SetToggleSkin(m_italic, L"ItalicBtn.png");
    SetToggleSkin(m_underline, L"UnderlineBtn.png");
    SetToggleSkin(m_strikeout, L"StlineBtn.png");
    SetToggleSkin(m_left, L"AlignLeftBtn.png");
    SetToggleSkin(m_centre, L"AlignCenterBtn.png");
    SetToggleSkin(m_right, L"AlignRightBtn.png");
    SetToggleSkin(m_horizontal, L"DirHorzBtn.png");
    SetToggleSkin(m_vertical, L"DirVertBtn.png");
    OnAlign(kLeft);
    OnDirection(kHorizontal);

    m_font.FillFonts();
    m_font.SetWindowText(Text(L"m_defaultFont"));
    m_gradientBox.SetCurSel(0);
    m_outlineColor.SetColor(RGB(255, 255, 255));
    m_shadowColor.SetColor(RGB(0, 0, 0));
    m_size.SetRange(kSizeRange.low, kSizeRange.high);
    m_size.SetValue(48);
    m_opacity.SetValue(100);
    m_outlineWidth.SetRange(kOutlineWidthRange.low, kOutlineWidthRange.high);
    m_outlineWidth.SetValue(3);
    m_shadowOffset.SetRange(kShadowOffsetRange.low, kShadowOffsetRange.high);
    m_shadowOffset.SetValue(3);
    // The fill is chosen before ApplyEnabling, which reads the check boxes back to decide what is
    // usable.
    ChooseFill(Fill::Gradient);
    ApplyEnabling();

    if (m_skinBitmap.LoadBitmap(IDB_SCROLLSKIN)) {
        // m_pScrollSkin is set only on success. Place and OnPaint take a non-null pointer to mean
        // that the text box lies inside the frame window.
        auto* skin = new CSkinScrollWnd;
        // On failure the frame has ended itself.
        if (skin->SkinWndScroll(&m_text, m_skinBitmap)) m_pScrollSkin = skin;
    }
    if (!m_pTexture) HoldTexture(m_strTexturePath);
    ShowTexture();
    return TRUE;
}

void CTextArtBar::OnDestroy()
{
    // Unskinned while the text box still exists; the pointer is then cleared so that nothing uses
    // the frame afterwards.
    if (m_pScrollSkin) UnskinWndScroll(&m_text);
    m_pScrollSkin = nullptr;
    CSideBarDlg::OnDestroy();
}

CRect CTextArtBar::Place(int left, int top, int right, int bottom)
{
    if (!m_hWnd) return CRect();
    const CRect rect(left, top, right, top + PageHeight(bottom - top));
    SetWindowPos(nullptr, left, top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The text box sits in its skin frame when skinned.
    auto exists = [this](int id) { return id == kTextBox ? m_text.m_hWnd != nullptr : GetDlgItem(id) != nullptr; };
    // The layout starts at (0, 0) because the controls are placed in the page's client
    // coordinates, not the host's. The result of GetDlgItem below is used unchecked, so LayOut
    // must return only controls for which exists is true.
    for (const textart::Place& place : LayOut(CPoint(0, 0), exists)) {
        // The frame takes the place on the page and the text box fills it from the frame's own
        // corner. For a place from (10, 20) to (210, 120) the frame moves there and the text box
        // gets 0, 0, 200, 100.
        if (place.controlId == kTextBox && m_pScrollSkin) {
            m_pScrollSkin->MoveWindow(&place.rect, TRUE);
            m_text.MoveWindow(0, 0, place.rect.Width(), place.rect.Height(), TRUE);
            continue;
        }
        GetDlgItem(place.controlId)->MoveWindow(&place.rect, TRUE);
    }
    // The line around the text box is painted on the page itself, so a move needs the whole page
    // redrawn.
    Invalidate(TRUE);
    return rect;
}

// Only the pointers go; the controls keep their values. OnOK then does nothing until OnDocUpdate
// supplies a document, and the next selected text layer is loaded afresh, even the same one.
void CTextArtBar::Reset()
{
    m_pDoc = nullptr;
    m_pLayer = nullptr;
}

void CTextArtBar::OnDocUpdate(unsigned nCode, CDemoDoc* pDoc)
{
    // Tested before anything else, so the pointers are dropped before a later step could use them.
    if (HeldDocumentGone(nCode, pDoc, m_pDoc)) {
        Reset();
        return;
    }
    // Another document is closing: the held one stays, and the closing one must not be taken over
    // as m_pDoc.
    if (nCode & (kChangeDocumentClosing | kChangeNoDocumentLeft)) return;
    // The history too: an undo or redo may take the edited layer out of the stack.
    if (!(nCode & (kChangeActiveDoc | kChangeMode | kChangeLayerSelection | kChangeHistory)) || !pDoc) return;
    m_pDoc = pDoc;
    CLayer* selected = pDoc->m_layers.GetSelectedLayer();
    if (selected && selected->GetType() == kTextLayer) {
        auto* layer = static_cast<CTextLayer*>(selected);
        // Loading the same layer again would overwrite changes in the controls that are not
        // confirmed yet.
        if (layer == m_pLayer) return;
        SetEditing(layer);
        LoadFromLayer(layer);
    } else {
        SetEditing(nullptr);
    }
}

// A null layer means that the next OnOK adds one. The confirm button's caption follows the mode;
// before the button has a window only the pointer is set.
void CTextArtBar::SetEditing(CTextLayer* layer)
{
    m_pLayer = layer;
    if (m_confirm.m_hWnd) m_confirm.SetWindowText(Text(layer ? L"m_edit" : L"m_add"));
}

// Looks the held pointer up in the document's layer stack, where a negative index means that the
// layer is no longer there. Callers must use this before relying on m_pLayer.
CTextLayer* CTextArtBar::LiveLayer() const
{
    if (!m_pLayer || !m_pDoc || m_pDoc->m_layers.GetLayerIndex(m_pLayer) < 0) return nullptr;
    return m_pLayer;
}

// The base is not called, so confirming neither ends the page nor tells the parent that it ended.
void CTextArtBar::OnOK()
{
    // An edited layer that has left the stack turns the edit into an addition. After this line a
    // non-null m_pLayer also implies a document.
    if (m_pLayer && !LiveLayer()) SetEditing(nullptr);
    if (!m_pLayer && !m_pDoc) return;
    CString text;
    m_text.GetWindowText(text);
    // Text that ConfirmedText reduces to nothing empties the box; no layer is added or changed.
    if (ConfirmedText(text).IsEmpty()) {
        m_text.SetWindowText(L"");
        return;
    }
    CTextObject object = MakeTextObject(AttributesOf(ReadControls()));
    if (m_pLayer) {
        CTextLayer* layer = m_pLayer;
        layer->SetTextObject(g_messageText.GetText(L"TextArtBar1"), &object);
        // Read back so that the controls show what the layer now holds.
        LoadFromLayer(layer);
        m_pDoc->UpdateAllViews(nullptr, kHintRedraw);
        // The edit is a step of its own: the history page lists it.
        m_pDoc->NotifyFrame(kChangeLayerSelection | kChangeHistory);
        return;
    }
    // Local copies, because a document notification during the addition would run OnDocUpdate,
    // which sets m_pDoc and m_pLayer. If no layer results, the page stays in adding mode with the
    // controls as they are.
    CDemoDoc* doc = m_pDoc;
    CTextLayer* layer = doc->AddTextLayer(&object);
    if (!layer) return;
    SetEditing(layer);
    LoadFromLayer(layer);
    doc->UpdateAllViews(nullptr, kHintRedraw);
}

textart::Controls CTextArtBar::ReadControls() const
{
    Controls c;
    m_text.GetWindowText(c.text);
    m_font.GetWindowText(c.font);
    c.size = int(m_size.GetValue());
    c.bold = m_bold.GetCheck() != FALSE;
    c.italic = m_italic.GetCheck() != FALSE;
    c.underline = m_underline.GetCheck() != FALSE;
    c.strikeout = m_strikeout.GetCheck() != FALSE;
    c.left = m_left.GetCheck() != FALSE;
    c.centre = m_centre.GetCheck() != FALSE;
    c.right = m_right.GetCheck() != FALSE;
    c.horizontal = m_horizontal.GetCheck() != FALSE;
    c.vertical = m_vertical.GetCheck() != FALSE;
    c.opacity = m_opacity.GetValue();
    // The first checked box wins in the order solid, gradient, picture; with none checked the fill
    // is None.
    c.fill = m_solid.GetCheck() ? Fill::Solid
             : m_gradient.GetCheck() ? Fill::Gradient
             : m_picture.GetCheck() ? Fill::Picture
                                     : Fill::None;
    c.solidColor = m_solidColor.GetColor();
    c.gradientStart = m_gradientBox.GetSelStartColor();
    c.gradientEnd = m_gradientBox.GetSelEndColor();
    c.gradientType = m_gradientBox.GetSelGradientType();
    // The path comes from the member, since the preview control shows only the picture.
    c.texturePath = m_strTexturePath;
    c.outline = m_outline.GetCheck() != 0;
    c.outlineColor = m_outlineColor.GetColor();
    c.outlineWidth = int(m_outlineWidth.GetValue());
    c.shadow = m_shadow.GetCheck() != 0;
    c.shadowColor = m_shadowColor.GetColor();
    c.shadowOffset = int(m_shadowOffset.GetValue());
    return c;
}

void CTextArtBar::LoadFromLayer(CTextLayer* layer)
{
    if (!layer || !layer->GetTextObject() || !m_hWnd) return;
    // ControlsOf also receives the present settings, so they must be read before WriteControls
    // replaces them.
    const Controls c = ControlsOf(AttributesOfObject(*layer->GetTextObject()), ReadControls());
    WriteControls(c);
    if (c.fill == Fill::Gradient) {
        // WriteControls leaves the gradient box alone. The layer's gradient has to become an entry
        // of the box's list before it can be selected, and PlaceLoadedGradient decides from the
        // entry count whether it replaces an entry or is inserted.
        const GradientPlacement place = PlaceLoadedGradient(m_gradientBox.GetCount());
        if (place.replace)
            m_gradientBox.SetGradient(place.index, c.gradientStart, c.gradientEnd, c.gradientType);
        else
            m_gradientBox.InsertGradient(place.index, c.gradientStart, c.gradientEnd, c.gradientType);
        m_gradientBox.SetCurSel(place.selected);
    }
    if (c.fill == Fill::Picture) {
        // Release, new path, hold: the release needs the old path as its key. If the new picture
        // cannot be loaded, the path stays set and ShowTexture clears the preview.
        ReleaseTexture();
        m_strTexturePath = c.texturePath;
        HoldTexture(m_strTexturePath);
        ShowTexture();
    }
    ApplyEnabling();
}

// Gradient, texture and enabling are left to LoadFromLayer, which must follow up on them.
void CTextArtBar::WriteControls(const textart::Controls& c)
{
    m_text.SetWindowText(c.text);
    m_font.SetWindowText(c.font);
    m_size.SetValue(c.size);
    m_bold.SetCheck(c.bold);
    m_italic.SetCheck(c.italic);
    m_underline.SetCheck(c.underline);
    m_strikeout.SetCheck(c.strikeout);
    m_left.SetCheck(c.left);
    m_centre.SetCheck(c.centre);
    m_right.SetCheck(c.right);
    m_horizontal.SetCheck(c.horizontal);
    m_vertical.SetCheck(c.vertical);
    m_opacity.SetValue(c.opacity);
    ChooseFill(c.fill);
    // With another fill the last solid colour stays in its control, ready if the user goes back to
    // it.
    if (c.fill == Fill::Solid) m_solidColor.SetColor(c.solidColor);
    m_outline.SetCheck(c.outline);
    m_outlineColor.SetColor(c.outlineColor);
    m_outlineWidth.SetValue(c.outlineWidth);
    m_shadow.SetCheck(c.shadow);
    m_shadowColor.SetColor(c.shadowColor);
    m_shadowOffset.SetValue(c.shadowOffset);
}

// All three boxes are set on each call, so at most one stays checked; Fill::None clears them all.
void CTextArtBar::ChooseFill(Fill fill)
{
    m_solid.SetCheck(fill == Fill::Solid);
    m_gradient.SetCheck(fill == Fill::Gradient);
    m_picture.SetCheck(fill == Fill::Picture);
}

// Works from the controls as they stand, so it must run after each change of a fill, outline or
// shadow check box.
void CTextArtBar::ApplyEnabling()
{
    const Enabling e = EnablingOf(ReadControls());
    m_solidColor.EnableWindow(e.solidColor);
    m_gradientBox.EnableCombo(e.gradientBox);
    m_preview.EnableWindow(e.texturePreview);
    m_browse.EnableWindow(e.browse);
    m_outlineColor.EnableWindow(e.outlineColor);
    m_outlineWidth.EnableWindow(e.outlineWidth);
    m_shadowColor.EnableWindow(e.shadowColor);
    m_shadowOffset.EnableWindow(e.shadowOffset);
}

// Clicking the checked box off skips ChooseFill, so all three may be clear; ReadControls then
// reports Fill::None.
void CTextArtBar::OnFill(UINT nID)
{
    // The radio just checked clears the other two.
    if (static_cast<const CSkinCheckBox*>(GetDlgItem(int(nID)))->GetCheck())
        ChooseFill(nID == kSolid ? Fill::Solid : nID == kGradient ? Fill::Gradient : Fill::Picture);
    ApplyEnabling();
}

void CTextArtBar::OnOutlineOrShadow() { ApplyEnabling(); }

// Selects the button with this id and clears the other two. OnInitDialog calls it directly to
// start with left alignment.
void CTextArtBar::OnAlign(UINT nID)
{
    for (CSkinButton* button : {&m_left, &m_centre, &m_right}) button->SetSelected(button->GetDlgCtrlID() == int(nID));
}

void CTextArtBar::OnDirection(UINT nID)
{
    for (CSkinButton* button : {&m_horizontal, &m_vertical})
        button->SetSelected(button->GetDlgCtrlID() == int(nID));
}

void CTextArtBar::OnBrowseTexture()
{
    CFileDialog dialog(TRUE, L"jpg", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, Text(L"m_browseFilter"), this);
    // The file dialog's structure keeps bare pointers to the title and folder, so both strings
    // must be named variables that live until DoModal returns.
    const CString title = Text(L"m_browseTitle");
    const CString folder = g_strAppFolder + kTextureFolder;
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    CDibImage* picture = g_imageCache.Get(path);
    if (!picture) {
        // A failed Get is paired with a Release as well, as in HoldTexture. The old texture and
        // path stay in use.
        g_imageCache.Release(path);
        return;
    }
    // The new picture is fetched before the old one is released, so choosing the same file again
    // leaves one Get outstanding. The path changes last, because the release needs the old one.
    // The layer itself changes only at OnOK.
    ReleaseTexture();
    m_pTexture = picture;
    m_strTexturePath = path;
    ShowTexture();
}

// Overwrites m_pTexture without releasing it, so no texture may be held on entry. The path must be
// the one in m_strTexturePath, or ReleaseTexture would release another key. An empty path changes
// nothing.
void CTextArtBar::HoldTexture(const CString& path)
{
    if (path.IsEmpty()) return;
    m_pTexture = g_imageCache.Get(path);
    if (!m_pTexture) g_imageCache.Release(path);
}

// Clearing the pointer makes a second call do nothing, so one Get is never released twice.
void CTextArtBar::ReleaseTexture()
{
    if (m_pTexture) g_imageCache.Release(m_strTexturePath);
    m_pTexture = nullptr;
}

void CTextArtBar::ShowTexture()
{
    // The constructor holds a texture before the preview has a window; OnInitDialog shows it
    // later.
    if (!m_preview.m_hWnd) return;
    if (!m_pTexture) {
        m_preview.ClearPreviewImage();
        return;
    }
    m_preview.SetPreviewImage(m_pTexture, 1);
    m_preview.FitImageToWindow();
}

// OnPaint fills the whole client area itself, so erasing first would only add flicker.
BOOL CTextArtBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CTextArtBar::OnPaint()
{
    // Unfilled, the page would show whatever lay there before.
    PaintLeftBarBackground(*this);
    // With a skin the line goes around the frame window, which encloses the text box and its
    // scroll bars.
    CWnd* framed = m_pScrollSkin ? static_cast<CWnd*>(m_pScrollSkin) : &m_text;
    if (!framed->m_hWnd) return;
    CRect rect;
    framed->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // One pixel larger on each side, so the line lies just outside the window: (10, 20) to (210,
    // 120) becomes (9, 19) to (211, 121).
    rect.InflateRect(1, 1);
    // The paint DC inside PaintLeftBarBackground has already ended the paint cycle, so the line
    // needs a client DC of its own.
    CClientDC dc(this);
    CBrush brush(kTextFrame);
    dc.FrameRect(&rect, &brush);
}
