#include "ProgramPanels.h"

#include "PanelClasses.h"
#include "sidebars/win/DlgAddFrame.h"

void RegisterProgramPanels()
{
    RegisterPanelClass({"CDlgAddFrame",
                        [](CDemoDoc* doc, int previewSelection, CWnd* view) -> CEffectPanelDlg* {
                            return new CDlgAddFrame(doc, 0, previewSelection, view);
                        },
                        nullptr});
}
