#pragma once
// A dockable pane whose contents come from a dialog template: the dialog manager builds the
// template's controls in a child dialog filling the pane's client area, the pane runs the
// dialog initialisation (WM_INITDIALOG with data exchange), and the controls' commands reach
// the pane and then its owner. The template's size in pixels is the pane's minimum and default
// docked size. A derived pane that maps WM_CTLCOLOR or WM_ERASEBKGND itself answers them for
// the child dialog too: its controls take the pane's colours and background.
#include "platform/mfc/docking/CDockablePane.h"

#include <memory>

class CDataExchange;

class CPaneDialog : public CDockablePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CPaneDialog();
    ~CPaneDialog() override;

    // Creates the pane with `title` as its caption and the dialog of `templateId` from the
    // current resource module inside it. `style` carries window and bar styles. FALSE when the
    // pane or the dialog cannot be made.
    virtual BOOL Create(LPCWSTR title, CWnd* parent, BOOL hasGripper, UINT templateId, UINT style, UINT id,
                        DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS, DWORD options = AFX_DEFAULT_PANE_STYLE);
    using CDockablePane::Create;

    // Runs at WM_INITDIALOG after the data were exchanged into the controls. TRUE lets the
    // dialog manager set the focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* exchange);
    // Data exchange in either direction (TRUE: from the controls).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The template's size in pixels.
    void GetMinSize(CSize& size) const override;
    CSize GetDialogSize() const { return m_sizeDialog; }
    // The child dialog window holding the template's controls; null before Create.
    CWnd* GetDialog() const;

    // Commands of the dialog's controls: the pane's map first, then its owner's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

private:
    class Body;
    void OnSize(UINT type, int cx, int cy);

    std::unique_ptr<Body> m_body;
    CSize m_sizeDialog;
};
