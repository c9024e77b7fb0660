#include "tests/objectmodel/SeriesDimensionTestStudy.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using dimensiontest::ImagePtr;
using dimensiontest::StudyHolder;
using odm::SeriesBase_C;
using seriesstandin::AxialSpec;
using seriesstandin::ImageSpec;
using seriesstandin::MakeImage;

namespace {

ImageSpec Axial(const std::string& uid, int number)
{
    return AxialSpec(uid, number, number * 2.0);
}

// Differs from an ordinary slice in the cleared position alone, so a changed status can only come
// from that.
ImageSpec WithoutGeometry(const std::string& uid, int number)
{
    ImageSpec spec = Axial(uid, number);
    spec.position.reset();
    return spec;
}

// Keeps its position, so a lone localizer counts as missing geometry because of the flag and not
// for lack of data.
ImageSpec Localizer(const std::string& uid, int number)
{
    ImageSpec spec = Axial(uid, number);
    spec.localizer = true;
    return spec;
}

ImageSpec MultiFrame(const std::string& uid, int number)
{
    ImageSpec spec = Axial(uid, number);
    spec.sourceFrames = 3;
    return spec;
}

}

TEST(SeriesGeometryStatus, TellsWhetherEveryImageButTheLocalizersHasPlaneGeometry)
{
    struct Case {
        const char* name;
        std::vector<ImageSpec> images;
        std::int32_t status;
    };
    // Localizers are left out first. Of the remaining images, all with geometry gives consistent,
    // some gives incomplete, and none, or no image left, gives missing.
    const Case cases[] = {
        {"empty series", {}, SeriesBase_C::kGeometryMissing},
        {"one slice", {Axial("g.1", 1)}, SeriesBase_C::kGeometryConsistent},
        {"three slices", {Axial("g.1", 1), Axial("g.2", 2), Axial("g.3", 3)}, SeriesBase_C::kGeometryConsistent},
        {"slices and a localizer", {Axial("g.1", 1), Localizer("g.2", 2)}, SeriesBase_C::kGeometryConsistent},
        {"only a localizer", {Localizer("g.1", 1)}, SeriesBase_C::kGeometryMissing},
        {"one slice without geometry", {Axial("g.1", 1), WithoutGeometry("g.2", 2)}, SeriesBase_C::kGeometryIncomplete},
        {"no geometry at all", {WithoutGeometry("g.1", 1), WithoutGeometry("g.2", 2)}, SeriesBase_C::kGeometryMissing},
        {"a multi-frame object beside a slice",
         {Axial("g.1", 1), MultiFrame("g.2", 2)},
         SeriesBase_C::kGeometryIncomplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new holder per case lets the cases reuse UIDs such as g.1 without meeting earlier
        // images.
        StudyHolder holder;
        const auto series = holder.AddSeries();
        std::vector<ImagePtr> images;
        for (const ImageSpec& spec : c.images)
            images.push_back(MakeImage(spec));
        dimensiontest::AddAll(series, images);
        EXPECT_EQ(series->GetGeometryStatus(), c.status);
    }
}

TEST(SeriesGeometryStatus, FollowsTheImagesAsTheyChange)
{
    StudyHolder holder;
    const auto series = holder.AddSeries();
    dimensiontest::AddAll(series, {MakeImage(Axial("c.1", 1))});
    ASSERT_EQ(series->GetGeometryStatus(), SeriesBase_C::kGeometryConsistent);

    // The status has already been read once, so a value kept from that read would fail here.
    dimensiontest::AddAll(series, {MakeImage(WithoutGeometry("c.2", 2))});
    EXPECT_EQ(series->GetGeometryStatus(), SeriesBase_C::kGeometryIncomplete);

    series->Clear();
    EXPECT_EQ(series->GetGeometryStatus(), SeriesBase_C::kGeometryMissing);
}

TEST(SeriesSubsetEquality, NeedsTheSameSeriesObjectAndAnEqualKey)
{
    StudyHolder holder;
    const auto first = holder.AddSeries();
    const auto second = holder.AddSeries();
    struct Case {
        const char* name;
        odm::SeriesSubset a, b;
        bool equal;
    };
    const Case cases[] = {
        {"both empty", {}, {}, true},
        {"whole series", {first}, {first}, true},
        {"same key", {first, {1, -1}}, {first, {1, -1}}, true},
        {"other series", {first}, {second}, false},
        {"other key", {first, {1, -1}}, {first, {2, -1}}, false},
        {"key and no key", {first, {1, -1}}, {first}, false},
        {"empty and whole", {}, {first}, false},
        {"a key longer by one", {first, {1}}, {first, {1, -1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked both ways round, since a comparison led by one side's key length could be right in
        // one direction only.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}
