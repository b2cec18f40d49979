// The whole class framework for window code (windows build): the
// window-free classes of Afx.h plus GDI, windows and message maps, frames,
// documents and views, and the application object.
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
