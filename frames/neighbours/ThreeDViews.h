#pragma once
// What the frames use of the 3D views: making one in a pane for an image selection. The
// subsystem registers its services at start-up; until then no 3D view can be made, so the
// frames show the images two-dimensionally instead.
#include <memory>

class CBaseView;
class CImageSelection;
class CMultipleViewPane;

class ThreeDViewServices {
public:
    virtual ~ThreeDViewServices() = default;

    // A 3D view of the selection whose window is a visible child of the pane (control 99), not
    // yet in a cell; null when the view or its window cannot be made (nothing is left behind).
    [[nodiscard]] virtual CBaseView* Create3DView(CMultipleViewPane& pane,
                                                  const std::shared_ptr<CImageSelection>& selection) = 0;
};

// The subsystem's answers before it registers: no view.
class ThreeDViewStandIn : public ThreeDViewServices {
public:
    CBaseView* Create3DView(CMultipleViewPane&, const std::shared_ptr<CImageSelection>&) override { return nullptr; }
};

// Null returns to the stand-in.
void SetThreeDViewServices(std::unique_ptr<ThreeDViewServices> services);
[[nodiscard]] ThreeDViewServices& GetThreeDViewServices();
