// The number an image is shown by: its In-Stack Position Number, else its Instance Number, else
// "#" and its serial number + 1.
#include "ImageCoreTestObject.h"
#include "TestImage.h"

#include "objectmodel/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace imagenumbertexttest {
namespace {

TEST(ImageNumberText, TakesTheInStackPositionThenTheInstanceNumber)
{
    struct Case {
        const char* what;
        std::int32_t inStack;
        std::int32_t instance;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"both numbers: the in-stack position", 3, 7, L"3"},
        {"only the instance number", -1, 7, L"7"},
        {"an in-stack position of 0 is a number", 0, 7, L"0"},
        {"an instance number of 0 is a number", -1, 0, L"0"},
        {"only -1 means not given", -2, 7, L"-2"},
        {"the largest instance number", -1, std::numeric_limits<std::int32_t>::max(), L"2147483647"},
        {"the smallest in-stack position", std::numeric_limits<std::int32_t>::min(), 7, L"-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
        image->SetInStackPositionNumber(c.inStack);
        image->SetInstanceNumber(c.instance);
        EXPECT_EQ(image->GetNumberText(), c.expected);
    }
}

TEST(ImageNumberText, AnImageWithoutNumbersShowsItsSerialNumberPlusOne)
{
    const auto first = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    const auto second = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    // The importer records a number the data set lacks as -1.
    for (const auto& image : {first, second}) {
        image->SetInStackPositionNumber(-1);
        image->SetInstanceNumber(-1);
    }
    const std::int32_t serial = odm::Image::GetSerial(first.get());
    ASSERT_GE(serial, 0);
    EXPECT_EQ(first->GetNumberText(), L"#" + std::to_wstring(serial + 1));
    // Each image keeps a number of its own.
    EXPECT_EQ(second->GetNumberText(), L"#" + std::to_wstring(odm::Image::GetSerial(second.get()) + 1));
    EXPECT_NE(first->GetNumberText(), second->GetNumberText());
}

}
}
