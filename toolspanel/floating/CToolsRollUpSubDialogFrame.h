#pragma once
// The small floating window of one undocked sub-dialog: a flat tool window of fixed size fitted
// around the sub-dialog, which hands presses on its non-client area to the sub-dialog's drag and
// docks it back when closed or double-clicked. It deletes itself after its window is destroyed.
#include "app/automation/CAccessibleWnd.h"
#include "platform/mfc/core/CSize.h"
#include "ui/dialogs/CFlatWindowBase.h"

class CToolsRollUpSubDialog;

class CToolsRollUpSubDialogFrame : public CAccessibleWnd<CFlatWindowBase<CWnd>> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    explicit CToolsRollUpSubDialogFrame(CToolsRollUpSubDialog* dialog);
    ~CToolsRollUpSubDialogFrame() override;

    CToolsRollUpSubDialog* GetDialog() const { return m_dialog; }
    // The window size around the sub-dialog's client size, kept as both tracking limits.
    void FitToDialog();
    CSize GetFixedSize() const { return m_fixedSize; }

    bool IsDarkCaption() override;
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;

protected:
    void PostNcDestroy() override;

    int OnCreate(CREATESTRUCTW* create);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnClose();
    void OnNcLButtonDblClk(UINT hitTest, CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnDestroy();

    CToolsRollUpSubDialog* m_dialog;
    CSize m_fixedSize;
};
