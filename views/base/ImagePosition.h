#pragma once
// Where an image view, its segment and cine name an image: the counted image with its row and
// column in the segment's two-dimensional image set, named as the segment names them (one column
// per stack, the row being the image's place in it). Row and column -1 mean that the image has not
// been located in the set yet; the segment fills them in on demand.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/Image.h"

#include <cstdint>

namespace views {

struct ImagePosition {
    utility::intrusive_ptr<odm::Image> image;
    std::int32_t row = -1;
    std::int32_t column = -1;

    bool IsEmpty() const { return !image; }
    bool IsLocated() const { return row != -1 && column != -1; }
    // Back to {null, -1, -1}.
    void Reset()
    {
        image = nullptr;
        row = -1;
        column = -1;
    }
};

}
