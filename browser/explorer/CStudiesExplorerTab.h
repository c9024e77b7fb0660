#pragma once
// A page of the studies explorer: a flat dialog made from its own template, asked before the
// explorer closes.
#include "platform/base/Types.h"
#include "ui/dialogs/CFlatDialog.h"

class CStudiesExplorerTab : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CStudiesExplorerTab(UINT templateId, CWnd* parentWnd) : CFlatDialog(templateId, parentWnd) {}

    // The dialog template the explorer makes the page's window from.
    virtual UINT GetTemplateID() const = 0;
    // Asked before the explorer closes with OK (`ok` true) or Cancel; false keeps it open.
    virtual bool CanClose(bool ok) = 0;

    // Escape, and Enter outside a push button, go on to the explorer, whose Cancel and OK ask
    // every page; the page's own dialog keys are otherwise its own.
    BOOL PreTranslateMessage(MSG* message) override;
};
