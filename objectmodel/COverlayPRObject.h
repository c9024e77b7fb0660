#pragma once
#include <optional>

#include "objectmodel/COverlay.h"

class DcmItem;

namespace odm {

// The overlays of one presentation state: planes without a graphic layer in the own set, the
// others in one set per layer (ascending layer order), and single planes given colours of their
// own in separate sets. Every plane applies to every frame.
class COverlayPRObject : public COverlay {
public:
    explicit COverlayPRObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object);
    ~COverlayPRObject() override;

    // Reads the graphic layers and the overlay groups 6000 to 601E of the object's data set.
    // False when the data set is missing, group 6000 has no Overlay Rows, or a group lacks a
    // required attribute (the planes read before it stay); the owner then discards the holder.
    [[nodiscard]] bool Load();

    // The own set's container, then each layer's, in layer order.
    std::vector<const OverlayTileContainer*> GetTileContainers(std::int32_t frame) override;
    bool HasOverlays() override;
    std::vector<const OverlayTileContainer*> GetSeparateTileContainers(std::int32_t frame);
    bool HasSeparateOverlays();
    // Moves the plane of `group` from the first layer set that has it (else from the own set)
    // into a new separate set with that layer's attributes and the given colours. Tiles already
    // built are not rebuilt, so this is for holders not drawn yet.
    void MovePlaneToSeparateSet(std::int32_t group, std::optional<std::uint32_t> grey,
                                std::optional<std::uint32_t> colour);

    // The graphic layers of a presentation state in ascending order; reading stops at the first
    // item without a layer name or order, and a repeated order replaces the earlier layer.
    static std::vector<OverlayLayer> ReadGraphicLayers(DcmItem& data);

private:
    std::vector<OverlaySet> m_layerSets;
    std::vector<OverlaySet> m_separateSets;
};

}
