#include "ImageCoreTestObject.h"
#include "TestImage.h"

#include "objectmodel/Image.h"
#include "objectmodel/IsSameImage.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using qvtest::TestImage;

utility::intrusive_ptr<TestImage> MakeImage()
{
    return TestImage::Make(imagecoretest::MakeRecordObject());
}

TEST(IsSameImage, AnImageMatchesItselfAndTheImageLinkedToItInEitherOrder)
{
    const auto older = MakeImage();
    const auto newer = MakeImage();
    const auto unrelated = MakeImage();
    older->LinkReplacement(newer);

    struct Case {
        const char* name;
        const odm::Image* a;
        const odm::Image* b;
        bool same;
    };
    const Case cases[] = {
        {"the same image", older.get(), older.get(), true},
        {"an image and its replacement", older.get(), newer.get(), true},
        {"a replacement and the image it replaced", newer.get(), older.get(), true},
        {"two unrelated images", older.get(), unrelated.get(), false},
        {"a replacement and an unrelated image", unrelated.get(), newer.get(), false},
        {"null and an image", nullptr, older.get(), false},
        {"an image and null", older.get(), nullptr, false},
        {"null and null", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(odm::IsSameImage(c.a, c.b), c.same);
    }
}

// Two threads compare the same linked pair in opposite orders: both take the two image locks in
// one order, so neither waits for the other forever.
TEST(IsSameImage, ComparisonsInOppositeOrdersOnTwoThreadsFinish)
{
    const auto older = MakeImage();
    const auto newer = MakeImage();
    older->LinkReplacement(newer);
    constexpr int kRounds = 2000;
    int sameForward = 0;
    int sameBackward = 0;
    std::thread forward([&] {
        for (int i = 0; i < kRounds; ++i)
            sameForward += odm::IsSameImage(older.get(), newer.get()) ? 1 : 0;
    });
    std::thread backward([&] {
        for (int i = 0; i < kRounds; ++i)
            sameBackward += odm::IsSameImage(newer.get(), older.get()) ? 1 : 0;
    });
    forward.join();
    backward.join();
    EXPECT_EQ(sameForward, kRounds);
    EXPECT_EQ(sameBackward, kRounds);
}

}
