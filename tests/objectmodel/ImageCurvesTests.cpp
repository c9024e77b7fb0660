// The curves an image holds, found again by the index adding them answered: an ECG curve of
// group 5000 written with the toolkit into a CT_small copy, read back from the file and handed
// to the image the way the import builds it.
#include "objectmodel/Curve_C.h"
#include "objectmodel/Image.h"
#include "tests/objectmodel/ImageAttributesTestImages.h"
#include "tests/objectmodel/TestFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using odm::Curve_C;

// The test writes its tags and CurveOfGroup reads them with this one constant, so both must keep
// using it for the curve to be found.
constexpr Uint16 kCurveGroup = 0x5000;

// The curve of group 5000 of a data set: two dimensions, the first described by start and step,
// the second's values in the curve data; null when an attribute is missing.
std::unique_ptr<Curve_C> CurveOfGroup(DcmDataset& data)
{
    Uint16 points = 0;
    Uint16 dimensions = 0;
    Uint16 representation = 0;
    OFString type;
    const Uint16* words = nullptr;
    unsigned long wordCount = 0;
    // The chain stops at the first attribute that fails, so later outputs may be untouched when
    // null is returned. The words pointer refers to memory owned by the data set and stays usable
    // only while that element lives.
    if (data.findAndGetUint16(DcmTagKey(kCurveGroup, 0x0010), points).bad() ||
        data.findAndGetUint16(DcmTagKey(kCurveGroup, 0x0005), dimensions).bad() ||
        data.findAndGetUint16(DcmTagKey(kCurveGroup, 0x0103), representation).bad() ||
        data.findAndGetOFString(DcmTagKey(kCurveGroup, 0x0020), type).bad() ||
        data.findAndGetUint16Array(DcmTagKey(kCurveGroup, 0x3000), words, &wordCount).bad())
        return nullptr;
    auto curve = std::make_unique<Curve_C>();
    curve->pointCount = points;
    curve->dimensionCount = dimensions;
    curve->valueRepresentation = representation;
    curve->SetTypeOfData(std::wstring(type.begin(), type.end()));
    // The descriptor, start and step attributes hold one value per dimension, so d picks the value
    // at that position. Their results are not checked: a value that is absent leaves 0 in the
    // dimension instead of rejecting the curve.
    for (Uint16 d = 0; d < dimensions; ++d) {
        auto dimension = std::make_unique<Curve_C::CurveDimension>(*curve);
        Uint16 descriptor = 0;
        Uint16 start = 0;
        Uint16 step = 0;
        data.findAndGetUint16(DcmTagKey(kCurveGroup, 0x0110), descriptor, d);
        data.findAndGetUint16(DcmTagKey(kCurveGroup, 0x0112), start, d);
        data.findAndGetUint16(DcmTagKey(kCurveGroup, 0x0114), step, d);
        dimension->index = d;
        dimension->dataDescriptor = descriptor;
        dimension->startValue = start;
        dimension->stepValue = step;
        curve->AddDimension(std::move(dimension));
    }
    // This follows the loop because the values end up in the dimensions added there. The length is
    // passed in bytes while the toolkit counts 16-bit words: five words become 10.
    if (!curve->DistributeCurveData(words, wordCount * 2))
        return nullptr;
    return curve;
}

