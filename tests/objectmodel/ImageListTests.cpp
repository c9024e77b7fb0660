// Image lists: the twelve sort orders over synthetic images, positions and accessors, the
// cached load state, a large sort whose predicate is no strict weak order, and the section
// cache's handle of a list.
#include "objectmodel/CompareImages.h"
#include "objectmodel/ImageList_C.h"

#include "imagedata/CacheKey.h"
#include "imagedata/ImageListHandle.h"
#include "tests/objectmodel/ListTestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using LocalStudies::OnDemandLoadStatus;
using listtest::MakeImage;
using ImagePtr = utility::intrusive_ptr<odm::Image>;

// The attributes of one synthetic image; -1 leaves an integer attribute absent.
struct Spec {
    // The first choice for the position number. When absent, the instance number takes its place,
    // and without that the creation serial plus 1.
    std::int32_t inStack = -1;
    std::int32_t instance = -1;
    std::int32_t acquisitionNumber = -1;
    std::int32_t acquisitionDate = -1;
    std::int32_t acquisitionTime = -1;
    std::int32_t contentDate = -1;
    std::int32_t contentTime = -1;
    std::string uid;
    // The last tie-breaker, compared only between images of the same instance UID.
    std::int32_t frame = -1;
    // An image plane through z (along the plane's own axes) when given.
    std::optional<double> z;
    // Row cross column gives the plane's normal, +z for these defaults; a plane's position is
    // measured along that normal.
    zolib::Point3 row{1.0, 0.0, 0.0};
    zolib::Point3 column{0.0, 1.0, 0.0};
};

// Images get their serials in the order of these calls, so the cases that sort by serial depend on
// specs being made one after the other.
ImagePtr Make(const Spec& spec)
{
    auto image = MakeImage();
    image->SetInStackPositionNumber(spec.inStack);
    image->SetInstanceNumber(spec.instance);
    image->SetAcquisitionNumber(spec.acquisitionNumber);
    image->SetAcquisitionDate(spec.acquisitionDate);
    image->SetAcquisitionTime(spec.acquisitionTime);
    image->SetContentDate(spec.contentDate);
    image->SetContentTime(spec.contentTime);
    image->SetInstanceKey({spec.uid, spec.frame, 1});
    // Without z the image has no plane geometry at all, which sorts differently from a plane at z
    // = 0.
    if (spec.z)
        image->SetPlaneGeometry(listtest::MakePlane({0.0, 0.0, *spec.z}, spec.row, spec.column));
    return image;
}

// Expected orders are indexes into the specs; kAnyOrder accepts every permutation and
// kByAddress asks for ascending addresses.
const std::vector<int> kAnyOrder{-1};
// Neither marker can be a real index, and the test looks for both before using the values as
// subscripts.
const std::vector<int> kByAddress{-2};

// One list to sort and the order it must come out in. Modes 0 to 11 are the defined ones; others
// must keep the images but promise no order.
struct SortCase {
    const char* name;
    std::int32_t mode;
    std::vector<Spec> specs;
    // Entry i names the spec expected at position i: {2, 3, 0, 1} puts the third spec first.
    std::vector<int> expected;
    // Text for the sort tolerance setting; null leaves the setting alone.
    const wchar_t* tolerance = nullptr;
};

// Test names show the case's name rather than its bytes.
void PrintTo(const SortCase& c, std::ostream* out)
{
    *out << c.name;
}

