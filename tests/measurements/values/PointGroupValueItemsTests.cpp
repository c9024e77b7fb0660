// The values of a point group in its stored item: one value item per key in key order, then the
// slab item, written and read back by the group on a copy of pydicom's CT_small.dcm opened in the
// studies; value texts in UTF-8 whatever the object's character set, and stored numbers that are
// no finite value left out when read.
#include "measurements/MeasurementValues.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace point_group_value_items_tests {

using grouptest::ImagePtr;
using grouptest::kRoot;
using grouptest::Own;
using grouptest::Text;

class PointGroupValueItems : public grouptest::StackFixture {
protected:
    // A group on the one image of a new stack, holding a size and a mean with their units, shown
    // as a MinIP slab of 5 mm.
    void MakeGroup(CMeasurementPointGroup& group, const std::string& root)
    {
        const std::vector<ImagePtr> images = OpenStack(root, root + ".1", 1);
        ASSERT_EQ(images.size(), 1u);
        ASSERT_EQ(group.AttachToImage({0.25, 0.25, 0}, images[0], 0, measurement), 1);
        group.AppendPoint({0.75, 0.5, 0});
        SetMeasurementValue(group.GetValues(), 4, 40.25, L"40.25", "HU");
        SetMeasurementValue(group.GetValues(), 0, 12.5, L"12.50 mm\u00B2", "mm2");
        group.SetSlab(CMeasurementPointGroup::kSlabMinip, 5);
    }
};

TEST_F(PointGroupValueItems, SizeMeanAndSlabAreWrittenInThatOrderAndReadBackEqual)
{
    CMeasurementPointGroup group(0);
    MakeGroup(group, kRoot + "71");
    // Written for an object in Latin-1 and for one in UTF-8: the value texts are UTF-8 in both.
    struct Case {
        const char* characterSet;
    };
    for (const Case& c : {Case{"ISO_IR 100"}, Case{"ISO_IR 192"}}) {
        SCOPED_TRACE(c.characterSet);
        dcmcs::ConvertUTF16xToIR<wchar_t> writer;
        writer.SetCharacterSet(c.characterSet, true);
        dcmcs::ConvertIRToUTF16x<wchar_t> reader{c.characterSet};
        DcmItem written;
        ASSERT_EQ(group.WriteItem(written, writer, kStoredOnImages), 0);
        DcmSequenceOfItems* values = measurements::FindSequence(written, Own(0x38));
        ASSERT_NE(values, nullptr);
        ASSERT_EQ(values->card(), 3u);

        struct Expected {
            const char* name;
            const char* number; // null: none
            const char* text;   // (7EFF,1026), or (7EFF,1027) for the slab
        };
        const Expected expected[] = {
            {"SIZE", "12.5", "mm^2\\12.50 mm\xC2\xB2"},
            {"MEAN_VALUE", "40.25", "[hnsf'U]\\40.25"},
            {"SLAB", nullptr, "MINIP=5.000"},
        };
        for (unsigned long i = 0; i < values->card(); ++i) {
            SCOPED_TRACE(expected[i].name);
            DcmItem& item = *values->getItem(i);
            EXPECT_EQ(Text(item, DcmTagKey(0x7EFF, 0x0010)), "ZODTK");
            EXPECT_EQ(Text(item, Own(0x2E)), expected[i].name);
            if (expected[i].number != nullptr) {
                OFString number;
                ASSERT_TRUE(item.findAndGetOFString(DCM_NumericValue, number).good());
                EXPECT_EQ(std::string(number.c_str()), expected[i].number);
                EXPECT_EQ(Text(item, Own(0x26)), expected[i].text);
            } else {
                EXPECT_EQ(Text(item, Own(0x27)), expected[i].text);
                EXPECT_EQ(Text(item, Own(0x26)), "(missing)");
            }
        }

        CMeasurementPointGroup read(0);
        ASSERT_EQ(read.ReadItem(&written, reader, measurement), 2);
        ASSERT_EQ(read.GetValues().size(), group.GetValues().size());
        for (const auto& [key, entry] : group.GetValues()) {
            SCOPED_TRACE(key);
            ASSERT_EQ(read.GetValues().count(key), 1u);
            const MeasurementValueEntry& back = read.GetValues().at(key);
            EXPECT_EQ(back.value, entry.value);
            EXPECT_EQ(back.text, entry.text);
            EXPECT_EQ(back.label, entry.label);
        }
        EXPECT_EQ(read.GetSlabMode(), CMeasurementPointGroup::kSlabMinip);
        EXPECT_EQ(read.GetSlabThickness(), 5);
    }
}