TEST(ImageCurves, TheCurvesOfAFileAreFoundByTheIndexAddingThemAnswered)
{
    DcmFileFormat original;
    ASSERT_TRUE(original.loadFile(objectmodeltest::PydicomFile("CT_small.dcm").c_str()).good());
    DcmDataset& written = *original.getDataset();
    // The -1 shows whether the sign survives: it is stored as the word 0xFFFF and comes back as -1
    // only when the value representation is read as signed.
    const Sint16 samples[] = {0, -1, 1, 3, 0};
    // Descriptor 0 marks a dimension described by start and step alone, descriptor 1 one whose
    // values stand in the curve data. The five samples therefore all belong to the second
    // dimension.
    const Uint16 descriptors[] = {0, 1};
    const Uint16 starts[] = {0, 0};
    const Uint16 steps[] = {1, 1};
    ASSERT_TRUE(written.putAndInsertUint16(DcmTagKey(kCurveGroup, 0x0005), 2).good());
    ASSERT_TRUE(written.putAndInsertUint16(DcmTagKey(kCurveGroup, 0x0010), 5).good());
    ASSERT_TRUE(written.putAndInsertString(DcmTagKey(kCurveGroup, 0x0020), "ECG").good());
    ASSERT_TRUE(written.putAndInsertUint16(DcmTagKey(kCurveGroup, 0x0103), Curve_C::kSigned16).good());
    ASSERT_TRUE(written.putAndInsertUint16Array(DcmTagKey(kCurveGroup, 0x0110), descriptors, 2).good());
    ASSERT_TRUE(written.putAndInsertUint16Array(DcmTagKey(kCurveGroup, 0x0112), starts, 2).good());
    ASSERT_TRUE(written.putAndInsertUint16Array(DcmTagKey(kCurveGroup, 0x0114), steps, 2).good());
    ASSERT_TRUE(
        written
            .putAndInsertUint16Array(DcmTag(kCurveGroup, 0x3000, EVR_OW), reinterpret_cast<const Uint16*>(samples), 5)
            .good());
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qv-image-curves-" + std::to_string(::getpid()) + ".dcm");
    ASSERT_TRUE(original.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
    DcmFileFormat file;
    // The toolkit may leave large values on disk until they are asked for, so everything is loaded
    // before the file is removed. The result is kept and asserted only after the removal, so a
    // failed read leaves no file behind.
    const bool read = file.loadFile(path.c_str()).good() && file.loadAllDataIntoMemory().good();
    std::filesystem::remove(path);
    ASSERT_TRUE(read);

    std::unique_ptr<Curve_C> ecg = CurveOfGroup(*file.getDataset());
    ASSERT_TRUE(ecg);
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. It
    // serves for comparing identity and stays valid because the image now owns the curve.
    const Curve_C* ecgHeld = ecg.get();
    const auto image = imageattributestest::MakeImage();
    EXPECT_EQ(image->GetCurve(0), nullptr);
    ASSERT_EQ(image->AddCurve(std::move(ecg)), 0);
    auto other = std::make_unique<Curve_C>();
    const Curve_C* otherHeld = other.get();
    ASSERT_EQ(image->AddCurve(std::move(other)), 1);
    // Enough further curves that the list grows: the first ones stay where they were.
    for (int i = 0; i < 40; ++i)
        image->AddCurve(std::make_unique<Curve_C>());

    struct Case {
        std::int32_t index;
        const Curve_C* expected;
    };
    // Two curves plus forty make 42, so 41 is the last valid index and 42 the first one past the
    // end. Both it and the negative index must answer null.
    for (const Case c : {Case{0, ecgHeld}, Case{1, otherHeld}, Case{42, nullptr}, Case{-1, nullptr}}) {
        EXPECT_EQ(image->GetCurve(c.index), c.expected) << c.index;
    }
    const Curve_C* curve = image->GetCurve(0);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->typeOfData, L"ECG");
    EXPECT_EQ(curve->dimensionCount, 2);
    EXPECT_EQ(curve->pointCount, 5);
    ASSERT_NE(curve->GetDimension(0), nullptr);
    ASSERT_NE(curve->GetDimension(1), nullptr);
    EXPECT_EQ(curve->GetDimension(0)->dataDescriptor, 0);
    EXPECT_EQ(curve->GetDimension(0)->stepValue, 1);
    // Start 0 and step 1 describe this dimension completely, so no values are stored for it.
    EXPECT_TRUE(curve->GetDimension(0)->values.empty());
    EXPECT_EQ(curve->GetDimension(1)->dataDescriptor, 1);
    EXPECT_EQ(curve->GetDimension(1)->values, (std::vector<double>{0, -1, 1, 3, 0}));
}

}
