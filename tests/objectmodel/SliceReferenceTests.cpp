// The images an image refers to, found among the series of its study, and the spacing of an
// image to its neighbours in its series.
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImageReferenceKey.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using dimensiontest::AddAll;
using dimensiontest::ImagePtr;
using dimensiontest::Key;
using dimensiontest::SeriesPtr;
using dimensiontest::StudyHolder;
using odm::ImageReferenceKey;
using seriesstandin::AsImage;
using seriesstandin::AxialSpec;
using seriesstandin::ImageSpec;
using seriesstandin::kCtImageStorage;
using seriesstandin::kMrImageStorage;
using seriesstandin::MakeImage;

// Each group of images gets its own branch below this root, so UIDs collide only where a test
// wants them to, as with "5.1" and "41.2".
const std::string kUidRoot = "1.2.826.0.1.3680043.10.543.30.";

// The default of -1 stands for an image without a frame number. SOP class, UID and frame must all
// agree for a reference to match, so a reference to frame 1 misses an image filed with -1.
ImageReferenceKey ReferenceTo(const std::string& uid, std::int32_t frame = -1)
{
    return {kCtImageStorage, uid, frame};
}

// The study of the reference cases: a dynamic series of three slices at two time points,
// indexed (slice, time); an excluded series (it holds a derived image); a concatenation whose frames are filed under the
// concatenation UID; two series that both hold an object of the same UID; and the series of
// the referring images.
class References : public ::testing::Test {
protected:
    void SetUp() override
    {
        dynamic = holder.AddSeries();
        // Time is the outer loop, so `images` holds all slices of time 1 before those of time 2.
        // Dynamic computes its index from this order, and the instance number follows it: slice 2
        // at time 2 is number 5.
        for (std::int32_t time = 1; time <= 2; ++time) {
            for (std::int32_t slice = 1; slice <= 3; ++slice) {
                ImageSpec spec = AxialSpec(DynamicUid(slice, time), (time - 1) * 3 + slice, 2.0 * slice);
                // The index is (slice, time), the reverse of the UID, where time comes first. The
                // subset keys in the cases follow the order used here.
                spec.dimensionIndex = {slice, time};
                images.push_back(MakeImage(spec));
            }
        }
        AddAll(dynamic, images);

        excluded = holder.AddSeries();
        excludedImage = MakeImage(AxialSpec(kUidRoot + "3.1", 1, 0.0));
        AddAll(excluded, {excludedImage});
        // A series holding a derived image is left out of the search.
        excludedImage->AddSourceReference({seriesstandin::kCtImageStorage, DynamicUid(1, 1), -1});

        concatenation = holder.AddSeries();
        ImageSpec frame = AxialSpec(kUidRoot + "4.1", 1, 0.0);
        frame.keyKind = 3;
        frame.frame = 2;
        // References find the frame by this UID, "4.2", together with frame 2. The UID it is filed
        // under, "4.1", matches no reference.
        frame.alternateUid = kUidRoot + "4.2";
        concatenationFrame = MakeImage(frame);
        AddAll(concatenation, {concatenationFrame});

        // The order of these two series matters: both hold UID "5.1", and the search is expected
        // to answer with the one added first.
        early = holder.AddSeries();
        earlyCopy = MakeImage(AxialSpec(kUidRoot + "5.1", 1, 0.0));
        AddAll(early, {earlyCopy});
        late = holder.AddSeries();
        lateCopy = MakeImage(AxialSpec(kUidRoot + "5.1", 1, 0.0));
        AddAll(late, {lateCopy});

        // Starts empty; MakeReferring fills it, so the referring images stay out of the series
        // being searched for.
        referring = holder.AddSeries();
    }

    static std::string DynamicUid(std::int32_t slice, std::int32_t time)
    {
        // With time before slice, the UIDs sort through one time point before the next: slice 3 at
        // time 1 comes before slice 1 at time 2.
        return kUidRoot + "2." + std::to_string(time) + "." + std::to_string(slice);
    }
    ImagePtr Dynamic(std::int32_t slice, std::int32_t time) const
    {
        // Slice and time count from 1. Slice 2 at time 2 gives (2 - 1) * 3 + 2 - 1 = 4, the fifth
        // image.
        return images[static_cast<std::size_t>((time - 1) * 3 + slice - 1)];
    }

