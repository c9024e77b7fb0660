#include "ui/neighbours/BarsPanes.h"

#include <atomic>

namespace {

std::atomic<WindowClassQuery> g_fixedWidthPaneDialog{nullptr};

}

void RegisterFixedWidthPaneDialogQuery(WindowClassQuery query)
{
    g_fixedWidthPaneDialog.store(query);
}

bool IsFixedWidthPaneDialog(CWnd* window)
{
    const WindowClassQuery query = g_fixedWidthPaneDialog.load();
    return query != nullptr && window != nullptr && query(window);
}
