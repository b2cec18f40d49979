// CLayerStack: the picture of one document: its layers over the background,
// canvas and view geometry, the undo history, and the use counts of the
// images and text objects that layers and undo records share.
#pragma once

#include "ContentMap.h"
#include "LayerHistory.h"
#include "LayerMatrix.h"

class CDibImage;
class CDibImageJPG;
class CImageLayer;
class CLayer;
#ifdef _WIN32
class CDC;
#endif

// Asked when a landscape JPEG carries an EXIF orientation above 1: TRUE turns
// the picture upright. Without an asker the picture stays as read.
typedef BOOL (*ExifRotationAsker)(int orientation);

class CLayerStack {
public:
    CLayerStack();
    ~CLayerStack();
    CLayerStack(const CLayerStack&) = delete;
    CLayerStack& operator=(const CLayerStack&) = delete;

    // The new background, or NULL (stack and history unchanged; the reader's
    // words, if any, in GetLastError).
    CImageLayer* OpenImageFile(const CString& path);
    CImageLayer* OpenImage(const CDibImage* image);
    static void SetExifRotationAsker(ExifRotationAsker asker);

    CImageLayer* AddImageLayer(const CDibImage* image);
#ifdef _WIN32
    CLayer* AddTextLayer(CTextObject* text);
#endif

    BOOL InsertLayer(CLayer* layer, int index);
    BOOL MoveLayer(int from, int to, BOOL after, BOOL addUndo);
    BOOL DeleteLayerAt(int index, BOOL addUndo);
    BOOL DeleteLayerAtPosition(POSITION pos, int index, BOOL addUndo);
    BOOL DeleteSelectedLayer();
    static void DeleteLayerObject(CLayer** layer);

    CLayer* GetBackgroundLayer() const;
    CLayer* GetActiveLayer() const { return GetBackgroundLayer(); }
    CLayer* GetLayerAt(int index) const;
    int GetLayerIndex(const CLayer* layer) const;
    int GetLayerCount() const { return m_nLayerCount; }
    CDibImageJPG* GetExifImage() const { return m_pExifImage; }
    const CString& GetSourcePath() const { return m_strSourcePath; }
    POSITION GetTopLayerPosition() const { return m_layers.GetTailPosition(); }
    CLayer* GetPrevLayer(POSITION& pos) const;
    CLayer* GetSelectedLayer() const;
    int GetSelectedLayerIndex() const;
    int HitTest(int x, int y) const;
    void SelectLayer(CLayer* layer);
    void SelectLayerByIndex(int index);

    // A merge is one record, "融合图层": the background's new picture and
    // the layers it took, undone and redone as one step and dropped whole.
    BOOL MergeSelectedLayers(int mode);
    BOOL MergeAllLayers(int mode);
    // The composed picture, the stack unchanged; hidden layers are painted
    // too unless only what the views show is asked for.
    BOOL Flatten(CDibImage* out, BOOL visibleOnly = FALSE);

    CLayerUndoRecord* CreateUndoRecord();
    void PushUndoRecord(CLayerUndoRecord* record, CLayer* layer, int index, const CString& caption, int flags);
    void DeleteUndoRecord(CLayerUndoRecord*& record);
    void Undo(BOOL noChain);
    void Redo(BOOL noChain);
    int GetHistoryCount() const { return m_history.GetCount(); }
    int GetHistoryIndex() const { return m_history.GetIndex(); }
    uint64_t GetHistoryState() const { return m_history.GetState(); }
    // The bytes of the pictures only the history holds, and their budget
    // (taking effect at the next record).
    size_t GetHistoryBytes() const { return m_history.GetHeldBytes(); }
    void SetHistoryBudget(size_t bytes) { m_history.SetBudget(bytes); }
    POSITION GetHistoryPosition(int index) const { return m_history.FindIndex(index); }
    POSITION GetFirstHistoryPosition() const { return m_history.GetHeadPosition(); }
    POSITION GetCurrentHistoryPosition() const { return m_history.GetCurrentPosition(); }
    CLayerUndoRecord* GetNextHistoryRecord(POSITION& pos) const { return m_history.GetNext(pos); }
    CLayerUndoRecord* GetPrevHistoryRecord(POSITION& pos) const { return m_history.GetPrev(pos); }
    // The background before its latest recorded image change (the before-
    // image of the newest done record of the background that saved one), or
    // else as first recorded; and as first recorded (the before-image of the
    // oldest record of the background, or else its layer's source). Both show
    // the picture of that time even where in-place steps changed the image
    // since; valid until the history next changes. NULL without such a record.
    CDibImage* GetPreviousBackgroundImage() const;
    CDibImage* GetOriginalBackgroundImage() const;

