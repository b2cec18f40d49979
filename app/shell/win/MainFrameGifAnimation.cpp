// The main frame's GIF animation maker: every open document is a picture
// the frames can show.
#include "MainFrame.h"

#include "GifFrameDlg.h"
#include "document/win/DemoDoc.h"

void CMainFrame::OnGifAnimation()
{
    CGifFrameDlg dialog(this);
    for (CDemoDoc* doc : m_docs) dialog.AddOpenPicture(doc->GetTitle(), doc);
    dialog.DoModal();
}
