// CSliderPanelDlg: the skeleton every slider panel runs on. A panel is a
// SliderPanelSpec (panels/SliderPanelRows.h): its rows, metrics, buttons,
// extra controls and render call; this class makes the rest from it once:
// the controls attached to the template, their texts and skins, the
// layout, the preview over the working image, and the slider, edit, check
// box, dial and Default behaviour:
//   - a slider moving (0x28D1) only writes its edit;
//   - a slider released (0x28D2) writes its edit and renders once;
//   - a typed value moves the slider (clamped to its range, the text left
//     as typed unless the row keeps its text inside limits) and renders;
//   - Default puts every control back as set-up leaves it and renders once
//     (a colour button's own setting renders once more);
//   - a check box renders on its click (one standing for a row's label
//     switches that row on and off first, one with a preset sets its rows'
//     ranges and positions first); the dial renders on release;
//   - a combo renders on a change of its item, a colour button on the
//     notification of a new colour;
//   - a hue strip (0x28D3, 0x28D4) behaves as a slider.
// A large picture (kRenderApartPixels or more) renders apart from the
// window's thread, so that the controls stay live while it runs: one render
// at a time into a spare picture that replaces the working image when it is
// done. Values given meanwhile are not queued: the render under way is told
// to stop (its routine ends before its next band of rows) and its picture
// is dropped, and the last value is rendered after it
// (panels/LatestRender.h). OK waits for the render and commits what the
// controls say (FinishRendering); after Cancel a render under way is stopped
// and dropped, and none starts. When the panel's window goes, a render under
// way is stopped and waited for, before any destructor of the panel runs: a
// render may read members of the panel's own class. A render that cannot
// be started fails like one that ran out of memory. A smaller picture
// renders at once, inside the handler.
// Adding a panel: its spec in a family file (panels/*Panels.cpp) with its
// render function, a line naming its class in SliderPanels.h, its template
// (res/Tulvane.rc, resource.h), its texts (data/FRAME.ini) and its line in
// the program's panel registry (app/shell/win/ProgramPanels.cpp). A panel
// with controls no spec describes derives from this class, extends
// DoDataExchange, Layout and OnCommand, and may override Render (reporting
// its outcome with SetRenderResult); one whose picture area is not the
// preview window (a brush canvas) gives previewId 0.
#pragma once

#include "EffectPanelDlg.h"
#include "imagectrls/win/EffectPreviewWnd.h"
#include "panels/LatestRender.h"
#include "panels/ReducedPreview.h"
#include "panels/SliderPanelRows.h"
#include "skin/win/AngleSliderCtrl.h"
#include "skin/win/BalloonTip.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/TransparentStatic.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// Gives OK, Cancel, Default or Undo the effect panels' button skin.
void SkinEffectButton(CSkinButton& button);
// Gives a tips button its skin and no text.
void SkinTipsButton(CSkinButton& button);
// The panel's balloon tip, which stays until the mouse leaves the tips
// button, with that button's text (made once; false when it cannot be).
bool AddPanelTips(CBalloonTip& tips, CWnd& panel, CWnd& button, const CString& text);

