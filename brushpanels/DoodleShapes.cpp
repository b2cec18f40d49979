/*
 * Hands out shape records in order from a fixed array and keeps a current style beside it. A
 * setter changes one field in that style and in the records not yet taken, so a record has its
 * look before it is handed out.
 */
#include "DoodleShapes.h"

CDoodleShapes::CDoodleShapes()
{
    m_style.lineWidth = 10;
    m_style.arrowHeight = 20;
}

DoodleShape* CDoodleShapes::Begin(int type)
{
    if (m_count >= kCapacity) return nullptr;
    // The style already in the record is left alone; only the type and path start afresh.
    DoodleShape& shape = m_records[m_count++];
    shape.type = type;
    shape.path = DoodleFigure();
    return &shape;
}

void CDoodleShapes::Undo()
{
    if (m_count > 0) --m_count;
    // Starts at the lowered count, so the record just given up is reset too. With nothing to
    // remove, the free records are still rewritten.
    for (int i = m_count; i < kCapacity; ++i) {
        m_records[i].style = m_style;
        m_records[i].path = DoodleFigure();
    }
}

template <class Change>
void CDoodleShapes::Apply(Change change)
{
    change(m_style);
    for (int i = m_count; i < kCapacity; ++i) change(m_records[i].style);
}

void CDoodleShapes::SetLineWidth(int width)
{
    Apply([width](DoodleStyle& s) { s.lineWidth = width; });
}

void CDoodleShapes::SetLineColor(COLORREF color)
{
    Apply([color](DoodleStyle& s) {
        s.lineRed = GetRValue(color), s.lineGreen = GetGValue(color), s.lineBlue = GetBValue(color);
    });
}

void CDoodleShapes::SetLineAlpha(int alpha)
{
    Apply([alpha](DoodleStyle& s) { s.lineAlpha = alpha; });
}

void CDoodleShapes::SetFillColor(COLORREF color)
{
    Apply([color](DoodleStyle& s) {
        s.fillRed = GetRValue(color), s.fillGreen = GetGValue(color), s.fillBlue = GetBValue(color);
    });
}

void CDoodleShapes::SetFillAlpha(int alpha)
{
    Apply([alpha](DoodleStyle& s) { s.fillAlpha = alpha; });
}

void CDoodleShapes::SetArrowHeight(int height)
{
    Apply([height](DoodleStyle& s) { s.arrowHeight = height; });
}

void CDoodleShapes::SetFill(BOOL fill)
{
    Apply([fill](DoodleStyle& s) { s.fill = fill; });
}
