/*
 * Turns rows, points and clicks of the layer and history lists into indexes, scroll values and
 * steps. Layers are listed from the top one down, so rows and layer indexes run in opposite
 * directions. LayerDragGesture holds the only state and takes the indexes LayerAtPoint returns,
 * where values of 0 or less mean that no movable layer is hit.
 */
#include "LayerPageRules.h"

#include "app/WholeNumber.h"

#include <algorithm>

ListScroll CenteredListScroll(int count, int pitch, int row, int clientHeight)
{
    if (count <= 0) return {1, 1, 0};
    const int extent = count * pitch;
    return {extent, std::min(clientHeight, extent), std::max(0, row * pitch - clientHeight / 2)};
}

int LayerRowFromY(int contentY) { return contentY < 0 ? -1 : contentY / layerlist::kRowPitch; }

int LayerAtPoint(int layerCount, int contentY, int* upperHalf)
{
    const int row = LayerRowFromY(contentY);
    if (row < 0) return -1;
    const int index = layerCount - row - 1;
    if (index <= 0 || index >= layerCount) return -1;
    // With 4 layers, y = 120 is row 2 and layer 1, 20 pixels into its row and so in the upper
    // half.
    if (upperHalf) *upperHalf = contentY % layerlist::kRowPitch < layerlist::kRowPitch / 2 ? 1 : 0;
    return index;
}

int LayerRowOf(int layerCount, int index) { return layerCount - 1 - index; }

CRect LayerEyeRect(int row)
{
    CRect eye(layerlist::kEyeRect);
    eye.OffsetRect(0, row * layerlist::kRowPitch);
    return eye;
}

bool LayerDragGesture::Press(int index)
{
    m_dragging = false;
    m_pressedIndex = index;
    m_pressed = index > 0;
    return m_pressed;
}

void LayerDragGesture::Move(int index)
{
    if (!m_pressed) return;
    m_dragging = index > 0 && index != m_pressedIndex;
}

LayerDragGesture::Action LayerDragGesture::Release(int index)
{
    Action action = kNothing;
    // Back on the pressed layer the release selects, even after a drag over others.
    if (m_pressed && index > 0) action = index == m_pressedIndex ? kSelect : m_dragging ? kMove : kNothing;
    m_pressed = m_dragging = false;
    return action;
}

void LayerDragGesture::Cancel()
{
    m_pressed = m_dragging = false;
    m_pressedIndex = -1;
}

BYTE OpacityByte(int percent)
{
    percent = std::clamp(percent, 0, 100);
    // Half a step rounds down: 50 percent is 127.5 and becomes 127.
    return BYTE(percent * 2.55 + 0.499999);
}

int OpacityPercent(BYTE opacity) { return opacity * 100 / 255; }

bool TypedOpacityPercent(const CString& text, int& percent)
{
    CString trimmed = text;
    trimmed.TrimRight();
    const ParsedNumber n = ParseWholeNumber(trimmed);
    if (!n.hasNumber || n.trailing) return false;
    percent = std::clamp(n.value, 0, 100);
    return true;
}

HistoryClickPlan PlanHistoryClick(int current, int clicked, int count)
{
    HistoryClickPlan plan;
    if (clicked < 0 || clicked >= count || clicked == current) return plan;
    plan.undo = clicked < current;
    // Going from record 5 to 2 gives undo with 2, 1, 0.
    for (int left = std::abs(clicked - current) - 1; left >= 0; --left) plan.noChain.push_back(left);
    return plan;
}
