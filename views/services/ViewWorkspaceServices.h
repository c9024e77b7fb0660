#pragma once
// The working areas' services as the view folders answer them: the views made in a pane's
// cells, the way between a view object and the segments' view it is, and views given up. Installed by
// the views' registration; what other folders answer stays at the services' defaults.
#include "workspace/services/WorkspaceServices.h"

namespace views {

class ViewWorkspaceServices : public WorkspaceServices {
public:
    // No value-ratio measurement runs before the measurement tools exist: each thread has one
    // that holds no region.
    [[nodiscard]] IValueRatio& GetThreadValueRatio() override;

    // An image view in a cell of a multiple-view pane, with the settings applied; null when none
    // can be made. Other panes get the default cell view.
    [[nodiscard]] ISegmentView* CreateImageViewInPane(ISegmentPane& pane,
                                                      const ImageData::ViewSettings* settings) override;
    // A print cell in a cell of a multiple-view pane; null when none can be made. Other panes get
    // the default cell view.
    [[nodiscard]] ISegmentView* CreatePrintViewInPane(ISegmentPane& pane) override;

    // The views of these folders are the segments' views; a segments' view of another folder is
    // no view object (null).
    [[nodiscard]] ISegmentView* AsSegmentView(IFrameView& view) override;
    [[nodiscard]] IFrameView* AsFrameView(ISegmentView& view) override;
    [[nodiscard]] CBaseView* AsBaseView(ISegmentView& view) override;
    [[nodiscard]] ISegmentPane* AsSegmentPane(IFramePane& pane) override;
    [[nodiscard]] IFramePane* AsFramePane(ISegmentPane& pane) override;

    // The view's window goes and, with it, the view.
    void DestroyView(ISegmentView& view) override;

};

// Installs the views' working-area services.
void RegisterViewWorkspaceServices();

}
