// The window-free part of the class framework (both builds): CString,
// CPoint/CSize/CRect, CObject with runtime classes, the collections and
// the exceptions, the rule for names that can be files.
#pragma once

#include "AfxTypes.h"
#include "AfxString.h"
#include "AfxGeometry.h"
#include "AfxObject.h"
#include "AfxColl.h"
#include "AfxException.h"
#include "AfxFileName.h"
#include "AfxWholeFile.h"
