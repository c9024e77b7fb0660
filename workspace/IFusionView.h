#pragma once
// The fusion side of a view: its fusion settings, the fused image it shows and whether it holds a
// correlation with an image's series.
#include "core/events/intrusive_ptr.h"

class FusionSettings;

namespace odm {
class Image;
}

class IFusionView {
public:
    virtual ~IFusionView() = default;
    [[nodiscard]] virtual const FusionSettings& GetFusionSettings() const = 0;
    [[nodiscard]] virtual utility::intrusive_ptr<odm::Image> GetFusedImage() const = 0;
    [[nodiscard]] virtual bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>& image) const = 0;
};
