#include "SliderPanelDlg.h"

#include "PanelMessages.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/WorkerPool.h"
#include "skin/NumberText.h"
#include "skin/win/ColorComboButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinStateCombo.h"

namespace {

const wchar_t kButtonSkin[] = L"\\data\\images\\EffectButtonBG.png";
const wchar_t kTipsSkin[] = L"\\data\\images\\TipsButton.png";
const int kSkinFrames = 4;
const int kButtonCorner = 1, kTipsCorner = 0;
const int kLabelHeight = 14, kCheckHeight = 14, kTipsSize = 20, kComboHeight = 20, kColourHeight = 20;
const COLORREF kStartColour = RGB(0, 0, 0);
const int kRadioLabelWidth = 36;
// The balloon stays until the mouse leaves the tips button.
const int kNoHidePoll = -1;

void MoveIfMade(CWnd& control, const CRect& rect)
{
    if (control.m_hWnd) ::SetWindowPos(control.m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetTextIfMade(CWnd& control, const CString& text)
{
    if (control.m_hWnd) control.SetWindowText(text);
}

int ExtraHeight(ExtraKind kind)
{
    switch (kind) {
    case ExtraKind::Check: return kCheckHeight;
    case ExtraKind::Tips: return kTipsSize;
    case ExtraKind::Combo: return kComboHeight;
    case ExtraKind::Colour: return kColourHeight;
    case ExtraKind::Note: break;
    }
    return kLabelHeight;
}

}  // namespace

void SkinEffectButton(CSkinButton& button)
{
    if (button.m_hWnd) button.SetSkin(g_strAppFolder + kButtonSkin, kSkinFrames, kButtonCorner);
}

void SkinTipsButton(CSkinButton& button)
{
    if (!button.m_hWnd) return;
    button.SetSkin(g_strAppFolder + kTipsSkin, kSkinFrames, kTipsCorner);
    button.SetWindowText(L"");
}

bool AddPanelTips(CBalloonTip& tips, CWnd& panel, CWnd& button, const CString& text)
{
    if (!button.m_hWnd) return false;
    if (!tips.m_hWnd && !tips.Create(&panel)) return false;
    tips.m_nHideCheck = kNoHidePoll;
    // The text table already turns "\n" into line breaks.
    tips.AddTool(&button, text);
    return true;
}

BEGIN_MESSAGE_MAP(CSliderPanelDlg, CEffectPanelDlg)
    ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
    ON_MESSAGE(WM_SLIDER_RELEASED, OnSliderReleased)
    ON_MESSAGE(WM_HUE_MOVING, OnSliderMoving)
    ON_MESSAGE(WM_HUE_RELEASED, OnSliderReleased)
    ON_MESSAGE(WM_ANGLE_RELEASED, OnDialReleased)
    ON_MESSAGE(WM_PANEL_RENDERED, OnRendered)
    ON_MESSAGE(WM_PANEL_PREVIEWED, OnPreviewed)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSliderPanelDlg::CSliderPanelDlg(const SliderPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge, int previewSelection,
                                 CWnd* pView)
    : CEffectPanelDlg(spec.templateId, pDoc, reduceLarge, previewSelection, pView), m_spec(spec)
{
    for (const SliderRowSpec& rowSpec : spec.rows) {
        auto row = std::make_unique<Row>();
        row->label.reset(rowSpec.labelIsCheck ? static_cast<CWnd*>(new CSkinCheckBox) : new CTransparentStatic);
        row->slider.reset(rowSpec.hueStrip ? new CHueSliderCtrl : new CSkinSliderCtrl);
        m_rows.push_back(std::move(row));
    }
    for (const ExtraSpec& extra : spec.extras) {
        CWnd* control = extra.kind == ExtraKind::Check   ? static_cast<CWnd*>(new CSkinCheckBox)
                        : extra.kind == ExtraKind::Tips  ? static_cast<CWnd*>(new CSkinButton)
                        : extra.kind == ExtraKind::Combo ? static_cast<CWnd*>(new CSkinStateCombo)
                        : extra.kind == ExtraKind::Colour ? static_cast<CWnd*>(new CColorComboButton)
                                                          : new CTransparentStatic;
        m_extras.emplace_back(control);
        m_choices.push_back(0);
    }
    for (size_t i = 0; i < spec.radios.size(); ++i) m_radios.push_back(std::make_unique<CSkinCheckBox>());
    m_nRadio = spec.Defaults().radio;
    SetCaption(g_dialogText.GetText(spec.resourceName));
    const StripMetrics& m = spec.metrics;
    SetMinLeft(m.minLeft);
    SetMinRightMargin(m.minRightMargin);
    SetControlAreaPadding(m.padTop, m.padBottom);
    SetControlAreaSize(m.areaWidth, m.areaHeight);
    SetCompactAreaSize(m.compactWidth, m.compactHeight);
    SetRowHeight(m.rowHeight);
    SetLabelGap(m.labelGap);
    SetRowGap(m.rowGap);
}

CSliderPanelDlg::~CSliderPanelDlg()
{
    // Ended with the window already (OnDestroy), unless the panel is
    // deleted with its window: the source and the spare at least are
    // still whole.
    StopRenderThread();
    // The controls go before the panel's window and images; the preview
    // never deletes the working image it shows.
    if (m_tips.m_hWnd) m_tips.DestroyWindow();
    if (m_preview.m_hWnd) m_preview.DestroyWindow();
}

void CSliderPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CEffectPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    if (m_spec.defaultId) DDX_Control(pDX, int(m_spec.defaultId), m_default);
    if (m_spec.previewId) DDX_Control(pDX, int(m_spec.previewId), m_preview);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SliderRowSpec& spec = m_spec.rows[i];
        DDX_Control(pDX, int(spec.label), *m_rows[i]->label);
        DDX_Control(pDX, int(spec.slider), *m_rows[i]->slider);
        DDX_Control(pDX, int(spec.edit), m_rows[i]->edit);
    }
    for (size_t i = 0; i < m_extras.size(); ++i) DDX_Control(pDX, int(m_spec.extras[i].id), *m_extras[i]);
    for (size_t i = 0; i < m_radios.size(); ++i) DDX_Control(pDX, int(m_spec.radios[i].id), *m_radios[i]);
    if (m_spec.radioLabelId) DDX_Control(pDX, int(m_spec.radioLabelId), m_radioLabel);
    if (m_spec.dialId) {
        DDX_Control(pDX, int(m_spec.dialLabelId), m_dialLabel);
        DDX_Control(pDX, int(m_spec.dialId), m_dial);
    }
}

