// The data set of a stored projection, built from a record and projection parameters given
// here, written to a file and read back with DCMTK's dcmdump.
#include "mpr/projection/ProjectionDataSet.h"

#include "core/geometry/Point3.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/ProjectionSeriesInfo.h"
#include "mpr/projection/WideToAsciiString.h"
#include "studies/StudyContainers.h"
#include "tests/mpr/projection/ProjectionDataSetDump.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace mprtest {
namespace {

// Stands in for a region of interest where a test needs one to be present. The parameters test
// expects the text "any roi" and not this name, so only the presence of a region shows in the data
// set.
class DataSetRegion final : public IStructure {
public:
    std::wstring GetName() override { return L"region"; }
};

// A record as the job fills it from a study and series whose texts are plain ASCII.
ProjectionSeriesInfo AsciiRecord()
{
    // Both UIDs are plain strings and the other members are filled through Set. A member never Set
    // counts as absent, which AbsentValuesAreWrittenEmptyOrLeftOutByTheirKind relies on.
    ProjectionSeriesInfo info;
    info.studyInstanceUid = "1.2.826.0.1.3680043.9.7433.60.1";
    info.seriesInstanceUid = "1.2.826.0.1.3680043.9.7433.60.2";
    info.studyId.Set(L"S1");
    info.accessionNumber.Set(L"A77");
    info.referringPhysicianName.Set(L"Referrer^Rita");
    // Dates are Julian day numbers, so adding 1 gives the next day: the series date 2451546 below
    // is 2 January 2000.
    info.studyDate.Set(2451545); // 1 January 2000
    // Times count tenths of a millisecond since midnight: 451234 / 10000 is 45.1234 seconds, and
    // 432000000 / 10000 is 43200 seconds, or noon.
    info.studyTime.Set(451234);  // 00:00:45.1234
    info.patientId.Set(L"P-1");
    info.patientName.Set(L"Doe^Jane");
    info.patientSex.Set(L"F");
    info.seriesNumber.Set(L"8");
    info.seriesDescription.Set(L"MIP");
    info.modality.Set("CT");
    info.seriesDate.Set(2451546);
    info.seriesTime.Set(432000000); // 12:00:00
    return info;
}

// Parameters of a 16-bit projection of two source images, without plane geometry.
CMIPInfo SmallProjection()
{
    // The frame count is left at its default, which the tests below find to be 72. Tests change
    // single members of this result, so a new value here also changes what their tables must
    // expect.
    CMIPInfo mip;
    // The output width becomes Columns and the slice count Rows: a frame has one row of pixels per
    // source slice, here 20 by 6.
    mip.outputWidth = 20;
    mip.sliceCount = 6;
    mip.bytesPerSample = 2;
    mip.outputPixelSize = 0.5;
    mip.sliceSpacing = 1.25;
    mip.windowCentre = 40.0;
    mip.windowWidth = 400.0;
    // At least one key is needed, since the builder gives no data set without source images. The
    // -1 stands for an image without a frame number.
    mip.sourceImageKeys = {{"1.2.840.10008.5.1.4.1.1.2", "1.2.3.1", -1}, {"1.2.840.10008.5.1.4.1.1.2", "1.2.3.2", -1}};
    return mip;
}

// Each test follows the same path: change a record or the parameters, build, write the file, then
// compare what dcmdump reads from it. Checking the file rather than the object in memory brings
// the encoding and the written form of the numbers into the test.
class ProjectionDataSet : public ::testing::Test {
protected:
    // The built data set, written; empty when the builder gave none.
    std::string Build(const ProjectionSeriesInfo& info, const CMIPInfo& mip, const std::string& name = "built.dcm")
    {
        // The last argument is the UID of the source series, which ends up inside the references;
        // the new series' own UID comes from the record. Building again under the same name
        // replaces the file, so a loop must read its values before the next round.
        const std::unique_ptr<DcmDataset> dataset = BuildProjectionDataSet(info, mip, "1.2.3.99");
        return dataset ? folder.Write(*dataset, name) : std::string();
    }
    // The value of a tag that must occur exactly once in the whole file, sequence items included.
    // A tag that also occurs inside a sequence needs DumpedValues instead.
    static std::string One(const std::string& path, const std::string& tag)
    {
        const std::vector<std::string> values = DumpedValues(path, tag);
        EXPECT_EQ(values.size(), 1u) << tag;
        // The placeholder lets the caller's comparison fail with a readable text, where front() of
        // an empty vector would be undefined.
        return values.empty() ? "<none>" : values.front();
    }
    // An element without value counts as present, because DumpedValues returns one empty text for
    // it.
    static bool Has(const std::string& path, const std::string& tag) { return !DumpedValues(path, tag).empty(); }

