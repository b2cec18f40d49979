/*
 * Shows one of two icon grids under a pair of switches and passes a clicked icon on as a menu
 * command. Opening the page subclasses the switches and creates both sub-pages; Place then gives
 * both the same rectangle. Switch clicks and Place go through ShowSubPage, which keeps the
 * selected switch, the visible grid and m_bCoolShown in step. Controls or sub-pages that could not
 * be made are skipped by handle or pointer tests, and OnDestroy takes the windows down before
 * their objects go.
 */
#include "DarkRoomBar.h"

#include "app/AppFolder.h"
#include "sidebars/ModeBarLayout.h"
#include "skin/win/SkinScrollWnd.h"

#include "res/resource.h"

using namespace modebars;

namespace {

const wchar_t kIconFolder[] = L"\\data\\icons\\Digital darkroom\\";
const wchar_t kLateSkin[] = L"\\data\\images\\lateeffectbutton.png";
const wchar_t kCoolSkin[] = L"\\data\\images\\cooleffectbotton.png";
const int kSwitchFrames = 3;

void SetSwitchSkin(CSkinButton& button, const wchar_t* skin)
{
    button.SetSkin(g_strAppFolder + skin, kSwitchFrames, 0);
    button.SetFrameMap(0, 1, 0, 2, 0, 1, 1, 1);
}

template <class Page>
std::unique_ptr<Page> MakeSubPage(CWnd* parent)
{
    auto page = std::make_unique<Page>();
    // A page whose window cannot be created is freed here, so a sub-page pointer that is not null
    // had its window created.
    if (!page->Create(Page::IDD, parent)) return nullptr;
    return page;
}

}  // namespace

// ---- the grids

BEGIN_MESSAGE_MAP(CDarkRoomGridBar, CStatelessPageDlg)
    ON_MESSAGE(CThumbListPanel::WM_ICON_CHOSEN, OnIconChosen)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDarkRoomGridBar::CDarkRoomGridBar(UINT nIDTemplate, const wchar_t* name, UINT gridId,
                                   const std::vector<GridItem>& items, CWnd* pParent)
    : CStatelessPageDlg(nIDTemplate, pParent), m_nGridId(gridId), m_items(items)
{
    // m_items is a reference and is read only in OnInitDialog, so the table handed in must outlive
    // the page.
    m_strName = name;
}

CDarkRoomGridBar::~CDarkRoomGridBar() = default;

BOOL CDarkRoomGridBar::OnInitDialog()
{
    CStatelessPageDlg::OnInitDialog();
    if (!m_grid.SubclassDlgItem(m_nGridId, this)) return TRUE;
    for (const GridItem& item : m_items) m_grid.AddItem(item.commandId, g_strAppFolder + kIconFolder + item.icon, item.name);
    // Without the bitmap the grid works unskinned; m_pScrollSkin stays null, which Place and
    // OnDestroy test.
    if (!m_skinBitmap.LoadBitmap(IDB_SCROLLSKIN)) return TRUE;
    auto* skin = new CSkinScrollWnd;
    // On failure the frame has ended itself.
    if (skin->SkinWndScroll(&m_grid, m_skinBitmap)) m_pScrollSkin = skin;
    return TRUE;
}

void CDarkRoomGridBar::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children are destroyed, so the grid's window still
    // exists and the skin can be taken off it.
    if (m_pScrollSkin) UnskinWndScroll(&m_grid);
    m_pScrollSkin = nullptr;
    CStatelessPageDlg::OnDestroy();
}

