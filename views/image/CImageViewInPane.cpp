// The image view a pane makes for a cell: a hidden child window of the pane with the control id
// of image views.
#include "views/image/CImageView.h"

#include "platform/mfc/core/CRect.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <memory>
#include <new>

CBaseView* CreateImageViewInPane(CMultipleViewPane* pane, CCreateContext* context)
{
    return CreateCellViewInPane(pane, context, []() -> CImageView* { return new (std::nothrow) CImageView(); });
}

CBaseView* CreateCellViewInPane(CMultipleViewPane* pane, CCreateContext* context, CImageView* (*make)())
{
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
        return nullptr;
    std::unique_ptr<CImageView> view(make());
    if (!view)
        return nullptr;
    view->SetPane(pane);
    if (!view->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 0, 0), pane, CImageView::kImageViewControlId, context)) {
        // A window that stood up and was refused on the way is gone again before the view goes.
        if (::IsWindow(view->GetSafeHwnd()) != FALSE)
            view->DestroyWindow();
        return nullptr;
    }
    // From here on the window owns the view: it goes when the pane destroys the window.
    view->SetDeletedWithWindow();
    return view.release();
}
