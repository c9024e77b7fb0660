#pragma once
// What a series' histogram asks of the view that shows the series: whether the view's section
// has a data source, and the images of that section.
#include "core/events/intrusive_ptr.h"

namespace odm {

class ImageList_C;

class HistogramView {
public:
    virtual ~HistogramView() = default;
    virtual bool HasSectionDataSource() const = 0;
    // The section's image list; may be null.
    virtual utility::intrusive_ptr<ImageList_C> GetSectionImageList() const = 0;
};

}