    // GoogleTest makes a new fixture object for each test, so each test has a folder of its own
    // that goes away with it.
    DumpFolder folder;
};

TEST_F(ProjectionDataSet, TheCopiedTextsTakeTheCharacterSetThatHoldsThemAll)
{
    // Each case starts from a fresh AsciiRecord, and `change` alters only what the case is about.
    struct Case {
        const char* name;
        std::function<void(ProjectionSeriesInfo&)> change;
        const char* characterSet; // (0008,0005); null: none
        const char* patientName;  // the bytes of (0010,0010)
        const char* referrer;     // the bytes of (0008,0090)
    };
    // The expected texts are raw bytes. U+00C4 is the single byte C4 in Latin-1 but C3 84 in
    // UTF-8, so a text in the wrong encoding cannot pass. The 'f' between two escapes is written
    // \x66, since a plain f after \xa9 would be read as a further hex digit.
    const Case cases[] = {
        {"ASCII texts without a character set", [](ProjectionSeriesInfo&) {}, "ISO_IR 100", "Doe^Jane",
         "Referrer^Rita"},
        {"a name with a Latin letter and a Greek one switches every text to UTF-8",
         [](ProjectionSeriesInfo& info) {
             // Latin-1 has the first letter but not the alpha, and one data set has one character
             // set. So the referrer below, which Latin-1 could hold, must come out in UTF-8 as
             // well.
             info.patientName.Set(L"M\u00c4ller^\u03b1");
             info.referringPhysicianName.Set(L"R\u00e9f\u00e9rent");
         },
         "ISO_IR 192", "M\xc3\x84ller^\xce\xb1", "R\xc3\xa9\x66\xc3\xa9rent"},
        {"a Latin letter stays in Latin-1", [](ProjectionSeriesInfo& info) { info.patientName.Set(L"M\u00c4ller"); },
         "ISO_IR 100", "M\xc4ller", "Referrer^Rita"},
        {"a present but empty character set names no set",
         [](ProjectionSeriesInfo& info) { info.specificCharacterSet.Set(""); }, nullptr, "Doe^Jane", "Referrer^Rita"},
        {"an empty character set that cannot hold the name gives UTF-8",
         [](ProjectionSeriesInfo& info) {
             info.specificCharacterSet.Set("");
             info.patientName.Set(L"M\u00c4ller");
         },
         "ISO_IR 192", "M\xc3\x84ller", "Referrer^Rita"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectionSeriesInfo info = AsciiRecord();
        c.change(info);
        const std::string path = Build(info, SmallProjection());
        // Ends the test at once, because an empty path leaves no file for the checks below to
        // read.
        ASSERT_FALSE(path.empty());
        // A null expects the element to be missing altogether; an element written without value
        // would fail the check too.
        if (c.characterSet != nullptr)
            EXPECT_EQ(One(path, "0008,0005"), c.characterSet);
        else
            EXPECT_FALSE(Has(path, "0008,0005"));
        EXPECT_EQ(One(path, "0010,0010"), c.patientName);
        EXPECT_EQ(One(path, "0008,0090"), c.referrer);
        // ASCII letters have the same bytes in Latin-1 and UTF-8, so this text must stay the same
        // in each case.
        EXPECT_EQ(One(path, "0020,0010"), "S1");
    }
}

// Texts already in the data set, nested ones included, are re-encoded when the set changes.
TEST_F(ProjectionDataSet, TheChangeToUtf8ReencodesEveryTextOfTheDataSetInsideSequencesToo)
{
    // ApplySeriesInfo is called directly here, since it takes a data set that already holds texts,
    // which the builder's interface does not allow.
    DcmDataset dataset;
    ASSERT_TRUE(dataset.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 100").good());
    DcmItem* item = nullptr;
    // Item number -2 asks DCMTK to append a new item.
    ASSERT_TRUE(dataset.findOrCreateSequenceItem(DCM_ReferencedSeriesSequence, item, -2).good());
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and \xdfe would be one character too large for a char.
    ASSERT_TRUE(item->putAndInsertString(DCM_AdmittingDiagnosesDescription, "Gr\xfc\xdf"
                                                                            "e")
                    .good());                                                     // LO
    ASSERT_TRUE(item->putAndInsertString(DCM_ImageComments, "\xe9t\xe9").good()); // LT
    // A UID is not subject to the character set, so it must come through the change untouched.
    ASSERT_TRUE(item->putAndInsertString(DCM_ReferencedSOPInstanceUID, "1.2.3").good());
    ProjectionSeriesInfo info = AsciiRecord();
    // Neither letter exists in Latin-1, which forces the change to UTF-8. The Latin-1 bytes FC, DF
    // and E9 put in above must then become C3 BC, C3 9F and C3 A9.
    info.patientName.Set(L"\u03b1\u03b2");

    EXPECT_TRUE(ApplySeriesInfo(info, dataset));
    const std::string path = folder.Write(dataset, "prepared.dcm");
    EXPECT_EQ(One(path, "0008,0005"), "ISO_IR 192");
    EXPECT_EQ(One(path, "0010,0010"), "\xce\xb1\xce\xb2");
    EXPECT_EQ(One(path, "0008,1080"), "Gr\xc3\xbc\xc3\x9f"
                                      "e");
    EXPECT_EQ(One(path, "0020,4000"), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(One(path, "0008,1155"), "1.2.3");
}

TEST_F(ProjectionDataSet, AbsentValuesAreWrittenEmptyOrLeftOutByTheirKind)
{
    // Starts from an empty record instead of AsciiRecord, so that the UIDs are the only values it
    // has.
    ProjectionSeriesInfo info;
    info.studyInstanceUid = "1.2.3.4";
    info.seriesInstanceUid = "1.2.3.5";
    const std::string path = Build(info, SmallProjection());
    ASSERT_FALSE(path.empty());
    struct Row {
        const char* tag;
        bool written; // empty; otherwise absent
    };
    // The first ten tags must be there even without a value: the patient's name, ID, sex and birth
    // date, the study's date, time, ID, accession number and referring physician, and the series
    // number. The other ten may appear only with a value.
    const Row rows[] = {
        {"0010,0010", true},  {"0010,0020", true},  {"0010,0040", true},  {"0010,0030", true},  {"0008,0020", true},
        {"0008,0030", true},  {"0020,0010", true},  {"0008,0050", true},  {"0008,0090", true},  {"0020,0011", true},
        {"0010,1020", false}, {"0010,1030", false}, {"0008,1030", false}, {"0008,0060", false}, {"0008,103e", false},
        {"0008,1050", false}, {"0008,1070", false}, {"0008,0021", false}, {"0008,0031", false}, {"0020,0052", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // The two outcomes differ only in the length of the list: an element without value gives
        // one empty text, a missing element gives no entry.
        const std::vector<std::string> values = DumpedValues(path, row.tag);
        if (row.written)
            EXPECT_EQ(values, std::vector<std::string>{""});
        else
            EXPECT_TRUE(values.empty());
    }
    EXPECT_EQ(One(path, "0020,000d"), "1.2.3.4");
}

TEST_F(ProjectionDataSet, PresentValuesKeepTheirFormsDatesAndTimesInDicomForm)
{
    // Adds the members AsciiRecord leaves unset, so that the optional attributes are written too.
    ProjectionSeriesInfo info = AsciiRecord();
    info.patientSize.Set(L"1.72");
    info.patientWeight.Set(L"64");
    info.patientBirthDate.Set(2440588); // 1 January 1970
    info.frameOfReferenceUid.Set("1.2.3.7");
    info.performingPhysicianName.Set(L"Performer");
    info.operatorsName.Set(L"Operator");
    info.studyDescription.Set(L"Chest");
    const std::string path = Build(info, SmallProjection());
    ASSERT_FALSE(path.empty());
    struct Row {
        const char* tag;
        const char* value;
    };
    // Times keep four decimals even when they are zero, as in 120000.0000. Size and weight are
    // texts in the record and go out as given: 64 does not become 64.000000.
    const Row rows[] = {
        {"0008,0020", "20000101"},    {"0008,0030", "000045.1234"}, {"0008,0021", "20000102"},
        {"0008,0031", "120000.0000"}, {"0010,0030", "19700101"},    {"0010,1020", "1.72"},
        {"0010,1030", "64"},          {"0020,0052", "1.2.3.7"},     {"0008,0060", "CT"},
        {"0020,0011", "8"},           {"0008,103e", "MIP"},         {"0008,1050", "Performer"},
        {"0008,1070", "Operator"},    {"0008,1030", "Chest"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(One(path, row.tag), row.value) << row.tag;
    // The new series' UID at the top level, after the source series' inside the references.
    EXPECT_EQ(DumpedValues(path, "0020,000e").back(), "1.2.826.0.1.3680043.9.7433.60.2");
}

TEST_F(ProjectionDataSet, TheFixedAttributesDescribeTheFramesAndTheirValues)
{
    // The members set here are ones SmallProjection leaves at their defaults, except for the
    // width.
    CMIPInfo mip = SmallProjection();
    mip.outputWidth = 0x10000 + 20; // only the low 16 bits are written
    mip.rescaleSlope = 1.0;
    mip.rescaleIntercept = -1024.0;
    mip.smallestStoredValue = 3;
    mip.largestStoredValue = 4095;
    mip.huMark = "HU";
    mip.units = "HU";
    const std::string path = Build(AsciiRecord(), mip);
    ASSERT_FALSE(path.empty());
    struct Row {
        const char* tag;
        const char* value;
    };
    // Pixel Spacing gives the distance between rows first, so the slice spacing 1.25 comes before
    // the pixel size 0.5. Floating-point values are written with six decimals. The frame time of
    // 62.5 ms plays 16 frames per second, since 1000 / 62.5 is 16.
    const Row rows[] = {
        {"0008,0016", "1.3.6.1.4.1.32473.1.14"},
        {"0008,0064", "SYN"},
        {"0020,0013", "1"},
        {"0028,0301", "NO"},
        {"0028,1050", "40.000000"},
        {"0028,1051", "400.000000"},
        {"0028,0004", "MONOCHROME2"},
        {"0028,0002", "1"},
        {"0028,0106", "3"},
        {"0028,0107", "4095"},
        {"0028,0103", "0"},
        {"0028,0011", "20"},
        {"0028,0010", "6"},
        {"0028,0008", "72"},
        {"0028,0030", "1.250000\\0.500000"},
        {"0028,1054", "HU"},
        {"0028,1053", "1.000000"},
        {"0028,1052", "-1024.000000"},
        {"0054,1001", "HU"},
        {"0028,6010", "1"},
        {"0018,1244", "0"},
        {"0018,1063", "62.500000"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(One(path, row.tag), row.value) << row.tag;
    const std::string instance = One(path, "0008,0018");
    // Only the start of the instance UID is fixed; the rest differs from one build to the next, so
    // it cannot be compared as a whole.
    EXPECT_EQ(instance.rfind("1.3.6.1.4.1.32473.2.5.6.", 0), 0u) << instance;
    // The device texts come from the program's version record, in plain ASCII.
    for (const char* tag : {"0018,1016", "0018,1018", "0018,1019"}) {
        const std::string text = One(path, tag);
        // The cast matters where char is signed: a byte such as 0xC4 would be negative there and
        // pass as less than 128.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
            << tag;
    }
    // Two built data sets never share an instance.
    EXPECT_NE(One(Build(AsciiRecord(), mip, "second.dcm"), "0008,0018"), instance);
}

TEST_F(ProjectionDataSet, TheSampleSizeGivesTheBitsOrNoneAndOptionalValuesStayOut)
{
    struct Case {
        std::int32_t bytes;
        std::vector<std::string> bits; // allocated, stored, high bit; empty: none
    };
    // The high bit is the number of stored bits less one. A sample size other than 1 or 2 bytes
    // leaves all three elements out, but the data set is still built.
    const Case cases[] = {{1, {"8", "8", "7"}}, {2, {"16", "16", "15"}}, {0, {}}, {3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        CMIPInfo mip = SmallProjection();
        mip.bytesPerSample = c.bytes;
        const std::string path = Build(AsciiRecord(), mip);
        ASSERT_FALSE(path.empty());
        std::vector<std::string> bits;
        // Collects the three tags in the order of the expected list. A missing tag adds nothing,
        // so a list that is too short shows a missing element.
        for (const char* tag : {"0028,0100", "0028,0101", "0028,0102"})
            for (const std::string& value : DumpedValues(path, tag))
                bits.push_back(value);
        EXPECT_EQ(bits, c.bits);
        // Without a HU mark and units there is neither Rescale Type nor Units.
        EXPECT_FALSE(Has(path, "0028,1054"));
        EXPECT_FALSE(Has(path, "0054,1001"));
    }
}

TEST_F(ProjectionDataSet, TheParametersLieInItemsWithTheirOwnPrivateBlock)
{
    // Names and values belong together by position: value i is read from the same item as name i.
    struct Case {
        const char* name;
        std::int32_t mode;
        bool region;
        double suvFactor;
        std::vector<std::string> names;
        std::vector<std::string> values;
    };
    // An SUV factor of 0 gives no item, and a region adds one. 1.23456789012e-05 would take 17
    // characters, over the limit of 15, so the factor falls back to six decimals, 1.234568e-05.
    // 1234.56789012 takes 13 and keeps its twelve digits.
    const Case cases[] = {
        {"a maximum without region or SUV", 0, false, 0.0, {"MIP MODE", "MIP VERSION"}, {"0", "3"}},
        {"a minimum within a region, SUV 0.5",
         1,
         true,
         0.5,
         {"MIP MODE", "MIP VERSION", "MIP ROI", "SUV SCALE FACTOR"},
         {"1", "3", "any roi", "0.5"}},
        {"an SUV factor too long for twelve digits in fifteen places",
         0,
         false,
         1.23456789012345e-5,
         {"MIP MODE", "MIP VERSION", "SUV SCALE FACTOR"},
         {"0", "3", "1.234568e-05"}},
        {"an SUV factor of twelve digits keeps them",
         0,
         false,
         1234.56789012,
         {"MIP MODE", "MIP VERSION", "SUV SCALE FACTOR"},
         {"0", "3", "1234.56789012"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMIPInfo mip = SmallProjection();
        mip.mode = c.mode;
        mip.suvFactor = c.suvFactor;
        if (c.region)
            mip.roiStructure = utility::intrusive_ptr<IStructure>(new DataSetRegion);
        const std::string path = Build(AsciiRecord(), mip);
        ASSERT_FALSE(path.empty());
        // The data set's block and each item's own block: the first free one, 0x10.
        EXPECT_EQ(DumpedValues(path, "7eff,0010"), std::vector<std::string>(c.names.size() + 1, "ZODTK"));
        // Block 0x10 owns the elements 1000 to 10ff, so offset 21 in it is 1021. This is the
        // sequence itself and must be there once, while its items hold the names at 102e and the
        // values at 1027.
        EXPECT_EQ(DumpedValues(path, "7eff,1021").size(), 1u);
        EXPECT_EQ(DumpedValues(path, "7eff,102e"), c.names);
        EXPECT_EQ(DumpedValues(path, "7eff,1027"), c.values);
    }
}

// The parameters take the first private block no other creator holds: with every block taken
// there are none, with one freed they go there.
TEST_F(ProjectionDataSet, TheParametersTakeTheOneFreePrivateBlockAndNoneWhenAllAreTaken)
{
    // An otherwise empty data set: only the private creators decide where the parameters can go.
    DcmDataset dataset;
    char creator[16];
    // DICOM keeps the elements 0010 to 00FF of a private group for creators, which makes 240
    // blocks. The counter must be wider than a byte, or it would wrap after 0xFF and the loop
    // would never end.
    for (Uint16 block = 0x10; block <= 0xFF; ++block) {
        std::snprintf(creator, sizeof creator, "OTHER %02X", block);
        ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, block, EVR_LO), creator).good());
    }
    EXPECT_FALSE(WriteProjectionParameters(dataset, SmallProjection()));
    // With one block free the parameters go there.
    RemoveElement(dataset, DcmTagKey(0x7EFF, 0x0042));
    EXPECT_TRUE(WriteProjectionParameters(dataset, SmallProjection()));
    const std::string path = folder.Write(dataset, "blocks.dcm");
    // One also requires that the creator occurs once at this number: the items inside the sequence
    // do not take over the number of the block outside.
    EXPECT_EQ(One(path, "7eff,0042"), "ZODTK");
    // The block number is the high byte of the element number, so offset 21 in block 0x42 is 4221.
    EXPECT_EQ(DumpedValues(path, "7eff,4221").size(), 1u);
}

TEST_F(ProjectionDataSet, TheSourceImagesAreReferencedOncePerInstanceWithTheirFrames)
{
    const char* ct = "1.2.840.10008.5.1.4.1.1.2";
    CMIPInfo mip = SmallProjection();
    // Three keys name the same instance and must merge into one item whose frames are sorted. The
    // last key has no frame number, so its item gets no frame list and 0008,1160 occurs only once.
    mip.sourceImageKeys = {{ct, "1.2.3.10", 2}, {ct, "1.2.3.10", 0}, {ct, "1.2.3.10", 1}, {ct, "1.2.3.9", -1}};
    const std::string path = Build(AsciiRecord(), mip);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(DumpedValues(path, "0008,1115").size(), 1u);
    EXPECT_EQ(DumpedValues(path, "0008,1140").size(), 1u);
    // "1.2.3.10" comes before "1.2.3.9" byte by byte.
    EXPECT_EQ(DumpedValues(path, "0008,1155"), (std::vector<std::string>{"1.2.3.10", "1.2.3.9"}));
    EXPECT_EQ(DumpedValues(path, "0008,1150"), (std::vector<std::string>{ct, ct}));
    EXPECT_EQ(DumpedValues(path, "0008,1160"), std::vector<std::string>{"0\\1\\2"});
    // The item's Series Instance UID (in file order first) is the source series'; the top
    // level's the new series'.
    EXPECT_EQ(DumpedValues(path, "0020,000e"),
              (std::vector<std::string>{"1.2.3.99", "1.2.826.0.1.3680043.9.7433.60.2"}));
}

TEST_F(ProjectionDataSet, WithoutSourceImagesThereIsNoDataSet)
{
    CMIPInfo mip = SmallProjection();
    mip.sourceImageKeys.clear();
    // Calls the builder itself, as Build would turn the null result into an empty path.
    EXPECT_EQ(BuildProjectionDataSet(AsciiRecord(), mip, "1.2.3.99"), nullptr);
}

// Frame k shows the stack turned by -k x 5 degrees about the rotation axis: its first pixel is
// the start point turned so, its rows point at the axis and its columns run along it. The file
// holds DICOM's patient coordinates, x and y of the program's negated.
TEST_F(ProjectionDataSet, SeventyTwoFramesLieOnTheCircleAboutTheAxisFiveDegreesApart)
{
    // Negating x and y twice gives the same point again, so the function serves both ways, and for
    // directions as well as for points.
    const auto inFile = [](const zolib::Point3& p) { return zolib::Point3{-p.x, -p.y, p.z}; };
    struct Case {
        const char* name;
        zolib::Point3 axis;
        // Its length of 5 is used below, where a factor of 0.2 turns it into a unit vector. It
        // must be perpendicular to the axis: for the tilted one, 0.6 x 3.2 - 0.8 x 2.4 is 0.
        zolib::Point3 offset; // of the start point from the centre, across the axis, 5 mm long
        double along;         // and along the axis: the first slice may lie before the centre
        // Frame 18's first pixel in the file, worked out by hand (-90 degrees about the axis).
        zolib::Point3 frame18;
    };
    const zolib::Point3 centre{10.0, -20.0, 30.0};
    // The last column adds the centre and then negates x and y. In the first case (10, -20, 30) +
    // (0, 5, 0) is (10, -15, 30), which is (-10, 15, 30) in the file.
    const Case cases[] = {
        // z x (-5, 0, 0) = (0, -5, 0); turned by -90 degrees: (0, 5, 0) from the centre.
        {"about the z axis", {0.0, 0.0, 1.0}, {-5.0, 0.0, 0.0}, 0.0, {-10.0, 15.0, 30.0}},
        // a x v = (0, 0.6, 0.8) x (-3, 3.2, -2.4) = (-4, -2.4, 1.8); turned by -90: (4, 2.4, -1.8).
        {"about a tilted axis", {0.0, 0.6, 0.8}, {-3.0, 3.2, -2.4}, 0.0, {-14.0, 17.6, 28.2}},
        // The circle 0.4 mm before the centre along z; the rows still point straight at the axis.
        {"a start before the centre along the axis", {0.0, 0.0, 1.0}, {-5.0, 0.0, 0.0}, -0.4, {-10.0, 15.0, 29.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMIPInfo mip = SmallProjection();
        mip.geometryValid = true;
        mip.rotationAxis = c.axis;
        mip.rotationCentre = centre;
        mip.startPoint = centre + c.offset + c.axis * c.along;
        const std::string path = Build(AsciiRecord(), mip);
        ASSERT_FALSE(path.empty());
        ASSERT_EQ(DumpedValues(path, "5200,9230").size(), 1u);
        // DumpedValues keeps the file order and each frame has one position and one orientation,
        // so index k is frame k in both lists.
        const std::vector<std::string> positions = DumpedValues(path, "0020,0032");
        const std::vector<std::string> orientations = DumpedValues(path, "0020,0037");
        ASSERT_EQ(positions.size(), 72u);
        ASSERT_EQ(orientations.size(), 72u);
        const zolib::Point3 column = inFile(c.axis);
        for (std::size_t k = 0; k < positions.size(); ++k) {
            SCOPED_TRACE(k);
            zolib::Point3 p;
            double o[6];
            // The doubled backslash is the separator DICOM puts between values. The count sscanf
            // returns shows that every component was there and could be read as a number.
            ASSERT_EQ(std::sscanf(positions[k].c_str(), "%lf\\%lf\\%lf", &p.x, &p.y, &p.z), 3);
            ASSERT_EQ(std::sscanf(orientations[k].c_str(), "%lf\\%lf\\%lf\\%lf\\%lf\\%lf", &o[0], &o[1], &o[2], &o[3],
                                  &o[4], &o[5]),
                      6);
            // Negative, as the stack turns backwards: frame 1 is at -5 degrees and frame 18 at
            // -90.
            const double angle = -static_cast<double>(k) * 5.0 * std::numbers::pi / 180.0;
            // A vector v perpendicular to a unit axis a turns to v cos + (a x v) sin. Rodrigues'
            // formula has a third term along the axis, which is zero here because the offset has
            // no part in that direction.
            const zolib::Point3 turned =
                c.offset * std::cos(angle) + zolib::Point3::Cross(c.axis, c.offset) * std::sin(angle);
            // The part along the axis is added after the turn, which leaves it unchanged.
            const zolib::Point3 expected = inFile(centre + turned + c.axis * c.along);
            // The tolerance is finer than six decimals: a coordinate such as 5 cos 5° =
            // 4.98097349... rounded to 4.980973 would miss it.
            EXPECT_NEAR((p - expected).Length(), 0.0, 1e-9);
            // The row runs from the first pixel towards the axis, so it is the turned offset
            // reversed and scaled by 1/5. The shift along the axis is left out, or the row would
            // be tilted in the third case.
            const zolib::Point3 row = inFile(turned * -0.2);
            EXPECT_NEAR((zolib::Point3{o[0], o[1], o[2]} - row).Length(), 0.0, 1e-9);
            EXPECT_NEAR((zolib::Point3{o[3], o[4], o[5]} - column).Length(), 0.0, 1e-9);
            if (k == 0) {
                // Frame 0 is not turned, so it must begin at the start point as it was given,
                // whatever the formula above says.
                EXPECT_NEAR((p - inFile(mip.startPoint)).Length(), 0.0, 1e-9);
            }
            if (k == 18) {
                // Guards the direction of the turn with a value that does not come from the
                // formula. Turning by +90 degrees would give y = 25 in the first case, not 15.
                EXPECT_NEAR((p - c.frame18).Length(), 0.0, 1e-9);
            }
        }
    }
}

TEST_F(ProjectionDataSet, FramesWithoutPlanesGetNoPerFrameItems)
{
    struct Case {
        const char* name;
        std::function<void(CMIPInfo&)> change;
        std::size_t items;
    };
    // The loop sets up a valid geometry, and each of the first four rows spoils one thing in it.
    // The last row shows that the same geometry does give items, one for each frame.
    const Case cases[] = {
        {"geometry not valid", [](CMIPInfo& mip) { mip.geometryValid = false; }, 0},
        {"no frames", [](CMIPInfo& mip) { mip.frameCount = 0; }, 0},
        {"a start point on the axis gives no row direction", [](CMIPInfo& mip) { mip.startPoint = mip.rotationCentre; },
         0},
        {"a slice spacing of nothing", [](CMIPInfo& mip) { mip.sliceSpacing = 0.0; }, 0},
        {"four frames", [](CMIPInfo& mip) { mip.frameCount = 4; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMIPInfo mip = SmallProjection();
        mip.geometryValid = true;
        mip.rotationAxis = {0.0, 0.0, 1.0};
        mip.rotationCentre = {0.0, 0.0, 0.0};
        mip.startPoint = {-4.0, 0.0, 0.0};
        // Must come after the geometry is set, or the assignments above would overwrite the
        // change; the start point case also reads the centre.
        c.change(mip);
        const std::string path = Build(AsciiRecord(), mip);
        // Missing planes do not stop the build: the data set is there in each case.
        ASSERT_FALSE(path.empty());
        // Without planes the sequence itself must be missing, not merely be empty.
        EXPECT_EQ(DumpedValues(path, "5200,9230").size(), c.items == 0 ? 0u : 1u);
        EXPECT_EQ(DumpedValues(path, "0020,0032").size(), c.items);
    }
}

TEST(WideToAsciiString, EveryUtf16UnitBeyondAsciiBecomesAQuestionMark)
{
    // The text is a pointer and not a std::wstring so that a null can be passed, which must give
    // an empty text.
    struct Case {
        const wchar_t* text;
        std::string ascii;
    };
    // 0x7f is the last ASCII character and is kept, while 0x80 is the first to be replaced.
    // U+1F600 is the pair D83D DE00 in UTF-16 and gives two marks, even where a wchar_t is wide
    // enough to hold it as one.
    const Case cases[] = {
        {L"Company 1.0", "Company 1.0"},
        {L"Gr\u00fc\u00dfe", "Gr??e"},
        {L"\x7f\x80", "\x7f?"},
        {L"a\U0001F600b", "a??b"}, // two UTF-16 units
        {L"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideToAsciiString(c.text), c.ascii);
}

}
}
