// The older stored form of the Cobb angle and the ratio, which kept all four points in one group:
// items made by DCMTK's dump2dcm and read back become four groups of one point on the same image
// and frame, with the points and the stored value as they were and measuring what four stored
// groups of the same points measure; every other form stays as read.
#include "measurements/objects/CMeasurementCobbAngle.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementRatio.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace two_line_stored_form_tests {

using storedmeasurementtest::Encoding;

// Each image's SOP instance UID is its series UID with ".1" appended. Only kOpenSeries is handed
// to OpenStack, so an item that names kClosedSeries refers to an image that is not open, and its
// points cannot be put on a plane.
const std::string kStudy = "1.2.826.0.1.3680043.10.543.179.1";
const std::string kOpenSeries = "1.2.826.0.1.3680043.10.543.179.2";
const std::string kClosedSeries = "1.2.826.0.1.3680043.10.543.179.3";

// A SLICE group on the SOP instance with the points (x\y pairs) and, unless told otherwise, a
// "VALUE" of 5.71 degrees.
std::string GroupLines(const std::string& series, const std::string& sop, const std::string& points,
                       bool withValue = true)
{
    // The doubled backslash is C++ escaping and reaches the dump as one, between the unit and the
    // display text. The test reads the number back as 5.71 under value key 6 and the text as "5.7
    // deg".
    const std::string value = "(7eff,1038) SQ (Sequence)\n"
                              "(fffe,e000) na (Item)\n"
                              "(7eff,0010) LO [ZODTK]\n"
                              "(7eff,102e) LT [VALUE]\n"
                              "(0040,a30a) DS [5.71]\n"
                              "(7eff,1026) LT [deg\\5.7 deg]\n"
                              "(fffe,e00d) na (ItemDelimitationItem)\n"
                              "(fffe,e0dd) na (SequenceDelimitationItem)\n";
    // In DICOM a private creator element reserves its block only within its own item, so every
    // nested item repeats (7eff,0010). String values stand in brackets, while the binary FL values
    // are written bare, as dump2dcm expects.
    return "(fffe,e000) na (Item)\n"
           "(7eff,0010) LO [ZODTK]\n"
           "(7eff,102e) LT [SLICE]\n"
           "(0020,000e) UI [" +
           series + "]\n(0008,1155) UI [" + sop +
           "]\n"
           "(0008,1160) IS [0]\n"
           "(7eff,1031) FL " +
           points + "\n" + (withValue ? value : std::string()) + "(fffe,e00d) na (ItemDelimitationItem)\n";
}

// `groups` must hold complete items, each with its own delimiter, because they are pasted straight
// between the sequence's start and its delimitation item. Several groups are made by joining
// GroupLines results.
std::string ItemLines(const std::string& type, const std::string& groups)
{
    return "(7eff,0010) LO [ZODTK]\n"
           "(7eff,102e) LT [" +
           type +
           "]\n"
           "(7eff,1020) UI [1.2.826.0.1.3680043.10.543.179.9]\n"
           "(7eff,1021) SQ (Sequence)\n" +
           groups + "(fffe,e0dd) na (SequenceDelimitationItem)\n";
}

// The string and the list hold the same four points and must be changed together. All the
// coordinates are sums of a few powers of two (0.625 = 1/2 + 1/8), so they pass through 32-bit FL
// without rounding and can be compared with EXPECT_EQ.
const std::string kFourPoints = "0.25\\0.5\\0.75\\0.5\\0.25\\0.625\\0.75\\0.875";
const std::vector<zolib::Point2> kFourPointList{{0.25, 0.5}, {0.75, 0.5}, {0.25, 0.625}, {0.75, 0.875}};

// What a two-line measurement measures from its points, as its kind computes it, and the labels
// and values it then shows, group by group.
struct Measured {
    // The defaults are what a failed computation would leave behind, so two failures would look
    // alike; ExpectSameMeasured therefore checks this flag on its own.
    bool computed = false;
    double first = 0;
    double second = 0;
    double angle = 0;
    // An empty string means there was no such group, whereas "(none)" means the group exists but
    // has no label.
    std::array<std::wstring, 4> labels;
    // Value key 6, the key under which the stored "VALUE" is read; `sizes` holds key 0 of the same
    // group.
    std::array<double, 4> values{};
    std::array<double, 4> sizes{};
    std::wstring listText;
};

