/*
 * Checks the image lists a series hands out: the current list in its own ordering, lists in a
 * requested ordering, the geometric list with its copy sorted by position, and the volume list
 * drawn from the geometric one. Each test fills a series with images of known number and height
 * and compares the instance numbers of the lists it gets back. Caching is checked by comparing
 * list pointers: the same object means the list was kept. The tests depend on what was requested
 * and added before, so the order of calls within them matters. A guard object empties each filled
 * series at the end.
 */
#include "objectmodel/SeriesBase_C.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include "objectmodel/ImageList_C.h"
#include "objectmodel/Volume_C.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using seriesstandin::AsImage;
using seriesstandin::AxialSpec;
using seriesstandin::ImageSpec;
using seriesstandin::MakeImage;

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using ImagePtr = utility::intrusive_ptr<odm::Image>;

// Tests use different numbers within one series, so that its images have different UIDs.
std::string Uid(int n)
{
    return "1.2.826.0.1.3680043.10.543.24." + std::to_string(n);
}

void Add(const SeriesPtr& series, const utility::intrusive_ptr<Slice_C>& image)
{
    // A negative result means the image was not taken. ASSERT leaves this helper alone, not the
    // calling test, which goes on with one image fewer.
    ASSERT_GE(series->AddImage(AsImage(image), false), 0) << image->GetInstanceKey().uid;
}

// The instance numbers of a list, in its order.
std::vector<std::int32_t> Numbers(const utility::intrusive_ptr<odm::ImageList_C>& list)
{
    std::vector<std::int32_t> numbers;
    for (const ImagePtr& image : *list)
        numbers.push_back(image->GetInstanceNumber());
    return numbers;
}

// Empties the series so that the images, which may name it, let it go.
struct ClearOnExit {
    // Holding its own pointer keeps the series alive until Clear has run. The guard also works
    // when an ASSERT leaves the test early.
    SeriesPtr series;
    ~ClearOnExit() { series->Clear(); }
};

}

TEST(SeriesBaseLists, TheCurrentListIsCachedOnlyForTheSeriesOrdering)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{series};
    // Added in the order 3, 1, 2, so neither the order of adding nor its reverse can pass for a
    // sorted list.
    for (const auto& [number, z] : std::vector<std::pair<int, double>>{{3, 2.0}, {1, 0.0}, {2, 1.0}})
        Add(series, MakeImage(AxialSpec(Uid(number), number, z)));

    // Another code first: its list is not kept, the series' own is built afterwards.
    const auto reversed = series->GetOrderedImageList(5);
    EXPECT_EQ(Numbers(reversed), (std::vector<std::int32_t>{3, 2, 1}));
    // The first list is still held by the variable, so a new list cannot take its address and the
    // pointers are bound to differ.
    EXPECT_NE(series->GetOrderedImageList(5), reversed) << "a list in another order is built per request";
    const auto current = series->GetImageList();
    EXPECT_EQ(Numbers(current), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(series->GetImageList(), current);
    // Code 4 is the ordering of this series, which was never set, so asking for it by code gives
    // the cached list itself and not an equal copy.
    EXPECT_EQ(series->GetOrderedImageList(4), current);

    // Code 0 lists the image set as it is ordered, by object identity, without a sort.
    std::vector<const odm::Image*> addresses;
    for (const ImagePtr& image : *current)
        addresses.push_back(image.get());
    // std::less gives a total order over unrelated pointers, which the plain < operator does not
    // promise.
    std::sort(addresses.begin(), addresses.end(), std::less<>());
    std::vector<const odm::Image*> identity;
    const auto byIdentity = series->GetOrderedImageList(0);
    for (const ImagePtr& image : *byIdentity)
        identity.push_back(image.get());
    EXPECT_EQ(identity, addresses);

    // Codes without keys keep every image.
    for (const std::int32_t code : {-1, 12, 99}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(series->GetOrderedImageList(code)->size(), 3U);
    }
}

