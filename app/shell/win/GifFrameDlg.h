// CGifFrameDlg: the frame-list part of the GIF animation maker (dialog 146):
// the open pictures on the left, the frames on the right with the delay of
// the chosen one, insert and delete between them. The caller fills the open
// pictures and, after OK, reads the frames.
#pragma once

#include "app/shell/GifFrameList.h"
#include "skin/win/ZTDialog.h"

#include "framework/win/AfxWin.h"

#include <utility>
#include <vector>

class CGifFrameDlg : public CZTDialog {
public:
    explicit CGifFrameDlg(CWnd* pParent = nullptr);

    // Before the dialog opens: an open picture with its title.
    void AddOpenPicture(const CString& title, const void* picture);
    const CGifFrameList& Frames() const { return m_frames; }

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnInsert();
    afx_msg void OnDelete();
    afx_msg void OnFrameChosen();
    afx_msg void OnDelayChanged();
    DECLARE_MESSAGE_MAP()

private:
    // The frame list box from the model, with the chosen frame and its delay.
    void ShowFrames();

    std::vector<std::pair<CString, const void*>> m_openPictures;
    CGifFrameList m_frames;
    BOOL m_bShowing = FALSE;  // the delay edit is being filled, not typed in
};
