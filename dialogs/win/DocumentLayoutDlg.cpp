/*
 * Lays one or two photos out on a printable sheet and opens the result as a new document. Each
 * photo has a working copy: ChoosePhoto fills it from the chosen list entry, and ShowPhoto hands
 * it to both the choice window and the sheet, so cropping never works on the document's own
 * picture. Slot gathers one photo's controls and setters, which lets both photos share the same
 * code. Style, fit, cut lines and resolution go straight to the sheet, which composes the final
 * picture in OnOK.
 */
#include "DocumentLayoutDlg.h"

#include "DocumentLists.h"
#include "ProportionCutDlg.h"
#include "ToolDialogLook.h"
#include "app/win/LangText.h"
#include "dialogs/IdPhotoSheet.h"
#include "document/ImageLoader.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "document/win/DrawImage.h"
#include "res/resource.h"
#include "skin/win/SkinPicture.h"

BEGIN_MESSAGE_MAP(CDocumentLayoutDlg, CZTDialog)
    ON_CBN_SELCHANGE(IDC_LAYOUT_PHOTO1, OnPhoto1Changed)
    ON_CBN_SELCHANGE(IDC_LAYOUT_PHOTO2, OnPhoto2Changed)
    ON_CBN_SELCHANGE(IDC_LAYOUT_STYLE, OnLayoutStyleChanged)
    ON_BN_CLICKED(IDC_LAYOUT_REMOVE1, OnRemovePhoto1)
    ON_BN_CLICKED(IDC_LAYOUT_REMOVE2, OnRemovePhoto2)
    ON_BN_CLICKED(IDC_LAYOUT_CROP1, OnCropPhoto1)
    ON_BN_CLICKED(IDC_LAYOUT_CROP2, OnCropPhoto2)
    ON_BN_CLICKED(IDC_LAYOUT_CUT_LINES, OnCutLinesClicked)
    ON_BN_CLICKED(IDC_LAYOUT_AUTO_CROP, OnAutoCrop)
    ON_BN_CLICKED(IDC_LAYOUT_AUTO_STRETCH, OnAutoStretch)
    ON_MESSAGE(WM_SPIN_CHANGED, OnResolutionChanged)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Where each control sits after initialisation, in client pixels; a list's
// height is its drop height. The resolution's label holds its text whole at
// the program's font, so the cut-lines box has a line of its own.
const struct {
    int id, x, y, width, height;
} kPlaces[] = {
    {IDC_TOOL_TEXT1, 11, 17, 72, 12},         {IDC_TOOL_TEXT2, 11, 59, 72, 12},
    {IDC_LAYOUT_PHOTO1, 90, 11, 176, 300},    {IDC_LAYOUT_PHOTO2, 90, 54, 176, 300},
    {IDC_LAYOUT_CHOICE, 13, 110, 289, 159},   {IDC_LAYOUT_CROP1, 96, 275, 26, 26},
    {IDC_LAYOUT_REMOVE1, 128, 275, 26, 26},   {IDC_LAYOUT_CROP2, 242, 275, 26, 26},
    {IDC_LAYOUT_REMOVE2, 274, 275, 26, 26},   {IDC_TOOL_TEXT3, 11, 324, 84, 12},
    {IDC_LAYOUT_AUTO_CROP, 20, 345, 169, 14}, {IDC_LAYOUT_AUTO_STRETCH, 20, 365, 130, 14},
    {IDC_TOOL_TEXT4, 11, 397, 130, 12},       {IDC_LAYOUT_DPI, 143, 393, 60, 20},
    {IDC_LAYOUT_CUT_LINES, 20, 421, 180, 14}, {IDC_TOOL_TEXT5, 329, 17, 60, 12},
    {IDC_LAYOUT_STYLE, 390, 11, 263, 20},     {IDC_TOOL_TEXT6, 329, 40, 84, 12},
    {IDC_LAYOUT_SHEET, 329, 59, 326, 341},    {IDOK, 510, 411, 65, 24},
    {IDCANCEL, 590, 411, 65, 24},
};