// Position ties broken by acquisition number, acquisition date and time, then the instance
// UID (shorter prefix first) and the frame.
const std::vector<Spec> kPositionTies{
    {.instance = 5, .acquisitionNumber = 2},
    {.instance = 5, .acquisitionNumber = 1, .acquisitionDate = 10},
    {.instance = 5, .acquisitionNumber = 1, .acquisitionDate = 9, .acquisitionTime = 5},
    {.instance = 5, .acquisitionNumber = 1, .acquisitionDate = 9, .acquisitionTime = 4, .uid = "1.2.4"},
    {.instance = 5, .acquisitionNumber = 1, .acquisitionDate = 9, .acquisitionTime = 4, .uid = "1.2.3", .frame = 2},
    {.instance = 5, .acquisitionNumber = 1, .acquisitionDate = 9, .acquisitionTime = 4, .uid = "1.2.3", .frame = 1},
    {.instance = 5, .acquisitionNumber = 1, .acquisitionDate = 9, .acquisitionTime = 4, .uid = "1.2", .frame = 9},
};
// Position first gives the pairs (instance, acquisition) as (1,1), (1,2), (2,1), so {2, 0, 1}.
// Acquisition number first gives (1,1), (2,1), (1,2), so {2, 1, 0}.
const std::vector<Spec> kAcquisitionFirst{
    {.instance = 1, .acquisitionNumber = 2},
    {.instance = 2, .acquisitionNumber = 1},
    {.instance = 1, .acquisitionNumber = 1},
};
// By z the order is 1, 2, 3. The image without a plane follows them, and since the odd mode
// reverses the whole result, it leads there.
const std::vector<Spec> kPlanesAndOneWithout{
    {.instance = 1, .z = 3.0},
    {.instance = 1},
    {.instance = 1, .z = 1.0},
    {.instance = 1, .z = 2.0},
};
// The second plane faces the other way: its own position along its normal is 2, beyond the
// first's 1, although its z is smaller.
const std::vector<Spec> kOppositeNormals{
    {.instance = 1, .z = 1.0},
    {.instance = 1, .z = -2.0, .column = {0.0, -1.0, 0.0}},
};
// Axial (normal +z), sagittal (normal -x) and coronal (normal +y) planes.
const std::vector<Spec> kCrossingPlanes{
    {.instance = 1, .z = 0.0},
    {.instance = 1, .z = 0.0, .row = {0.0, 1.0, 0.0}, .column = {0.0, 0.0, -1.0}},
    {.instance = 1, .z = 0.0, .row = {1.0, 0.0, 0.0}, .column = {0.0, 0.0, -1.0}},
};
// The planes coincide, so the instance numbers 2 and 1 decide and the second spec comes first.
const std::vector<Spec> kSamePlane{
    {.instance = 2, .z = 1.0},
    {.instance = 1, .z = 1.0},
};
// Acquisition time and content time disagree.
const std::vector<Spec> kAcquisitionAgainstContent{
    {.instance = 1, .acquisitionTime = 1, .contentTime = 2, .z = 1.0},
    {.instance = 1, .acquisitionTime = 2, .contentTime = 1, .z = 1.0},
};
// The first two lie 1e-4 apart, the third a full millimetre away with the lowest number.
const std::vector<Spec> kNearPlanes{
    {.instance = 1, .z = 1.0001},
    {.instance = 2, .z = 1.0},
    {.instance = 0, .z = 2.0},
};
// Identical attributes leave only serial and address to tell these images apart.
const std::vector<Spec> kThree{{}, {}, {}};

const SortCase kSortCases[] = {
    {"address", 0, kThree, kByAddress},
    {"mode 1 imposes no order", 1, kPositionTies, kAnyOrder},
    {"serial ascending", 2, kThree, {0, 1, 2}},
    {"serial descending", 3, kThree, {2, 1, 0}},
    {"in-stack position before instance number", 4,
     {{.inStack = 3, .instance = 1}, {.instance = 2}, {.instance = 1}}, {2, 1, 0}},
    {"no numbers: serial + 1, after position 0", 4, {{}, {}, {.instance = 0}}, {2, 0, 1}},
    {"position ties", 4, kPositionTies, {6, 5, 4, 3, 2, 1, 0}},
    {"position ties reversed", 5, kPositionTies, {0, 1, 2, 3, 4, 5, 6}},
    {"position before acquisition number", 4, kAcquisitionFirst, {2, 0, 1}},
    {"acquisition number before position", 6, kAcquisitionFirst, {2, 1, 0}},
    {"acquisition number reversed", 7, kAcquisitionFirst, {0, 1, 2}},
    {"plane: image without geometry last", 8, kPlanesAndOneWithout, {2, 3, 0, 1}},
    {"plane reversed: image without geometry first", 9, kPlanesAndOneWithout, {1, 0, 3, 2}},
    {"opposite normals by their own positions", 8, kOppositeNormals, {0, 1}},
    {"opposite normals reversed", 9, kOppositeNormals, {1, 0}},
    {"crossing planes by normal components", 8, kCrossingPlanes, {1, 0, 2}},
    {"same plane: position number", 8, kSamePlane, {1, 0}},
    {"exact plane ties: acquisition time", 8, kAcquisitionAgainstContent, {0, 1}},
    {"tolerant plane ties: content time", 10, kAcquisitionAgainstContent, {1, 0}},
    {"tolerance 0 compares exactly", 10, kNearPlanes, {1, 0, 2}},
    {"within the tolerance: position number", 10, kNearPlanes, {0, 1, 2}, L"0.5"},
    {"within the tolerance reversed", 11, kNearPlanes, {2, 1, 0}, L"0.5"},
    {"negative mode", -1, kPositionTies, kAnyOrder},
    {"mode 12", 12, kPositionTies, kAnyOrder},
    {"mode 1000", 1000, kPlanesAndOneWithout, kAnyOrder},
};

