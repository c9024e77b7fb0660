// The value items of a value map: one item per value in key order with its name, its number as
// a decimal string and its unit and shown text in UTF-8, and the stored-value setter that reads
// them back.
#include "measurements/MeasurementValueItems.h"

#include "dicom/Utf8Conversion.h"
#include "measurements/OwnPrivateElements.h"
#include "tests/measurements/stored/StoredItemProbes.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace measurement_value_items_tests {

using storedtest::Own;
using storedtest::Text;

// Fills value maps in memory, writes them into DICOM sequences and compares the resulting items
// with literal strings, counts and tolerances. WriteItems hands the writer's HRESULT on unchanged.
// Reading back is put together from separate steps: name to key, decimal string to double, UTF-8
// to wide text, then the setter. Each test builds its own maps and sequences, so they share no
// state and need no order.
HRESULT WriteItems(const MeasurementValueMap& map, DcmSequenceOfItems& sequence)
{
    return WriteValuesToSequence(map, sequence);
}

TEST(MeasurementValueItems, EachValueBecomesAnItemInKeyOrderAndReadsBackThroughTheStoredValueSetter)
{
    MeasurementValueMap map;
    // Key 4 goes in before key 0, so the item order checked below comes from the keys and not from
    // the order of insertion.
    SetMeasurementValueWithText(map, 4, 101.25, L"cm\u00B2\\101.3");
    SetMeasurementValueWithText(map, 0, 2.5, L"Area");
    DcmSequenceOfItems sequence(DcmTag(0x7EFF, 0x1038, EVR_SQ));
    ASSERT_EQ(WriteItems(map, sequence), S_OK);
    ASSERT_EQ(sequence.card(), 2u);

    struct Expected {
        const char* name;
        std::int32_t key;
        const char* number;
        const char* text;
    };
    const Expected expected[] = {
        {"SIZE", 0, "2.5", "Area\\ 2.50"},
        {"MEAN_VALUE", 4, "101.25", "cm\xC2\xB2\\101.3"},
    };
    MeasurementValueMap restored;
    for (unsigned long i = 0; i < sequence.card(); ++i) {
        SCOPED_TRACE(expected[i].name);
        DcmItem& item = *sequence.getItem(i);
        EXPECT_EQ(Text(item, DcmTagKey(0x7EFF, 0x0010)), "ZODTK");
        const std::string name = Text(item, Own(0x2E));
        EXPECT_EQ(name, expected[i].name);
        EXPECT_EQ(FindMeasurementValueKey(name), expected[i].key);
        // The padding of the number is not part of its value.
        OFString number;
        ASSERT_TRUE(item.findAndGetOFStringArray(DCM_NumericValue, number).good());
        EXPECT_EQ(number.c_str(), std::string(expected[i].number));
        const std::string written = Text(item, Own(0x26));
        EXPECT_EQ(written, expected[i].text);
        // Read back from what was written: the text is UTF-8 whatever the object's character set.
        std::wstring decoded;
        Utf8ToWide(written.data(), written.size(), decoded);
        SetMeasurementValueWithText(restored, FindMeasurementValueKey(name), std::strtod(number.c_str(), nullptr),
                                    decoded);
    }
    ASSERT_EQ(restored.size(), 2u);
    // Exact equality is fair here: 2.5 and 101.25 have finite binary forms and their decimal
    // strings need no rounding.
    for (const auto& [key, entry] : map) {
        EXPECT_EQ(restored.at(key).value, entry.value);
        EXPECT_EQ(restored.at(key).label, entry.label);
        EXPECT_EQ(restored.at(key).text, entry.text);
    }
}

