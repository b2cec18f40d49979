// CGifFrameDlg: the GIF animation maker (dialog 146): the open pictures on
// the left, the frames on the right with the delay of the chosen one, insert
// and delete between them (an insert into a full list says so), the loop
// and transparency choices and a preview of the chosen picture or frame. OK
// asks for the file name and writes the animation; the dialog stays open
// when that is cancelled or fails.
#pragma once

#include "app/shell/GifAnimation.h"
#include "app/shell/GifFrameList.h"
#include "imagectrls/win/EffectPreviewWnd.h"
#include "skin/win/ZTDialog.h"

#include "framework/win/AfxWin.h"

#include <utility>
#include <vector>

class CDemoDoc;

class CGifFrameDlg : public CZTDialog {
public:
    explicit CGifFrameDlg(CWnd* pParent = nullptr);

    // Before the dialog opens: an open document with its title.
    void AddOpenPicture(const CString& title, CDemoDoc* doc);
    const CGifFrameList& Frames() const { return m_frames; }
    // The loop and transparency combos as they stand.
    GifAnimationChoice Choice() const;
    // The path written by the latest good OK; empty before one.
    const CString& WrittenPath() const { return m_strWritten; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnInsert();
    afx_msg void OnDelete();
    afx_msg void OnOpenPictureChosen();
    afx_msg void OnFrameChosen();
    afx_msg void OnDelayChanged();
    DECLARE_MESSAGE_MAP()

private:
    // The frame list box from the model, with the chosen frame and its delay.
    void ShowFrames();
    // The document's display picture in the preview, borrowed and fitted.
    void ShowPreview(const void* doc);
    CDemoDoc* DocumentOf(const void* picture) const;
    // Each frame's document flattened, then written to path.
    BOOL WriteFrames(const CString& path, CString* error);

    std::vector<std::pair<CString, CDemoDoc*>> m_openPictures;
    CGifFrameList m_frames;
    CEffectPreviewWnd m_preview;
    CString m_strWritten;
    BOOL m_bShowing = FALSE;  // the delay edit is being filled, not typed in
};
