/*
 * Runs the dialog that sets a photo in a frame with a title and a caption of camera data. Two
 * style records, one per text, hold the user's choices, and the target combo picks which of them
 * the shared controls show and edit. A control's handler writes its value into the chosen record
 * and pushes that piece to the preview, which redraws. The preview also makes the full-size
 * renders that OnOK and OnApplyAll hand to the documents through Commit. Picture and camera data
 * must be set before the dialog opens, because OnInitDialog reads them.
 */
#include "PhotoFrameDlg.h"

#include "ToolDialogLook.h"
#include "app/AppFolder.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "imagelib/DibImageJPG.h"
#include "res/resource.h"

#include <memory>
#include <utility>

namespace {

// The position in this table is the caption field index. The ticks given to BuildCaption and the
// CAPTION_ constants in ResetStyles use the same index, so the order here must follow those
// constants.
const int kFieldIds[CAPTION_FIELDS] = {IDC_FRAME_MAKER, IDC_FRAME_MODEL, IDC_FRAME_FOCAL, IDC_FRAME_APERTURE,
                                       IDC_FRAME_SHUTTER, IDC_FRAME_ISO, IDC_FRAME_BIAS};
// Needs ten entries, one for each element of m_labels. IDC_TOOL_TEXT2 and IDC_TOOL_TEXT3 are left
// out because DoDataExchange attaches them as group boxes.
const int kLabelIds[10] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT4, IDC_TOOL_TEXT5, IDC_TOOL_TEXT6, IDC_TOOL_TEXT7,
                           IDC_TOOL_TEXT8, IDC_TOOL_TEXT9, IDC_TOOL_TEXT10, 1416, 1417};
// The redraw hint of a background whose size changed.
const int kHintResized = 1580;

// A photo without camera data is passed on as a null pointer, so callers need no check of their
// own.
CaptionFields FieldsOf(const CDibImageJPG* exif) { return FormatCaptionFields(exif ? &exif->m_exif : nullptr); }

void SetToggleSkin(CSkinButton& button, const wchar_t* file)
{
    button.SetSkin(g_strAppFolder + L"\\data\\images\\" + file, 5, 2);
    button.SetFrameMap(0, 1, 0, 2, 0, 3, 4, 3);
    // The style handlers read the button's state with GetCheck after a click, so it has to work as
    // a toggle.
    button.SetToggle(TRUE);
}

}  // namespace

// Bold and italic share a handler because they are stored as one combined value. The seven field
// boxes share one because any tick rebuilds the whole caption, and the spins arrive together in
// OnSpinChanged, told apart by control ID.
BEGIN_MESSAGE_MAP(CPhotoFrameDlg, CZTDialog)
    ON_EN_CHANGE(IDC_FRAME_TITLE, OnTitleChanged)
    ON_CBN_SELCHANGE(IDC_FRAME_FONT, OnFontChanged)
    ON_MESSAGE(WM_SPIN_CHANGED, OnSpinChanged)
    ON_BN_CLICKED(IDC_FRAME_COLOR, OnTextColor)
    ON_BN_CLICKED(IDC_FRAME_BOLD, OnBoldItalic)
    ON_BN_CLICKED(IDC_FRAME_ITALIC, OnBoldItalic)
    ON_BN_CLICKED(IDC_FRAME_UNDERLINE, OnUnderline)
    ON_BN_CLICKED(IDC_FRAME_STRIKEOUT, OnStrikeout)
    ON_BN_CLICKED(IDC_FRAME_OUTLINE, OnOutline)
    ON_BN_CLICKED(IDC_FRAME_OUTLINE_COLOR, OnOutlineColor)
    ON_BN_CLICKED(IDC_FRAME_SHADOW, OnShadow)
    ON_BN_CLICKED(IDC_FRAME_SHADOW_COLOR, OnShadowColor)
    ON_BN_CLICKED(IDC_FRAME_FULL_BORDER, OnFullBorder)
    ON_BN_CLICKED(IDC_FRAME_SEPARATOR, OnSeparator)
    ON_BN_CLICKED(IDC_FRAME_MAKER, OnField)
    ON_BN_CLICKED(IDC_FRAME_MODEL, OnField)
    ON_BN_CLICKED(IDC_FRAME_FOCAL, OnField)
    ON_BN_CLICKED(IDC_FRAME_APERTURE, OnField)
    ON_BN_CLICKED(IDC_FRAME_SHUTTER, OnField)
    ON_BN_CLICKED(IDC_FRAME_ISO, OnField)
    ON_BN_CLICKED(IDC_FRAME_BIAS, OnField)
    ON_CBN_SELCHANGE(IDC_FRAME_TARGET, OnTarget)
    ON_BN_CLICKED(IDC_FRAME_DEFAULTS, OnDefaults)
    ON_BN_CLICKED(IDC_FRAME_APPLY_ALL, OnApplyAll)