// ---- the preview, as the view asks for it

CRect CSliderPanelDlg::GetVisibleRect()
{
    CRect rect;
    m_preview.GetViewRect(&rect);
    return rect;
}

CRect CSliderPanelDlg::GetImageRect()
{
    CRect rect;
    m_preview.GetImageRect(&rect);
    return rect;
}

CRect CSliderPanelDlg::GetImageExtent()
{
    CRect rect;
    m_preview.GetImageExtent(&rect);
    return rect;
}

int CSliderPanelDlg::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_preview.SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

void CSliderPanelDlg::OnWorkImageChanged()
{
    if (m_pWorkImage) {
        m_preview.SetPreviewImage(m_pWorkImage, kPictureBorrow);
    } else if (m_preview.m_hWnd) {
        // The picture it showed is committed and gone from the panel.
        m_preview.ShowWindow(SW_HIDE);
    }
}

// ---- set-up

void CSliderPanelDlg::SetTexts()
{
    if (m_hWnd) SetWindowText(GetCaption());
    for (size_t i = 0; i < m_rows.size(); ++i)
        SetTextIfMade(*m_rows[i]->label, g_dialogText.GetText(m_spec.Key(m_spec.rows[i].labelMember)));
    for (size_t i = 0; i < m_extras.size(); ++i) {
        const ExtraSpec& extra = m_spec.extras[i];
        if (extra.kind == ExtraKind::Combo) {
            auto& combo = static_cast<CComboBox&>(*m_extras[i]);
            if (!combo.m_hWnd) continue;
            combo.ResetContent();
            for (const wchar_t* item : extra.items) combo.AddString(g_dialogText.GetText(m_spec.Key(item)));
        } else if (extra.kind != ExtraKind::Tips && extra.kind != ExtraKind::Colour) {
            SetTextIfMade(*m_extras[i], g_dialogText.GetText(m_spec.Key(extra.member)));
        }
    }
    for (size_t i = 0; i < m_radios.size(); ++i)
        SetTextIfMade(*m_radios[i], g_dialogText.GetText(m_spec.Key(m_spec.radios[i].member)));
    if (m_spec.radioLabelId) SetTextIfMade(m_radioLabel, g_dialogText.GetText(m_spec.Key(m_spec.radioLabelMember)));
    if (m_spec.dialId) SetTextIfMade(m_dialLabel, g_dialogText.GetText(m_spec.Key(m_spec.dialLabelMember)));
    SetTextIfMade(m_ok, g_dialogText.GetText(m_spec.ButtonKey(L"m_ok")));
    SetTextIfMade(m_cancel, g_dialogText.GetText(m_spec.ButtonKey(m_spec.cancelMember)));
    if (m_spec.defaultId) SetTextIfMade(m_default, g_dialogText.GetText(m_spec.ButtonKey(m_spec.defaultMember)));
}

