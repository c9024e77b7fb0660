#pragma once
// What an image view asks of the folders above it when it shows an image: the presentation state
// chosen for the image, and the mammography CAD reports of its study. Those folders register
// their answers at start-up; until then a view shows the image as stored.
#include <memory>

namespace odm {
class Image;
class Series;
}

namespace views {

class ImageViewLinks {
public:
    virtual ~ImageViewLinks() = default;
    // Applies the presentation state selected for the image (in its series' container).
    virtual void ApplyPresentationState(odm::Series& /*series*/, odm::Image& /*image*/) {}
    // The image, loaded, joins the mammography CAD reports of its study.
    virtual void AttachImageToMammoCADReports(odm::Series& /*series*/, odm::Image& /*image*/) {}
};

// Null returns to the answers of "none".
void SetImageViewLinks(std::unique_ptr<ImageViewLinks> links);
[[nodiscard]] ImageViewLinks& GetImageViewLinks();

}
