#pragma once
// The views' answers to what the frames ask of a view (the view base and the image views). The
// answers come from the view objects themselves; what needs a later folder keeps the stand-in's
// neutral answer. Installed once at start-up by the views' registration.
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/ViewBase.h"

namespace views {

class FrameViewBaseServices : public ViewBaseStandIn {
public:
    // --- Image selections (the selection block)
    std::shared_ptr<CImageSelection> BuildImageSelection(
        int mode, const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    bool CanShowSelectionInViewMode(int mode, const CImageSelection& selection) override;
    odm::SeriesSubset GetViewImageSelection(CBaseView& view, bool base) override;
    odm::SeriesSubset BuildKeySelection(int viewType, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                        const std::vector<std::int32_t>& key) override;
    odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) override;
    bool IsSameSelection(const CImageSelection& first, const CImageSelection& second) override;
    std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int viewType, CBaseView* view) override;
    // (end of the selection block)

    // --- Mouse and keyboard routing (the routing block)
    // (end of the routing block)

    // --- The view objects' own answers (the bridge block)
    // (end of the bridge block)
};

class FrameImageViewServices : public ImageViewStandIn {
public:
    // --- The image view's own answers (the bridge block)
    // (end of the bridge block)
};

// Installs both sets of answers.
void RegisterFrameViewServices();

}