TEST(SeriesBaseLists, ImagesWithoutNumbersAreListedInCreationOrder)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{series};
    std::vector<utility::intrusive_ptr<Slice_C>> images;
    for (int i = 0; i < 6; ++i) {
        // Has neither an instance number nor a geometry, which leaves the sort nothing to tell the
        // images apart but the order in which they were made.
        ImageSpec spec;
        spec.uid = Uid(i);
        images.push_back(MakeImage(spec));
    }
    // Added from last to first, so a list in order of adding would come out reversed and fail.
    for (auto it = images.rbegin(); it != images.rend(); ++it)
        Add(series, *it);
    const auto list = series->GetImageList();
    ASSERT_EQ(list->size(), images.size());
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(list->GetAt(static_cast<std::int64_t>(i)), AsImage(images[i])) << i;
    // One past the last index gives a null pointer, not an error.
    EXPECT_EQ(list->GetAt(static_cast<std::int64_t>(images.size())), nullptr);
}

TEST(SeriesBaseLists, SlicePositionCodesPlaceImagesWithoutGeometryAtOneEnd)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{series};
    // Numbered against their height; the images without geometry are numbered among them.
    for (const auto& [number, z] : std::vector<std::pair<int, double>>{{1, 20.0}, {3, 0.0}, {5, 10.0}})
        Add(series, MakeImage(AxialSpec(Uid(number), number, z)));
    for (const int number : {2, 4}) {
        // Without a position in the spec the image has no place along the normal, though it does
        // have a number.
        ImageSpec flat;
        flat.uid = Uid(number);
        flat.instanceNumber = number;
        Add(series, MakeImage(flat));
    }
    // By height the images with geometry run 3 (0), 5 (10), 1 (20). Code 8 lists them so and
    // appends 2 and 4, giving 3, 5, 1, 2, 4. Code 9 turns the whole list round, which puts 4 and 2
    // first.
    struct Case {
        std::int32_t code;
        std::vector<std::int32_t> numbers;
    };
    const Case cases[] = {
        {4, {1, 2, 3, 4, 5}},
        {5, {5, 4, 3, 2, 1}},
        // Without geometry after the others, then by the keys of code 4.
        {8, {3, 5, 1, 2, 4}},
        // The exact reverse, including where the images without geometry go.
        {9, {4, 2, 1, 5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Numbers(series->GetOrderedImageList(c.code)), c.numbers);
        // Asked in another code, the series keeps its own list.
        EXPECT_EQ(Numbers(series->GetImageList()), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    }
}

TEST(SeriesBaseLists, AnOrderingChangeReordersOnlyTheCurrentList)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{series};
    for (int number = 1; number <= 3; ++number)
        Add(series, MakeImage(AxialSpec(Uid(number), number, number)));
    // Both lists are fetched before the ordering changes, so that the pointers can show whether
    // they survive the change.
    const auto geometric = series->GetGeometricImageList();
    const auto volume = series->GetVolumeImageList();
    EXPECT_EQ(Numbers(geometric), (std::vector<std::int32_t>{1, 2, 3}));

    // Drops the current list alone. The geometric and volume lists stay the same objects and so
    // keep the old order 1, 2, 3 for now.
    series->SetOrdering(5);
    EXPECT_EQ(series->GetOrdering(), 5);
    EXPECT_EQ(Numbers(series->GetImageList()), (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_EQ(series->GetGeometricImageList(), geometric) << "kept until the images change";
    EXPECT_EQ(series->GetVolumeImageList(), volume);

    // A new image makes all lists be built again, this time in the ordering now in force, so all
    // of them come out as 4, 3, 2, 1.
    Add(series, MakeImage(AxialSpec(Uid(4), 4, 4.0)));
    EXPECT_EQ(Numbers(series->GetGeometricImageList()), (std::vector<std::int32_t>{4, 3, 2, 1}));
    EXPECT_EQ(Numbers(series->GetVolumeImageList()), (std::vector<std::int32_t>{4, 3, 2, 1}));
}

TEST(SeriesBaseLists, TheGeometricListKeepsSingleFrameNonLocalizersWithGeometry)
{
    // Each change is applied to an axial image that would be kept, so a refusal comes from that
    // one property. A source with one frame is kept, two are already too many, and a video is
    // refused even with one frame.
    struct Case {
        const char* name;
        std::function<void(ImageSpec&)> change;
        bool kept;
    };
    const Case cases[] = {
        {"plain", [](ImageSpec&) {}, true},
        {"single-frame source", [](ImageSpec& s) { s.sourceFrames = 1; }, true},
        {"localizer", [](ImageSpec& s) { s.localizer = true; }, false},
        {"no plane geometry", [](ImageSpec& s) { s.position.reset(); }, false},
        {"multi-frame source", [](ImageSpec& s) { s.sourceFrames = 3; }, false},
        {"two frames", [](ImageSpec& s) { s.sourceFrames = 2; }, false},
        {"video", [](ImageSpec& s) { s.sourceFrames = 1; s.sourceEncoding = 4; }, false},
    };
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{series};
    std::vector<std::int32_t> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The number also serves as the height, so no two images share a position.
        const auto number = static_cast<std::int32_t>(i + 1);
        ImageSpec spec = AxialSpec(Uid(number), number, number);
        cases[i].change(spec);
        Add(series, MakeImage(spec));
        if (cases[i].kept)
            expected.push_back(number);
    }
    const auto geometric = series->GetGeometricImageList();
    EXPECT_EQ(Numbers(geometric), expected);
    EXPECT_EQ(series->GetGeometricImageList(), geometric);
    EXPECT_EQ(series->GetGeometricImageCount(), static_cast<std::int32_t>(expected.size()));
    // Stays 0 although two of the images come from sources with several frames, as those never
    // enter the geometric list.
    EXPECT_EQ(series->GetGeometricMultiFrameCount(), 0);
    // The current list takes all seven images, so what is missing from the geometric list was
    // filtered out and not refused by the series.
    EXPECT_EQ(series->GetImageList()->size(), std::size(cases));
}

TEST(SeriesBaseLists, TheResortedCopyIsCachedAndFollowsANewGeometricList)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{series};
    // Numbered against their height; an image without geometry never reaches the copy.
    for (const auto& [number, z] : std::vector<std::pair<int, double>>{{1, 20.0}, {2, 0.0}, {3, 10.0}})
        Add(series, MakeImage(AxialSpec(Uid(number), number, z)));
    ImageSpec flat;
    flat.uid = Uid(9);
    flat.instanceNumber = 9;
    Add(series, MakeImage(flat));

    // With true the call gives a copy sorted by position, 2 (0), 3 (10), 1 (20), and the second
    // call finds it cached. With false the list keeps the series' ordering by number, so sorting
    // must work on a copy.
    const auto sorted = series->GetGeometricImageList(true);
    EXPECT_EQ(series->GetGeometricImageList(true), sorted);
    EXPECT_EQ(Numbers(series->GetGeometricImageList(false)), (std::vector<std::int32_t>{1, 2, 3}));
    // The axial plane's normal (row x column) points towards the head, so the position along it
    // (-d) is z: code 8 lists the lowest image first.
    EXPECT_EQ(Numbers(sorted), (std::vector<std::int32_t>{2, 3, 1}));

    // Height 15 falls between images 3 and 1, so a copy that was kept or merely appended to would
    // not give 2, 3, 4, 1.
    Add(series, MakeImage(AxialSpec(Uid(4), 4, 15.0)));
    const auto resorted = series->GetGeometricImageList(true);
    EXPECT_NE(resorted, sorted);
    EXPECT_EQ(Numbers(resorted), (std::vector<std::int32_t>{2, 3, 4, 1}));
}