class SortModes : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortModes, OrderTheImages)
{
    const SortCase& c = GetParam();
    // Optional because most cases must not write the setting. It is filled before the list is
    // built and stays alive until the checks are done.
    std::optional<listtest::SortToleranceSetting> tolerance;
    if (c.tolerance != nullptr) {
        tolerance.emplace(c.tolerance);
        ASSERT_TRUE(tolerance->Written());
    }
    std::vector<ImagePtr> images;
    for (const Spec& spec : c.specs)
        images.push_back(Make(spec));
    // Handed over in reverse creation order, so that keeping the input order is no answer.
    const std::vector<ImagePtr> input(images.rbegin(), images.rend());
    const utility::intrusive_ptr<odm::ImageList_C> list(new odm::ImageList_C(input, c.mode));
    ASSERT_EQ(list->size(), images.size());

    // The markers are handled first; -1 or -2 used as a subscript below would read outside the
    // images.
    if (c.expected == kAnyOrder) {
        EXPECT_TRUE(std::is_permutation(list->begin(), list->end(), images.begin(), images.end()));
    } else if (c.expected == kByAddress) {
        // Addresses depend on the allocator, so the expected order is worked out here. Casting to
        // integers gives a defined order for pointers into unrelated objects.
        std::vector<ImagePtr> sorted = images;
        std::sort(sorted.begin(), sorted.end(), [](const ImagePtr& a, const ImagePtr& b) {
            return reinterpret_cast<std::uintptr_t>(a.get()) < reinterpret_cast<std::uintptr_t>(b.get());
        });
        EXPECT_EQ(list->GetImages(), sorted);
    } else {
        // Guards the loop against a table entry with fewer indexes than specs.
        ASSERT_EQ(c.expected.size(), images.size());
        for (std::size_t i = 0; i < images.size(); ++i)
            EXPECT_EQ(list->GetAt(static_cast<std::int64_t>(i)), images[static_cast<std::size_t>(c.expected[i])])
                << "position " << i;
    }
    // The images are distinct, so looking up the entry at i has to lead back to i in every mode.
    for (std::size_t i = 0; i < list->size(); ++i)
        EXPECT_EQ(list->IndexOf(list->GetAt(static_cast<std::int64_t>(i))), static_cast<std::int64_t>(i));
}

