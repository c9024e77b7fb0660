#pragma once
// The clickable regions of the image a view shows, as the object model lays them over it. They
// live with the image; the view uses them only during the call that handed them out.
#include "platform/base/Types.h"

#include <string>
#include <utility>
#include <vector>

class CBaseView;

namespace views {

class ImageHotRegions {
public:
    virtual ~ImageHotRegions() = default;
    // The (title, text) pairs of the region under the view's client point, which becomes the
    // highlighted one; empty when no region lies there. `highlightChanged` tells whether the
    // highlight moved to another region (or went).
    virtual std::vector<std::pair<std::wstring, std::wstring>> GetTextsAt(CBaseView& view, POINT point,
                                                                          bool& highlightChanged) = 0;
    // No region stays highlighted; whether one was.
    virtual bool DropHighlight() = 0;
};

}
