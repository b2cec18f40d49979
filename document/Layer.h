// CLayer: the abstract sheet of a layer stack: placement matrix, opacity,
// visible and selected flags, change ticks, and saving state for undo.
#pragma once

#include "LayerMatrix.h"
#include "LayerUndoRecord.h"

class CLayerStack;
struct ContentMap;
#ifdef _WIN32
class CDC;
#endif

// A process-wide counter standing for "the time of the latest change": two
// changes never share a value, so no change is missed by a re-render test.
DWORD NextChangeTick();

enum LayerType { kImageLayer = 0, kTextLayer = 1 };

class CLayer {
public:
    explicit CLayer(int id);
    virtual ~CLayer();
    CLayer(const CLayer&) = delete;
    CLayer& operator=(const CLayer&) = delete;

    // FALSE when a committed change could not be recorded (memory); the
    // layer is then as it was.
    virtual BOOL SetOpacity(BYTE opacity, BOOL commit) = 0;
    virtual BYTE GetOpacity() const = 0;
    virtual void Rotate(float degrees, BOOL addUndo);
    virtual void ResetTransform() = 0;
    virtual void GetBounds(RECT* out) = 0;
    virtual void GetDisplayBounds(RECT* out) = 0;
    virtual BOOL HitTest(int x, int y) = 0;
    virtual void RefreshFromSource() = 0;
    virtual void SaveState(int flags, CLayerState* state);
    virtual void RestoreState(int flags, CLayerState* state);
    // A picture kept only to draw the layer faster is let go: the layer
    // left the stack (deleted, merged or undone), and the history keeps no
    // more than the pictures its budget counts.
    virtual void DropDrawingCache() {}
#ifdef _WIN32
    // With the DC's viewport origin at the canvas origin.
    virtual void Draw(CDC* dc, RECT clip) = 0;
#endif

    int GetType() const { return m_nType; }
    int GetId() const { return m_nId; }
    CLayerStack* GetOwner() const { return m_pOwner; }
    void SetOwner(CLayerStack* owner) { m_pOwner = owner; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL visible);
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL selected) { m_bSelected = selected; }
    DWORD GetChangeTick() const { return m_dwChangeTick; }
    const LayerMatrix& GetMatrix() const { return m_matrix; }
    float GetScale() const { return m_fScale; }
    float GetRotation() const { return m_fRotation; }

    void Touch();
    void Move(int dx, int dy, BOOL addUndo);
    void Transform(const LayerMatrix& m, BOOL addUndo);
    void RotateAbout(int x, int y, float degrees, BOOL addUndo);
    // Moves the layer, without undo, with the background's content under it.
    void FollowContent(const ContentMap& map);
    void ToLayerPoint(POINT* pt) const;
    void ToCanvasPoint(POINT* pt) const;

protected:
    // The in-place recording road: Begin saves the before state (NULL without
    // owner); End saves the after state and pushes.
    CLayerUndoRecord* BeginUndo(int flags);
    void EndUndo(CLayerUndoRecord* record, const CString& caption, int flags);
    // Gives the layer's count of an image back (deleting it at the last, or
    // at once without owner) and sets the pointer to NULL.
    void ReleaseImage(CDibImage*& image);

    int m_nId;
    CLayerStack* m_pOwner = nullptr;
    DWORD m_dwChangeTick;
    DWORD m_dwDrawnTick = 0;
    DWORD m_dwDrawnStackTick = 0;
    int m_nType = kImageLayer;
    LayerMatrix m_matrix;
    LayerMatrix m_displayMatrix;
    RECT m_rcBounds = {0, 0, 0, 0};
    BYTE m_nOpacity = 255;
    float m_fScale = 1.0f;
    float m_fRotation = 0.0f;
    BOOL m_bVisible = TRUE;
    BOOL m_bSelected = FALSE;
};