    int AddObjectRef(void* object);
    int ReleaseObjectRef(void* object);
    // The count of an object, 0 when it has no entry.
    int GetObjectRefCount(void* object) const;

    void SetZoom(float zoom);
    float GetZoom() const { return m_fZoom; }
    void SetCanvasOrigin(int x, int y);
    // The canvas takes the size, growing or shrinking around its middle; the
    // layers stay where they are on it (CarryLayers moves them).
    void ResizeCanvas(int width, int height);
    // Every layer above the background follows the background's content
    // through a change of it; with a record, each one's place before and
    // after goes into it for undo and redo. FALSE, with no layer moved, when
    // the record has no memory for them.
    BOOL CarryLayers(const ContentMap& map, CLayerUndoRecord* record);
    // The carried layers of a record put back where they were before it or
    // after it.
    void PutCarriedLayers(const CLayerUndoRecord& record, bool after);
    void GetCanvasRect(RECT* out) const { *out = m_rcCanvas; }
    void GetDisplayRect(RECT* out) const;
    const LayerMatrix& GetViewMatrix() const { return m_viewMatrix; }
    void CanvasToDisplay(POINT* pt) const;
    void CanvasRectToDisplay(RECT* rect) const;
    void DisplayToCanvas(POINT* pt) const;

#ifdef _WIN32
    void DrawLayers(CDC* dc);
#endif
    // The visible layers laid on the background's display copy as the merge
    // lays them, within area (view coordinates from the canvas origin): out
    // becomes what the merged picture shows there, with an alpha plane, and
    // *placed where it lies. FALSE, with the view to draw layer by layer,
    // when a layer's picture does not fill its own rectangle (a preview put
    // into another), when area holds none of the background, or without
    // memory.
    BOOL ComposeShown(const RECT& area, CDibImage* out, RECT* placed);
    // Display copies of every visible layer brought up to date, as a paint
    // would; records the drawn ticks.
    void UpdateLayerDisplays();
    void Touch();
    DWORD GetChangeTick() const { return m_dwChangeTick; }
    void SetLayerTick(DWORD tick) { m_dwLayerTick = tick; }

    // Why the latest change failed ("" after none), for the caller to show.
    const CString& GetLastError() const { return m_strLastError; }
    void SetLastError(const CString& text) { m_strLastError = text; }

private:
    CImageLayer* AdoptBackground(CImageLayer* layer);
    BOOL AppendLayer(CLayer* layer);
    POSITION FindLayerPosition(int index) const;
    BOOL ContainsLayer(const CLayer* layer) const;
    BOOL MergeLayers(int mode, BOOL selectedOnly);
    BOOL TakeOutLayer(int index, const CLayer* expected);
    // The layers a record took out of the stack put back at their places,
    // or taken out again.
    void PutTakenLayers(const CLayerUndoRecord& record, bool out);

    CDibImageJPG* m_pExifImage = nullptr;
    int m_nNextLayerId = 0;
    DWORD m_dwChangeTick = 0;
    DWORD m_dwDrawnChangeTick = 0;
    DWORD m_dwLayerTick = 0;
    DWORD m_dwDrawnLayerTick = 0;
    float m_fZoom = 1.0f;
    RECT m_rcCanvas = {0, 0, 0, 0};
    LayerMatrix m_viewMatrix;
    CString m_strSourcePath;
    CPtrList m_layers;
    int m_nLayerCount = 0;
    CLayerHistory m_history;
    COrderedMap<void*, int> m_objectRefs;
    CString m_strLastError;
};

// Texts of the stack's failures.
extern const wchar_t* const kLayerOutOfMemoryText;