void CSliderPanelDlg::InitControls()
{
    SetTexts();
    for (CSkinButton* button : {&m_ok, &m_cancel, &m_default}) SkinEffectButton(*button);
    for (size_t i = 0; i < m_extras.size(); ++i)
        if (m_spec.extras[i].kind == ExtraKind::Tips) SkinTipsButton(static_cast<CSkinButton&>(*m_extras[i]));
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->slider->m_hWnd) m_rows[i]->slider->SetPageStep(m_spec.rows[i].page);
    ResetControls();
    if (m_dial.m_hWnd) {
        m_dial.SetKnobCount(1);
        m_dial.SetAngle(0, 0);
    }
    POSITION pos = m_pDoc ? m_pDoc->GetFirstViewPosition() : nullptr;
    CView* firstView = pos ? m_pDoc->GetNextView(pos) : nullptr;
    m_processor.m_hProgressWnd = firstView ? firstView->m_hWnd : nullptr;
    if (m_pWorkImage && m_preview.m_hWnd) {
        // With centre sliders the cross-hair shows where a click puts the centre.
        if (m_spec.centre == CentrePlace::Sliders) m_preview.SetCrosshairMode(1);
        m_preview.SetPreviewImage(m_pWorkImage, kPictureBorrow);
        m_preview.FitImageToWindow();
        SizeBrush();
    }
    CreateTips();
}

int CSliderPanelDlg::RowMax(size_t row) const
{
    if (int(row) != m_spec.halfSideRow) return m_spec.rows[row].max;
    return m_pSrcImage ? HalfLargerSide(int(m_pSrcImage->GetWidth()), int(m_pSrcImage->GetHeight())) : 1;
}

void CSliderPanelDlg::SizeBrush()
{
    if (m_spec.brushRow < 0 || !m_preview.m_hWnd) return;
    const int pos = ReadValues().positions[size_t(m_spec.brushRow)];
    if (m_spec.brushSize == BrushSize::RowPixels || !m_pSrcImage)
        m_preview.SetBrushRadius(pos);
    else
        m_preview.SetBrushRadius(
            SpherizeBrushRadius(pos, int(m_pSrcImage->GetWidth()), int(m_pSrcImage->GetHeight())));
}

void CSliderPanelDlg::PickCentre()
{
    // Without a source the pick has nothing to measure against.
    if (!HasImages()) return;
    int x = 0, y = 0;
    const BOOL onPicture = m_preview.GetPickedPoint(&x, &y);
    const auto centre =
        PickedCentre(onPicture != FALSE, x, y, int(m_pSrcImage->GetWidth()), int(m_pSrcImage->GetHeight()));
    if (!centre) return;
    if (m_spec.centre == CentrePlace::Sliders) {
        m_bRenderOnEdit = FALSE;
        const int positions[] = {centre->x, FlipPercent(centre->y)};
        for (size_t i = 0; i < 2; ++i) {
            if (m_rows[i]->slider->m_hWnd) m_rows[i]->slider->SetPos(positions[i]);
            WriteEdit(i);
        }
        m_bRenderOnEdit = TRUE;
    } else {
        m_centre = *centre;
    }
    Render();
}

