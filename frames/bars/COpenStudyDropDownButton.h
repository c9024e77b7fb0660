#pragma once
// The open-study drop-down: made through its run-time class, it owns the first sub-menu of menu
// 406 (the ways of opening a study) as its drop-down menu.
#include "frames/bars/CToolBarDropDownMenuButton.h"

class COpenStudyDropDownButton : public CToolBarDropDownMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Takes the sub-menu out of the loaded menu; without menu 406 or its first sub-menu the
    // button owns no menu and opens nothing.
    COpenStudyDropDownButton();
    ~COpenStudyDropDownButton() override;
};