END_MESSAGE_MAP()

CPhotoFrameDlg::CPhotoFrameDlg(CWnd* pParent) : CZTDialog(IDD_PHOTOFRAME, pParent) {}

// Stores the formatted fields and not the pointer. Called after OnInitDialog, it would change
// nothing on screen until the next field click or a return to the defaults.
void CPhotoFrameDlg::SetExifInfo(CDibImageJPG* exif) { m_fields = FieldsOf(exif); }

void CPhotoFrameDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FRAME_PREVIEW, m_preview);
    for (int i = 0; i < 10; ++i) DDX_Control(pDX, kLabelIds[i], m_labels[i]);
    DDX_Control(pDX, IDC_TOOL_TEXT2, m_fieldGroup);
    DDX_Control(pDX, IDC_TOOL_TEXT3, m_styleGroup);
    DDX_Control(pDX, IDC_FRAME_FULL_BORDER, m_fullBorder);
    DDX_Control(pDX, IDC_FRAME_SEPARATOR, m_separator);
    for (int i = 0; i < CAPTION_FIELDS; ++i) DDX_Control(pDX, kFieldIds[i], m_fieldBoxes[i]);
    DDX_Control(pDX, IDC_FRAME_OUTLINE, m_outline);
    DDX_Control(pDX, IDC_FRAME_SHADOW, m_shadow);
    DDX_Control(pDX, IDC_FRAME_TARGET, m_target);
    DDX_Control(pDX, IDC_FRAME_FONT, m_font);
    DDX_Control(pDX, IDC_FRAME_SIZE, m_size);
    DDX_Control(pDX, IDC_FRAME_ALPHA, m_alpha);
    DDX_Control(pDX, IDC_FRAME_OUTLINE_WIDTH, m_outlineWidth);
    DDX_Control(pDX, IDC_FRAME_SHADOW_OFFSET, m_shadowOffset);
    DDX_Control(pDX, IDC_FRAME_COLOR, m_textColor);
    DDX_Control(pDX, IDC_FRAME_OUTLINE_COLOR, m_outlineColor);
    DDX_Control(pDX, IDC_FRAME_SHADOW_COLOR, m_shadowColor);
    DDX_Control(pDX, IDC_FRAME_BOLD, m_bold);
    DDX_Control(pDX, IDC_FRAME_ITALIC, m_italic);
    DDX_Control(pDX, IDC_FRAME_UNDERLINE, m_underline);
    DDX_Control(pDX, IDC_FRAME_STRIKEOUT, m_strikeout);
    DDX_Control(pDX, IDC_FRAME_DEFAULTS, m_defaults);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_FRAME_APPLY_ALL, m_applyAll);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CPhotoFrameDlg::OnInitDialog()
{
    // The controls are attached by DoDataExchange during the base call, so everything that touches
    // a control has to come after it.
    CZTDialog::OnInitDialog();
    SkinToolButtons({&m_defaults, &m_ok, &m_applyAll, &m_cancel});
    SetToggleSkin(m_bold, L"BoldStn.png");
    SetToggleSkin(m_italic, L"ItalicBtn.png");
    SetToggleSkin(m_strikeout, L"StlineBtn.png");
    SetToggleSkin(m_underline, L"UnderlineBtn.png");
    // The dialog's own texts: the template's, as the frame's texts are.
    m_target.AddString(L"摄影作品名");
    m_target.AddString(L"EXIF信息");
    m_font.FillFonts();
    // While m_ready is FALSE, OnSpinChanged ignores the spins, so these starting values are not
    // written into a style record that ResetStyles has yet to fill.
    m_ready = FALSE;
    m_size.SetRange(1, 128);
    m_size.SetValue(20);
    m_alpha.SetRange(0, 255);
    m_alpha.SetValue(255);
    m_outlineWidth.SetRange(1, 10);
    m_outlineWidth.SetValue(1);
    m_shadowOffset.SetRange(1, 10);
    m_shadowOffset.SetValue(1);
    m_ready = TRUE;
    ResetStyles();
    m_caption = InitialCaption(m_fields);
    // SetImage clears the fit, so Layout must follow it. Layout works out the zoom from the
    // picture and the control's size, then sets both fonts to match, replacing the size
    // ResetStyles pushed before the picture was known.
    if (m_picture) {
        m_preview.SetImage(m_picture, 0);
        m_preview.SetText(FrameText::Caption, m_caption);
        m_preview.Layout();
    }
    return TRUE;
}

