/*
 * Forwards the pane-dialog question to one process-wide registered function, answering false while
 * none is registered.
 */
#include "ui/neighbours/BarsPanes.h"

namespace {

RegisteredWindowClassQuery g_fixedWidthPaneDialog;

}

void RegisterFixedWidthPaneDialogQuery(WindowClassQuery query)
{
    g_fixedWidthPaneDialog.Register(query);
}

bool IsFixedWidthPaneDialog(CWnd* window)
{
    return g_fixedWidthPaneDialog.Ask(window);
}
