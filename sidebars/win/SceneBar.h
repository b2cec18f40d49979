// CSceneBar: the scene material page ("SceneBar", page kind 11): the
// material page of its table, with its description in grey.
#pragma once

#include "MaterialBarDlg.h"

class CSceneBar : public CMaterialBarDlg {
public:
    enum { IDD = 385 };
    explicit CSceneBar(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
};
