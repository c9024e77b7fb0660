#include "ui/neighbours/Views.h"

namespace {

RegisteredWindowClassQuery g_baseView;
std::atomic<ViewTextFontHeightQuery> g_textFontHeight{nullptr};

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
