// The mouse tools a document can hold in m_nTool; the view acts on the
// current one.
#pragma once

enum DemoTool : int {
    kToolNone = 0,
    kToolArrow = 1,
    kToolScroll = 2,
    kToolPhotoDrag = 3,
    kToolFreeZoom = 6,
    kToolRectangleSelect = 7,
    kToolLasso = 8,
    kToolEllipseSelect = 9,
    kToolRoundRectSelect = 10,
    kToolPentagonSelect = 11,
    kToolHexagonSelect = 12,
    kToolTriangleSelect = 13,
    kToolFivePointStarSelect = 14,
    kToolSixPointStarSelect = 15,
    kToolRhombusSelect = 16,
};
