/*
 * Asks the main window for its open documents anew at each call, and gives a drop list its look
 * before it is filled.
 */
#include "DocumentLists.h"

#include "document/win/DemoDocFrameLink.h"
#include "skin/win/ImageComboBox.h"

std::vector<CDemoDoc*> OpenDocuments()
{
    CMainFrameLink* link = GetMainFrameLink();
    return link ? link->GetOpenDocuments() : std::vector<CDemoDoc*>();
}

void SetUpDocumentList(CImageComboBox& list)
{
    list.SetImageSize(36, 36);
    list.SetItemHeight(40);
    list.SetItemFont(13, FALSE, L"宋体");
    list.SetTextColor(0);
    list.FollowHover();
}