void CPhotoFrameDlg::ResetStyles()
{
    // The default record replaces the whole title style, text included, so the typed title is read
    // from its edit box first and put back.
    const CString title = ControlText(*this, IDC_FRAME_TITLE);
    m_titleStyle = DefaultTitleStyle();
    m_titleStyle.text = title;
    m_captionStyle = DefaultCaptionStyle();
    // These checks change the boxes alone. OnDefaults tells the preview about border and separator
    // itself, and on opening the preview already has its separator on.
    m_fullBorder.SetCheck(BST_UNCHECKED);
    m_separator.SetCheck(BST_CHECKED);
    for (int i = 0; i < CAPTION_FIELDS; ++i)
        m_fieldBoxes[i].SetCheck(i == CAPTION_MODEL || i == CAPTION_APERTURE || i == CAPTION_SHUTTER);
    // The title becomes the chosen text before ShowChosen runs, so it is the title's record that
    // gets shown and pushed. The caption's new defaults reach the preview by other calls.
    m_target.SetCurSel(0);
    ShowChosen();
}

// The controls show the chosen text's record; each value is pushed to the
// preview as its control's notification would.
void CPhotoFrameDlg::ShowChosen()
{
    // Taken as a copy, since setting the edit box below can call OnTitleChanged, which writes to
    // the title's record while this method is still reading from it.
    const FrameTextStyle style = Chosen();
    if (TitleChosen()) SetDlgItemText(IDC_FRAME_TITLE, style.text);
    m_font.SetWindowText(style.fontFamily);
    // Loading the spins must not count as user input, or a value could be written back to the
    // record halfway through.
    m_ready = FALSE;
    m_size.SetValue(int(style.size));
    m_alpha.SetValue(style.alpha);
    m_outlineWidth.SetValue(int(style.outlineWidth));
    m_shadowOffset.SetValue(style.shadowOffset);
    m_ready = TRUE;
    m_textColor.SetColor(style.color1);
    // The style value is 0 for plain, 1 for bold, 2 for italic and 3 for both, so 3 presses both
    // buttons. OnBoldItalic does the reverse.
    m_bold.SetCheck(style.style == 1 || style.style == 3);
    m_italic.SetCheck(style.style == 2 || style.style == 3);
    m_underline.SetCheck(style.underline);
    m_strikeout.SetCheck(style.strikeout);
    m_outline.SetCheck(style.outline ? BST_CHECKED : BST_UNCHECKED);
    m_outlineColor.SetColor(style.outlineColor);
    m_shadow.SetCheck(style.shadow ? BST_CHECKED : BST_UNCHECKED);
    m_shadowColor.SetColor(style.shadowColor);
    // Width and colour can be edited only while the outline is on; the shadow's two controls below
    // follow the same rule.
    for (CWnd* control : {static_cast<CWnd*>(&m_outlineWidth), static_cast<CWnd*>(&m_outlineColor)})
        control->EnableWindow(style.outline);
    for (CWnd* control : {static_cast<CWnd*>(&m_shadowOffset), static_cast<CWnd*>(&m_shadowColor)})
        control->EnableWindow(style.shadow);
    PushFont();
    PushFill();
    PushAlpha();
    PushStyle();
    PushOutline();
    PushShadow();
}

void CPhotoFrameDlg::PushFont()
{
    // The size goes over as the user's number, and the preview scales it to its own zoom.
    const FrameTextStyle& s = Chosen();
    m_preview.SetTextFont(ChosenText(), s.fontFamily, s.size);
}

void CPhotoFrameDlg::PushStyle()
{
    const FrameTextStyle& s = Chosen();
    m_preview.SetTextStyle(ChosenText(), s.style, s.underline, s.strikeout);
}

void CPhotoFrameDlg::PushOutline()
{
    const FrameTextStyle& s = Chosen();
    m_preview.SetTextOutline(ChosenText(), s.outline, s.outlineColor, s.outlineWidth);
}