void CSliderPanelDlg::ResetControls()
{
    m_bRenderOnEdit = FALSE;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = *m_rows[i];
        // A preset may have changed the range.
        if (row.slider->m_hWnd) {
            row.slider->SetRange(m_spec.rows[i].min, RowMax(i));
            row.slider->SetPos(RowDefault(i));
        }
        WriteEdit(i);
        if (m_spec.rows[i].labelIsCheck) {
            if (row.label->m_hWnd) static_cast<CSkinCheckBox&>(*row.label).SetCheck(0);
            if (row.slider->m_hWnd) row.slider->EnableWindow(FALSE);
            if (row.edit.m_hWnd) row.edit.EnableWindow(FALSE);
        }
    }
    for (size_t i = 0; i < m_extras.size(); ++i) {
        m_choices[i] = 0;
        if (!m_extras[i]->m_hWnd) continue;
        if (m_spec.extras[i].kind == ExtraKind::Check) static_cast<CSkinCheckBox&>(*m_extras[i]).SetCheck(0);
        if (m_spec.extras[i].kind == ExtraKind::Combo) static_cast<CComboBox&>(*m_extras[i]).SetCurSel(0);
    }
    m_nRadio = m_spec.Defaults().radio;
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]->m_hWnd) m_radios[i]->SetCheck(m_spec.radios[i].startsOn ? 1 : 0);
    m_bRenderOnEdit = TRUE;
    // Setting a colour renders through the button's notification, even when
    // it was already black.
    for (size_t i = 0; i < m_extras.size(); ++i)
        if (m_spec.extras[i].kind == ExtraKind::Colour && m_extras[i]->m_hWnd)
            static_cast<CColorComboButton&>(*m_extras[i]).SetColor(kStartColour);
}

void CSliderPanelDlg::CreateTips()
{
    if (m_bTipsCreated) return;
    for (size_t i = 0; i < m_extras.size(); ++i) {
        if (m_spec.extras[i].kind == ExtraKind::Tips &&
            AddPanelTips(m_tips, *this, *m_extras[i], TipsText(m_spec.extras[i])))
            m_bTipsCreated = true;
    }
}

CString CSliderPanelDlg::TipsText(const ExtraSpec& extra) const { return g_dialogText.GetText(m_spec.Key(extra.member)); }

BOOL CSliderPanelDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_bTipsCreated) m_tips.RelayEvent(pMsg);
    return CEffectPanelDlg::PreTranslateMessage(pMsg);
}

// ---- layout

void CSliderPanelDlg::Layout()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    MoveIfMade(m_default, PlaceButton(client, StripButton::Default));
    MoveIfMade(m_ok, PlaceButton(client, StripButton::Ok));
    MoveIfMade(m_cancel, PlaceButton(client, StripButton::Cancel));
    MoveIfMade(m_preview, PlacePreview(client, GetStripHeight()));

    const StripMetrics& m = GetMetrics();
    const CRect& area = GetControlArea();
    int top = area.top + m_spec.rowsDrop, indent = 0;
    if (m_spec.dialId) {
        const DialRects dial = PlaceDial(m, area);
        MoveIfMade(m_dialLabel, dial.label);
        MoveIfMade(m_dial, dial.dial);
        top = dial.rowTop;
        indent = dial.rowIndent;
    }
    const bool columns = m_spec.RowLines() < int(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SliderRowSpec& spec = m_spec.rows[i];
        const CRect rowArea = columns ? ColumnArea(area, spec.column) : area;
        const RowRects rects = PlaceSpecRow(m, rowArea, RowTop(m, top, m_spec.LineOf(i)), spec,
                                            spec.labelIsCheck ? kCheckHeight : kLabelHeight, indent);
        MoveIfMade(*m_rows[i]->label, rects.label);
        MoveIfMade(*m_rows[i]->slider, rects.slider);
        MoveIfMade(m_rows[i]->edit, rects.edit);
    }
    const int radioTop = RowTop(m, top, m_spec.RowLines());
    MoveIfMade(m_radioLabel, PlaceInRow(m, area, radioTop, 0, kRadioLabelWidth, kLabelHeight));
    for (size_t i = 0; i < m_radios.size(); ++i)
        MoveIfMade(*m_radios[i], PlaceRadio(m, area, radioTop, m_spec.radios[i].place));
    for (size_t i = 0; i < m_extras.size(); ++i) {
        const ExtraSpec& extra = m_spec.extras[i];
        const int lineTop = RowTop(m, top, extra.line < 0 ? m_spec.RowLines() : extra.line) + extra.drop;
        int x = extra.x < 0 ? area.Width() + extra.x : extra.x;
        if (extra.kind == ExtraKind::Tips) x += m.labelGap;
        CRect rect = PlaceInRow(m, area, lineTop, x, extra.width, ExtraHeight(extra.kind));
        if (extra.height) rect.bottom = rect.top + extra.height;
        MoveIfMade(*m_extras[i], rect);
    }
    if (m_preview.m_hWnd) m_preview.FitImageToWindow();
    Invalidate(FALSE);
}

