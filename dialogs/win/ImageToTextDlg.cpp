/*
 * Turns a picture into text: the sliders give the block size in pixels, the edit box the
 * characters, and OnOK converts, asks for a path, writes and opens the file in that order. The
 * sliders hold the values that count; the number boxes mirror them, and m_coupling keeps a number
 * written by the code from being taken as typed. Sliders and boxes share an index, 0 for width and
 * 1 for height, across the constant tables and the handlers.
 */
#include "ImageToTextDlg.h"

#include "ToolDialogLook.h"
#include "ToolFilePrompts.h"
#include "document/ImageLoader.h"
#include "document/PictureForFormat.h"
#include "effects/CharacterCandidates.h"
#include "res/resource.h"
#include "skin/win/SystemLinkShell.h"

#include <cstdio>

namespace {

const int kSliders[2] = {IDC_TEXTPIC_WIDTH_SLIDER, IDC_TEXTPIC_HEIGHT_SLIDER};
const int kEdits[2] = {IDC_TEXTPIC_WIDTH, IDC_TEXTPIC_HEIGHT};
const CRect kPlaces[2] = {CRect(CPoint(62, 71), CSize(273, 18)), CRect(CPoint(62, 120), CSize(273, 18))};
const int kOpening[2] = {8, 12};
const wchar_t kDefaultCharacters[] = L"$@o*+:.,";
// The character routine reads its candidates in this code page.
constexpr UINT kCharacterCodePage = 936;

int SliderIndex(int id) { return id == kSliders[0] ? 0 : id == kSliders[1] ? 1 : -1; }

std::string ToCodePage(const CString& text)
{
    // The explicit length leaves out the terminator, so the string holds just the characters'
    // bytes: eight for the default set, none for an empty box. A Chinese character takes two bytes
    // in this code page.
    const int length = ::WideCharToMultiByte(kCharacterCodePage, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(length > 0 ? length : 0), '\0');
    if (length > 0)
        ::WideCharToMultiByte(kCharacterCodePage, 0, text, text.GetLength(), &bytes[0], length, nullptr, nullptr);
    return bytes;
}

}  // namespace

bool WriteCharacterPicture(const CString& path, const std::string& text)
{
    std::string lines;
    lines.reserve(text.size() + text.size() / 8);
    // "ab\ncd\n" grows from 6 bytes to 8. A line feed byte cannot be the second half of a two-byte
    // character in code page 936, so testing single bytes splits none.
    for (char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return WriteWholeFile(path, lines.data(), lines.size());
}

// Both range entries need the width and height ids to be neighbours: an id between them would
// arrive in the handlers too, and they take whatever is not the width for the height.
BEGIN_MESSAGE_MAP(CImageToTextDlg, CZTDialog)
    ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
    ON_MESSAGE(WM_SLIDER_RELEASED, OnSliderReleased)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_TEXTPIC_WIDTH, IDC_TEXTPIC_HEIGHT, OnEditChange)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_TEXTPIC_WIDTH, IDC_TEXTPIC_HEIGHT, OnEditLeft)
END_MESSAGE_MAP()

CImageToTextDlg::CImageToTextDlg(CWnd* pParent) : CZTDialog(IDD_IMAGETOTEXT, pParent) {}

void CImageToTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    for (int i = 0; i < 2; ++i) DDX_Control(pDX, kSliders[i], m_sliders[i]);
    const int labels[3] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT2, IDC_TOOL_TEXT3};
    for (int i = 0; i < 3; ++i) DDX_Control(pDX, labels[i], m_labels[i]);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CImageToTextDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_IMAGETOTEXT"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_IMAGETOTEXT"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_IMAGETOTEXT"},
                          {IDC_TOOL_TEXT3, L"m_static3IDD_IMAGETOTEXT"},
                          {IDOK, L"m_okIDD_IMAGETOTEXT"},
                          {IDCANCEL, L"m_cancelIDD_IMAGETOTEXT"}});
    {
        // Writing the numbers can raise EN_CHANGE; while quiet lives, OnEditChange leaves the
        // sliders alone.
        EditCoupling::Quiet quiet(m_coupling);
        for (int i = 0; i < 2; ++i) {
            m_sliders[i].MoveWindow(&kPlaces[i]);
            SetUpSlider(m_sliders[i], 1, 20, 1, kOpening[i]);
            ShowNumber(*this, kEdits[i], kOpening[i]);
        }
    }
    SkinToolButtons({&m_ok, &m_cancel});
    // A character of the box is at most one candidate in the code page.
    SendDlgItemMessage(IDC_TEXTPIC_CHARS, EM_LIMITTEXT, kMaxCandidateCharacters);
    SetDlgItemText(IDC_TEXTPIC_CHARS, kDefaultCharacters);
    return TRUE;
}

