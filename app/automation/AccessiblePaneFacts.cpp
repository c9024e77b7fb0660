/*
 * Keeps one process-wide query in an atomic, read once per call so that the null check and the
 * call use the same pointer; until one is registered, no close button is reported.
 */
#include "app/automation/AccessiblePaneFacts.h"

#include <atomic>

namespace {

std::atomic<PaneFrameCloseButtonQuery> g_closeButtonQuery{nullptr};

}

void RegisterPaneFrameCloseButtonQuery(PaneFrameCloseButtonQuery query)
{
    g_closeButtonQuery = query;
}

std::optional<RECT> GetPaneFrameCloseButton(CWnd* miniFrame)
{
    const PaneFrameCloseButtonQuery query = g_closeButtonQuery.load();
    if (query == nullptr || miniFrame == nullptr)
        return std::nullopt;
    return query(miniFrame);
}
