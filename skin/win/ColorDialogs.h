// The system colour dialog as the colour controls show it: full open, with
// no initial colour, owned by the control's top-level window so that the
// window behind cannot be used (nor the control's dialog run again) while it
// is up.
#pragma once

#include "framework/win/AfxWnd.h"

// True with the chosen colour on OK; false, colour untouched, on Cancel.
bool ChooseColorFor(CWnd& control, COLORREF& color);