INSTANTIATE_TEST_SUITE_P(ImageList, SortModes, ::testing::ValuesIn(kSortCases),
                         [](const ::testing::TestParamInfo<SortCase>& caseInfo) {
                             // The index keeps names unique even if two cases read alike once
                             // their punctuation is replaced: case 2 becomes "2_serial_ascending".
                             std::string name = std::to_string(caseInfo.index) + "_" + caseInfo.param.name;
                             // Test names may hold only letters, digits and underscores. The cast
                             // is needed because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ImageList, EveryOddModeIsTheReverseOfItsEvenMode)
{
    // Every key differs between any two images, so each even mode gives a strict order.
    std::vector<ImagePtr> images;
    // A permutation of 1 to 6, read at offsets 0, 2 and 4 for instance number, acquisition number
    // and z, so that no key repeats and the keys disagree. Image 0 gets 4, 5 and 6; image 5 gets
    // 3, 1 and 2.
    const int numbers[] = {4, 1, 5, 2, 6, 3};
    for (int i = 0; i < 6; ++i)
        images.push_back(Make({.instance = numbers[i],
                               .acquisitionNumber = numbers[(i + 2) % 6],
                               .uid = "1.2." + std::to_string(i),
                               .z = double(numbers[(i + 4) % 6])}));
    // Modes 0 and 1 are left out because they are no such pair: one sorts by address, the other
    // not at all.
    for (std::int32_t mode = 2; mode <= 10; mode += 2) {
        const odm::ImageList_C ascending(images, mode);
        const odm::ImageList_C descending(images, mode + 1);
        // rbegin and rend come from separate calls, which works only while GetImages returns a
        // reference to one vector.
        const std::vector<ImagePtr> reversed(descending.GetImages().rbegin(), descending.GetImages().rend());
        EXPECT_EQ(ascending.GetImages(), reversed) << "mode " << mode;
    }
}

TEST(ImageList, CompareImagesAnswersNeitherBeforeForEqualImagesInEveryMode)
{
    // The two differ only in serial and address, neither of which may break a tie in modes 4 to
    // 11. Answering true both ways would break the ordering the sort needs.
    const ImagePtr a = Make({.instance = 1, .uid = "1.2.3", .z = 1.0});
    const ImagePtr b = Make({.instance = 1, .uid = "1.2.3", .z = 1.0});
    for (std::int32_t mode = 4; mode <= 11; ++mode) {
        EXPECT_FALSE(odm::CompareImages(mode, a, b)) << "mode " << mode;
        EXPECT_FALSE(odm::CompareImages(mode, b, a)) << "mode " << mode;
    }
    EXPECT_FALSE(odm::CompareImages(1, a, b));
    EXPECT_FALSE(odm::CompareImages(1, b, a));
    // By address two different images are never equal, so exactly one of the two calls must answer
    // true.
    EXPECT_NE(odm::CompareImages(0, a, b), odm::CompareImages(0, b, a));
}

TEST(ImageList, AccessorsOfEmptyAndFilledLists)
{
    const odm::ImageList_C empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(empty.GetFirst());
    EXPECT_FALSE(empty.GetMiddle());
    EXPECT_FALSE(empty.GetAt(0));
    // An empty list holds no empty entry either, so even a null image is not found.
    EXPECT_EQ(empty.IndexOf(nullptr), -1);

    std::vector<ImagePtr> images;
    for (int i = 0; i < 5; ++i)
        images.push_back(Make({.instance = i}));
    // Has the same instance number as the first image; not finding it shows that IndexOf compares
    // pointers, not attributes.
    const ImagePtr stranger = Make({.instance = 0});
    for (std::size_t count : {1u, 4u, 5u}) {
        const std::vector<ImagePtr> part(images.begin(), images.begin() + static_cast<std::ptrdiff_t>(count));
        // The instance numbers already ascend, so sorting by position leaves the images as they
        // are in part.
        const odm::ImageList_C list(part, odm::SortMode::kPosition);
        ASSERT_EQ(list.size(), count);
        EXPECT_EQ(list.GetFirst(), images[0]);
        // count / 2 picks the later of two middle images: index 0 of 1, 2 of 4 and 2 of 5.
        EXPECT_EQ(list.GetMiddle(), images[count / 2]) << count;
        EXPECT_EQ(list.GetAt(static_cast<std::int64_t>(count) - 1), images[count - 1]);
        // An index past either end gives an empty pointer instead of failing.
        EXPECT_FALSE(list.GetAt(static_cast<std::int64_t>(count)));
        EXPECT_FALSE(list.GetAt(-1));
        EXPECT_EQ(list.IndexOf(images[0]), 0);
        EXPECT_EQ(list.IndexOf(stranger), -1);
        EXPECT_EQ(std::vector<ImagePtr>(list.begin(), list.end()), part);
    }
}

TEST(ImageList, CopiesTheImagesWithOneReferenceEach)
{
    std::vector<ImagePtr> images{Make({}), Make({})};
    const odm::Image* first = images[0].get();
    // The temporaries of the initializer list are gone by now, so the vector holds the only
    // reference.
    ASSERT_EQ(first->use_count(), 1);
    const odm::ImageList_C list(images, odm::SortMode::kSerial);
    // One reference from the vector and one from the list: sorting may leave no further copies
    // behind.
    EXPECT_EQ(first->use_count(), 2);
    // From here the list is the sole owner, and the raw pointer stays valid only through it.
    images.clear();
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(first->use_count(), 1);
    EXPECT_EQ(list.GetImages()[0].get(), first);
}

// Entries without an image must survive sorting in every mode, including the undefined ones at
// both ends of the range, without being asked for attributes.
TEST(ImageList, EmptyEntriesAreKeptAndSortedWithoutKeys)
{
    const ImagePtr a = Make({.instance = 2, .z = 1.0});
    const ImagePtr b = Make({.instance = 1, .z = 2.0});
    const std::vector<ImagePtr> input{a, nullptr, b, nullptr};
    for (std::int32_t mode = -1; mode <= 12; ++mode) {
        const odm::ImageList_C list(input, mode);
        ASSERT_EQ(list.size(), 4u) << "mode " << mode;
        EXPECT_EQ(std::count(list.begin(), list.end(), nullptr), 2) << "mode " << mode;
        EXPECT_NE(list.IndexOf(a), -1);
        EXPECT_NE(list.IndexOf(b), -1);
    }
    const odm::ImageList_C ascending(input, odm::SortMode::kPosition);
    // Empty entries sort before images when ascending, then instance 1 precedes instance 2; the
    // odd mode mirrors that.
    EXPECT_EQ(ascending.GetImages(), (std::vector<ImagePtr>{nullptr, nullptr, b, a}));
    const odm::ImageList_C descending(input, odm::SortMode::kPosition + 1);
    EXPECT_EQ(descending.GetImages(), (std::vector<ImagePtr>{a, b, nullptr, nullptr}));
}

// 20,000 parallel planes whose positions all lie within a few tolerances of each other: the
// tolerant comparison is not transitive, and the sort must still stay inside the array and keep
// every image exactly once.
TEST(ImageList, JitterWithinTheToleranceSortsInsideTheArray)
{
    listtest::SortToleranceSetting tolerance(L"0.5");
    ASSERT_TRUE(tolerance.Written());
    // Confirms that the sort sees the written text as a number, since the rest proves little with
    // a tolerance of 0.
    ASSERT_DOUBLE_EQ(odm::GetSortTolerance(), 0.5);

    // A fixed seed repeats the same input from run to run.
    std::mt19937 random(21);
    // Plane positions end up between -0.45 and 2.25. Take z = 0.0, 0.4 and 0.8 with instance
    // numbers 2, 1 and 0: neighbours tie within 0.5 and their numbers put 0.8 before 0.4 before
    // 0.0, yet 0.0 precedes 0.8 by position. Such a cycle may send std::sort out of bounds, as it
    // requires a strict weak order.
    std::uniform_real_distribution<double> jitter(-0.45, 0.45);
    std::uniform_int_distribution<int> number(0, 50);
    constexpr int kCount = 20000;
    std::vector<ImagePtr> images;
    images.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        auto image = MakeImage();
        image->SetInstanceNumber(number(random));
        image->SetPlaneGeometry(listtest::MakePlane({0.0, 0.0, (i % 7) * 0.3 + jitter(random)}));
        images.push_back(image);
    }
    for (std::int32_t mode : {odm::SortMode::kPlaneWithTolerance, odm::SortMode::kPlaneWithTolerance + 1}) {
        const odm::ImageList_C list(images, mode);
        ASSERT_EQ(list.size(), images.size());
        // With the size already checked, as many different addresses as entries means that none
        // was lost or doubled.
        std::set<const odm::Image*> seen;
        for (const ImagePtr& image : list)
            seen.insert(image.get());
        EXPECT_EQ(seen.size(), images.size());
        // ASSERT stops at the first missing image instead of reporting thousands.
        for (const ImagePtr& image : images)
            ASSERT_NE(list.IndexOf(image), -1);
    }
}

// A list's images by status, and the pair GetLoadState must answer: whether loading is over, and a
// code that is 0 or, once a failed image was met, 3.
struct LoadStateCase {
    const char* name;
    std::vector<OnDemandLoadStatus> statuses;
    bool complete;
    std::int32_t status;
};

// Test names show the case's name rather than its bytes.
void PrintTo(const LoadStateCase& c, std::ostream* out)
{
    *out << c.name;
}

// A failed image counts as finished, since complete stays true. The scan ends at the first image
// still loading: Failed then Replaced has noted 3 before it stops and gives (false, 3), while
// Replaced then Failed stops at once and gives (false, 0).
const LoadStateCase kLoadStateCases[] = {
    {"empty", {}, true, 0},
    {"loaded", {OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Loaded}, true, 0},
    {"object missing", {OnDemandLoadStatus::Failed}, true, 3},
    {"loaded and missing", {OnDemandLoadStatus::Failed, OnDemandLoadStatus::Loaded}, true, 3},
    {"loading", {OnDemandLoadStatus::WaitingForReplacement}, false, 0},
    {"pixel data to come", {OnDemandLoadStatus::Replaced}, false, 0},
    {"missing, then loading", {OnDemandLoadStatus::Failed, OnDemandLoadStatus::Replaced}, false, 3},
    {"loading stops the scan", {OnDemandLoadStatus::Replaced, OnDemandLoadStatus::Failed}, false, 0},
};

class LoadStates : public ::testing::TestWithParam<LoadStateCase> {};

TEST_P(LoadStates, CombineTheImagesStatuses)
{
    const LoadStateCase& c = GetParam();
    std::vector<ImagePtr> images;
    for (OnDemandLoadStatus status : c.statuses)
        images.push_back(MakeImage(status));
    // Mode 1 keeps the given order, which the scan depends on.
    const odm::ImageList_C list(images, odm::SortMode::kNone);
    const auto [complete, status] = list.GetLoadState();
    EXPECT_EQ(complete, c.complete);
    EXPECT_EQ(status, c.status);
}

INSTANTIATE_TEST_SUITE_P(ImageList, LoadStates, ::testing::ValuesIn(kLoadStateCases),
                         [](const ::testing::TestParamInfo<LoadStateCase>& caseInfo) {
                             // There is no index in front here, so names must stay different after
                             // the replacement: "missing, then loading" becomes
                             // "missing__then_loading".
                             std::string name = caseInfo.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ImageList, LoadStateIsScannedUntilCompleteAndThenKept)
{
    // The raw pointer is kept to change the status later; held owns the object and keeps it valid
    // to the end of the test.
    auto* object = new listtest::StatusObject(OnDemandLoadStatus::WaitingForReplacement);
    const utility::intrusive_ptr<LocalStudies::IDicomObject> held(object);
    const ImagePtr image = qvtest::TestImage::Make(held);
    const odm::ImageList_C list({image}, odm::SortMode::kNone);

    // An incomplete answer may not be kept, or the change to Loaded below would go unnoticed.
    EXPECT_EQ(list.GetLoadState(), std::make_pair(false, 0));
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    EXPECT_EQ(list.GetLoadState(), std::make_pair(true, 0));
    // Found complete once, the list is not scanned again.
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::WaitingForReplacement);
    EXPECT_EQ(list.GetLoadState(), std::make_pair(true, 0));
}

TEST(ImageList, SectionCacheHandlesNameTheListTheyWereMadeFrom)
{
    const utility::intrusive_ptr<odm::ImageList_C> first(new odm::ImageList_C({Make({})}, odm::SortMode::kSerial));
    const utility::intrusive_ptr<odm::ImageList_C> second(new odm::ImageList_C({Make({})}, odm::SortMode::kSerial));
    // Only its address matters, as a mark of the owner to compare with.
    int study = 0;
    const auto a = odm::MakeImageListHandle(first, &study);
    const auto b = odm::MakeImageListHandle(first, &study);
    // Made without an owner, so it belongs to no study, not even when asked about null.
    const auto c = odm::MakeImageListHandle(second);
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(odm::MakeImageListHandle(nullptr));
    EXPECT_EQ(a->GetList(), b->GetList());
    EXPECT_NE(a->GetList(), c->GetList());
    EXPECT_TRUE(a->BelongsTo(&study));
    EXPECT_FALSE(c->BelongsTo(&study));
    EXPECT_FALSE(c->BelongsTo(nullptr));

    // The keys are copies that differ only in their handle, so any difference in the answers comes
    // from the list behind it.
    Section::CacheKey keyA;
    keyA.imageList = a;
    Section::CacheKey keyB = keyA;
    keyB.imageList = b;
    Section::CacheKey keyC = keyA;
    keyC.imageList = c;
    // Handles from separate calls are equivalent when they name the same list; otherwise cached
    // sections would not be found again.
    EXPECT_TRUE(keyA.IsEquivalent(keyB));
    EXPECT_FALSE(keyA.IsEquivalent(keyC));

    // The handle keeps its list alive.
    const odm::ImageList_C* address = second.get();
    const auto held = odm::MakeImageListHandle(utility::intrusive_ptr<odm::ImageList_C>(second));
    // The three references are second itself, handle c from above and held. The temporary passed
    // in is gone, and the key shares handle c without another reference to the list.
    EXPECT_EQ(second->use_count(), 3);
    EXPECT_EQ(held->GetList(), address);
}

}