TEST(SeriesBaseLists, TheVolumeListTakesImagesThatMatchTheFirst)
{
    // The second image departs from the first in one way per case. Spacings are compared exactly,
    // so 1.0000001 is refused. Position counts along the normal: a shift of 5 and -3 within the
    // plane still has height 0 and is refused as the same position.
    struct Case {
        const char* name;
        std::function<void(ImageSpec&)> reference; // applied to the first image
        std::function<void(ImageSpec&)> candidate; // applied to the second
        bool kept;
    };
    const auto none = [](ImageSpec&) {};
    // NaN is unequal to everything including itself, so two images that both have a NaN spacing do
    // not match.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"same shape", none, none, true},
        {"other rows", none, [](ImageSpec& s) { s.rows = 15; }, false},
        {"other columns", none, [](ImageSpec& s) { s.columns = 17; }, false},
        {"other column spacing", none, [](ImageSpec& s) { s.columnSpacing = 1.0000001; }, false},
        {"other row spacing", none, [](ImageSpec& s) { s.rowSpacing = 0.5; }, false},
        {"NaN spacing", none, [nan](ImageSpec& s) { s.rowSpacing = nan; }, false},
        {"NaN spacing of the first", [nan](ImageSpec& s) { s.rowSpacing = nan; }, [nan](ImageSpec& s) { s.rowSpacing = nan; },
         false},
        {"other SOP class", none, [](ImageSpec& s) { s.sopClass = seriesstandin::kMrImageStorage; }, false},
        {"tilted", none, [](ImageSpec& s) { s.columnDirection = {0.0, std::cos(0.01), std::sin(0.01)}; }, false},
        {"opposite normal", none, [](ImageSpec& s) { s.rowDirection = {-1.0, 0.0, 0.0}; }, false},
        {"same position", none, [](ImageSpec& s) { s.position = zolib::Point3{0.0, 0.0, 0.0}; }, false},
        {"same position moved in plane", none, [](ImageSpec& s) { s.position = zolib::Point3{5.0, -3.0, 0.0}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
        const ClearOnExit clear{series};
        ImageSpec first = AxialSpec(Uid(1), 1, 0.0);
        c.reference(first);
        ImageSpec second = AxialSpec(Uid(2), 2, 3.0);
        c.candidate(second);
        Add(series, MakeImage(first));
        Add(series, MakeImage(second));
        // A third image like the first shows that the first stays the reference.
        ImageSpec third = AxialSpec(Uid(3), 3, 6.0);
        // Made like the first, the third image is kept even after a refused second one: the
        // expected list is then 1, 3.
        c.reference(third);
        Add(series, MakeImage(third));
        // All three must have reached the geometric list; otherwise an image missing from the
        // volume list would prove nothing about the matching.
        ASSERT_EQ(series->GetGeometricImageList()->size(), 3U);
        const auto volume = series->GetVolumeImageList();
        const bool nanReference = std::isnan(first.rowSpacing);
        std::vector<std::int32_t> expected{1};
        if (c.kept)
            expected.push_back(2);
        // With a NaN in the first image nothing can match it, so the volume list holds just that
        // image, although the third is built the same way.
        if (!nanReference)
            expected.push_back(3);
        EXPECT_EQ(Numbers(volume), expected);
        EXPECT_EQ(series->GetVolumeImageList(), volume);
    }
}

TEST(SeriesBaseLists, TheVolumeListKeepsTheGeometricOrder)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{series};
    // Image 4 repeats the height of image 2, not of the first, and is still left out, so positions
    // are compared with the other images taken too. The result follows the numbers, not the
    // heights 5, 0, 10.
    for (const auto& [number, z] : std::vector<std::pair<int, double>>{{1, 5.0}, {2, 0.0}, {3, 10.0}, {4, 0.0}})
        Add(series, MakeImage(AxialSpec(Uid(number), number, z)));
    EXPECT_EQ(Numbers(series->GetVolumeImageList()), (std::vector<std::int32_t>{1, 2, 3}));
}

