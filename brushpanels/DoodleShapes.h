// The doodle canvas's shape records: up to 60 drawn shapes, each with its
// path and the style it was drawn with, and the records after the last
// drawn one, which carry the style of the next shapes. A style setter
// reaches only those free records, so drawn shapes keep their look.
#pragma once

#include "DoodleGeometry.h"

struct DoodleStyle {
    int lineRed = 255, lineGreen = 150, lineBlue = 0, lineAlpha = 255;
    int lineWidth = 5;
    int fillRed = 102, fillGreen = 204, fillBlue = 255, fillAlpha = 255;
    int arrowHeight = 10;
    BOOL fill = FALSE;
    BOOL outline = TRUE;
};

struct DoodleShape {
    DoodleFigure path;
    DoodleStyle style;
    int type = kDoodleFreehand;
};

class CDoodleShapes {
public:
    static constexpr int kCapacity = 60;

    // The canvas's own style at construction; the records keep theirs until
    // a setter reaches them.
    CDoodleShapes();

    int GetCount() const { return m_count; }
    const DoodleShape& At(int index) const { return m_records[index]; }
    DoodleShape& At(int index) { return m_records[index]; }
    const DoodleStyle& GetStyle() const { return m_style; }

    // Takes the next record for a shape of `type`; null when all are drawn.
    DoodleShape* Begin(int type);
    // Removes the last shape; every free record takes the current style and
    // an empty path.
    void Undo();

    void SetLineWidth(int width);
    void SetLineColor(COLORREF color);
    void SetLineAlpha(int alpha);
    void SetFillColor(COLORREF color);
    void SetFillAlpha(int alpha);
    void SetArrowHeight(int height);
    void SetFill(BOOL fill);

private:
    template <class Change>
    void Apply(Change change);

    DoodleShape m_records[kCapacity];
    DoodleStyle m_style;
    int m_count = 0;
};
