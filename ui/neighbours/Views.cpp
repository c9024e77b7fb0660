/*
 * Turns window pointers into calls on the view services in one slot, with a neutral answer where a
 * call cannot be made.
 */
#include "ui/neighbours/Views.h"

#include "app/core/ServiceSlot.h"

namespace ui {

namespace {

constinit app::ServiceSlot<ViewServices, ViewStandIn> g_viewSlot;

}

void SetViewServices(std::unique_ptr<ViewServices> services)
{
    g_viewSlot.Set(std::move(services));
}

ViewServices& GetViewServices()
{
    return g_viewSlot.Get();
}

app::ServiceOverride<ViewServices> OverrideViewServices(ViewServices& services)
{
    return g_viewSlot.Override(services);
}

}

bool IsBaseView(CWnd* window)
{
    return window != nullptr && ui::GetViewServices().IsBaseView(*window);
}

int GetViewTextFontHeight(CWnd* view)
{
    // IsBaseView rejects null as well, so the dereference is reached only for an image view.
    return IsBaseView(view) ? ui::GetViewServices().GetViewTextFontHeight(*view) : 0;
}

std::optional<ViewObjectAttributes> GetViewContextAttributes(CWnd* view)
{
    // Unlike the font height, this is not limited to image views: any non-null window reaches the
    // service, which decides.
    return view != nullptr ? ui::GetViewServices().GetViewContextAttributes(*view) : std::nullopt;
}
