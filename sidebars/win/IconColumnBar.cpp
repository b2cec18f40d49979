/*
 * Builds a column of skinned buttons over a dialog template's controls from the rows of m_spec. A
 * click is matched to its row by control id and either forwards that row's command or folds the
 * selection pop-up in or out. Place and TogglePopup both end in LayOut, which reads m_bUnfolded to
 * position the buttons and the pop-up, so the flag must be set before either lays out. m_buttons
 * runs parallel to the rows of m_spec: entry i belongs to row i.
 */
#include "IconColumnBar.h"

#include "app/AppFolder.h"
#include "sidebars/ModeBarLayout.h"

using namespace modebars;

namespace {

const wchar_t kButtonSkin[] = L"\\data\\images\\SidebarButtonBG.png";
const wchar_t kLariatSkin[] = L"\\data\\images\\selectlariattoolBG.png";
const int kButtonFrames = 4;
const int kButtonCorner = 1;
const int kLariatFrames = 8;
const int kIconFrames = 2;
const CPoint kIconPlace(5, 4);
const int kIconGap = 6;

}  // namespace

BEGIN_MESSAGE_MAP(CIconColumnBar, CStatelessPageDlg)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CIconColumnBar::CIconColumnBar(const ColumnBarSpec& spec, CWnd* pParent)
    : CStatelessPageDlg(UINT(spec.dialogId), pParent), m_spec(spec)
{
    m_strName = spec.name;
}

CIconColumnBar::~CIconColumnBar() = default;

BOOL CIconColumnBar::OnInitDialog()
{
    CStatelessPageDlg::OnInitDialog();
    const CString icons = g_strAppFolder + L"\\data\\icons\\" + m_spec.iconFolder + L"\\";
    for (const ColumnButton& row : m_spec.buttons) {
        auto button = std::make_unique<CSkinButton>();
        if (button->SubclassDlgItem(UINT(row.controlId), this)) {
            if (row.controlId == kLariatButton) {
                button->SetSkin(g_strAppFolder + kLariatSkin, kLariatFrames, m_spec.lariatCorner);
                button->SetFrameMap(0, 1, 2, 3, 4, 5, 6, 7);
            } else {
                button->SetSkin(g_strAppFolder + kButtonSkin, kButtonFrames, kButtonCorner);
            }
            button->SetIcon(icons + row.icon, kIconFrames);
            // The two maps swap the icon's two frames, except for the last state, which shows
            // frame 0 in both.
            if (row.normalIconFrame == 1)
                button->SetIconFrameMap(1, 0, 1, 0, 1, 0, 0, 0);
            else
                button->SetIconFrameMap(0, 1, 0, 1, 0, 1, 1, 0);
            button->SetIconLayout(kIconLeftOfCaption, kIconPlace.x, kIconPlace.y);
            button->SetIconTextGap(kIconGap);
        }
        // Added even when the template lacks the control: skipping it would shift the later
        // entries off their rows, and TogglePopup pairs the two by index.
        m_buttons.push_back(std::move(button));
    }
    // A column without an unfolded height has no pop-up. One that fails to be created is dropped,
    // so a test of m_pPopup is enough elsewhere.
    if (m_spec.unfoldedHeight > 0) {
        m_pPopup = std::make_unique<CSelectLariatBar>();
        if (m_pPopup->Create(CSelectLariatBar::IDD, this))
            m_pPopup->ShowWindow(SW_HIDE);
        else
            m_pPopup.reset();
    }
    return TRUE;
}

void CIconColumnBar::OnDestroy()
{
    if (m_pPopup && m_pPopup->m_hWnd) m_pPopup->DestroyWindow();
    m_pPopup.reset();
    CStatelessPageDlg::OnDestroy();
}

BOOL CIconColumnBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // BN_CLICKED is 0, as is the high word of a menu command; only a control also passes its
    // window handle in lParam.
    if (HIWORD(wParam) == BN_CLICKED && lParam) {
        // Control ids above 0x7FFF arrive as the unsigned low word.
        const UINT id = LOWORD(wParam);
        for (const ColumnButton& row : m_spec.buttons) {
            if (UINT(row.controlId) != id) continue;
            if (row.controlId == kLariatButton)
                TogglePopup();
            else
                ForwardCommand(UINT(row.commandId));
            return TRUE;
        }
    }
    return CStatelessPageDlg::OnCommand(wParam, lParam);
}

CRect CIconColumnBar::Place(int left, int top, int right, int bottom)
{
    if (!m_hWnd) return CRect();
    const int height = ColumnPageHeight(m_spec, m_bUnfolded != FALSE, bottom - top);
    SetWindowPos(nullptr, left, top, right - left, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    LayOut();
    // The height comes from the column's content and fold state, so the returned bottom can differ
    // from the one asked for.
    return CRect(left, top, right, top + height);
}

void CIconColumnBar::LayOut()
{
    CRect client;
    GetClientRect(&client);
    const ColumnLayout layout = LayOutColumn(m_spec, client.TopLeft(), m_bUnfolded != FALSE,
                                             [this](int id) { return ::GetDlgItem(m_hWnd, id) != nullptr; });
    for (const ColumnPlace& place : layout.buttons)
        ::MoveWindow(::GetDlgItem(m_hWnd, place.controlId), place.rect.left, place.rect.top, place.rect.Width(),
                     place.rect.Height(), TRUE);
    if (!m_pPopup) return;
    m_pPopup->Place(layout.popup.left, layout.popup.top, layout.popup.right, layout.popup.bottom);
    m_pPopup->ShowWindow(m_bUnfolded ? SW_SHOW : SW_HIDE);
}

void CIconColumnBar::TogglePopup()
{
    // Without a pop-up the flag is never flipped, and the column keeps its folded height.
    if (!m_pPopup) return;
    m_bUnfolded = !m_bUnfolded;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_spec.buttons[i].controlId == kLariatButton && m_buttons[i]->m_hWnd) m_buttons[i]->SetSelected(m_bUnfolded);
    if (!m_bUnfolded) {
        m_pPopup->ShowWindow(SW_HIDE);
        m_pPopup->ResetFade();
    }
    // Placed again where it is, at its host's width: a column scrolled down
    // stays where it was.
    CRect rect;
    // For example, in a host 700 high a column scrolled to top -120 is placed from -120 to 580:
    // its position stays and the height on offer is the host's full 700.
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) {
        parent->ScreenToClient(&rect);
        CRect host;
        parent->GetClientRect(&host);
        rect.right = rect.left + host.Width();
        rect.bottom = rect.top + host.Height();
    }
    Place(rect.left, rect.top, rect.right, rect.bottom);
    // The buttons moved: what they covered is painted again.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // The fade starts only once the pop-up has been laid out at its new place.
    if (m_bUnfolded) {
        m_pPopup->ShowWindow(SW_SHOW);
        m_pPopup->StartFadeIn();
    }
}

// OnPaint draws the background, so erasing it first would only add flicker.
BOOL CIconColumnBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CIconColumnBar::OnPaint() { PaintLeftBarBackground(*this); }