using Compute = std::function<bool(CMeasurement&, double&, double&, double&)>;

// Runs the kind's own computation first, then forces a value update without a view, and only then
// collects labels, values and list text, so that these are the updated ones and not those read
// from the file.
Measured Measure(CMeasurement& measurement, const Compute& compute)
{
    Measured measured;
    measured.computed = compute(measurement, measured.first, measured.second, measured.angle);
    EXPECT_TRUE(measurement.UpdateValues(nullptr, true, 0));
    // The second bound keeps a measurement with fewer than four groups from being read past its
    // end; the entries left over keep their defaults and show up as differences in the comparison.
    for (std::int32_t k = 0; k < 4 && k < measurement.GetGroupCount(); ++k) {
        const CMeasurementPointGroup& group = *measurement.GetGroup(k);
        const CMeasurementText* label = group.FindExtraLabel(0);
        const auto at = static_cast<std::size_t>(k);
        measured.labels[at] = label != nullptr ? label->GetText() : L"(none)";
        measured.values[at] = GetMeasurementValue(group.GetValues(), 6);
        measured.sizes[at] = GetMeasurementValue(group.GetValues(), 0);
    }
    measurement.GetValueText(measured.listText, 0, 0);
    return measured;
}

// Compares with exact equality, not a tolerance: both measurements hold the same points read from
// the same numbers, so any difference means the split changed something.
void ExpectSameMeasured(const Measured& split, const Measured& fourGroups)
{
    EXPECT_TRUE(split.computed);
    EXPECT_EQ(split.computed, fourGroups.computed);
    EXPECT_EQ(split.first, fourGroups.first);
    EXPECT_EQ(split.second, fourGroups.second);
    EXPECT_EQ(split.angle, fourGroups.angle);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(split.labels[k], fourGroups.labels[k]);
        EXPECT_EQ(split.values[k], fourGroups.values[k]);
        EXPECT_EQ(split.sizes[k], fourGroups.sizes[k]);
    }
    // Two empty texts would compare equal, so the text must first be shown to exist.
    EXPECT_FALSE(split.listText.empty());
    EXPECT_EQ(split.listText, fourGroups.listText);
}

class TwoLineStoredForm : public grouptest::StackFixture {
protected:
    // The counter is raised before use, so the objects of one test go to two-line-1.dcm,
    // two-line-2.dcm and so on, and a second object does not overwrite the first one's file.
    std::unique_ptr<DcmFileFormat> MakeObject(const std::string& lines)
    {
        return storedmeasurementtest::MakeObjectFromDump(raw.File("two-line-" + std::to_string(++m_files) + ".dcm"),
                                                         lines, Encoding::ExplicitVR);
    }

private:
    // GoogleTest builds a new fixture for each test, so the numbering starts again with every
    // test.
    int m_files = 0;
};

