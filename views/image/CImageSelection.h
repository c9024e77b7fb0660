#pragma once
// The image selection as the frames and the view base hand it around: a series subset (a series,
// narrowed or not to one position of its splitting dimensions). The frames only point to it; the
// views make and read it.
#include "objectmodel/SeriesSubset.h"

#include <utility>

class CImageSelection : public odm::SeriesSubset {
public:
    CImageSelection() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a subset is a selection.
    CImageSelection(odm::SeriesSubset subset) : odm::SeriesSubset(std::move(subset)) {}
};
