#pragma once
#include "objectmodel/COverlay.h"

namespace odm {

// The overlays that come with one image, filled by the import.
class COverlayForEmbeddedImages : public COverlay {
public:
    explicit COverlayForEmbeddedImages(utility::intrusive_ptr<LocalStudies::IDicomObject> object);

    // Zero or one container.
    std::vector<const OverlayTileContainer*> GetTileContainers(std::int32_t frame) override;
    bool HasOverlays() override;
};

}
