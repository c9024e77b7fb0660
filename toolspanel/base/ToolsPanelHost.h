#pragma once
// What the roll-ups and the sub-dialogs they hold ask of the tools panel that holds them.
#include "platform/mfc/core/CRect.h"

class CToolsRollUpSubDialog;
class CToolsRollupCtrl;
class CWnd;

class ToolsPanelHost {
public:
    virtual ~ToolsPanelHost() = default;

    // Selects the page of a docked sub-dialog (showing its tab) and expands and scrolls its
    // group into view; nothing for a floating or unknown one.
    virtual void ActivateSubDialog(int identifier) = 0;
    // Shows (and selects) or hides the tab of the page whose window is given.
    virtual void ShowPageOf(CWnd* page, bool show, bool select) = 0;
    // The roll-up of the page whose record holds the sub-dialog, floating or not; null if none.
    virtual CToolsRollupCtrl* FindPageOf(const CToolsRollUpSubDialog& subDialog) = 0;
    // The sub-dialog's place among its page's sub-dialogs in order-number order; -1 if none.
    virtual int GetIndexInPage(const CToolsRollUpSubDialog& subDialog) = 0;
    // The screen rectangle of the first visible page in tab order; empty when none is.
    virtual CRect GetPageAreaScreenRect() = 0;
    // Lays the panel's dock sites out again.
    virtual void RecalcDockSites() = 0;
    // Selects the page of the roll-up in the tab strip.
    virtual void SelectPageOf(CToolsRollupCtrl& page) = 0;
};