// ------------------------------------------------------------------ real geometry

namespace {

// An image made from a stored CT file: the attributes the lists read are taken from the file by
// the toolkit and handed to the image's setters.
utility::intrusive_ptr<Slice_C> ReadImage(const std::filesystem::path& path)
{
    // Returns null as soon as a needed attribute cannot be read, which the test reports with the
    // file's path.
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return nullptr;
    DcmDataset& data = *file.getDataset();
    OFString text;
    ImageSpec spec;
    if (data.findAndGetOFString(DCM_SOPInstanceUID, text).bad())
        return nullptr;
    spec.uid = text.c_str();
    if (data.findAndGetOFString(DCM_SOPClassUID, text).bad())
        return nullptr;
    spec.sopClass = text.c_str();
    // The instance number may be missing; the spec then keeps its default and the file is still
    // used.
    Sint32 number = -1;
    if (data.findAndGetSint32(DCM_InstanceNumber, number).good())
        spec.instanceNumber = number;
    Uint16 rows = 0;
    Uint16 columns = 0;
    if (data.findAndGetUint16(DCM_Rows, rows).bad() || data.findAndGetUint16(DCM_Columns, columns).bad())
        return nullptr;
    spec.rows = rows;
    spec.columns = columns;
    // Pixel Spacing: between rows, then between columns.
    Float64 rowSpacing = 0.0;
    Float64 columnSpacing = 0.0;
    if (data.findAndGetFloat64(DCM_PixelSpacing, rowSpacing, 0).bad() ||
        data.findAndGetFloat64(DCM_PixelSpacing, columnSpacing, 1).bad())
        return nullptr;
    spec.rowSpacing = rowSpacing;
    spec.columnSpacing = columnSpacing;
    double position[3] = {};
    double orientation[6] = {};
    // The last argument picks one value of a multi-valued attribute; all three must be present.
    for (unsigned long i = 0; i < 3; ++i) {
        if (data.findAndGetFloat64(DCM_ImagePositionPatient, position[i], i).bad())
            return nullptr;
    }
    for (unsigned long i = 0; i < 6; ++i) {
        if (data.findAndGetFloat64(DCM_ImageOrientationPatient, orientation[i], i).bad())
            return nullptr;
    }
    spec.position = zolib::Point3{position[0], position[1], position[2]};
    // The first three values give the direction in which a row runs, the last three that of a
    // column. Exchanging them would turn the normal round and with it the order of codes 8 and 9.
    spec.rowDirection = {orientation[0], orientation[1], orientation[2]};
    spec.columnDirection = {orientation[3], orientation[4], orientation[5]};
    return MakeImage(spec);
}

}