// The position of a key is the style number, as OnLayoutStyleChanged passes the list index on
// unchanged. A larger kLayoutStyles would leave null keys at the end, and OnInitDialog names each
// entry again when it fills the list.
const wchar_t* const kStyleKeys[kLayoutStyles] = {
    L"m_layoutstyle0IDD_DOCUMENTLAYOUT", L"m_layoutstyle1IDD_DOCUMENTLAYOUT", L"m_layoutstyle2IDD_DOCUMENTLAYOUT",
    L"m_layoutstyle3IDD_DOCUMENTLAYOUT", L"m_layoutstyle4IDD_DOCUMENTLAYOUT", L"m_layoutstyle5IDD_DOCUMENTLAYOUT",
    L"m_layoutstyle6IDD_DOCUMENTLAYOUT", L"m_layoutstyle7IDD_DOCUMENTLAYOUT", L"m_layoutstyle8IDD_DOCUMENTLAYOUT",
    L"m_layoutstyle9IDD_DOCUMENTLAYOUT", L"m_layoutstyle10IDD_DOCUMENTLAYOUT",
};

// A full copy (pixels, selection, alpha) into the working copy; false when
// memory could not hold it, which leaves the working copy empty.
bool CopyInto(CDibImage& work, const CDibImage& picture)
{
    work.Copy(picture);
    if (work.IsValid()) return true;
    work.Destroy();
    return false;
}

}  // namespace

// Both working copies exist from the start but stay empty until a photo is chosen, so code may
// test them with IsValid without a null check.
CDocumentLayoutDlg::CDocumentLayoutDlg(CWnd* pParent)
    : CZTDialog(IDD_DOCUMENTLAYOUT, pParent), m_pDivider(LoadSkinPicture(L"LayoutFlip.png")),
      m_pWork1(new CDibImage), m_pWork2(new CDibImage)
{
}

CDocumentLayoutDlg::~CDocumentLayoutDlg()
{
    delete m_pWork1;
    delete m_pWork2;
}

void CDocumentLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LAYOUT_REMOVE2, m_remove2);
    DDX_Control(pDX, IDC_LAYOUT_REMOVE1, m_remove1);
    DDX_Control(pDX, IDC_LAYOUT_CROP2, m_crop2);
    DDX_Control(pDX, IDC_LAYOUT_CROP1, m_crop1);
    DDX_Control(pDX, IDC_LAYOUT_AUTO_CROP, m_autoCrop);
    DDX_Control(pDX, IDC_LAYOUT_AUTO_STRETCH, m_autoStretch);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    const int labels[] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT2, IDC_TOOL_TEXT3,
                          IDC_TOOL_TEXT4, IDC_TOOL_TEXT5, IDC_TOOL_TEXT6};
    for (int i = 0; i < 6; ++i) DDX_Control(pDX, labels[i], m_labels[i]);
    DDX_Control(pDX, IDC_LAYOUT_CHOICE, m_choice);
    DDX_Control(pDX, IDC_LAYOUT_SHEET, m_sheet);
    DDX_Control(pDX, IDC_LAYOUT_STYLE, m_styles);
    DDX_Control(pDX, IDC_LAYOUT_DPI, m_resolution);
    DDX_Control(pDX, IDC_LAYOUT_CUT_LINES, m_cutLines);
    DDX_Control(pDX, IDC_LAYOUT_PHOTO2, m_photo2List);
    DDX_Control(pDX, IDC_LAYOUT_PHOTO1, m_photo1List);
}

// Photo 2 is picked by the number 2 and anything else means photo 1. The two member function
// pointers let ShowPhoto call the right setter on each preview without a branch.
CDocumentLayoutDlg::PhotoSlot CDocumentLayoutDlg::Slot(int photo)
{
    if (photo == 2)
        return {m_photo2List, m_pWork2, m_crop2, m_remove2, &CLayoutChoiceWnd::SetPhoto2, &CLayoutSheetWnd::SetPhoto2};
    return {m_photo1List, m_pWork1, m_crop1, m_remove1, &CLayoutChoiceWnd::SetPhoto1, &CLayoutSheetWnd::SetPhoto1};
}