TEST_F(PointGroupValueItems, AValueItemWithoutAFiniteNumberOrWithoutItsTextLeavesItsKeyOut)
{
    CMeasurementPointGroup group(0);
    MakeGroup(group, kRoot + "72");
    DcmItem written;
    dcmcs::ConvertUTF16xToIR<wchar_t> writer;
    writer.SetCharacterSet("ISO_IR 192", true);
    ASSERT_EQ(group.WriteItem(written, writer, kStoredOnImages), 0);
    DcmSequenceOfItems* values = measurements::FindSequence(written, Own(0x38));
    ASSERT_NE(values, nullptr);
    ASSERT_GE(values->card(), 2u);

    struct Case {
        const char* number; // null: the element removed
        bool kept;
    };
    const Case cases[] = {
        {"nan", false}, {"inf", false},   {"-Infinity", false}, {"1e999", false}, {"twelve", false},
        {"", false},    {nullptr, false}, {" 7.5", true},       {"1e300", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number != nullptr ? c.number : "(none)");
        DcmItem edited(written);
        DcmSequenceOfItems* editedValues = measurements::FindSequence(edited, Own(0x38));
        ASSERT_NE(editedValues, nullptr);
        // The size item's number, as another program might have stored it.
        DcmItem& size = *editedValues->getItem(0);
        ASSERT_EQ(Text(size, Own(0x2E)), "SIZE");
        (void)size.findAndDeleteElement(DCM_NumericValue);
        if (c.number != nullptr) {
            // What another writer stored as a decimal string need not be one.
            ASSERT_TRUE(size.putAndInsertString(DCM_NumericValue, c.number).good());
        }
        CMeasurementPointGroup read(0);
        dcmcs::ConvertIRToUTF16x<wchar_t> reader{"ISO_IR 192"};
        ASSERT_EQ(read.ReadItem(&edited, reader, measurement), 2);
        EXPECT_EQ(read.GetValues().count(0), c.kept ? 1u : 0u);
        // The other value and the slab are read whatever became of the size.
        EXPECT_EQ(GetMeasurementValue(read.GetValues(), 4), 40.25);
        EXPECT_EQ(read.GetSlabMode(), CMeasurementPointGroup::kSlabMinip);
    }

    // The unit and text element is needed too; an empty one is a value without unit, shown as
    // its number.
    struct TextCase {
        const char* text; // null: the element removed
        bool kept;
    };
    for (const TextCase& c : {TextCase{nullptr, false}, TextCase{"", true}}) {
        SCOPED_TRACE(c.text != nullptr ? "empty" : "(none)");
        DcmItem edited(written);
        DcmItem& size = *measurements::FindSequence(edited, Own(0x38))->getItem(0);
        ASSERT_TRUE(size.findAndDeleteElement(Own(0x26)).good());
        if (c.text != nullptr) {
            ASSERT_TRUE(measurements::PutOwnString(size, DcmTagKey(0x7EFF, 0x10), 0x26, EVR_LT, c.text));
        }
        CMeasurementPointGroup read(0);
        dcmcs::ConvertIRToUTF16x<wchar_t> reader{"ISO_IR 192"};
        ASSERT_EQ(read.ReadItem(&edited, reader, measurement), 2);
        ASSERT_EQ(read.GetValues().count(0), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(read.GetValues().at(0).label, L"");
            EXPECT_EQ(read.GetValues().at(0).text, L"12.50");
        }
    }
}

}
