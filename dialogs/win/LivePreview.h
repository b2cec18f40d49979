// The live-preview adjustment dialogs' shared state: the display copy the
// views draw (rewritten in place while the dialog is open), a full backup
// of it, and the document whose views are redrawn. OK adjusts a fresh copy
// of the layer's own picture and commits it as one undo step; when that
// cannot be done the display copy goes back to the backup, so the views
// never show an adjustment the photo lacks.
#pragma once

#include "framework/Afx.h"

#include <functional>
#include <memory>

class CDemoDoc;
class CDibImage;

class CLivePreview {
public:
    CLivePreview();
    ~CLivePreview();

    // Keeps the image, turned true colour when it has a palette, and makes
    // its backup; false when either could not be made (the dialog then does
    // not open).
    bool SetImage(CDibImage* image);
    void SetDocument(CDemoDoc* document) { m_document = document; }
    CDemoDoc* Document() const { return m_document; }
    // The document's first view, which receives the progress of OK's pass
    // over the photo. Previews report none: on the view-sized display copy
    // the work takes milliseconds, while showing, repainting and hiding the
    // bottom bar's progress for it took hundreds.
    HWND ProgressWindow() const;
    CDibImage* Image() const { return m_image; }
    const CDibImage* Backup() const { return m_backup.get(); }
    bool Ready() const { return m_image && m_backup; }

    // The display copy back to the backup; the views are not redrawn.
    void Restore();
    void Redraw();
    // Restore, adjust the display copy in place, redraw.
    void Preview(const std::function<void(CDibImage&)>& adjust);
    // Adjusts a copy of the layer's picture and commits it under the
    // caption; false (display copy restored, nothing recorded) when there
    // is no image layer or no copy could be made. True without a document.
    bool Commit(const CString& caption, const std::function<void(const CDibImage& source, CDibImage& copy)>& adjust);

private:
    CDemoDoc* m_document = nullptr;
    CDibImage* m_image = nullptr;
    std::unique_ptr<CDibImage> m_backup;
};
