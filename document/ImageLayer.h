// CImageLayer: a layer showing a raster picture, with its display copy for
// the view and the opacity rules of the background and floating layers.
#pragma once

#include "Layer.h"

#include <memory>

class CDibImage;
struct ContentMap;

class CImageLayer : public CLayer {
public:
    // Holds a copy of image; without a valid image (or memory) no source.
    CImageLayer(int id, const CDibImage* image);
    // Loads the file's first frame (format by extension); no source when it
    // cannot be read, and the reader's words in *error when asked for.
    CImageLayer(int id, const CString& path, CString* error = nullptr);
    ~CImageLayer() override;

    BOOL SetOpacity(BYTE opacity, BOOL commit) override;
    BYTE GetOpacity() const override { return m_nOpacity; }
    void ResetTransform() override;
    void GetBounds(RECT* out) override;
    void GetDisplayBounds(RECT* out) override;
    BOOL HitTest(int x, int y) override;
    void RefreshFromSource() override;
    void SaveState(int flags, CLayerState* state) override;
    void RestoreState(int flags, CLayerState* state) override;
    // The placed picture and the source as shown, which are also let go
    // after every change of the source's pixels and made anew when next
    // asked for.
    void DropDrawingCache() override;
#ifdef _WIN32
    void Draw(CDC* dc, RECT clip) override;
#endif

    CDibImage* GetImage() const { return m_pSource; }
    // The copy the view draws; until a drawing renders one, a copy of the
    // source made on this first request (NULL without memory).
    CDibImage* GetDisplayImage();
    int GetShownOpacity() const { return m_nShownOpacity; }
    int GetBakedOpacity() const { return m_nBakedOpacity; }
    const CString& GetSourcePath() const { return m_strSourcePath; }

    // Commits a copy of image with one undo step. FALSE, with the layer and
    // history as they were, for a null or invalid image or when the copy or
    // its record cannot be made.
    BOOL SetImage(const CString& caption, const CDibImage* image);
    // The same without the copy: the layer takes the image over, or deletes
    // it when it refuses it. For worked copies nobody else holds. On the
    // background, the layers above follow its content where moved says it
    // went; without moved, around the middle when the size changed. The
    // record the change pushed goes to *made when asked for: NULL when it
    // pushed none (refused, or the source itself taken again).
    BOOL AdoptImage(const CString& caption, CDibImage* image, const ContentMap* moved = nullptr,
                    CLayerUndoRecord** made = nullptr);
    // Runs change on the source itself, with one undo step whose undo runs
    // undo (the change again when NULL: a flip takes itself back) and whose
    // redo runs change: no picture is copied or kept, and a display copy that
    // shows the source 1:1 is changed the same way instead of being rendered
    // anew where the change keeps the size. A background that changes size
    // takes the canvas with it, and the layers above follow its content
    // where moved says it went. FALSE, with nothing changed, without a source
    // or when the change could not be made (the stack's error then says why).
    BOOL ChangeInPlace(const CString& caption, InPlaceChange change, InPlaceChange undo = nullptr,
                       const ContentMap* moved = nullptr);
    // The layer as it lies on the canvas (matrix and committed opacity,
    // bicubic); FALSE without source or memory.
    BOOL RenderTo(CDibImage* out);
    // The source cropped to its selection box, unselected pixels transparent.
    BOOL CopySelection(CDibImage* out);
    CDibImage* GetDisplayImageWithSelection();
    void SetFixedDisplayRect(int left, int top, int right, int bottom, BOOL on);

    // Brings the display copy up to date for the view when a tick changed or
    // it is dirty: the picture the merge takes, through the view's zoom as
    // the background goes through it. Answers the target rectangle relative
    // to the canvas origin; FALSE when there is nothing to draw.
    BOOL UpdateDisplay(RECT* target);

private:
    // The source for the layer, or FALSE for none.
    BOOL TakeSource(CDibImage* source);
    BOOL IsBackground() const { return m_nId == 0; }
    // Whether the display copy is the source drawn 1:1 at its latest render,
    // and nothing has changed since: an in-place change of the source can
    // then run on it as well.
    bool DisplayIsCurrentCopy() const;
    // Runs an in-place change on the source, and on the display copy when it
    // can follow and the change kept the size (*followed then true). A change
    // of size (a turn) leaves the copy to be rendered anew: at 1:1 a plain
    // copy of the source, cheaper than turning it as well. A background whose
    // size changed resizes the canvas and stays at its origin. False, with
    // nothing changed, when the change could not be made.
    bool RunInPlace(InPlaceChange change, bool displayFollows, bool* followed);
    // After a change of the source: the next drawing renders the display
    // copy anew, unless the change ran on it too.
    void SourceChanged(bool displayFollowed);
    // The source as every render reads it: itself, or a true-colour copy
    // with what a transparent index, key colour or palette alpha hides in an
    // alpha plane, kept until the source changes. NULL without memory.
    const CDibImage* AsShown();
    // Whether the placed picture is made for the matrix now; one made for
    // another is let go.
    bool KeepsPlaced();
    // The picture the layer lays on the canvas with its top-left corner at
    // *bounds' (the layer's bounds): the source as shown where the matrix
    // only moves it by whole pixels, else that resampled through the matrix
    // (bicubic), kept until the source or the matrix changes. The merge
    // starts from it, and so does the view, or, at a zoom that shrinks, from
    // the pixels of it that the zoom picks, resampled alone: a scaled or
    // turned layer shows what a merge commits. NULL without memory.
    const CDibImage* Placed(RECT* bounds);
    // A copy of the placed picture with an alpha plane; FALSE without memory.
    bool CopyPlaced(CDibImage* out);
    // The matrix that takes the placed picture (of the bounds' size, its
    // corner at their top left) into the view, and where it lands there.
    LayerMatrix ShownMatrix(const RECT& bounds, RECT* target) const;

    BOOL m_bFixedRect = FALSE;
    RECT m_rcFixed = {0, 0, 0, 0};
    int m_nBakedOpacity = 255;
    int m_nShownOpacity = 255;
    CString m_strSourcePath;
    CDibImage* m_pSource = nullptr;
    CDibImage* m_pDisplay = nullptr;
    CDibImage* m_pPlaced = nullptr;
    std::unique_ptr<CDibImage> m_pAsShown;
    LayerMatrix m_placedMatrix;
    BOOL m_bDirty = FALSE;
};
