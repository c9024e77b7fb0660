// Which views show values derived from the stored ones: those whose processing subtracts, by
// either subtraction bit; the other processing bits (anatomic background, filter, orientation)
// leave the values as stored.
#include "imagedata/ViewDataProvider.h"

#include "imagedata/ImageProcessingType.h"
#include "tests/imagedata/TestViewProvider.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace viewdataprovider {

using ImageData::ImageProcessingType;

TEST(ViewDataProvider, DerivedValuesFollowTheSubtractionBitsAlone)
{
    struct Case {
        const char* name;
        std::uint32_t flags;
        bool derived;
    };
    const Case cases[] = {
        {"no processing", 0, false},
        {"the view's masks", ImageProcessingType::kSubtractViewMasks, true},
        {"the image's masks", ImageProcessingType::kSubtractImageMasks, true},
        {"the anatomic background alone", ImageProcessingType::kAnatomicBackground, false},
        {"filter and orientation", ImageProcessingType::kFilterFlags | ImageProcessingType::kOriented, false},
        {"the image's masks with a filter", ImageProcessingType::kSubtractImageMasks | 0x08, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageDataTests::TestViewProvider view;
        view.processing.flags = c.flags;
        ImageData::ViewDataProvider& provider = view;
        EXPECT_EQ(provider.HasDerivedValues(), c.derived);
    }
}

}
