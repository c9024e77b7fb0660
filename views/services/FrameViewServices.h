#pragma once
// The views' answers to what the frames ask of the views as a whole: the view of a window or
// under a point, the thread's input hooks, the display devices, the value by which messages name
// a view, and the rules of image selections. Each view answers for itself through its frames'
// role. Installed once at start-up by the views' registration.
#include "frames/neighbours/ViewBase.h"

namespace views {

class FrameViewBaseServices : public ViewBaseStandIn {
public:
    // --- The views as a whole
    IFrameView* GetViewOfWindow(HWND window) override;
    // The thread's view hooks, the view under a screen point and the cursor under the mouse, as
    // the views' input routing answers them.
    IFrameView* FindViewAtScreenPoint(POINT point) override;
    BOOL RefreshCursorOfViewUnderMouse() override;
    void InstallViewMouseHooks(bool install) override;
    // After a display change the DirectDraw back-ends enumerate their displays again.
    void RefreshDisplayDevices() override;
    // Messages name a view by the address of its CBaseView.
    UINT_PTR ViewToMessageValue(IFrameView* view) override;
    IFrameView* ViewFromMessageValue(UINT_PTR value) override;

    // --- Image selections
    std::shared_ptr<CImageSelection> BuildImageSelection(
        int mode, const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    bool CanShowSelectionInViewMode(int mode, const CImageSelection& selection) override;
    odm::SeriesSubset BuildKeySelection(int viewType, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                        const std::vector<std::int32_t>& key) override;
    odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) override;
    bool IsSameSelection(const CImageSelection& first, const CImageSelection& second) override;
    std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int viewType, IFrameView* view) override;
};

// Installs the answers.
void RegisterFrameViewServices();

}
