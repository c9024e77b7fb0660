#pragma once
// What the views use of the presentation states: the state selected for an image, applied when a
// view shows the image or when the image's applied version is out of date. The stand-in answers
// until presentation/ registers its services: a view shows the image as stored, without its
// graphic annotations, and the image's findings give no tooltip.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // The (title, text) lines of the finding of the set under the view's client point, whose
    // layer becomes the highlighted one; empty when no finding with lines lies there.
    // `highlightChanged` tells whether the highlight moved to another layer or went (left as the
    // caller set it when nothing is hit and nothing was highlighted).
    virtual std::vector<std::pair<std::wstring, std::wstring>> HitTestFindings(CImageGraphicAnnotations& annotations,
                                                                               CBaseView& view, POINT point,
                                                                               bool& highlightChanged) = 0;
    // No layer of the set stays highlighted; whether one was.
    virtual bool ClearActiveLayer(CImageGraphicAnnotations& annotations) = 0;
};

class PresentationStateStandIn : public PresentationStateServices {
public:
    void ApplyPresentationState(odm::Series&, odm::Image&) override {}
    void UpdatePresentationStateOfImage(const void*) override {}
    void DrawGraphicAnnotations(const CImageGraphicAnnotations&, CBaseView&, GpGraphics&, const std::string&) override
    {
    }
    std::vector<std::pair<std::wstring, std::wstring>> HitTestFindings(CImageGraphicAnnotations&, CBaseView&, POINT,
                                                                       bool&) override
    {
        return {};
    }
    bool ClearActiveLayer(CImageGraphicAnnotations&) override { return false; }
};

// Null returns to the stand-in.
void SetPresentationStateServices(std::unique_ptr<PresentationStateServices> services);
PresentationStateServices& GetPresentationStateServices();
// A test's answers while the override lives.
app::ServiceOverride<PresentationStateServices> OverridePresentationStateServices(PresentationStateServices& services);
}
