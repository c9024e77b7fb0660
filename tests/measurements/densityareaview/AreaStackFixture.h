#pragma once
// Density areas on a stack of two copies of CT_small in one series, with stand-in sections of that
// series (a square on the section's plane, see visibilitytest::SectionsWithGeometry).
#include "tests/measurements/densityareaview/AreaViewScene.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/visibility/VisibilityScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace densityareaviewtest {

class AreaStackFixture : public grouptest::StackFixture {
protected:
    // The stack opened under the study UID (its series UID is the study's with ".1").
    void OpenAreaStack(const std::string& study)
    {
        stack = OpenStack(study, study + ".1", 2);
        ASSERT_EQ(stack.size(), 2u);
        sections.series = SeriesOf(stack[0]);
        sections.slices = stack;
    }

    // An area whose group 0 runs through the pixels on the image at the frame.
    static utility::intrusive_ptr<AreaUnderTest> AreaOnImage(const ImagePtr& image,
                                                             const std::vector<zolib::Point2>& pixels,
                                                             std::int32_t frame)
    {
        utility::intrusive_ptr<AreaUnderTest> area(new AreaUnderTest());
        SetOutline(*area, image, pixels, frame);
        return area;
    }

    std::vector<ImagePtr> stack;
    visibilitytest::SectionsWithGeometry sections;
    app::ServiceOverride<measurements::SectionServices> sectionOverride =
        measurements::OverrideSectionServices(sections);
};

}
