#pragma once
// What the frames use of the view base: every view of a pane is a `CBaseView`. The subsystem
// registers its services at start-up; until then no view exists, so nothing is asked of one.
#include "platform/base/Types.h"

#include <memory>

class C3DView;
class CBaseView;
class CWnd;

class ViewBaseServices {
public:
    virtual ~ViewBaseServices() = default;

    // Asks the view to draw itself again.
    virtual void RedrawView(CBaseView& view) = 0;
    // The view's window object.
    [[nodiscard]] virtual CWnd* GetWindowOf(CBaseView& view) = 0;
    // The view as a 3D view, or null when it is none.
    [[nodiscard]] virtual C3DView* As3DView(CBaseView& view) = 0;

    // --- Modal state, focus and the thread's input hooks ----------------------------------------
    // A modal state begins: the view drops its pending mouse action.
    virtual void OnModalStateBegins(CBaseView& view) = 0;
    // Installs (or removes) the views' mouse and keyboard hooks of the calling thread.
    virtual void InstallViewMouseHooks(bool install) = 0;
};

// Null returns to the stand-in.
void SetViewBaseServices(std::unique_ptr<ViewBaseServices> services);
[[nodiscard]] ViewBaseServices& GetViewBaseServices();
