/*
 * Fills the size, colour and opacity controls from the members when the dialog opens, and copies
 * them back when OK is accepted. The size boxes are plain edits whose text is checked only in
 * OnOK, while colour and opacity come straight from their own controls. The caller reads the
 * getters once the dialog has closed.
 */
#include "CollageBoardDlg.h"

#include "ToolDialogLook.h"
#include "dialogs/CollageBoardSize.h"
#include "res/resource.h"

CCollageBoardDlg::CCollageBoardDlg(CWnd* pParent) : CZTDialog(IDD_COLLAGEBOARD, pParent) {}

CCollageBoardDlg::~CCollageBoardDlg() = default;

void CCollageBoardDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_BOARD_WIDTH, m_width);
    const int labels[] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT2, IDC_TOOL_TEXT3,
                          IDC_TOOL_TEXT4, IDC_TOOL_TEXT5, IDC_TOOL_TEXT6};
    for (int i = 0; i < 6; ++i) DDX_Control(pDX, labels[i], m_labels[i]);
    DDX_Control(pDX, IDC_BOARD_HEIGHT, m_height);
    DDX_SliderEdit(pDX, IDC_BOARD_OPACITY, m_opacity, FALSE);
    DDX_Control(pDX, IDC_BOARD_COLOUR, m_colour);
}

BOOL CCollageBoardDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    // Runs after the base call, because the members must be attached to their controls before they
    // are skinned or filled.
    SkinToolButtons({&m_ok, &m_cancel});
    m_colour.SetColor(m_color);
    ShowNumber(*this, IDC_BOARD_WIDTH, m_nWidth);
    ShowNumber(*this, IDC_BOARD_HEIGHT, m_nHeight);
    m_opacity.SetValue(m_nOpacity);
    return TRUE;
}

void CCollageBoardDlg::OnOK()
{
    // Locals take the parsed size so that a refused entry leaves the members untouched.
    int width = 0, height = 0;
    switch (CheckBoardSize(ControlText(*this, IDC_BOARD_WIDTH), ControlText(*this, IDC_BOARD_HEIGHT), width, height)) {
    case BoardSizeCheck::Fits:
        break;
    case BoardSizeCheck::TooLarge:
        ShowToolMessage(L"CollageBoard3", MB_OK | MB_ICONEXCLAMATION);
        return;
    default:
        ShowToolMessage(L"CollageBoard2", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_nWidth = width;
    m_nHeight = height;
    m_color = m_colour.GetColor();
    m_nOpacity = m_opacity.GetValue();
    CZTDialog::OnOK();
}