    // A new image of the referring series (or of `series`) with the references.
    ImagePtr MakeReferring(const std::vector<ImageReferenceKey>& references, const SeriesPtr& series)
    {
        // The counter gives every referring image a UID of its own; an image with a UID already in
        // the series could take the place of the earlier one.
        ImagePtr image = MakeImage(AxialSpec(kUidRoot + "9." + std::to_string(++m_referringCount), 1, 0.0));
        for (const ImageReferenceKey& reference : references)
            image->AddReferencedInstance(reference);
        // Being in a series is what connects the image to the study, and the searches start from
        // there.
        AddAll(series, {image});
        return image;
    }

    // Declared first and therefore destroyed last, after the series and image pointers below.
    StudyHolder holder;
    SeriesPtr dynamic;
    std::vector<ImagePtr> images;
    SeriesPtr excluded;
    ImagePtr excludedImage;
    SeriesPtr concatenation;
    ImagePtr concatenationFrame;
    SeriesPtr early;
    ImagePtr earlyCopy;
    SeriesPtr late;
    ImagePtr lateCopy;
    SeriesPtr referring;

private:
    std::int32_t m_referringCount = 0;
};

TEST_F(References, AreFoundAmongTheStudysSeries)
{
    struct Case {
        const char* name;
        std::vector<ImageReferenceKey> references;
        ImagePtr image;                 // FindReferencedImage
        SeriesPtr series;               // GetReferencedSeries
        std::vector<ImagePtr> found;    // GetReferencedImages
        // Set only if at least two referenced images are found, since one image alone does not
        // show along which dimension the stack runs.
        SeriesPtr subsetSeries;         // GetReferencedSeriesSubset
        // -1 marks the dimension that varies, and other values are fixed: {2, -1} is slice 2 at
        // all times, {-1, 2} all slices at time 2.
        Key subsetKey;
    };
    const ImageReferenceKey unknown = ReferenceTo(kUidRoot + "0.1");
    // The order of the references does not matter: slices 3 and 1 of time 2 are given in that
    // order, yet FindReferencedImage returns slice 1, whose UID sorts first. References that match
    // nothing are skipped, so an unknown one beside a known one changes no result.
    const Case cases[] = {
        {"no references", {}, nullptr, nullptr, {}, nullptr, {}},
        {"two images that differ in time",
         {ReferenceTo(DynamicUid(2, 1)), ReferenceTo(DynamicUid(2, 2))},
         Dynamic(2, 1), dynamic, {Dynamic(2, 1), Dynamic(2, 2)}, dynamic, {2, -1}},
        {"two slices of one time point",
         {ReferenceTo(DynamicUid(3, 2)), ReferenceTo(DynamicUid(1, 2))},
         Dynamic(1, 2), dynamic, {Dynamic(1, 2), Dynamic(3, 2)}, dynamic, {-1, 2}},
        {"a single image", {ReferenceTo(DynamicUid(3, 1))}, Dynamic(3, 1), dynamic, {Dynamic(3, 1)}, nullptr, {}},
        {"an unknown image beside a known one", {unknown, ReferenceTo(DynamicUid(1, 1))},
         Dynamic(1, 1), dynamic, {Dynamic(1, 1)}, nullptr, {}},
        {"only unknown images", {unknown}, nullptr, nullptr, {}, nullptr, {}},
        {"another SOP class", {ImageReferenceKey(kMrImageStorage, DynamicUid(1, 1), -1)}, nullptr, nullptr, {}, nullptr, {}},
        {"another frame", {ReferenceTo(DynamicUid(1, 1), 1)}, nullptr, nullptr, {}, nullptr, {}},
        {"an image of an excluded series", {ReferenceTo(kUidRoot + "3.1")}, nullptr, nullptr, {}, nullptr, {}},
        {"a concatenation frame by its instance UID", {ReferenceTo(kUidRoot + "4.2", 2)},
         concatenationFrame, concatenation, {concatenationFrame}, nullptr, {}},
        {"a concatenation frame by the concatenation UID", {ReferenceTo(kUidRoot + "4.1", 2)},
         nullptr, nullptr, {}, nullptr, {}},
        {"the same object in two series", {ReferenceTo(kUidRoot + "5.1")}, earlyCopy, early, {earlyCopy}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr image = MakeReferring(c.references, referring);
        EXPECT_EQ(image->FindReferencedImage(), AsImage(c.image));
        EXPECT_EQ(image->GetReferencedSeries(), c.series);
        // A set, because GetReferencedImages promises no order. It is ordered by pointer, so the
        // comparison checks for the same objects and not for equal UIDs.
        std::set<utility::intrusive_ptr<odm::Image>> expected;
        for (const ImagePtr& found : c.found)
            expected.insert(AsImage(found));
        EXPECT_EQ(image->GetReferencedImages(), expected);
        const odm::SeriesSubset subset = image->GetReferencedSeriesSubset();
        EXPECT_EQ(subset.series, c.subsetSeries);
        EXPECT_EQ(subset.key, c.subsetKey);
    }
}

// The second image of the referenced stack is the first referenced image met in the series'
// current order, whatever order the references come in.
TEST_F(References, TheStackIsFoundInTheSeriesCurrentOrder)
{
    struct Case {
        const char* name;
        std::int32_t ordering;
        Key subsetKey;
    };
    // The references are slice 1 and slice 2 at time 1 and slice 1 at time 2, with instance
    // numbers 1, 2 and 4. Number 1 is the first image of the stack. In ascending order number 2 is
    // met next and differs in slice, giving {-1, 1}; in reversed order number 4 is met first and
    // differs in time, giving {1, -1}.
    const Case cases[] = {
        {"by instance number: slice 2 of time 1 comes next", odm::SeriesBase_C::kOrderInstance, {-1, 1}},
        {"reversed: slice 1 of time 2 comes first", odm::SeriesBase_C::kOrderInstance + 1, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before the subset is asked for, as the stack is read from the order at that
        // moment. The fixture is built anew for each test, so the change does not reach other
        // tests.
        dynamic->SetOrdering(c.ordering);
        const ImagePtr image =
            MakeReferring({ReferenceTo(DynamicUid(1, 1)), ReferenceTo(DynamicUid(2, 1)), ReferenceTo(DynamicUid(1, 2))}, referring);
        EXPECT_EQ(image->FindReferencedImage(), AsImage(Dynamic(1, 1))) << "the first reference in key order";
        const odm::SeriesSubset subset = image->GetReferencedSeriesSubset();
        EXPECT_EQ(subset.series, dynamic);
        EXPECT_EQ(subset.key, c.subsetKey);
    }
}

TEST_F(References, NeedTheImagesSeriesAndItsStudy)
{
    const std::vector<ImageReferenceKey> references{ReferenceTo(DynamicUid(2, 1)), ReferenceTo(DynamicUid(2, 2))};
    // This image has a series but no study, while the next one is in no series at all. Both break
    // the way to the other series, and the queries must then give empty results.
    const ImagePtr withoutStudy = MakeReferring(references, holder.AddSeriesWithoutStudy());
    ImagePtr withoutSeries = MakeImage(AxialSpec(kUidRoot + "9.99", 1, 0.0));
    for (const ImageReferenceKey& reference : references)
        withoutSeries->AddReferencedInstance(reference);

    for (const ImagePtr& image : {withoutStudy, withoutSeries}) {
        EXPECT_FALSE(image->FindReferencedImage());
        EXPECT_FALSE(image->GetReferencedSeries());
        EXPECT_TRUE(image->GetReferencedImages().empty());
        const odm::SeriesSubset subset = image->GetReferencedSeriesSubset();
        EXPECT_FALSE(subset.series);
        EXPECT_TRUE(subset.key.empty());
    }
    // The same references from an image of the study find their images.
    EXPECT_EQ(MakeReferring(references, referring)->GetReferencedImages().size(), 2u);
}

// One image of a stack as the series orders it (by instance number).
struct SliceSpec {
    std::optional<double> z; // no plane geometry without
    // The default lets the cases write {2.5} for an ordinary slice and name the flag only for
    // localizers.
    bool localizer = false;
};

TEST(SliceSpacing, IsTheDistanceToTheNeighboursInTheSeriesOrder)
{
    struct Case {
        const char* name;
        std::vector<SliceSpec> slices;
        std::size_t asked;
        // -1.0 means that no spacing can be given, which also covers a distance of zero.
        double expected;
    };
    // With two usable neighbours the result is half the distance between them, whatever the
    // image's own position: (6.0 - 0.0) / 2 = 3.0, and for the image at 10.0 between 0.0 and 2.5
    // it is 1.25. With one usable neighbour it is the distance to that one, as in 4.0 - 2.5 = 1.5.
    const Case cases[] = {
        {"inner slice of a stack 2.5 apart", {{0.0}, {2.5}, {5.0}, {7.5}}, 1, 2.5},
        {"first slice", {{0.0}, {2.5}, {5.0}, {7.5}}, 0, 2.5},
        {"last slice", {{0.0}, {2.5}, {5.0}, {7.5}}, 3, 2.5},
        {"uneven neighbours give half their distance", {{0.0}, {2.0}, {6.0}}, 1, 3.0},
        {"neighbours in the series' order, not by position", {{0.0}, {10.0}, {2.5}}, 1, 1.25},
        {"single image", {{0.0}}, 0, -1.0},
        {"a localizer neighbour is ignored", {{0.0, true}, {2.5}, {5.0}}, 1, 2.5},
        {"both neighbours localizers", {{0.0, true}, {2.5}, {5.0, true}}, 1, -1.0},
        {"a neighbour without geometry is ignored", {{std::nullopt}, {2.5}, {4.0}}, 1, 1.5},
        {"the image a localizer", {{0.0}, {2.5, true}, {5.0}}, 1, -1.0},
        {"the image without geometry", {{0.0}, {std::nullopt}, {5.0}}, 1, -1.0},
        {"two images at the same position", {{3.0}, {3.0}}, 0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StudyHolder holder;
        const SeriesPtr series = holder.AddSeries();
        std::vector<ImagePtr> images;
        for (std::size_t i = 0; i < c.slices.size(); ++i) {
            // The instance number follows the vector, so the series keeps the slices as the case
            // lists them even where the positions do not rise.
            ImageSpec spec = AxialSpec(kUidRoot + "40." + std::to_string(i + 1), static_cast<std::int32_t>(i + 1), 0.0);
            // AxialSpec sets a position, which has to be removed so that a slice without z really
            // has no geometry.
            spec.position.reset();
            if (c.slices[i].z)
                spec.position = zolib::Point3{-20.0, 30.0, *c.slices[i].z};
            spec.localizer = c.slices[i].localizer;
            images.push_back(MakeImage(spec));
        }
        AddAll(series, images);
        EXPECT_DOUBLE_EQ(images[c.asked]->GetSliceSpacing(), c.expected);
    }
}

TEST(SliceSpacing, ReplacedImageStandsWhereItsReplacementStands)
{
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    const std::vector<ImagePtr> images = seriesstandin::MakeAxialStack(kUidRoot + "41", 4, 2.5);
    AddAll(series, images);
    EXPECT_DOUBLE_EQ(images[1]->GetSliceSpacing(), 2.5);

    // The newer image of the same object takes the old one's place; the old one, no longer in
    // the series' lists, answers for that place.
    const ImagePtr replacement = MakeImage(AxialSpec(kUidRoot + "41.2", 2, 2.5));
    ASSERT_GE(series->AddImage(AsImage(replacement), true), 0);
    ASSERT_TRUE(images[1]->HasLinkedImage());
    // The old image must really be out of the list. Otherwise the spacing below could come from
    // its own entry and would not show that the link is followed.
    EXPECT_LT(series->GetImageList()->IndexOf(AsImage(images[1])), 0);
    EXPECT_DOUBLE_EQ(images[1]->GetSliceSpacing(), 2.5);
    EXPECT_DOUBLE_EQ(replacement->GetSliceSpacing(), 2.5);

    // An image outside the series' lists without a replacement has no place.
    const ImagePtr stranger = MakeImage(AxialSpec(kUidRoot + "41.9", 9, 1.0), series);
    EXPECT_DOUBLE_EQ(stranger->GetSliceSpacing(), -1.0);
    const ImagePtr alone = MakeImage(AxialSpec(kUidRoot + "41.8", 8, 1.0));
    EXPECT_DOUBLE_EQ(alone->GetSliceSpacing(), -1.0);
}

}