TEST_F(TwoLineStoredForm, OneGroupOfFourPointsBecomesFourGroupsOfOne)
{
    const std::vector<grouptest::ImagePtr> open = OpenStack(kStudy, kOpenSeries, 1);
    ASSERT_EQ(open.size(), 1u);
    const std::string openSop = kOpenSeries + ".1";
    const std::string closedSop = kClosedSeries + ".1";
    using Make = std::function<utility::intrusive_ptr<CMeasurement>()>;
    // A factory rather than a finished object, since an open-image row needs two separate
    // measurements: one for the split form and one for the four-group form.
    const Make cobb = [] { return utility::intrusive_ptr<CMeasurement>(new CMeasurementCobbAngle(nullptr)); };
    const Make ratio = [] { return utility::intrusive_ptr<CMeasurement>(new CMeasurementRatio(nullptr)); };
    // The cast to a reference throws std::bad_cast when the kind is wrong, so a row's `compute`
    // must belong to the kind its `make` creates.
    const Compute cobbAngle = [](CMeasurement& measurement, double& first, double& second, double& angle) {
        return dynamic_cast<CMeasurementCobbAngle&>(measurement)
            .ComputeLengthsAndAngle(first, second, angle, nullptr, 0);
    };
    const Compute ratioLengths = [](CMeasurement& measurement, double& first, double& second, double& angle) {
        return dynamic_cast<CMeasurementRatio&>(measurement).ComputeValues(first, second, angle, nullptr);
    };
    struct Row {
        const char* name;
        Make make;
        Compute compute;
        std::string type;
        std::string series;
        std::string sop;
        // The expected load status: 2 when the named image is open, 3 when it is not. It also
        // selects which point and image checks apply below.
        std::int32_t status;
    };
    const Row rows[] = {
        {"a Cobb angle on an open image", cobb, cobbAngle, "COBB", kOpenSeries, openSop, 2},
        {"a Cobb angle on an image not open", cobb, cobbAngle, "COBB", kClosedSeries, closedSop, 3},
        {"a ratio on an open image", ratio, ratioLengths, "RATIO", kOpenSeries, openSop, 2},
        {"a ratio on an image not open", ratio, ratioLengths, "RATIO", kClosedSeries, closedSop, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto file = MakeObject(ItemLines(row.type, GroupLines(row.series, row.sop, kFourPoints)));
        ASSERT_TRUE(file);
        DcmItem* item = storedmeasurementtest::FirstStoredItem(*file);
        ASSERT_NE(item, nullptr);
        const utility::intrusive_ptr<CMeasurement> measurement = row.make();
        // -1 is none of the expected statuses, so a load that leaves the status unset fails the
        // check.
        std::int32_t status = -1;
        measurement->LoadFromItem(status, *item, converters.reader);
        EXPECT_EQ(status, row.status);
        // Fatal, because the loop below dereferences groups 0 to 3.
        ASSERT_EQ(measurement->GetGroupCount(), 4);
        for (std::int32_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const CMeasurementPointGroup& group = *measurement->GetGroup(k);
            ASSERT_EQ(group.GetPointCount(), 1);
            const zolib::Point3 point = group.GetPoint(0);
            const zolib::Point2& stored = kFourPointList[static_cast<std::size_t>(k)];
            if (row.status == 2) {
                // Read onto the open image's plane, as the group's own reading puts it.
                const zolib::Point3 expected = open.front()->GetPlaneGeometry()->ImageToPatient(stored);
                EXPECT_NEAR(zolib::Point3::Distance(point, expected), 0.0, 1e-9);
            } else {
                // The stored fraction, not yet taken onto an image.
                EXPECT_EQ(point.x, stored.x);
                EXPECT_EQ(point.y, stored.y);
                // A z of -1 goes with a point that is still an image fraction, which tells it
                // apart here from a patient position.
                EXPECT_EQ(point.z, -1.0);
            }
            EXPECT_EQ(group.GetSeriesUID(), row.series);
            EXPECT_EQ(group.GetSopInstanceUID(0), row.sop);
            EXPECT_EQ(group.GetFrame(), 0);
            EXPECT_EQ(group.GetImage(), row.status == 2 ? open.front() : nullptr);
            EXPECT_EQ(group.GetPlane().D(), measurement->GetGroup(0)->GetPlane().D());
        }
        // The stored value stays where it was stored.
        EXPECT_EQ(GetMeasurementValue(measurement->GetGroup(0)->GetValues(), 6), 5.71);
        EXPECT_EQ(GetMeasurementValueText(measurement->GetGroup(0)->GetValues(), 6), std::wstring(L"5.7 deg"));
        // The value is not copied into the groups split off. This is checked before Measure, which
        // forces the values to be updated.
        EXPECT_TRUE(measurement->GetGroup(1)->GetValues().empty());
        // Without an open image the points are still fractions, so the comparison of measured
        // values is left to the open rows.
        if (row.status != 2)
            continue;

        // On the open image the split measurement measures what one stored as four groups of
        // one point does, the stored value in the first group only: the same lengths, angle,
        // labels and values.
        const auto fourGroupsFile =
            MakeObject(ItemLines(row.type, GroupLines(row.series, row.sop, "0.25\\0.5") +
                                               GroupLines(row.series, row.sop, "0.75\\0.5", false) +
                                               GroupLines(row.series, row.sop, "0.25\\0.625", false) +
                                               GroupLines(row.series, row.sop, "0.75\\0.875", false)));
        ASSERT_TRUE(fourGroupsFile);
        const utility::intrusive_ptr<CMeasurement> fourGroups = row.make();
        std::int32_t fourGroupsStatus = -1;
        fourGroups->LoadFromItem(fourGroupsStatus, *storedmeasurementtest::FirstStoredItem(*fourGroupsFile),
                                 converters.reader);
        ASSERT_EQ(fourGroupsStatus, 2);
        ASSERT_EQ(fourGroups->GetGroupCount(), 4);
        const Measured split = Measure(*measurement, row.compute);
        ExpectSameMeasured(split, Measure(*fourGroups, row.compute));
        if (row.type == "COBB") {
            // Line 2 climbs half a pixel per pixel across the square pixels: atan(1 / 2).
            EXPECT_NEAR(split.angle, std::atan(0.5) * 180.0 / std::numbers::pi, 1e-9);
        }
    }
}

// Only one group of exactly four points is split. The rows lie close around that case: three
// points, five points, and four points spread over two or four groups.
TEST_F(TwoLineStoredForm, EveryOtherFormStaysAsRead)
{
    struct Row {
        const char* name;
        std::string groups;
        // Gives both expectations at once: its size is the group count and its entries are the
        // points in each group, so {2, 2} means two groups of two.
        std::vector<int> pointsPerGroup;
    };
    const std::string sop = kClosedSeries + ".1";
    const Row rows[] = {
        {"four groups of one point",
         GroupLines(kClosedSeries, sop, "0.25\\0.5") + GroupLines(kClosedSeries, sop, "0.75\\0.5") +
             GroupLines(kClosedSeries, sop, "0.25\\0.625") + GroupLines(kClosedSeries, sop, "0.75\\0.875"),
         {1, 1, 1, 1}},
        {"one group of three points", GroupLines(kClosedSeries, sop, "0.25\\0.5\\0.75\\0.5\\0.25\\0.625"), {3}},
        {"two groups of two points",
         GroupLines(kClosedSeries, sop, "0.25\\0.5\\0.75\\0.5") +
             GroupLines(kClosedSeries, sop, "0.25\\0.625\\0.75\\0.875"),
         {2, 2}},
        {"one group of five points",
         GroupLines(kClosedSeries, sop, "0.25\\0.5\\0.75\\0.5\\0.25\\0.625\\0.75\\0.875\\0.5\\0.5"),
         {5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto file = MakeObject(ItemLines("COBB", row.groups));
        ASSERT_TRUE(file);
        DcmItem* item = storedmeasurementtest::FirstStoredItem(*file);
        ASSERT_NE(item, nullptr);
        utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
        std::int32_t status = -1;
        cobb->LoadFromItem(status, *item, converters.reader);
        // All rows name the image that is not open, so each loads with status 3, the same as a
        // split item on that image.
        EXPECT_EQ(status, 3);
        ASSERT_EQ(cobb->GetGroupCount(), static_cast<std::int32_t>(row.pointsPerGroup.size()));
        for (std::size_t k = 0; k < row.pointsPerGroup.size(); ++k)
            EXPECT_EQ(cobb->GetGroup(static_cast<std::int32_t>(k))->GetPointCount(), row.pointsPerGroup[k]) << k;
    }
    // A malformed item (a group without its points) is refused and leaves nothing to split.
    const auto file = MakeObject(ItemLines("COBB", "(fffe,e000) na (Item)\n(7eff,0010) LO [ZODTK]\n"
                                                   "(7eff,102e) LT [SLICE]\n(fffe,e00d) na (ItemDelimitationItem)\n"));
    // The object itself can be built from this dump, so the refusal below, status 4, comes from
    // reading the item.
    ASSERT_TRUE(file);
    utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
    std::int32_t status = -1;
    cobb->LoadFromItem(status, *storedmeasurementtest::FirstStoredItem(*file), converters.reader);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(cobb->GetGroupCount(), 0);
}

}