void CPhotoFrameDlg::PushShadow()
{
    const FrameTextStyle& s = Chosen();
    m_preview.SetTextShadow(ChosenText(), s.shadow, s.shadowColor, s.shadowOffset);
}

void CPhotoFrameDlg::PushFill()
{
    const FrameTextStyle& s = Chosen();
    // The gradient mode is always sent as 0, whatever the record's own gradientMode holds.
    m_preview.SetTextFill(ChosenText(), 0, s.color1, s.color2);
}

void CPhotoFrameDlg::PushAlpha()
{
    const FrameTextStyle& s = Chosen();
    m_preview.SetTextAlpha(ChosenText(), s.alpha);
}

void CPhotoFrameDlg::OnTitleChanged()
{
    // The title's text has its own edit box, so it goes to the title's record even while the
    // caption is the chosen text.
    m_titleStyle.text = ControlText(*this, IDC_FRAME_TITLE);
    m_preview.SetText(FrameText::Title, m_titleStyle.text);
}

void CPhotoFrameDlg::OnFontChanged()
{
    const int item = m_font.GetCurSel();
    // With nothing selected GetCurSel gives -1, and there is no list entry to read.
    if (item < 0) return;
    CString face;
    // The name is read from the list because a combo box's own text may not yet show the new
    // choice when CBN_SELCHANGE arrives.
    m_font.GetLBText(item, face);
    Chosen().fontFamily = face;
    PushFont();
}

LRESULT CPhotoFrameDlg::OnSpinChanged(WPARAM wParam, LPARAM)
{
    if (!m_ready) return 0;
    FrameTextStyle& s = Chosen();
    switch (int(wParam)) {
    case IDC_FRAME_SIZE:
        // The value is cut to a whole number before it is stored; the outline width is treated
        // alike.
        s.size = float(int(m_size.GetValue()));
        PushFont();
        break;
    case IDC_FRAME_ALPHA:
        s.alpha = int(m_alpha.GetValue());
        PushAlpha();
        break;
    case IDC_FRAME_OUTLINE_WIDTH:
        s.outlineWidth = float(int(m_outlineWidth.GetValue()));
        PushOutline();
        break;
    case IDC_FRAME_SHADOW_OFFSET:
        s.shadowOffset = int(m_shadowOffset.GetValue());
        PushShadow();
        break;
    default:
        break;
    }
    return 0;
}

void CPhotoFrameDlg::OnTextColor()
{
    // Both colours are set together so that the record never keeps an old second colour beside the
    // new first one.
    Chosen().color1 = Chosen().color2 = m_textColor.GetColor();
    PushFill();
}

void CPhotoFrameDlg::OnBoldItalic()
{
    const bool bold = m_bold.GetCheck() != FALSE, italic = m_italic.GetCheck() != FALSE;
    // With both buttons down the result is 3, with bold alone 1, with italic alone 2 and with
    // neither 0. Underline and strikeout are separate flags.
    Chosen().style = bold && italic ? 3 : bold ? 1 : italic ? 2 : 0;
    PushStyle();
}

void CPhotoFrameDlg::OnUnderline()
{
    Chosen().underline = m_underline.GetCheck() ? TRUE : FALSE;
    PushStyle();
}

void CPhotoFrameDlg::OnStrikeout()
{
    Chosen().strikeout = m_strikeout.GetCheck() ? TRUE : FALSE;
    PushStyle();
}

void CPhotoFrameDlg::OnOutline()
{
    const BOOL on = m_outline.GetCheck() == BST_CHECKED;
    Chosen().outline = on;
    m_outlineWidth.EnableWindow(on);
    m_outlineColor.EnableWindow(on);
    // The colour button is given the record's colour again once enabled, so it agrees with what
    // PushOutline sends.
    if (on) m_outlineColor.SetColor(Chosen().outlineColor);
    PushOutline();
}

void CPhotoFrameDlg::OnOutlineColor()
{
    Chosen().outlineColor = m_outlineColor.GetColor();
    PushOutline();
}

void CPhotoFrameDlg::OnShadow()
{
    const BOOL on = m_shadow.GetCheck() == BST_CHECKED;
    Chosen().shadow = on;
    m_shadowOffset.EnableWindow(on);
    m_shadowColor.EnableWindow(on);
    if (on) m_shadowColor.SetColor(Chosen().shadowColor);
    PushShadow();
}