// ---- values and rendering

PanelValues CSliderPanelDlg::ReadValues() const
{
    PanelValues values = m_spec.Defaults();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = *m_rows[i];
        if (row.slider->m_hWnd) values.positions[i] = row.slider->GetPos();
        if (m_spec.rows[i].labelIsCheck && row.label->m_hWnd)
            values.checks[i] = static_cast<const CSkinCheckBox&>(*row.label).GetCheck();
    }
    for (size_t i = 0; i < m_extras.size(); ++i) {
        if (m_spec.extras[i].kind == ExtraKind::Check && m_extras[i]->m_hWnd)
            values.extraChecks[i] = static_cast<const CSkinCheckBox&>(*m_extras[i]).GetCheck();
        if (m_spec.extras[i].kind == ExtraKind::Combo) values.extraChecks[i] = m_choices[i];
        if (m_spec.extras[i].kind == ExtraKind::Colour && m_extras[i]->m_hWnd)
            values.extraChecks[i] = int(static_cast<const CColorComboButton&>(*m_extras[i]).GetColor());
    }
    if (m_dial.m_hWnd) values.angle = m_dial.GetAngle(0);
    values.centre = m_centre;
    values.radio = m_nRadio;
    return values;
}

bool CSliderPanelDlg::RenderImages(CEffectProcessor& fx, const CDibImage& src, CDibImage& work,
                                   const PanelValues& values) const
{
    return m_spec.render(fx, src, work, values);
}

void CSliderPanelDlg::Render()
{
    // A panel without pictures (a text layer, an image without pixels) has
    // nothing to render.
    if (!HasImages() || !m_spec.render) return;
    // A cancelled panel shows nothing more: it only waits to be deleted.
    if (m_bCancelled) return;
    if (!RendersApart()) {
        // What runs apart is overtaken by this render.
        if (m_renders.Running()) {
            StopRenderThread();
            m_renders.Reset();
        }
        RenderHere();
        return;
    }
    // A render under way is told to stop: its value is stale, and the last
    // one starts as soon as it has.
    if (m_renders.Ask()) StartApart();
    else m_stopApart = true;
}

void CSliderPanelDlg::RenderHere()
{
    ++m_nRenderCount;
    ShowOutcome(RenderImages(m_processor, *m_pSrcImage, *m_pWorkImage, ReadValues()));
}

void CSliderPanelDlg::ShowOutcome(bool ok)
{
    SetRenderResult(ok ? TRUE : FALSE);
    DropReducedLook();
    if (m_preview.m_hWnd) m_preview.Refresh();
}

bool CSliderPanelDlg::RendersApart() const
{
    if (m_bRenderInline || !m_hWnd || !HasImages()) return false;
    return int64_t(m_pSrcImage->GetWidth()) * int64_t(m_pSrcImage->GetHeight()) >= kRenderApartPixels;
}