BOOL CDocumentLayoutDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_tips.Create(this);
    m_tips.m_nHideCheck = 1000;
    // The zero position is ignored because of SWP_NOMOVE. The size is set before centring, which
    // depends on it.
    SetWindowPos(nullptr, 0, 0, 670, 475, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    SetKeyedTexts(*this, {{0, L"IDD_DOCUMENTLAYOUT"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_DOCUMENTLAYOUT"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_DOCUMENTLAYOUT"},
                          {IDC_TOOL_TEXT3, L"m_static3IDD_DOCUMENTLAYOUT"},
                          {IDC_TOOL_TEXT4, L"m_static4IDD_DOCUMENTLAYOUT"},
                          {IDC_TOOL_TEXT5, L"m_static5IDD_DOCUMENTLAYOUT"},
                          {IDC_TOOL_TEXT6, L"m_static6IDD_DOCUMENTLAYOUT"},
                          {IDC_LAYOUT_AUTO_CROP, L"m_autocutIDD_DOCUMENTLAYOUT"},
                          {IDC_LAYOUT_AUTO_STRETCH, L"m_autotensileIDD_DOCUMENTLAYOUT"},
                          {IDC_LAYOUT_CUT_LINES, L"m_graysplitlineIDD_DOCUMENTLAYOUT"},
                          {IDOK, L"m_okIDD_DOCUMENTLAYOUT"},
                          {IDCANCEL, L"m_cancelIDD_DOCUMENTLAYOUT"}});
    // An id that the dialog lacks is skipped. The positions replace those of the template, so
    // moving a control means changing kPlaces, and OnPaint too where it draws around that control.
    for (const auto& p : kPlaces)
        if (CWnd* control = GetDlgItem(p.id)) control->MoveWindow(p.x, p.y, p.width, p.height, FALSE);
    for (CImageComboBox* list : {&m_photo1List, &m_photo2List}) FillPhotoList(*list);
    // Photo 1 starts on the first open document, photo 2 on none.
    m_photo1List.SetCurSel(m_photo1List.GetCount() > 2 ? 1 : 0);
    m_photo2List.SetCurSel(0);
    // Selecting from code sends no change notification, so both choices are applied by hand. For
    // photo 2 this clears the previews and disables its crop and remove buttons.
    ChoosePhoto(1);
    ChoosePhoto(2);
    for (CSkinButton* button : {&m_crop1, &m_remove1, &m_crop2, &m_remove2}) {
        const bool crop = button == &m_crop1 || button == &m_crop2;
        button->SetSkin(crop ? L"\\data\\images\\cutout.png" : L"\\data\\images\\delete.png", 4, 2);
        button->SetFrameMap(0, 1, 0, 2, 3, 0, 0, 0);
        m_tips.AddTool(button, g_dialogText.GetText(crop ? L"m_tips1IDD_DOCUMENTLAYOUT" : L"m_tips2IDD_DOCUMENTLAYOUT"));
    }
    m_resolution.SetRange(0, 1000);
    m_resolution.SetValue(300);
    m_resolution.SetStep(10);
    // Must follow the order of kStyleKeys, since the index becomes the style number.
    FillListFromKeys(m_styles, {kStyleKeys[0], kStyleKeys[1], kStyleKeys[2], kStyleKeys[3], kStyleKeys[4],
                                kStyleKeys[5], kStyleKeys[6], kStyleKeys[7], kStyleKeys[8], kStyleKeys[9],
                                kStyleKeys[10]});
    SkinToolButtons({&m_ok, &m_cancel});
    // Setting a check sends no click, so the sheet is not told here. These two marks have to agree
    // with the fit mode and cut lines the sheet starts with.
    m_autoCrop.SetCheck(BST_CHECKED);
    m_cutLines.SetCheck(BST_CHECKED);
    return TRUE;
}

