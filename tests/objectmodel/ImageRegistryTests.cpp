/*
 * Exercises the numbers images get when they are made and the lookup that turns a number back into
 * a counted reference. An image can be found from the moment an owner holds it until its last
 * reference goes. A second object is stored as such a number, which lets two images name each
 * other and still be freed. The counters belong to the process, so the tests that expect exact
 * numbers run in a child process. The last test races lookups against releases, using an image
 * that marks its own destruction.
 */
#include "ImageCoreTestObject.h"
#include "TestImage.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

using imagecoretest::MakeRecordObject;
using odm::Image;
using qvtest::TestImage;

namespace {

// Marks the start of its destruction before the base part takes it out of the registry, and
// lets other threads run in between, so that a lookup that revives a dying image sees the mark
// (or, when it reads freed memory, the address sanitizer does).
class WatchedImage final : public Image {
public:
    explicit WatchedImage(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
        : Image(std::move(object), nullptr)
    {
    }
    ~WatchedImage() override
    {
        destroying.store(true);
        std::this_thread::yield();
    }

    void GetProcessingType(ImageData::ImageProcessingType& processing) override { processing = m_processing; }
    bool GetAnatomicBackground() override { return false; }
    ImageData::WindowLevelPreset GetDefaultWindowLevelPreset(bool) override { return {}; }
    ImageData::WindowLevelPreset GetDefaultWindowLevelPresetFor(const ImageData::ImageProcessingType*) override
    {
        return {};
    }
    ImageData::WindowLevelPreset GetCurrentWindowLevelPreset(bool) override { return {}; }
    bool FindWindowLevelPresetByKind(std::int32_t, ImageData::WindowLevelPreset&) override { return false; }

    // Atomic because the releasing thread writes it while a thread that looked the image up may be
    // reading it.
    std::atomic<bool> destroying{false};
};

}

TEST(ImageRegistryDeathTest, TheFirstImageOfTheProcessIsNumberZero)
{
    // A fresh process, so that no image of another test came first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 when both numbers are right. _Exit ends it at
    // once, without running destructors or exit handlers that could change that code.
    EXPECT_EXIT(
        {
            const auto first = TestImage::Make(MakeRecordObject());
            const auto second = TestImage::Make(MakeRecordObject());
            std::_Exit(Image::GetSerial(first) == 0 && Image::GetSerial(second) == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ImageRegistryDeathTest, ImagesAndSeriesAreEachNumberedFromZero)
{
    // Each kind counts on its own: series made between images neither take the images' numbers
    // nor move them on.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With one shared counter the order image, series, series, image would number the second image
    // 3 and the series 1 and 2, so the interleaving is what tells separate counters from a common
    // one.
    EXPECT_EXIT(
        {
            using SeriesRef = utility::intrusive_ptr<odm::Series>;
            const auto firstImage = TestImage::Make(MakeRecordObject());
            const SeriesRef firstSeries(odm::SeriesBase_C::Create(nullptr));
            const SeriesRef secondSeries(odm::SeriesBase_C::Create(nullptr));
            const auto secondImage = TestImage::Make(MakeRecordObject());
            const bool apart = Image::GetSerial(firstImage) == 0 && Image::GetSerial(secondImage) == 1 &&
                               firstSeries->GetSerial() == 0 && secondSeries->GetSerial() == 1;
            std::_Exit(apart ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ImageRegistry, FindsALivingImageByItsNumberAndNothingElse)
{
    const auto image = TestImage::Make(MakeRecordObject());
    const auto later = TestImage::Make(MakeRecordObject());
    const std::int32_t serial = Image::GetSerial(image);
    EXPECT_GE(serial, 0);
    // Only the order of the numbers is checked here, because earlier tests in the same process may
    // have used up any amount of them.
    EXPECT_GT(Image::GetSerial(later), serial);

    const auto found = Image::FindById(serial);
    EXPECT_EQ(found.get(), image.get());
    // One reference is held by image and one by found.
    EXPECT_EQ(image->use_count(), 2) << "the lookup hands out a reference of its own";

    // A null image answers kNoSerial, and looking that up gives null again, so both ends of the
    // round trip accept "no image".
    EXPECT_EQ(Image::GetSerial(static_cast<const Image*>(nullptr)), Image::kNoSerial);
    EXPECT_FALSE(Image::FindById(Image::kNoSerial));
    EXPECT_FALSE(Image::FindById(0x7FFFFFF0)) << "a number never given out";
}

TEST(ImageRegistry, AnImageIsGoneOnceItsLastReferenceIs)
{
    auto image = TestImage::Make(MakeRecordObject());
    // The number has to be read before the release, since afterwards there is no image left to
    // ask.
    const std::int32_t serial = Image::GetSerial(image);
    image = nullptr;
    EXPECT_FALSE(Image::FindById(serial));
}

TEST(ImageRegistry, AnImageNoOwnerHasTakenYetIsNotHandedOut)
{
    // Between construction and the first owner the count is zero: a lookup that took a
    // reference then would delete the image with its release.
    auto* unowned = new TestImage(MakeRecordObject(), nullptr);
    EXPECT_FALSE(Image::FindById(Image::GetSerial(unowned)));
    // Taking ownership raises the count to one, after which the same number finds the image. This
    // owner also deletes it at the end of the test.
    const utility::intrusive_ptr<TestImage> owner(unowned);
    EXPECT_EQ(Image::FindById(Image::GetSerial(unowned)).get(), unowned);
}

TEST(ImageRegistry, TwoImagesNamingEachOtherAsSecondObjectStillDie)
{
    auto first = TestImage::Make(MakeRecordObject());
    auto second = TestImage::Make(MakeRecordObject());
    EXPECT_FALSE(first->HasSecondObject());
    EXPECT_FALSE(first->GetSecondObject());

    first->SetSecondObject(second.get());
    second->SetSecondObject(first.get());
    EXPECT_TRUE(first->HasSecondObject());
    EXPECT_EQ(first->GetSecondObject().get(), second.get());
    EXPECT_EQ(second->use_count(), 1) << "the reference is a number, not a count";

    const std::int32_t secondSerial = Image::GetSerial(second);
    // Drops the only counted reference, so the second image is destroyed here although the first
    // still stores its number.
    second = nullptr;
    EXPECT_FALSE(Image::FindById(secondSerial)) << "no cycle keeps it alive";
    // HasSecondObject only tells whether a number is stored, while GetSecondObject looks that
    // number up. Once the target is dead the two differ: true and null. Code that needs the image
    // must test the pointer.
    EXPECT_TRUE(first->HasSecondObject()) << "the stored number stays";
    EXPECT_FALSE(first->GetSecondObject());

    // Passing null clears the stored number, which the death of the target does not do.
    first->SetSecondObject(nullptr);
    EXPECT_FALSE(first->HasSecondObject());
}

TEST(ImageRegistry, TheReferenceLineFlagIsOffUntilSet)
{
    const auto image = TestImage::Make(MakeRecordObject());
    EXPECT_FALSE(image->KeepsReferenceLinesOff());
    image->SetKeepsReferenceLinesOff(true);
    EXPECT_TRUE(image->KeepsReferenceLinesOff());
    image->SetKeepsReferenceLinesOff(false);
    EXPECT_FALSE(image->KeepsReferenceLinesOff());
}

TEST(ImageRegistry, LookupsRacingReleasesNeverReceiveADyingImage)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 1500;
    std::array<std::atomic<std::int32_t>, kThreads> published;
    // Zero is a number a real image can have, so each slot starts at kNoSerial. A lookup made
    // before a thread has published its first image then finds nothing.
    for (auto& serial : published)
        serial.store(Image::kNoSerial);
    std::atomic<int> dyingReceived{0};
    std::atomic<int> found{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const auto object = MakeRecordObject();
            for (int round = 0; round < kRounds; ++round) {
                utility::intrusive_ptr<WatchedImage> mine(new WatchedImage(object));
                // Published only once mine owns the image. The number stays in the slot after the
                // release below, so other threads keep asking for images that are dying or already
                // gone, which is the case under test.
                published[static_cast<std::size_t>(t)].store(Image::GetSerial(mine));
                for (int other = 0; other < kThreads; ++other) {
                    // The reference lasts for one pass of this loop. It may be the last one left,
                    // in which case the image is destroyed on this thread and not on the one that
                    // made it.
                    const auto image = Image::FindById(published[static_cast<std::size_t>(other)].load());
                    if (!image)
                        continue;
                    ++found;
                    // The cast holds because the published numbers come from WatchedImage objects
                    // only.
                    if (static_cast<WatchedImage*>(image.get())->destroying.load())
                        ++dyingReceived;
                }
                // Released while the others may be looking it up.
                mine = nullptr;
            }
        });
    }
    // The threads use the locals of this function by reference, so they are joined before the
    // totals are read and before those locals go out of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(dyingReceived.load(), 0);
    EXPECT_GT(found.load(), 0) << "the threads did find each other's images";
}
