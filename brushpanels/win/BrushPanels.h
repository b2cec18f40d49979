// The brush and click panel classes: each is its spec (brushpanels/
// MaskBrushPanels.cpp, ClickRetouchPanels.cpp, CutoutPanels.cpp, RetouchPanels.cpp) run by its skeleton. A new
// panel of these kinds is one line here.
#pragma once

#include "ClickRetouchPanelDlg.h"
#include "CutoutPanelDlg.h"
#include "DlgSlantingAmend.h"
#include "MaskBrushPanelDlg.h"
#include "RetouchBrushPanelDlg.h"
#include "brushpanels/ClickRetouchPanels.h"

// The id is part of the type, so each panel is a class of its own with the same four constructor
// arguments, while its spec is looked up at run time as the base is built. The Find result is
// dereferenced untested: an Id must have a spec among those its own Find function searches.
template <UINT Id>
class CMaskBrushPanelOf : public CMaskBrushPanelDlg {
public:
    CMaskBrushPanelOf(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
        : CMaskBrushPanelDlg(*FindMaskBrushPanelSpec(Id), pDoc, reduceLarge, previewSelection, pView)
    {
    }
};

template <UINT Id>
class CCutoutPanelOf : public CCutoutPanelDlg {
public:
    CCutoutPanelOf(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
        : CCutoutPanelDlg(*FindCutoutPanelSpec(Id), pDoc, reduceLarge, previewSelection, pView)
    {
    }
};

// The click panels follow the same pattern, but their spec also decides which control ids
// OnCommand treats as the picture and as Undo.
template <UINT Id>
class CClickRetouchPanelOf : public CClickRetouchPanelDlg {
public:
    CClickRetouchPanelOf(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
        : CClickRetouchPanelDlg(*FindClickRetouchPanelSpec(Id), pDoc, reduceLarge, previewSelection, pView)
    {
    }
};

template <UINT Id>
class CRetouchBrushPanelOf : public CRetouchBrushPanelDlg {
public:
    CRetouchBrushPanelOf(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
        : CRetouchBrushPanelDlg(*FindRetouchPanelSpec(Id), pDoc, reduceLarge, previewSelection, pView)
    {
    }
};

// Inside the class the bare template name means the base with its id already filled in, so the id
// is written once. Constructing CDlgColorBecloud runs the inherited constructor, which finds the
// spec of kColorBecloudPanel and hands it to CMaskBrushPanelDlg. Being a real class and not an
// alias, it can be forward declared by name.
class CDlgColorBecloud : public CMaskBrushPanelOf<kColorBecloudPanel> { using CMaskBrushPanelOf::CMaskBrushPanelOf; };
class CDlgFocusMagicWand : public CMaskBrushPanelOf<kFocusMagicWandPanel> { using CMaskBrushPanelOf::CMaskBrushPanelOf; };
class CDlgDreamStyle : public CMaskBrushPanelOf<kDreamStylePanel> { using CMaskBrushPanelOf::CMaskBrushPanelOf; };
class CDlgRestoreBrush : public CMaskBrushPanelOf<kRestoreBrushPanel> { using CMaskBrushPanelOf::CMaskBrushPanelOf; };
class CDlgRedEye : public CClickRetouchPanelOf<kRedEyePanel> { using CClickRetouchPanelOf::CClickRetouchPanelOf; };
class CDlgRemoveSpot : public CClickRetouchPanelOf<kRemoveSpotPanel> { using CClickRetouchPanelOf::CClickRetouchPanelOf; };
// The base template has to match the family of the id, since it picks both the skeleton and the
// Find function.
class CDlgHighCutout : public CCutoutPanelOf<kHighCutoutPanel> { using CCutoutPanelOf::CCutoutPanelOf; };
class CDlgHighMaskCutout : public CCutoutPanelOf<kHighMaskCutoutPanel> { using CCutoutPanelOf::CCutoutPanelOf; };
class CDlgFuzzyBrush : public CRetouchBrushPanelOf<kFuzzyBrushPanel> { using CRetouchBrushPanelOf::CRetouchBrushPanelOf; };
class CDlgTeethWhiten : public CRetouchBrushPanelOf<kTeethWhitenPanel> { using CRetouchBrushPanelOf::CRetouchBrushPanelOf; };
class CDlgPupilDilation : public CRetouchBrushPanelOf<kPupilDilationPanel> { using CRetouchBrushPanelOf::CRetouchBrushPanelOf; };