// ChoosePhoto tells entries apart by position alone: the first means no photo, the last asks for a
// file, and those between carry a picture. New entries must go between the two.
void CDocumentLayoutDlg::FillPhotoList(CImageComboBox& list)
{
    list.SetImageSize(32, 32);
    list.SetItemFont(13, FALSE, L"宋体");
    list.SetTextColor(RGB(0, 0, 0));
    list.FollowHover();
    list.AddItem(g_dialogText.GetText(L"m_addImg1IDD_DOCUMENTLAYOUT"), nullptr);
    for (CDemoDoc* doc : OpenDocuments()) list.AddItem(doc->GetTitle(), doc->GetBackgroundImage());
    list.AddItem(g_dialogText.GetText(L"m_addImg2IDD_DOCUMENTLAYOUT"), nullptr);
}

BOOL CDocumentLayoutDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip has to see mouse messages before they are dispatched to the buttons.
    m_tips.RelayEvent(pMsg);
    return CZTDialog::PreTranslateMessage(pMsg);
}

void CDocumentLayoutDlg::OnPhoto1Changed() { ChoosePhoto(1); }

void CDocumentLayoutDlg::OnPhoto2Changed() { ChoosePhoto(2); }

// Turns the current list entry into a shown photo, or into none when the entry has no usable
// picture or the copy fails.
void CDocumentLayoutDlg::ChoosePhoto(int photo)
{
    PhotoSlot slot = Slot(photo);
    const int last = slot.list.GetCount() - 1;
    int index = slot.list.GetCurSel();
    // A loaded file is inserted at the file entry's own index, which pushes that entry down by
    // one. In none, A, file the index 2 then names the new picture and the file entry becomes 3.
    // The test on last keeps out an empty list, where last and the selection would both be -1.
    if (index == last && last > 0 && AddPhotoFromFile(slot.list, index)) slot.list.SetCurSel(index);
    // The count is read again because a file may just have been added. After a cancelled prompt
    // the index is still the last one, so no picture is taken and the photo is cleared.
    const auto* picture = index > 0 && index < slot.list.GetCount() - 1
                              ? static_cast<const CDibImage*>(slot.list.GetItemImage(index))
                              : nullptr;
    // The order matters: the working copy is overwritten only when there is a valid picture to put
    // in it.
    ShowPhoto(photo, picture && picture->IsValid() && CopyInto(*slot.work, *picture));
}

// Returns false, with the list unchanged, when the prompt is cancelled or the file cannot be
// loaded. The new entry goes into the given list only, not into the other photo's.
bool CDocumentLayoutDlg::AddPhotoFromFile(CImageComboBox& list, int index)
{
    CString path;
    if (!GetAppShell().PromptOpenFile(path, g_dialogText.GetText(L"m_openTitleIDD_DOCUMENTLAYOUT"),
                                      g_dialogText.GetText(L"m_openFilterIDD_DOCUMENTLAYOUT"), L"jpg",
                                      OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE))
        return false;
    // Held by a smart pointer so that a failed load frees it on return.
    auto picture = std::make_unique<CDibImage>();
    if (!LoadImageFile(picture.get(), path, 0, 0)) return false;
    list.InsertItem(index, g_dialogText.GetText(L"m_diskImgIDD_DOCUMENTLAYOUT"), picture.get());
    // The list entry has only the raw pointer, so the dialog keeps ownership here. Moving the
    // smart pointer does not change the picture's address, and growth of the vector does not
    // either.
    m_filePictures.push_back(std::move(picture));
    return true;
}

// The single place where both previews and the two buttons change together, so that they cannot
// disagree. Hiding passes null but leaves the working copy's pixels in place.
void CDocumentLayoutDlg::ShowPhoto(int photo, bool shown)
{
    PhotoSlot slot = Slot(photo);
    CDibImage* picture = shown ? slot.work : nullptr;
    (m_choice.*slot.showChoice)(picture);
    (m_sheet.*slot.showSheet)(picture);
    slot.crop.EnableWindow(shown);
    slot.remove.EnableWindow(shown);
}

void CDocumentLayoutDlg::OnRemovePhoto1()
{
    // Entry 0 is the one without a photo. The previews are cleared directly, as this selection
    // triggers no change handler.
    m_photo1List.SetCurSel(0);
    ShowPhoto(1, false);
}

