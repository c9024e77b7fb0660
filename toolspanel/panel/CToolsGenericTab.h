#pragma once
// The tools pane: the fixed-width dockable pane of the main frame that holds the tools panel.
// It takes only the main thumbnails bar docked onto it, keeps its tabs on the side facing the
// working area, and slides in when the cursor leaves it even while it has the focus.
#include "frames/docking/CFixedWidthPane.h"

class CToolsGenericDlg;

class CToolsGenericTab : public CFixedWidthPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CToolsGenericTab();
    ~CToolsGenericTab() override;

    CToolsGenericDlg* GetDialog() const { return m_dialog; }
    void SetDialog(CToolsGenericDlg* dialog) { m_dialog = dialog; }

protected:
    CToolsGenericDlg* m_dialog = nullptr;
};
