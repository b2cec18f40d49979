// Mouse tool choices, the commands of fixed state and the inverse selection.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocShell.h"
#include "document/Compositing.h"
#include "document/DemoTools.h"
#include "imagelib/DibImage.h"

#include <algorithm>

namespace {

// What choosing the tool undoes besides the previous tool.
enum class ToolClears {
    Nothing,
    Panel,
    // A new shape starts a new selection: the inverted outline goes too.
    PanelAndInversion,
};

// When the menu item shows its check mark.
enum class ToolMark {
    Own,       // while the tool is current
    Arrow,     // while the arrow is current
    Disabled,  // never offered: disabled, no mark
};

struct ToolCommand {
    UINT id;
    int tool;
    ToolClears clears;
    ToolMark mark;
};

const ToolCommand kToolCommands[] = {
    {32900, kToolArrow, ToolClears::Nothing, ToolMark::Own},                         // 箭头工具
    {32834, kToolScroll, ToolClears::Nothing, ToolMark::Own},                        // 滚屏工具
    {32835, kToolPhotoDrag, ToolClears::Nothing, ToolMark::Disabled},                // 相片拖拉工具
    {32838, kToolFreeZoom, ToolClears::Nothing, ToolMark::Arrow},                    // 自由缩放
    {32836, kToolLasso, ToolClears::Panel, ToolMark::Own},                           // 套索工具
    {32886, kToolRectangleSelect, ToolClears::PanelAndInversion, ToolMark::Own},     // 矩形选区工具
    {33064, kToolEllipseSelect, ToolClears::PanelAndInversion, ToolMark::Own},       // 圆形选区工具
    {33065, kToolTriangleSelect, ToolClears::PanelAndInversion, ToolMark::Own},      // 三角形选区工具
    {33066, kToolFivePointStarSelect, ToolClears::PanelAndInversion, ToolMark::Own}, // 五角星选区工具
    {33067, kToolRoundRectSelect, ToolClears::PanelAndInversion, ToolMark::Own},     // 圆角矩形选区工具
    {33068, kToolPentagonSelect, ToolClears::PanelAndInversion, ToolMark::Own},      // 五边形选区工具
    {33069, kToolHexagonSelect, ToolClears::PanelAndInversion, ToolMark::Own},       // 六边形选区工具
    {33070, kToolSixPointStarSelect, ToolClears::PanelAndInversion, ToolMark::Own},  // 六角星选区工具
    {33075, kToolRhombusSelect, ToolClears::PanelAndInversion, ToolMark::Own},       // 菱形选区工具
};

// Listed in the menus, answered with a notice until they are built.
const UINT kNotOffered[] = {
    33071,  // 智能套索排除工具
    33072,  // 智能套索选取工具
    33073,  // 羽化工具
};
const wchar_t kNotOfferedText[] = L"该功能尚未开放。";

// A menu item that only shows whether the picture has a palette.
constexpr UINT kPaletteState = 32840;

const ToolCommand* FindToolCommand(UINT id)
{
    for (const ToolCommand& command : kToolCommands)
        if (command.id == id) return &command;
    return nullptr;
}

bool IsNotOffered(UINT id)
{
    for (UINT notOffered : kNotOffered)
        if (notOffered == id) return true;
    return false;
}

}  // namespace

BOOL CDemoDoc::RouteToolCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const ToolCommand* command = FindToolCommand(nID);
    const bool notOffered = IsNotOffered(nID);
    if (nCode == CN_COMMAND && (command || notOffered)) {
        if (pHandlerInfo) pHandlerInfo->pTarget = this;
        else if (notOffered) GetAppShell().MessageBox(kNotOfferedText, MB_OK);
        else if (command->clears == ToolClears::Nothing) m_nTool = command->tool;
        else {
            if (command->clears == ToolClears::PanelAndInversion) {
                m_bInvertSelection = FALSE;
                m_nFrameOutlineCount = 0;
            }
            SetTool(command->tool);
        }
        return TRUE;
    }
    if (UINT(nCode) != CN_UPDATE_COMMAND_UI) return FALSE;
    CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
    if (command && command->mark == ToolMark::Disabled) {
        pCmdUI->Enable(FALSE);
    } else if (command) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(m_nTool == (command->mark == ToolMark::Arrow ? kToolArrow : command->tool));
    } else if (notOffered) {
        OnUpdateNeedsLayers(pCmdUI);
    } else if (nID == kPaletteState) {
        const CDibImage* image = GetBackgroundImage();
        pCmdUI->Enable(image && image->GetNumColors() != 0);
    } else {
        return FALSE;
    }
    return TRUE;
}

// Turns the picture's selection inside out; while inverted, the view also
// shows an outline around the whole picture. Not an undo step.
void CDemoDoc::OnInverseSelection()
{
    CDibImage* image = GetBackgroundImage();
    if (!image || !image->SelectionIsValid()) return;
    CloseEffectPanel();
    m_bInvertSelection = !m_bInvertSelection;
    InvertSelection(image);
    if (m_bInvertSelection) {
        const LONG right = LONG(image->GetWidth()) - 1, top = LONG(image->GetHeight()) - 1;
        const POINT outline[5] = {{0, 0}, {0, top}, {right, top}, {right, 0}, {0, 0}};
        std::copy(outline, outline + 5, m_frameOutline);
        m_nFrameOutlineCount = 5;
    } else {
        m_nFrameOutlineCount = 0;
    }
    UpdateAllViews(nullptr, kHintRedraw);
}