CRect CDarkRoomGridBar::Place(int left, int top, int right, int bottom)
{
    const CRect rect(left, top, right, bottom);
    if (!m_hWnd) return CRect();
    SetWindowPos(nullptr, left, top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (!m_grid.m_hWnd) return rect;
    CRect client;
    GetClientRect(&client);
    if (m_pScrollSkin) {
        // With a skin the frame takes the client area and the grid fills the frame from (0, 0);
        // without one the grid takes the client area itself.
        m_pScrollSkin->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_grid.MoveWindow(0, 0, client.Width(), client.Height(), TRUE);
    } else {
        m_grid.MoveWindow(&client, TRUE);
    }
    return rect;
}

LRESULT CDarkRoomGridBar::OnIconChosen(WPARAM, LPARAM lParam)
{
    // lParam carries the command id that AddItem was given for the icon.
    ForwardCommand(UINT(lParam));
    return 0;
}

// ---- the darkroom page

BEGIN_MESSAGE_MAP(CDarkRoomBar, CStatelessPageDlg)
    ON_BN_CLICKED(kCoolSwitch, OnCool)
    ON_BN_CLICKED(kLateSwitch, OnLate)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDarkRoomBar::CDarkRoomBar(CWnd* pParent) : CStatelessPageDlg(IDD, pParent) { m_strName = L"DarkRoomBar"; }

CDarkRoomBar::~CDarkRoomBar() = default;

BOOL CDarkRoomBar::OnInitDialog()
{
    CStatelessPageDlg::OnInitDialog();
    if (m_late.SubclassDlgItem(kLateSwitch, this)) SetSwitchSkin(m_late, kLateSkin);
    if (m_cool.SubclassDlgItem(kCoolSwitch, this)) {
        SetSwitchSkin(m_cool, kCoolSkin);
        m_cool.SetSelected(TRUE);
    }
    // The starting state is set directly and must agree with m_bCoolShown, which begins as TRUE.
    m_pLate = MakeSubPage<CDarkRoomLateBar>(this);
    if (m_pLate) m_pLate->ShowWindow(SW_HIDE);
    m_pCool = MakeSubPage<CDarkRoomCoolBar>(this);
    if (m_pCool) m_pCool->ShowWindow(SW_SHOW);
    return TRUE;
}

void CDarkRoomBar::OnDestroy()
{
    // The windows go first, while the objects that handle their messages still exist; the resets
    // below then free those objects.
    for (CSideBarDlg* page : {static_cast<CSideBarDlg*>(m_pLate.get()), static_cast<CSideBarDlg*>(m_pCool.get())})
        if (page && page->m_hWnd) page->DestroyWindow();
    m_pLate.reset();
    m_pCool.reset();
    CStatelessPageDlg::OnDestroy();
}

CRect CDarkRoomBar::Place(int left, int top, int right, int bottom)
{
    const CRect rect(left, top, right, bottom);
    if (!m_hWnd) return CRect();
    SetWindowPos(nullptr, left, top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CRect client;
    GetClientRect(&client);
    const DarkRoomLayout layout = LayOutDarkRoom(client);
    if (m_cool.m_hWnd) m_cool.MoveWindow(&layout.cool, TRUE);
    if (m_late.m_hWnd) m_late.MoveWindow(&layout.late, TRUE);
    const CRect& sub = layout.subPage;
    if (m_pCool) m_pCool->Place(sub.left, sub.top, sub.right, sub.bottom);
    if (m_pLate) m_pLate->Place(sub.left, sub.top, sub.right, sub.bottom);
    // Needed after placing: each sub-page's Place shows its window (SWP_SHOWWINDOW), so both are
    // visible here until the one not chosen is hidden again.
    ShowSubPage(m_bCoolShown);
    return rect;
}

void CDarkRoomBar::ShowSubPage(BOOL bCool)
{
    // Remembered even when a window is missing, so that the next Place restores the same choice.
    m_bCoolShown = bCool;
    if (m_cool.m_hWnd) m_cool.SetSelected(bCool);
    if (m_late.m_hWnd) m_late.SetSelected(!bCool);
    if (m_pCool) m_pCool->ShowWindow(bCool ? SW_SHOW : SW_HIDE);
    if (m_pLate) m_pLate->ShowWindow(bCool ? SW_HIDE : SW_SHOW);
}

void CDarkRoomBar::OnCool() { ShowSubPage(TRUE); }

void CDarkRoomBar::OnLate() { ShowSubPage(FALSE); }

// OnPaint draws the background, so erasing first would only flicker.
BOOL CDarkRoomBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CDarkRoomBar::OnPaint() { PaintLeftBarBackground(*this); }