void CSliderPanelDlg::StartApart()
{
    ++m_nRenderCount;
    const HWND panel = m_hWnd;
    const CDibImage* source = m_pSrcImage;
    // The routines write into a picture of the source's size and leave what
    // lies outside a selection as it is: the spare starts as the source, as
    // the working image did. The first one is made by the render's thread:
    // copying a large picture here would hold the window before the render
    // even starts.
    CDibImage* target = m_spare.get();
    const WPARAM serial = ++m_nApartSerial;
    const double reduce = CReducedPreview::ScaleFor(m_spec, *source, m_preview.m_hWnd ? m_preview.GetZoom() : 0.0f);
    const uint64_t sourceSerial = SourceSerial();
    m_stopApart = false;
    try {
        const PanelValues values = ReadValues();
        m_renderThread = std::thread([this, panel, source, sourceSerial, target, values, serial, reduce] {
            bool ok = false;
            try {
                // A stopped render's picture is dropped like an overtaken one's.
                workerpool::ScopedStopFlag stop(m_stopApart);
                // The reduced look comes first: it is what the user sees
                // while the photo renders.
                if (reduce > 0) {
                    m_reducedLook = m_reduced.Render(m_spec, m_apartProcessor, *source, sourceSerial, values, reduce);
                    if (m_reducedLook) ::PostMessageW(panel, WM_PANEL_PREVIEWED, serial, 0);
                }
                CDibImage* into = target;
                if (!into) {
                    m_madeSpare.reset(new CDibImage(*source));
                    if (!m_madeSpare->IsValid()) m_madeSpare.reset();
                    into = m_madeSpare.get();
                }
                ok = into && RenderImages(m_apartProcessor, *source, *into, values);
            } catch (...) {
                ok = false;
            }
            m_apartOk = ok;
            ::PostMessageW(panel, WM_PANEL_RENDERED, serial, 0);
        });
    } catch (...) {
        // No memory for the values, or no thread to be had: the render
        // fails as one that ran out of memory does, and none runs.
        m_renders.Reset();
        ShowOutcome(false);
    }
}

void CSliderPanelDlg::JoinRenderThread()
{
    if (m_renderThread.joinable()) m_renderThread.join();
    // A spare the render made is the panel's from now on.
    if (m_madeSpare) m_spare = std::move(m_madeSpare);
}

void CSliderPanelDlg::StopRenderThread()
{
    m_stopApart = true;
    JoinRenderThread();
}

void CSliderPanelDlg::OnDestroy()
{
    // A render apart may read any member of the panel, those of a derived
    // class too: it ends here, before any destructor runs, and nothing
    // shows it any more.
    StopRenderThread();
    CEffectPanelDlg::OnDestroy();
}

LRESULT CSliderPanelDlg::OnRendered(WPARAM wParam, LPARAM)
{
    // The news of a render that OK or a render here waited for already.
    if (!m_renders.Running() || wParam != m_nApartSerial) return 0;
    JoinRenderThread();
    if (m_bCancelled) {
        // Neither shown nor followed by the render of a later value.
        m_renders.Reset();
        return 0;
    }
    if (m_renders.Finished() == CLatestRender::Outcome::RunLast) {
        StartApart();
        return 0;
    }
    ShowApartResult();
    return 0;
}

LRESULT CSliderPanelDlg::OnPreviewed(WPARAM wParam, LPARAM)
{
    // Only the look of the render under way, while its values are the last.
    if (!m_renders.Running() || wParam != m_nApartSerial || m_bCancelled || m_stopApart) return 0;
    m_shownLook = std::move(m_reducedLook);
    m_preview.SetInterimImage(m_shownLook.get());
    if (m_preview.m_hWnd) m_preview.Refresh();
    return 0;
}

void CSliderPanelDlg::DropReducedLook()
{
    if (!m_shownLook) return;
    m_preview.SetInterimImage(nullptr);
    m_shownLook.reset();
}

void CSliderPanelDlg::ShowApartResult()
{
    // Without a spare picture (none could be made) the render runs here.
    if (!m_spare) {
        RenderHere();
        return;
    }
    // The spare becomes the working image; the old one the next spare.
    CDibImage* shown = m_spare.release();
    m_spare.reset(m_pWorkImage);
    m_pWorkImage = shown;
    OnWorkImageChanged();
    ShowOutcome(m_apartOk);
}

