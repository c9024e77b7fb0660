#pragma once
// What the views use of the presentation states: the state selected for an image, applied when a
// view shows the image or when the image's applied version is out of date. The stand-in answers
// until presentation/ registers its services: a view shows the image as stored, without its
// graphic annotations.
#include "app/core/ServiceSlot.h"

#include <memory>
#include <string>

class CBaseView;
class CImageGraphicAnnotations;
class GpGraphics;

namespace odm {
class Image;
class Series;
}

namespace views {

class PresentationStateServices {
public:
    virtual ~PresentationStateServices() = default;

    // Applies the presentation state selected for the image (in its series' container).
    virtual void ApplyPresentationState(odm::Series& series, odm::Image& image) = 0;
    // The presentation states of the image's series (an odm::Image) apply the state selected for
    // the image when the image's applied version is out of date.
    virtual void UpdatePresentationStateOfImage(const void* image) = 0;
    // The set draws its annotation groups on the graphics for the view (under the set's lock);
    // with a non-empty layer filter only the group of that name.
    virtual void DrawGraphicAnnotations(const CImageGraphicAnnotations& annotations, CBaseView& view,
                                        GpGraphics& graphics, const std::string& layerFilter) = 0;
};

class PresentationStateStandIn : public PresentationStateServices {
public:
    void ApplyPresentationState(odm::Series&, odm::Image&) override {}
    void UpdatePresentationStateOfImage(const void*) override {}
    void DrawGraphicAnnotations(const CImageGraphicAnnotations&, CBaseView&, GpGraphics&, const std::string&) override
    {
    }
};

// Null returns to the stand-in.
void SetPresentationStateServices(std::unique_ptr<PresentationStateServices> services);
PresentationStateServices& GetPresentationStateServices();
// A test's answers while the override lives.
app::ServiceOverride<PresentationStateServices> OverridePresentationStateServices(PresentationStateServices& services);
}
