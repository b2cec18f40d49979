// The whole class framework for window code (windows build): the
// window-free classes of Afx.h plus GDI, windows and message maps, frames,
// documents and views, the application object, dialogs with data
// exchange, controls, control bars, the rectangle tracker, OLE drag and
// drop, the common dialogs and files.
#pragma once

#include "Afx.h"
#include "win/AfxGdi.h"
#include "win/AfxMsgMap.h"
#include "win/AfxCmdTarget.h"
#include "win/AfxMenu.h"
#include "win/AfxWnd.h"
#include "win/AfxFrameWnd.h"
#include "win/AfxMDI.h"
#include "win/AfxDocument.h"
#include "win/AfxDocTemplate.h"
#include "win/AfxView.h"
#include "win/AfxApp.h"
#include "win/AfxDialog.h"
#include "win/AfxDDX.h"
#include "win/AfxCtrl.h"
#include "win/AfxCmnCtrl.h"
#include "win/AfxBar.h"
#include "win/AfxTracker.h"
#include "win/AfxOle.h"
#include "win/AfxDlgs.h"
#include "win/AfxFile.h"