void CSliderPanelDlg::FinishRendering()
{
    if (!m_renders.Running()) return;
    JoinRenderThread();
    const bool current = m_renders.Finished() == CLatestRender::Outcome::Show;
    m_renders.Reset();
    if (current) ShowApartResult();
    else RenderHere();
}

void CSliderPanelDlg::OnOK()
{
    FinishRendering();
    // OK's own render (the whole image after a preview of a part) runs here:
    // its picture is committed at once.
    m_bRenderInline = TRUE;
    CEffectPanelDlg::OnOK();
    m_bRenderInline = FALSE;
    // The working image may be gone with the commit; the spare goes too.
    m_spare.reset();
}

void CSliderPanelDlg::OnCancel()
{
    // A render under way is stopped (the panel's deletion waits for it) and
    // dropped: the picture stays as it was, with no step.
    m_bCancelled = TRUE;
    m_stopApart = true;
    CEffectPanelDlg::OnCancel();
}

// ---- the controls' messages

int CSliderPanelDlg::RowOfSlider(UINT id) const
{
    for (size_t i = 0; i < m_spec.rows.size(); ++i)
        if (m_spec.rows[i].slider == id) return int(i);
    return -1;
}

int CSliderPanelDlg::RowOfEdit(UINT id) const
{
    for (size_t i = 0; i < m_spec.rows.size(); ++i)
        if (m_spec.rows[i].edit == id) return int(i);
    return -1;
}

void CSliderPanelDlg::WriteEdit(size_t row)
{
    Row& controls = *m_rows[row];
    const int pos = controls.slider->m_hWnd ? controls.slider->GetPos() : RowDefault(row);
    SetTextIfMade(controls.edit, FormatPosition(m_spec.rows[row].format, pos));
}

LRESULT CSliderPanelDlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    const int row = RowOfSlider(UINT(wParam));
    if (row < 0) return 0;
    m_bRenderOnEdit = FALSE;
    WriteEdit(size_t(row));
    return 0;
}

LRESULT CSliderPanelDlg::OnSliderReleased(WPARAM wParam, LPARAM)
{
    const int row = RowOfSlider(UINT(wParam));
    if (row < 0) return 0;
    // The edit shows the position exactly, so rendering from the slider is
    // what its change would render; once, whether or not the edit reports
    // an unchanged text.
    m_bRenderOnEdit = FALSE;
    WriteEdit(size_t(row));
    m_bRenderOnEdit = TRUE;
    // The brush circle follows the released value, as a typed one.
    if (row == m_spec.brushRow) SizeBrush();
    Render();
    return 0;
}

LRESULT CSliderPanelDlg::OnDialReleased(WPARAM wParam, LPARAM)
{
    if (m_spec.dialId && UINT(wParam) == m_spec.dialId) Render();
    return 0;
}

void CSliderPanelDlg::OnEditChanged(size_t row)
{
    if (!m_bRenderOnEdit) return;
    const SliderRowSpec& spec = m_spec.rows[row];
    Row& controls = *m_rows[row];
    CString text;
    controls.edit.GetWindowText(text);
    // A number still being typed ("", "-" on the way to -12) waits: the
    // slider and the picture keep the row's value.
    int position;
    if (spec.keepsText) {
        const TypedText typed = CheckTypedText(spec.format, text, spec.textMin, spec.textMax);
        if (typed.rewrite) {
            m_bRenderOnEdit = FALSE;
            controls.edit.SetWindowText(typed.text);
            controls.edit.SetSel(typed.text.GetLength(), typed.text.GetLength());
            m_bRenderOnEdit = TRUE;
        } else if (IsNumberBegun(text)) {
            return;
        }
        position = typed.position;
    } else {
        if (IsNumberBegun(text)) return;
        // The slider's range, which a check box's preset may have changed.
        const bool made = controls.slider->m_hWnd != nullptr;
        position = ParsePosition(spec.format, text, made ? controls.slider->GetRangeMin() : spec.min,
                                 made ? controls.slider->GetRangeMax() : spec.max);
    }
    if (controls.slider->m_hWnd) controls.slider->SetPos(position);
    if (int(row) == m_spec.brushRow) SizeBrush();
    Render();
}

