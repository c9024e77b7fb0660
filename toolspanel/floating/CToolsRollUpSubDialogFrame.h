#pragma once
// The small floating window of one undocked sub-dialog: a flat tool window of fixed size fitted
// around the sub-dialog, which hands presses on its non-client area to the sub-dialog's drag and
// docks it back when closed or double-clicked. It deletes itself after its window is destroyed.
#include "app/automation/CAccessibleWnd.h"
#include "platform/mfc/core/CSize.h"
#include "ui/dialogs/CFlatWindowBase.h"

#include <memory>

class CToolsRollUpSubDialog;

class CToolsRollUpSubDialogFrame : public CAccessibleWnd<CFlatWindowBase<CWnd>> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // `dialog` outlives the frame: the sub-dialog destroys its frame before its own window goes.
    explicit CToolsRollUpSubDialogFrame(CToolsRollUpSubDialog* dialog);
    ~CToolsRollUpSubDialogFrame() override;

    // Destroys the window of a frame taken from its sub-dialog; the object goes with the window.
    static void Destroy(std::unique_ptr<CToolsRollUpSubDialogFrame> frame);

    CToolsRollUpSubDialog* GetDialog() const { return m_dialog; }
    // The window size around the sub-dialog's client size, kept as both tracking limits; the
    // sub-dialog goes to the client origin.
    void FitToDialog();
    CSize GetFixedSize() const { return m_fixedSize; }

    bool IsDarkCaption() override;
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    // Docks the sub-dialog back at its stored place; false without a sub-dialog. The frame may
    // be gone when it returns true.
    bool DockBack();
    // Starts a drag for a press outside the close button; false when the press is the flat
    // window's. The frame may be gone when it returns true.
    bool OnNcLButtonDown(WPARAM hitTest, LPARAM point);
    void OnDestroy();
    // The sub-dialog no longer owns the frame, whose window owns it from now on; forgets it.
    void ReleaseFromDialog();

    CToolsRollUpSubDialog* m_dialog;
    CSize m_fixedSize;
};
