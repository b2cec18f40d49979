// The document of the main window's active document window, as the pages and
// their hosts see it: null without a main window, an active document window,
// an active view or a photo document.
#pragma once

class CDemoDoc;

CDemoDoc* GetActiveDemoDoc();