class CSliderPanelDlg : public CEffectPanelDlg {
public:
    CSliderPanelDlg(const SliderPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CSliderPanelDlg() override;

    CDibImage* GetPreviewImage() override { return m_pWorkImage; }
    CRect GetVisibleRect() override;
    CRect GetImageRect() override;
    CRect GetImageExtent() override;
    void SetZoom(float zoom) override { m_preview.SetZoom(zoom); }
    float GetZoom() override { return m_preview.GetZoom(); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw) override;
    void InitControls() override;
    void Layout() override;
    void Render() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const SliderPanelSpec& GetSpec() const { return m_spec; }
    // The controls' values as a render reads them.
    virtual PanelValues ReadValues() const;
    // For inspection.
    CSkinSliderCtrl& Slider(size_t row) { return *m_rows[row]->slider; }
    CEdit& Edit(size_t row) { return m_rows[row]->edit; }
    CWnd& Label(size_t row) { return *m_rows[row]->label; }
    CWnd& Extra(size_t index) { return *m_extras[index]; }
    CSkinCheckBox& Radio(size_t index) { return *m_radios[index]; }
    CAngleSliderCtrl& Dial() { return m_dial; }
    CEffectPreviewWnd& Preview() { return m_preview; }
    CBalloonTip& Tips() { return m_tips; }
    int GetRenderCount() const { return m_nRenderCount; }
    // Whether a render runs apart (or one waits for it).
    BOOL IsRendering() const { return m_renders.Running() ? TRUE : FALSE; }
    // Waits for a render running apart and makes the working image what the
    // controls say now (rendered here when the one that ran was overtaken).
    void FinishRendering();
    void OnOK() override;
    void OnCancel() override;

    // Pictures of this many pixels and more render apart.
    static constexpr int64_t kRenderApartPixels = CReducedPreview::kMinPixels;
    BOOL IsRenderOnEdit() const { return m_bRenderOnEdit; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;
    // Source to working image from the values; the spec's render call. It
    // may run on another thread than the window's: it reads the panel's
    // own state but never changes it.
    virtual bool RenderImages(CEffectProcessor& fx, const CDibImage& src, CDibImage& work,
                              const PanelValues& values) const;
    // The position set-up and Default give a row: its spec's, unless the
    // panel takes it from the picture.
    virtual int RowDefault(size_t row) const { return m_spec.rows[row].def; }
    // The balloon text of a tips button: its member's key, unless the
    // panel's variant picks another.
    virtual CString TipsText(const ExtraSpec& extra) const;
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderReleased(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDialReleased(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRendered(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPreviewed(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    // Whether a render now runs apart: for a large picture, unless OK
    // renders; a panel whose preview must follow each render at once says
    // no.
    virtual bool RendersApart() const;
    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        std::unique_ptr<CWnd> label;  // a label, or a check box switching the row
        std::unique_ptr<CSkinSliderCtrl> slider;  // a slider or a hue strip
        CEdit edit;
    };

    int RowOfSlider(UINT id) const;
    int RowOfEdit(UINT id) const;
    void WriteEdit(size_t row);
    void OnEditChanged(size_t row);
    void OnEditLeft(size_t row);
    void OnChecked(UINT id);
    void ApplyPreset(const std::vector<RowPreset>& preset);
    void OnChoiceChanged(size_t extra);
    // Every control as set-up leaves it, without rendering.
    void ResetControls();
    void SetTexts();
    void CreateTips();
    // The row's upper end: its spec's, or half the picture's larger side.
    int RowMax(size_t row) const;
    void SizeBrush();
    // A click on the preview: the centre at the pixel under the mouse, and
    // a render; a click beside the picture changes nothing.
    void PickCentre();
    // Starts the render of the controls' values into the spare picture on a
    // thread of its own, which posts WM_PANEL_RENDERED when done.
    void StartApart();
    // Waits until no render runs apart (its outcome left unhandled) and
    // takes over the spare picture it made.
    void JoinRenderThread();
    // Tells a render apart to stop and waits until it has ended.
    void StopRenderThread();
    // Renders inside the handler and shows the outcome.
    void RenderHere();
    // The outcome of a render, in the bars and the preview.
    void ShowOutcome(bool ok);
    // The render apart's picture replaces the working image.
    void ShowApartResult();
    // The working image is shown again in place of a reduced first look.
    void DropReducedLook();

    const SliderPanelSpec& m_spec;
    std::vector<std::unique_ptr<Row>> m_rows;
    std::vector<std::unique_ptr<CWnd>> m_extras;
    std::vector<std::unique_ptr<CSkinCheckBox>> m_radios;
    CTransparentStatic m_radioLabel;
    std::vector<int> m_choices;  // per extra: a combo's last chosen item
    CSkinButton m_ok, m_cancel, m_default;
    CEffectPreviewWnd m_preview;
    CTransparentStatic m_dialLabel;
    CAngleSliderCtrl m_dial;
    CBalloonTip m_tips;
    bool m_bTipsCreated = false;
    BOOL m_bRenderOnEdit = TRUE;
    CentrePercent m_centre{50, 50};  // for a spec whose centre no control shows
    int m_nRadio = 0;                // the chosen radio button's value
    int m_nRenderCount = 0;
    CLatestRender m_renders;
    std::thread m_renderThread;
    std::unique_ptr<CDibImage> m_spare;  // the render apart's target
    std::unique_ptr<CDibImage> m_madeSpare;  // the first spare, made by the render apart
    CEffectProcessor m_apartProcessor;   // no progress window: nothing to wait on
    CReducedPreview m_reduced;           // the render apart's alone
    std::unique_ptr<CDibImage> m_reducedLook;  // made by the render apart before it posts its look
    std::unique_ptr<CDibImage> m_shownLook;    // the look the preview shows meanwhile
    bool m_apartOk = false;              // the outcome of the render apart
    std::atomic<bool> m_stopApart{false};  // the render apart is no longer wanted
    WPARAM m_nApartSerial = 0;           // the last render apart started
    BOOL m_bRenderInline = FALSE;        // OK renders inside the handler
    BOOL m_bCancelled = FALSE;           // no render is shown or started any more
};