TEST(SeriesBaseLists, FourCtImagesOfAStoredSeriesOrderAndFormOneVolume)
{
    const std::filesystem::path folder =
        std::filesystem::path(QV_PYDICOM_TEST_FILES) / "dicomdirtests" / "77654033" / "CT2";
    // Skips where the folder is absent; once it exists, a number of files other than four is a
    // failure.
    if (!std::filesystem::exists(folder))
        GTEST_SKIP() << "no pydicom test files";
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{series};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    // A directory is listed in no particular order, so the paths are sorted to add the images in
    // the same order in every run.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 4U);
    for (const auto& file : files) {
        const auto image = ReadImage(file);
        ASSERT_TRUE(image) << file;
        Add(series, image);
    }

    // Instance numbers 18, 180, 181, 182 lie at heights -99.48, 103.02, 104.27 and 105.52; the
    // plane's normal points to the head, so code 8 lists the lowest first.
    struct Case {
        std::int32_t code;
        std::vector<std::int32_t> numbers;
    };
    // The numbers rise with the height here, so codes 4 and 8 agree, and so do 5 and 9.
    const Case cases[] = {
        {4, {18, 180, 181, 182}},
        {5, {182, 181, 180, 18}},
        {8, {18, 180, 181, 182}},
        {9, {182, 181, 180, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Numbers(series->GetOrderedImageList(c.code)), c.numbers);
    }
    EXPECT_EQ(Numbers(series->GetGeometricImageList(true)), (std::vector<std::int32_t>{18, 180, 181, 182}));
    const auto volume = series->GetVolumeImageList();
    // The gaps are 202.5, 1.25 and 1.25, so uneven distances between the slices do not keep an
    // image out of the volume list.
    EXPECT_EQ(Numbers(volume), (std::vector<std::int32_t>{18, 180, 181, 182}));
    EXPECT_EQ(series->GetVolume()->GetImageList()->size(), 4U);
}

TEST(SeriesBaseLists, TheDefaultSelectionIsTheCurrentListOrNone)
{
    // A series that never had an image still has to answer, with a selection that names no series
    // and counts no images.
    const SeriesPtr empty = odm::SeriesBase_C::Create(nullptr);
    const odm::SeriesSubset none = empty->GetDefaultImageSelection();
    EXPECT_EQ(none.series, nullptr) << "a series without images gives no selection";
    EXPECT_EQ(none.GetImageCount(), 0);

    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{series};
    // Added out of order, so the selection's 1, 2, 3 must come from the series' ordering and not
    // from the order of adding.
    for (const auto& [number, z] : std::vector<std::pair<int, double>>{{2, 1.0}, {1, 0.0}, {3, 2.0}})
        Add(series, MakeImage(AxialSpec(Uid(100 + number), number, z)));
    const odm::SeriesSubset selection = series->GetDefaultImageSelection();
    EXPECT_EQ(selection.series, series);
    EXPECT_TRUE(selection.key.empty()) << "the whole current list, not one stack of it";
    EXPECT_EQ(Numbers(selection.GetImageList()), (std::vector<std::int32_t>{1, 2, 3}));
}
