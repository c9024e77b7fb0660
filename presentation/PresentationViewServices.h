#pragma once
// The presentation states' answers to the views: an image is brought up to date through the
// presentation states of its study before it is shown, and its graphic annotation layers are
// drawn and hit-tested for the views.
#include "views/neighbours/PresentationStates.h"

namespace presentation {

class PresentationViewServices : public views::PresentationStateStandIn {
public:
    void ApplyPresentationState(odm::Series& series, odm::Image& image) override;
    // `image` is an odm::Image.
    void UpdatePresentationStateOfImage(const void* image) override;
    void DrawGraphicAnnotations(const CImageGraphicAnnotations& annotations, CBaseView& view, GpGraphics& graphics,
                                const std::string& layerFilter) override;
    std::vector<std::pair<std::wstring, std::wstring>> HitTestFindings(CImageGraphicAnnotations& annotations,
                                                                       CBaseView& view, POINT point,
                                                                       bool& highlightChanged) override;
    bool ClearActiveLayer(CImageGraphicAnnotations& annotations) override;
};

}
