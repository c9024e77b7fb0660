#pragma once
// The reprojection view of the tests: a fake view that holds what a reprojection view is computed
// with (parameters, selection, output size), keeps the last result handed to it and records how
// often each was set. Its parameter and selection setters clear the computed flag as the view's
// do, and the direction presets turn its up vector.
#include "frames/neighbours/SectionViews.h"
#include "objectmodel/SeriesSubset.h"
#include "tests/frames/fakes/FakeView.h"

#include <cstdint>
#include <vector>

namespace framefakes {

class FakeReprojectionView : public framestest::FakeView {
public:
    using FakeView::FakeView;

    void SetParameters(const ReprojectionParameters& changed)
    {
        ++parameterWrites;
        if (!(changed.viewPoint == parameters.viewPoint) || !(changed.target == parameters.target) ||
            changed.windowSize != parameters.windowSize)
            computed = false;
        parameters = changed;
        if (changed.direction == 0 || changed.direction == 1)
            up = {0.0, 0.0, 1.0};
        else if (changed.direction == 2)
            up = {0.0, 1.0, 0.0};
    }
    void SetSelection(const odm::SeriesSubset& changed)
    {
        ++selectionWrites;
        if (changed == selection)
            return;
        selection = changed;
        computed = false;
    }
    void SetResult(const std::vector<std::int32_t>& sums, std::int32_t minimum, std::int32_t maximum)
    {
        ++resultWrites;
        result = sums;
        resultMinimum = minimum;
        resultMaximum = maximum;
    }
    // The sum of detector pixel (row, column) of the last result.
    std::int32_t At(std::int32_t row, std::int32_t column) const
    {
        return result.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(outputSize) +
                         static_cast<std::size_t>(column));
    }

    ReprojectionParameters parameters;
    odm::SeriesSubset selection;
    std::int32_t outputSize = 256;
    bool computed = false;
    zolib::Point3 up{0.0, 0.0, 1.0};
    // Whether the view's window exists (the view itself has none).
    bool hasWindow = true;

    std::vector<std::int32_t> result;
    std::int32_t resultMinimum = 0;
    std::int32_t resultMaximum = 0;
    int resultWrites = 0;
    int parameterWrites = 0;
    int selectionWrites = 0;
};

}
