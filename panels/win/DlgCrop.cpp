/*
 * Keeps the strip's ratio, size and position controls and the crop frame in step, in both
 * directions. Input in the strip is passed to the frame, and SyncFromFrame then reads the frame
 * back and rewrites the strip, so the frame has the last word on the values shown. m_nReady is 0
 * while the panel writes to its own controls, which keeps their change notifications from being
 * handled as typing. OK copies the cut picture into the working image, scales it if the scale box
 * is checked, and only then lets the base class finish.
 */
#include "DlgCrop.h"

#include "SliderPanelDlg.h"
#include "app/win/LangText.h"
#include "document/ContentMap.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocShell.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"
#include "panels/CropPanelRules.h"
#include "panels/SliderValue.h"
#include "res/resource.h"
#include "skin/NumberText.h"

#include <algorithm>
#include <iterator>

namespace {

const wchar_t kResourceName[] = L"IDD_CROP";
// Said when the cropped picture cannot be made or scaled to the typed size.
const wchar_t kCropFailedKey[] = L"DlgCrop1";
const int kResampleBicubic = 2;
const int kLabelHeight = 12, kEditHeight = 20, kCheckHeight = 14, kComboDropHeight = 100;

// The strip's labels: id, member, row, x from the rows' left edge, width.
struct LabelPlace {
    UINT id;
    const wchar_t* member;
    int row, x, width;
};
// Entry i belongs to m_labels[i]. The loops that attach, fill and place the labels run to a
// literal 9, so a change in the number of entries has to be made there too.
const LabelPlace kLabels[9] = {
    {1082, L"m_static1", 0, 0, 60},   {1083, L"m_static2", 0, 156, 36}, {1084, L"m_static3", 0, 236, 12},
    {1411, L"m_static7", 1, 0, 60},   {1412, L"m_static8", 1, 65, 24},  {1413, L"m_static9", 1, 168, 24},
    {1405, L"m_static4", 2, 0, 60},   {1409, L"m_static5", 2, 84, 12}, {1410, L"m_static6", 2, 186, 12},
};

// The edits, check boxes and list: row, x, width, height.
struct ControlPlace {
    UINT id;
    int row, x, width, height;
};
// Layout finds these by id with GetDlgItem, so their order here is free.
const ControlPlace kControls[] = {
    {CDlgCrop::kRatioListId, 0, 65, 76, kEditHeight},  {CDlgCrop::kRatioFirstId, 0, 206, 30, kEditHeight},
    {CDlgCrop::kRatioSecondId, 0, 248, 30, kEditHeight}, {CDlgCrop::kLockRatioId, 0, 281, 66, kCheckHeight},
    {CDlgCrop::kWidthId, 1, 102, 40, kEditHeight},     {CDlgCrop::kHeightId, 1, 206, 40, kEditHeight},
    {CDlgCrop::kScaleId, 1, 281, 102, kCheckHeight},   {CDlgCrop::kXId, 2, 102, 40, kEditHeight},
    {CDlgCrop::kYId, 2, 205, 40, kEditHeight},
};

// The edits that take numbers.
const UINT kNumberBoxes[] = {CDlgCrop::kRatioFirstId, CDlgCrop::kRatioSecondId, CDlgCrop::kWidthId,
                             CDlgCrop::kHeightId,     CDlgCrop::kXId,           CDlgCrop::kYId};

bool IsNumberBox(UINT id)
{
    return std::find(std::begin(kNumberBoxes), std::end(kNumberBoxes), id) != std::end(kNumberBoxes);
}

CString Key(const wchar_t* member) { return CString(member) + kResourceName; }

// A control without a window reads as empty text.
CString ReadText(const CWnd& control)
{
    CString text;
    if (control.m_hWnd) control.GetWindowText(text);
    return text;
}

void MoveIfMade(CWnd& control, const CRect& rect, int dropHeight = 0)
{
    // For a combo box the height given to SetWindowPos includes the opened list: an edit height of
    // 20 and a drop height of 100 make 120.
    if (control.m_hWnd)
        ::SetWindowPos(control.m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height() + dropHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CDlgCrop::CDlgCrop(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CCropFramePanelDlg(IDD_CROP, pDoc, reduceLarge, previewSelection, pView)
{
    SetCaption(g_dialogText.GetText(kResourceName));
    SetControlAreaPadding(13, 7);
    SetMinRightMargin(31);
    SetMinLeft(13);
    SetControlAreaSize(446, 80);
    SetCompactAreaSize(446, 80);
    SetRowHeight(20);
    SetLabelGap(12);
    SetRowGap(10);
}

void CDlgCrop::DoDataExchange(CDataExchange* pDX)
{
    CCropFramePanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kFrameId, m_frame);
    DDX_Control(pDX, kRatioListId, m_ratioList);
    DDX_Control(pDX, kRatioFirstId, m_ratioFirst);
    DDX_Control(pDX, kRatioSecondId, m_ratioSecond);
    DDX_Control(pDX, kLockRatioId, m_lockRatio);
    DDX_Control(pDX, kWidthId, m_width);
    DDX_Control(pDX, kHeightId, m_height);
    DDX_Control(pDX, kScaleId, m_scale);
    DDX_Control(pDX, kXId, m_x);
    DDX_Control(pDX, kYId, m_y);
    for (int i = 0; i < 9; ++i) DDX_Control(pDX, int(kLabels[i].id), m_labels[i]);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

CEdit& CDlgCrop::Edit(UINT id)
{
    // An id that is not listed gets the y box, so callers check with IsNumberBox first.
    switch (id) {
    case kRatioFirstId: return m_ratioFirst;
    case kRatioSecondId: return m_ratioSecond;
    case kWidthId: return m_width;
    case kHeightId: return m_height;
    case kXId: return m_x;
    default: return m_y;
    }
}

int CDlgCrop::PictureWidth() const { return m_pSrcImage ? int(m_pSrcImage->GetWidth()) : 0; }
int CDlgCrop::PictureHeight() const { return m_pSrcImage ? int(m_pSrcImage->GetHeight()) : 0; }

// ---- set-up and layout

void CDlgCrop::SetTexts()
{
    if (m_hWnd) SetWindowText(GetCaption());
    for (int i = 0; i < 9; ++i)
        if (m_labels[i].m_hWnd) m_labels[i].SetWindowText(g_dialogText.GetText(Key(kLabels[i].member)));
    const struct {
        CWnd* control;
        const wchar_t* member;
    } texts[] = {{&m_lockRatio, L"m_isLockWHPer"}, {&m_scale, L"m_isLockSize"}, {&m_ok, L"m_ok"}, {&m_cancel, L"m_cancel"}};
    for (const auto& text : texts)
        if (text.control->m_hWnd) text.control->SetWindowText(g_dialogText.GetText(Key(text.member)));
}

void CDlgCrop::InitControls()
{
    // Filling the edits below sends EN_CHANGE; with the flag at 0 the handlers ignore it until
    // set-up is complete.
    m_nReady = 0;
    SetTexts();
    if (m_ratioList.m_hWnd) {
        m_ratioList.ResetContent();
        const CropRatioPreset* presets = CropRatioPresets();
        // The list index doubles as the preset's index, both here and in CropRatioTerms, so the
        // entries have to keep the table's order.
        for (int item = 0; item < kCropRatioCount; ++item)
            m_ratioList.AddString(presets[item].key ? g_dialogText.GetText(Key(presets[item].key))
                                                    : CString(presets[item].text));
        m_ratioList.SetCurSel(kCropOwnRatio);
    }
    // The ratio boxes start closed, since the list starts on the picture's own ratio; choosing the
    // custom entry opens them.
    for (CEdit* edit : {&m_ratioFirst, &m_ratioSecond})
        if (edit->m_hWnd) {
            edit->SetWindowText(L"");
            edit->EnableWindow(FALSE);
        }
    for (CEdit* edit : {&m_x, &m_y, &m_width, &m_height})
        if (edit->m_hWnd) edit->SetWindowText(L"0");
    m_frame.SetMode(kCropOnly);
    m_frame.SetImage(m_pSrcImage);
    // Done once the frame has its picture, so that its real position and size can replace the
    // zeros written above.
    SyncFromFrame();
    SkinEffectButton(m_ok);
    SkinEffectButton(m_cancel);
    m_nReady = 1;
}

void CDlgCrop::Layout()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    MoveIfMade(m_ok, PlaceButton(client, StripButton::Ok));
    MoveIfMade(m_cancel, PlaceButton(client, StripButton::Cancel));
    MoveIfMade(m_frame, PlacePreview(client, GetStripHeight()));
    const StripMetrics& m = GetMetrics();
    const CRect& area = GetControlArea();
    for (int i = 0; i < 9; ++i)
        MoveIfMade(m_labels[i], PlaceInRow(m, area, RowTop(m, area.top, kLabels[i].row), kLabels[i].x,
                                           kLabels[i].width, kLabelHeight));
    for (const ControlPlace& place : kControls) {
        // The edits, check boxes and list are all reached through their window here; one missing
        // from the template is passed over.
        CWnd* control = GetDlgItem(int(place.id));
        if (!control) continue;
        const CRect rect = PlaceInRow(m, area, RowTop(m, area.top, place.row), place.x, place.width, place.height);
        // Only the ratio list gets the extra height for its opened part.
        MoveIfMade(*control, rect, place.id == kRatioListId ? kComboDropHeight : 0);
    }
    if (m_frame.m_hWnd) m_frame.SetZoom(0.0f);
    Invalidate(FALSE);
}

// ---- keeping the strip and the frame in step

void CDlgCrop::Show(CEdit& edit, const CString& text)
{
    if (!edit.m_hWnd) return;
    edit.SetWindowText(text);
    // SetWindowText puts the caret at the start. In the box being typed in it has to go back to
    // the end: after a "1" rewritten by the panel, a typed "2" would otherwise make "21" instead
    // of "12".
    if (::GetFocus() == edit.m_hWnd) {
        edit.SetSel(text.GetLength(), -1);
        edit.SendMessage(EM_SCROLLCARET);
    }
}

void CDlgCrop::SyncFromFrame()
{
    // Saved and put back rather than set to 1, because some callers have already muted the
    // handlers and still have work to do after this returns.
    const int ready = m_nReady;
    m_nReady = 0;
    CropFrameState frame;
    frame.pictureWidth = PictureWidth();
    frame.pictureHeight = PictureHeight();
    POINT pos = {};
    m_frame.GetFramePos(&pos);
    int size[2] = {0, 0};
    m_frame.GetFrameSize(size);
    frame.left = pos.x, frame.top = pos.y, frame.width = size[0], frame.height = size[1];
    frame.ratioFirst = m_frame.GetRatioWidth();
    frame.ratioSecond = m_frame.GetRatioHeight();
    frame.lock = m_frame.GetLockAspect() != 0;
    // Without a list the frame is shown as if the picture's own ratio were chosen.
    const int item = m_ratioList.m_hWnd ? m_ratioList.GetCurSel() : kCropOwnRatio;
    // The scale box matters here because, while it is checked, the size boxes hold the size that
    // ScaleSize reads on OK.
    const CropPanelShows shows = ShowCropFrame(frame, item, m_scale.m_hWnd && m_scale.GetCheck());
    if (m_ratioList.m_hWnd && shows.item != item) m_ratioList.SetCurSel(shows.item);
    // Boxes not marked as shown keep the text they have.
    if (shows.ratioShown) {
        Show(m_ratioFirst, shows.ratioFirst);
        Show(m_ratioSecond, shows.ratioSecond);
    }
    if (m_lockRatio.m_hWnd) m_lockRatio.SetCheck(shows.lockChecked ? 1 : 0);
    Show(m_x, shows.x);
    Show(m_y, shows.y);
    if (shows.sizeShown) {
        Show(m_width, shows.width);
        Show(m_height, shows.height);
    }
    m_nReady = ready;
}

void CDlgCrop::EnableRatioEdits(BOOL enable)
{
    // IsWindowEnabled may return any nonzero value, so it is brought to TRUE or FALSE before the
    // comparison. A box already in the wanted state is not touched.
    for (CEdit* edit : {&m_ratioFirst, &m_ratioSecond})
        if (edit->m_hWnd && (edit->IsWindowEnabled() ? TRUE : FALSE) != enable) edit->EnableWindow(enable);
}

void CDlgCrop::ApplyRatio()
{
    // Callers hold m_nReady at 0, so the texts written below do not come back through OnRatioTerm.
    // With no entry selected the frame keeps its ratio and the strip is only synced.
    const int item = m_ratioList.m_hWnd ? m_ratioList.GetCurSel() : CB_ERR;
    float first = 0.0f, second = 0.0f;
    if (item == kCropCustomRatio) {
        EnableRatioEdits(TRUE);
        first = ReadRatioTerm(ReadText(m_ratioFirst));
        second = ReadRatioTerm(ReadText(m_ratioSecond));
        // A term that reads as none shows the 1 it stands for.
        if (!(LeadingNumber(ReadText(m_ratioFirst), 0.0) > 0.0)) Show(m_ratioFirst, L"1");
        if (!(LeadingNumber(ReadText(m_ratioSecond), 0.0) > 0.0)) Show(m_ratioSecond, L"1");
    } else if (item != CB_ERR) {
        EnableRatioEdits(FALSE);
        CropRatioTerms(item, PictureWidth(), PictureHeight(), &first, &second);
    }
    if (item != CB_ERR) {
        // Both terms are set before the strip is read back. Only the last call passes 1, as
        // OnRatioTerm does when it sets a single term.
        m_frame.SetRatioWidth(first, 0);
        m_frame.SetRatioHeight(second, 1);
    }
    SyncFromFrame();
}

void CDlgCrop::OnFrameReleased()
{
    // The strip shows the new frame before the document is told that the visible area changed.
    SyncFromFrame();
    if (m_pDoc) m_pDoc->NotifyFrame(kChangeVisibleArea);
}

void CDlgCrop::OnLockRatio()
{
    m_nReady = 0;
    // Locking applies the ratio chosen in the list at once. Unlocking only drops the lock: no
    // ratio is applied and the strip is not synced.
    if (m_lockRatio.GetCheck()) {
        m_frame.SetLockAspect(1);
        ApplyRatio();
    } else {
        m_frame.SetLockAspect(0);
    }
    m_nReady = 1;
}

void CDlgCrop::OnScaleToSize()
{
    if (!m_nReady) return;
    // OK stretches the cut to exactly the typed size, so a frame of another shape would come out
    // distorted; that is why scaling locks the aspect. Clearing the box also releases the lock.
    m_frame.SetLockAspect(m_scale.GetCheck() ? 1 : 0);
    SyncFromFrame();
}

void CDlgCrop::OnRatioTerm(UINT id)
{
    CEdit& edit = id == kRatioFirstId ? m_ratioFirst : m_ratioSecond;
    // The terms count only while the custom entry is chosen; for other entries these boxes merely
    // show the ratio.
    if (!m_nReady || !edit.IsWindowEnabled() || m_ratioList.GetCurSel() != kCropCustomRatio) return;
    const float term = ReadRatioTerm(ReadText(edit));
    if (id == kRatioFirstId)
        m_frame.SetRatioWidth(term, 1);
    else
        m_frame.SetRatioHeight(term, 1);
    SyncFromFrame();
}

void CDlgCrop::OnSizeTyped()
{
    if (!m_nReady) return;
    m_nReady = 0;
    int size[2] = {ReadCropNumber(ReadText(m_width)), ReadCropNumber(ReadText(m_height))};
    CEdit* edits[2] = {&m_width, &m_height};
    // A typed 0 is clamped and its box rewritten as 1, so the frame is not asked for an empty
    // size.
    for (int i = 0; i < 2; ++i)
        if (size[i] < 1) {
            size[i] = ClampCropSize(size[i]);
            Show(*edits[i], L"1");
        }
    // A typed size no longer follows a preset, so the list moves to the custom entry and the ratio
    // boxes open. SetCurSel sends no CBN_SELCHANGE, so ApplyRatio does not run and reshape the
    // typed size.
    m_ratioList.SetCurSel(kCropCustomRatio);
    EnableRatioEdits(TRUE);
    m_frame.SetFrameSize(size[0], size[1], 1);
    SyncFromFrame();
    m_nReady = 1;
}

void CDlgCrop::OnPosTyped()
{
    if (!m_nReady) return;
    m_nReady = 0;
    CEdit* edits[2] = {&m_x, &m_y};
    // In the same order as the edits: x is held against the picture's width, y against its height.
    const int extents[2] = {PictureWidth(), PictureHeight()};
    int pos[2];
    for (int i = 0; i < 2; ++i) {
        const int typed = ReadCropNumber(ReadText(*edits[i]));
        pos[i] = ClampCropPos(typed, extents[i]);
        if (pos[i] != typed) {
            CString text;
            text.Format(L"%d", pos[i]);
            Show(*edits[i], text);
        }
    }
    // The frame takes both coordinates together, so typing in one box also passes on what the
    // other one holds.
    m_frame.SetFramePos(pos[0], pos[1]);
    SyncFromFrame();
    m_nReady = 1;
}

void CDlgCrop::OnNumberBoxLeft(UINT id)
{
    CEdit& edit = Edit(id);
    // Only a box left empty or with an unfinished number is refilled. A complete number was
    // applied while it was typed.
    if (!m_nReady || !IsNumberBegun(ReadText(edit))) return;
    POINT pos = {};
    m_frame.GetFramePos(&pos);
    int size[2] = {0, 0};
    m_frame.GetFrameSize(size);
    CString text;
    // The refill comes from the frame, which still has the last value it was given, not from the
    // box's earlier text.
    switch (id) {
    case kRatioFirstId: text = ShowRatioTerm(m_frame.GetRatioWidth()); break;
    case kRatioSecondId: text = ShowRatioTerm(m_frame.GetRatioHeight()); break;
    case kWidthId: text.Format(L"%d", size[0]); break;
    case kHeightId: text.Format(L"%d", size[1]); break;
    case kXId: text.Format(L"%d", int(pos.x)); break;
    default: text.Format(L"%d", int(pos.y)); break;
    }
    // Show sends EN_CHANGE, which would otherwise pass the refilled number to the frame as if it
    // had been typed.
    m_nReady = 0;
    Show(edit, text);
    m_nReady = 1;
}

BOOL CDlgCrop::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // A menu command arrives with code 0, the same value as BN_CLICKED. Only a control's
    // notification has a window in lParam, so that is tested as well.
    if (lParam && code == BN_CLICKED) {
        switch (id) {
        case kFrameId: OnFrameReleased(); return TRUE;
        case kLockRatioId: OnLockRatio(); return TRUE;
        case kScaleId: OnScaleToSize(); return TRUE;
        default: break;
        }
    }
    if (lParam && code == CBN_SELCHANGE && id == kRatioListId) {
        // Choices that arrive while the panel is writing are swallowed; ApplyRatio relies on the
        // flag being 0 while it runs.
        if (m_nReady) {
            m_nReady = 0;
            ApplyRatio();
            m_nReady = 1;
        }
        return TRUE;
    }
    // Unlike the cases around it this one does not return, so the base class also hears that the
    // box was left.
    if (lParam && code == EN_KILLFOCUS && IsNumberBox(id)) OnNumberBoxLeft(id);
    if (lParam && code == EN_CHANGE) {
        // A box emptied, or holding a lone sign or point, waits for the
        // digits of its number.
        if (IsNumberBox(id) && IsNumberBegun(ReadText(Edit(id)))) return TRUE;
        // The unfinished numbers are gone by this point, so these handlers get text with something
        // to read in it.
        switch (id) {
        case kRatioFirstId:
        case kRatioSecondId: OnRatioTerm(id); return TRUE;
        case kWidthId:
        case kHeightId: OnSizeTyped(); return TRUE;
        case kXId:
        case kYId: OnPosTyped(); return TRUE;
        default: break;
        }
    }
    return CCropFramePanelDlg::OnCommand(wParam, lParam);
}

// ---- OK

bool CDlgCrop::ScaleSize(int* width, int* height) const
{
    // With the box clear the outputs are not written at all, so callers may use them only after a
    // true result.
    if (!m_scale.m_hWnd || !m_scale.GetCheck()) return false;
    *width = ReadCropNumber(ReadText(m_width));
    *height = ReadCropNumber(ReadText(m_height));
    // Both have to be positive: 800 by 0 gives false, and the cut then keeps its own size.
    return *width > 0 && *height > 0;
}

bool CDlgCrop::ContentMoved(ContentMap* map) const
{
    // The base maps the layer's content into the cut picture; the step below adds the scaling from
    // the cut to the working image. A cut of 800 by 600 scaled to 400 by 300 halves the
    // coordinates, and equal sizes change nothing. This reads the working image's size, so it fits
    // the result only after OnOK has filled that image.
    if (!CCropFramePanelDlg::ContentMoved(map)) return false;
    const CDibImage* cut = m_frame.GetWorkImage();
    if (cut && cut->IsValid() && m_pWorkImage && m_pWorkImage->IsValid())
        map->matrix.Append(ContentMap::Resample(int(cut->GetWidth()), int(cut->GetHeight()),
                                                int(m_pWorkImage->GetWidth()), int(m_pWorkImage->GetHeight()))
                               .matrix);
    return true;
}

void CDlgCrop::OnOK()
{
    if (m_pDoc && HasImages()) {
        CDibImage* cropped = m_frame.GetCroppedImage();
        // Each step is followed by a validity check, since an image object can exist without
        // usable pixels.
        bool made = cropped && cropped->IsValid();
        if (made) {
            m_pWorkImage->Copy(*cropped);
            made = m_pWorkImage->IsValid();
        }
        int width = 0, height = 0;
        // Resampled only when the size differs: a cut of 800 by 600 with 800 by 600 typed keeps
        // its pixels as they are.
        if (made && ScaleSize(&width, &height) &&
            (LONG(m_pWorkImage->GetWidth()) != width || LONG(m_pWorkImage->GetHeight()) != height))
            made = m_pWorkImage->Resample(width, height, kResampleBicubic) && m_pWorkImage->IsValid();
        if (!made) {
            // The working copy may be half made: a fresh one keeps the panel usable.
            m_pWorkImage->Copy(*m_pSrcImage);
            GetAppShell().MessageBox(g_messageText.GetText(kCropFailedKey), MB_OK | MB_ICONWARNING);
            // Returning before the base class runs leaves the panel open with the frame as it was,
            // so the user can try another cut or size.
            return;
        }
    }
    // Reached with the finished cut in the working image, or directly when there is no document or
    // no picture to crop.
    CCropFramePanelDlg::OnOK();
}