TEST(MeasurementValueItems, NamesExistForTheSevenValueKeysOnlyAndTheSlabItemHasItsOwn)
{
    const char* names[] = {"SIZE", "PERIMETER", "MIN_VALUE", "MAX_VALUE", "MEAN_VALUE", "STD_DEV", "VALUE"};
    for (std::int32_t key = 0; key < 7; ++key) {
        EXPECT_STREQ(GetMeasurementValueName(key), names[key]);
        EXPECT_EQ(FindMeasurementValueKey(names[key]), key);
    }
    // 7 and -1 lie just outside the key range. -1 is also what the name lookup gives for an
    // unknown name, so passing that result on yields null.
    EXPECT_EQ(GetMeasurementValueName(7), nullptr);
    EXPECT_EQ(GetMeasurementValueName(-1), nullptr);
    // The lookup is exact: case, a trailing space or a shortened name makes it fail, so padding
    // must be gone before a name is looked up.
    for (const char* other : {"SLAB", "size", "SIZE ", "", "MEAN"})
        EXPECT_EQ(FindMeasurementValueKey(other), -1) << other;
    EXPECT_STREQ(GetMeasurementSlabName(), "SLAB");
}

TEST(MeasurementValueItems, NumbersFitTheDecimalStringAndKeepTheirPrecisionWhereTheyCan)
{
    struct Case {
        double value;
        double tolerance; // relative
    };
    // The tolerances follow from the 16 characters. The largest negative double has room for nine
    // significant digits, as in -1.79769313e+308, which is off by about 3e-9 of its value. For
    // 4.9e-324 the allowed error itself underflows to zero, so that value must come back exactly.
    const Case cases[] = {
        {-0.000123456789012345, 1e-9},
        {123456789012.345, 1e-11},
        {-1.7976931348623157e308, 1e-8},
        {4.9e-324, 1e-2},
        {1.0 / 3.0, 1e-11},
        {0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MeasurementValueMap map;
        SetMeasurementValueWithText(map, 6, c.value, L"v\\x");
        DcmSequenceOfItems sequence(DcmTag(0x7EFF, 0x1038, EVR_SQ));
        ASSERT_EQ(WriteItems(map, sequence), S_OK);
        OFString number;
        ASSERT_TRUE(sequence.getItem(0)->findAndGetOFStringArray(DCM_NumericValue, number, OFFalse).good());
        EXPECT_LE(number.length(), 16u) << number;
        const double read = std::strtod(number.c_str(), nullptr);
        EXPECT_LE(std::fabs(read - c.value), std::fabs(c.value) * c.tolerance) << number;
    }
}

TEST(MeasurementValueItems, AKeyWithoutNameFailsTheWriteAndANonFiniteValueIsLeftOut)
{
    MeasurementValueMap unnamed;
    SetMeasurementValueWithText(unnamed, 1, 3.0, L"a\\b");
    SetMeasurementValueWithText(unnamed, 7, 1.0, L"a\\b");
    DcmSequenceOfItems sequence(DcmTag(0x7EFF, 0x1038, EVR_SQ));
    // Key 1 is written before key 7 fails, so a caller that gets E_FAIL holds a partly filled
    // sequence.
    EXPECT_EQ(WriteItems(unnamed, sequence), E_FAIL);
    EXPECT_EQ(sequence.card(), 1u); // what was written stays

    MeasurementValueMap notFinite;
    SetMeasurementValueWithText(notFinite, 0, std::numeric_limits<double>::quiet_NaN(), L"a\\b");
    SetMeasurementValueWithText(notFinite, 2, std::numeric_limits<double>::infinity(), L"a\\b");
    SetMeasurementValueWithText(notFinite, 3, 8.0, L"a\\b");
    DcmSequenceOfItems finite(DcmTag(0x7EFF, 0x1038, EVR_SQ));
    // NaN and infinity have no decimal string form; their items are dropped without turning the
    // result into a failure.
    ASSERT_EQ(WriteItems(notFinite, finite), S_OK);
    ASSERT_EQ(finite.card(), 1u);
    EXPECT_EQ(Text(*finite.getItem(0), Own(0x2E)), "MAX_VALUE");
}

}