void CSliderPanelDlg::OnEditLeft(size_t row)
{
    // Left with no number in it, the edit shows the row's value again.
    CString text;
    m_rows[row]->edit.GetWindowText(text);
    if (!IsNumberBegun(text)) return;
    const BOOL renders = m_bRenderOnEdit;
    m_bRenderOnEdit = FALSE;
    WriteEdit(row);
    m_bRenderOnEdit = renders;
}

void CSliderPanelDlg::OnChecked(UINT id)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_spec.rows[i].labelIsCheck || m_spec.rows[i].label != id) continue;
        const BOOL on = static_cast<CSkinCheckBox&>(*m_rows[i]->label).GetCheck() ? TRUE : FALSE;
        m_rows[i]->slider->EnableWindow(on);
        m_rows[i]->edit.EnableWindow(on);
    }
    for (size_t i = 0; i < m_extras.size(); ++i) {
        const ExtraSpec& extra = m_spec.extras[i];
        if (extra.kind != ExtraKind::Check || extra.id != id || !extra.preset) continue;
        ApplyPreset(static_cast<CSkinCheckBox&>(*m_extras[i]).GetCheck() ? extra.preset->on : extra.preset->off);
    }
    Render();
}

void CSliderPanelDlg::OnChoiceChanged(size_t extra)
{
    // Without a chosen item the last one stays.
    const int item = static_cast<CComboBox&>(*m_extras[extra]).GetCurSel();
    if (item >= 0 && size_t(item) < m_spec.extras[extra].items.size()) m_choices[extra] = item;
    Render();
}

void CSliderPanelDlg::ApplyPreset(const std::vector<RowPreset>& preset)
{
    m_bRenderOnEdit = FALSE;
    for (const RowPreset& set : preset) {
        CSkinSliderCtrl& slider = *m_rows[size_t(set.row)]->slider;
        if (slider.m_hWnd) {
            if (set.min < set.max) slider.SetRange(set.min, set.max);
            slider.SetPos(set.pos);
        }
        WriteEdit(size_t(set.row));
    }
    m_bRenderOnEdit = TRUE;
}

BOOL CSliderPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // A colour button tells of its new colour without its window handle.
    if (code == BN_CLICKED)
        for (const ExtraSpec& extra : m_spec.extras)
            if (extra.kind == ExtraKind::Colour && extra.id == id) {
                Render();
                return TRUE;
            }
    if (lParam && (code == EN_CHANGE || code == EN_KILLFOCUS)) {
        const int row = RowOfEdit(id);
        if (row >= 0) {
            if (code == EN_CHANGE) OnEditChanged(size_t(row));
            else OnEditLeft(size_t(row));
            return TRUE;
        }
    }
    if (lParam && code == CBN_SELCHANGE)
        for (size_t i = 0; i < m_spec.extras.size(); ++i)
            if (m_spec.extras[i].kind == ExtraKind::Combo && m_spec.extras[i].id == id) {
                OnChoiceChanged(i);
                return TRUE;
            }
    if (lParam && code == BN_CLICKED) {
        if (id == m_spec.previewId && m_spec.centre != CentrePlace::None) {
            PickCentre();
            return TRUE;
        }
        // A radio's click sets its value whatever its state; the marks are
        // the radio buttons' own business.
        for (const RadioSpec& radio : m_spec.radios)
            if (radio.id == id) {
                m_nRadio = radio.value;
                Render();
                return TRUE;
            }
        if (m_spec.defaultId && id == m_spec.defaultId) {
            ResetControls();
            Render();
            return TRUE;
        }
        for (const SliderRowSpec& row : m_spec.rows)
            if (row.labelIsCheck && row.label == id) {
                OnChecked(id);
                return TRUE;
            }
        for (const ExtraSpec& extra : m_spec.extras)
            if (extra.kind == ExtraKind::Check && extra.id == id) {
                OnChecked(id);
                return TRUE;
            }
    }
    return CEffectPanelDlg::OnCommand(wParam, lParam);
}
