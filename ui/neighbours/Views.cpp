#include "ui/neighbours/Views.h"

#include "ui/neighbours/Frames.h"

namespace {

RegisteredWindowClassQuery g_baseView;
std::atomic<ViewTextFontHeightQuery> g_textFontHeight{nullptr};
RegisteredWindowLookup<ViewObjectAttributes> g_viewContextAttributes;
RegisteredWindowClassQuery g_fusionView;
}

void RegisterBaseViewQuery(WindowClassQuery query)
{
    g_baseView.Register(query);
}

bool IsBaseView(CWnd* window)
{
    return g_baseView.Ask(window);
}

void RegisterViewTextFontHeightQuery(ViewTextFontHeightQuery query)
{
    g_textFontHeight.store(query);
}

int GetViewTextFontHeight(CWnd* view)
{
    const ViewTextFontHeightQuery query = g_textFontHeight.load();
    return query != nullptr && IsBaseView(view) ? query(view) : 0;
}

void RegisterViewContextAttributesLookup(ViewContextAttributesLookup lookup)
{
    g_viewContextAttributes.Register(lookup);
}

std::optional<ViewObjectAttributes> GetViewContextAttributes(CWnd* view)
{
    return g_viewContextAttributes.Ask(view);
}

void RegisterFusionViewQuery(WindowClassQuery query)
{
    g_fusionView.Register(query);
}

bool IsFusionView(CWnd* window)
{
    return g_fusionView.Ask(window);
}

CWnd* GetActiveFusionView()
{
    CWnd* const view = GetThreadFrameActiveView();
    return IsFusionView(view) ? view : nullptr;
}
