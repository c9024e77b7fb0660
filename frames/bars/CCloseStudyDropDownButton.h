#pragma once
// The close-study button of the main toolbar (ID_CLOSE_PAT): its drop-down lists the open
// studies by label below the fixed items of menu 406's second sub-menu; choosing one puts it in
// the pointer-choice slot and sends ID_CLOSE_PAT_STUDY, on which the frame closes it.
#include "frames/bars/CToolBarDropDownMenuButton.h"
#include "studies/StudiesContainer_C.h"

class CCloseStudyDropDownButton : public CToolBarDropDownMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CCloseStudyDropDownButton();
    ~CCloseStudyDropDownButton() override;

    // Built anew at every opening; none when menu 406 has no second sub-menu. The button keeps
    // the studies it lists until its next popup is built or it goes, so that the slot names a
    // live study when the command arrives after the popup closed.
    CMFCPopupMenu* CreatePopupMenu() override;

    // The studies the last popup listed.
    const StudiesContainer_C::SnapshotPtr& GetListedStudies() const { return m_listed; }

private:
    StudiesContainer_C::SnapshotPtr m_listed;
};