LRESULT CImageToTextDlg::OnSliderMoving(WPARAM wParam, LPARAM lParam)
{
    const int i = SliderIndex(int(wParam));
    if (i < 0) return 0;
    EditCoupling::Quiet quiet(m_coupling);
    ShowNumber(*this, kEdits[i], int(lParam));
    return 0;
}

LRESULT CImageToTextDlg::OnSliderReleased(WPARAM wParam, LPARAM lParam)
{
    const int i = SliderIndex(int(wParam));
    // Not muted, unlike the move: an EN_CHANGE raised here runs through OnEditChange and sets the
    // slider to the number just shown.
    if (i >= 0) ShowNumber(*this, kEdits[i], int(lParam));
    return 0;
}

void CImageToTextDlg::OnEditChange(UINT nID)
{
    const int i = nID == UINT(kEdits[0]) ? 0 : 1;
    int typed = 0;
    // EN_CHANGE can come while the dialog is being built, before the sliders are attached, hence
    // the window test. Text that is no number leaves the slider where it was.
    if (!m_coupling.TakesEdits() || !m_sliders[i].m_hWnd || !TypedNumber(*this, int(nID), typed)) return;
    m_sliders[i].SetPos(typed);
}

void CImageToTextDlg::OnEditLeft(UINT nID)
{
    const int i = nID == UINT(kEdits[0]) ? 0 : 1;
    if (m_sliders[i].m_hWnd) ShowHeldNumber(*this, m_coupling, int(nID), m_sliders[i].GetPos());
}

void CImageToTextDlg::OnOK()
{
    const int cellWidth = m_sliders[0].GetPos(), cellHeight = m_sliders[1].GetPos();
    // A picture smaller than a character's block would make a text of no
    // characters: the dialog stays, for smaller blocks.
    if (m_pImage && m_pImage->IsValid() &&
        (m_pImage->GetWidth() < DWORD(cellWidth) || m_pImage->GetHeight() < DWORD(cellHeight))) {
        ShowToolMessage(L"DlgImageToText3", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The text holds no see-through pixels: it stands for the picture drawn
    // onto white, as a save without them shows it.
    CDibImage onWhite;
    // shown may point at onWhite or at the photo itself, so onWhite has to live until the
    // conversion is over.
    const CDibImage* shown = m_pImage ? ShownOnWhite(*m_pImage, onWhite) : nullptr;
    std::string text;
    CString path;
    if (m_processor.ImageToText(shown, ToCodePage(ControlText(*this, IDC_TEXTPIC_CHARS)), cellWidth, cellHeight,
                                text)) {
        // A save prompt cancelled (or a replace declined) goes back to the
        // dialog with its settings, for another place or another try.
        if (!AskSavePath(path, L"DlgImageToText2", L"DlgImageToText1", L".txt")) return;
        if (WriteCharacterPicture(path, text)) {
            SystemLinkShell system(SW_SHOWNORMAL);
            (m_pShell ? *m_pShell : static_cast<LinkShell&>(system)).Open(path);
        } else {
            ShowFileMessage(L"DlgToolFile1", path);
        }
    }
    // Reached after a good write, after the message for a failed one and when the conversion
    // returned false; all three close with IDOK.
    EndDialog(IDOK);
}