void CPhotoFrameDlg::OnShadowColor()
{
    Chosen().shadowColor = m_shadowColor.GetColor();
    PushShadow();
}

void CPhotoFrameDlg::OnFullBorder() { m_preview.SetFullBorder(m_fullBorder.GetCheck() == BST_CHECKED); }

void CPhotoFrameDlg::OnSeparator() { m_preview.SetSeparator(m_separator.GetCheck() == BST_CHECKED); }

CString CPhotoFrameDlg::BuildCaption(const CaptionFields& fields) const
{
    bool ticked[CAPTION_FIELDS];
    for (int i = 0; i < CAPTION_FIELDS; ++i) ticked[i] = m_fieldBoxes[i].GetCheck() == BST_CHECKED;
    // The member function hides the free function of the same name, so the :: is needed to reach
    // it. The ticks are read from the boxes at each call, which lets OnApplyAll use them with
    // another photo's fields.
    return ::BuildCaption(fields, ticked);
}

void CPhotoFrameDlg::OnField()
{
    m_caption = BuildCaption(m_fields);
    m_captionStyle.text = m_caption;
    m_preview.SetText(FrameText::Caption, m_caption);
}

// Nothing has to be saved first, because each edit has already gone into the record of the text it
// belonged to.
void CPhotoFrameDlg::OnTarget() { ShowChosen(); }

void CPhotoFrameDlg::OnDefaults()
{
    ResetStyles();
    // This gives the preview's text objects default sizes that are not scaled to the zoom, so the
    // two SetTextFont calls below must come after it. ResetStyles alone is not enough, as it
    // pushes the title's looks but not the caption's.
    m_preview.ResetTextStyles();
    m_caption = InitialCaption(m_fields);
    m_captionStyle.text = m_caption;
    m_preview.SetText(FrameText::Caption, m_caption);
    m_preview.SetText(FrameText::Title, ControlText(*this, IDC_FRAME_TITLE));
    m_preview.SetTextFont(FrameText::Title, m_titleStyle.fontFamily, m_titleStyle.size);
    m_preview.SetTextFont(FrameText::Caption, m_captionStyle.fontFamily, m_captionStyle.size);
    m_preview.SetFullBorder(FALSE);
    m_preview.SetSeparator(TRUE);
}

bool CPhotoFrameDlg::Commit(CDemoDoc* doc, std::unique_ptr<CDibImage> framed)
{
    if (!doc || !framed) return false;
    CLayer* active = doc->GetActiveLayer();
    // The cast below is valid only for a layer of type 0, so any other active layer is refused. On
    // each early return the unique_ptr frees the rendered picture.
    if (!active || active->GetType() != 0) return false;
    return doc->CommitImage(static_cast<CImageLayer*>(active), L"摄影展示框", framed.release(), kHintResized) != FALSE;
}

void CPhotoFrameDlg::OnOK()
{
    std::unique_ptr<CDibImage> framed(m_preview.GetFramedImage());
    // A render that ran short of memory commits nothing.
    if (m_doc && !framed) ShowToolMessage(L"DlgToolMemory1", MB_OK | MB_ICONEXCLAMATION);
    else Commit(m_doc, std::move(framed));
    EndDialog(IDOK);
}

void CPhotoFrameDlg::OnApplyAll()
{
    CMainFrameLink* link = GetMainFrameLink();
    // Without a link the list is empty, so the loop body can use link unchecked and the division
    // by n is never reached with 0.
    const std::vector<CDemoDoc*> docs = link ? link->GetOpenDocuments() : std::vector<CDemoDoc*>();
    const int n = int(docs.size());
    for (int i = 0; i < n; ++i) {
        // Set before the work on a photo, so three documents give 33, 66 and 100, and 100 already
        // shows while the third is being rendered.
        link->SetProgress(100 * (i + 1) / n);
        CDibImage* picture = docs[i]->GetBackgroundImage();
        if (!picture) continue;
        // Each photo gets a caption from its own camera data with the ticks set here, while title
        // and styles are shared.
        const CString caption = BuildCaption(FieldsOf(docs[i]->m_layers.GetExifImage()));
        // A photo whose render fails is passed over; the others are framed.
        Commit(docs[i], std::unique_ptr<CDibImage>(m_preview.RenderFramedFor(picture, caption)));
    }
    // The loop ends at 100, so 101 is a value it never sends itself. It is sent even when no
    // document was open.
    if (link) link->SetProgress(101);
    EndDialog(IDOK);
}