void CDocumentLayoutDlg::OnRemovePhoto2()
{
    m_photo2List.SetCurSel(0);
    ShowPhoto(2, false);
}

void CDocumentLayoutDlg::OnCropPhoto1() { CropPhoto(1); }

void CDocumentLayoutDlg::OnCropPhoto2() { CropPhoto(2); }

void CDocumentLayoutDlg::CropPhoto(int photo)
{
    PhotoSlot slot = Slot(photo);
    if (!slot.work->IsValid()) return;
    // The proportions depend on both the current style and which photo is cropped, so they are
    // asked for at each crop.
    const CropRatio ratio = HandCropRatio(m_sheet.GetLayoutStyle(), photo);
    CProportionCutDlg dlg;
    if (!dlg.SetImage(slot.work)) {
        ShowToolMessage(L"DlgToolMemory1", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    dlg.SetRatio(ratio.width, ratio.height);
    // The same working copy is passed on again after OK, so that both previews receive it anew.
    // After a cancel they are left alone.
    if (dlg.DoModal() == IDOK) ShowPhoto(photo, true);
}

void CDocumentLayoutDlg::OnLayoutStyleChanged() { m_sheet.SetLayoutStyle(m_styles.GetCurSel()); }

void CDocumentLayoutDlg::OnCutLinesClicked() { m_sheet.SetCutLines(m_cutLines.GetCheck() == BST_CHECKED); }

void CDocumentLayoutDlg::OnAutoCrop() { m_sheet.SetFitMode(1); }

void CDocumentLayoutDlg::OnAutoStretch() { m_sheet.SetFitMode(2); }

// The message's parameters are ignored; the number is read from the control.
LRESULT CDocumentLayoutDlg::OnResolutionChanged(WPARAM, LPARAM)
{
    m_sheet.SetResolution(int(m_resolution.GetValue()));
    return 0;
}

void CDocumentLayoutDlg::OnOK()
{
    // Read once more so that the sheet is composed at the number now in the box, even if no change
    // message came for it.
    m_sheet.SetResolution(int(m_resolution.GetValue()));
    CDibImage* sheet = m_sheet.ComposeSheet();
    // Nothing was composed, so the user is told and the dialog stays open for another choice.
    if (!sheet->IsValid()) {
        ShowToolMessage(L"DlgLayout1", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Marked with the resolution it was composed at, so it prints at its size.
    sheet->SetXDPI(m_sheet.GetResolution());
    sheet->SetYDPI(m_sheet.GetResolution());
    CMainFrameLink* link = GetMainFrameLink();
    if (link && !OpenDocuments().empty()) link->OpenImageAsDocument(sheet);
    EndDialog(IDOK);
}

void CDocumentLayoutDlg::OnPaint()
{
    CPaintDC dc(this);
    // Two etched separators, each a dark line with a white one a pixel below. LineTo leaves out
    // its end point, so they cover x from 11 to 309.
    for (int y : {315, 385}) {
        // The pens are declared before the selections so that they are destroyed after them; a pen
        // still selected into a device context cannot be deleted.
        CPen etch(PS_SOLID, 1, RGB(0x9C, 0xA7, 0xAB)), light(PS_SOLID, 1, RGB(0xFF, 0xFF, 0xFF));
        CDCSelect dark(dc, etch);
        dc.MoveTo(11, y);
        dc.LineTo(310, y);
        CDCSelect white(dc, light);
        dc.MoveTo(11, y + 1);
        dc.LineTo(310, y + 1);
    }
    CBrush panel(RGB(0xB7, 0xB7, 0xB7));
    // Surrounds the choice window, which spans 13 to 302 across and 110 to 269 down, with a margin
    // of 4 at the top and sides. The 40 rows below it hold the crop and remove buttons, so this
    // must move together with kPlaces.
    const RECT behind{9, 106, 306, 309};
    dc.FillRect(&behind, &panel);
    // Drawn after the panel so that it stays visible: one pixel wide, between the two photos'
    // buttons. It is left out if the picture did not load.
    if (m_pDivider) DrawImageStretch(dc.m_hDC, m_pDivider.get(), RECT{157, 269, 158, 309});
}
