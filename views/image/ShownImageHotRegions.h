#pragma once
// The clickable regions of the image an image view shows: the findings its graphic annotations
// lay over it. The view owns one; it asks, at each call, the annotations of the image the view
// shows at that moment, so that it never holds an image the view has left.
#include "views/image/ImageHotRegions.h"

class CImageView;

namespace views {

class ShownImageHotRegions final : public ImageHotRegions {
public:
    explicit ShownImageHotRegions(CImageView& owner) noexcept : m_owner(owner) {}

    // Whether the view shows an image that can carry graphic annotations (a slice), whether it
    // carries any or not: a slice whose last layer has gone still answers, so that the tooltip
    // can drop the highlight that layer left.
    bool HasRegions() const;
    std::vector<std::pair<std::wstring, std::wstring>> GetTextsAt(CBaseView& view, POINT point,
                                                                  bool& highlightChanged) override;
    bool DropHighlight() override;

private:
    CImageView& m_owner;
};

}
