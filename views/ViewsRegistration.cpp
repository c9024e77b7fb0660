#include "views/ViewsRegistration.h"

#include "ui/neighbours/Views.h"
#include "views/CBaseView.h"
#include "views/FrameViewServices.h"
#include "views/ViewWorkspaceServices.h"

namespace views {

namespace {

bool IsBaseViewObject(CWnd* window)
{
    return dynamic_cast<CBaseView*>(window) != nullptr;
}

// The height the view's text drawer writes in; 0 (no limit) without one.
int TextFontHeightOf(CWnd* window)
{
    auto* view = dynamic_cast<CBaseView*>(window);
    return view != nullptr ? view->GetTextFontHeight() : 0;
}

}

void RegisterViews()
{
    RegisterBaseViewQuery(&IsBaseViewObject);
    RegisterViewTextFontHeightQuery(&TextFontHeightOf);
    // What the frames ask of their views.
    RegisterFrameViewServices();
    // The cells' views and the segments' side of every view.
    RegisterViewWorkspaceServices();
}

}
