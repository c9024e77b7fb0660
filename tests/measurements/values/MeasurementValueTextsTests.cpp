// What a value map holds and the texts made of it: values set with a text or a string resource
// and a unit key, the unit table, values read back from their stored text, the length and angle
// texts of the labels and the label lines of map entries with and without a PET value converter.
#include "measurements/MeasurementValueItems.h"
#include "measurements/MeasurementValueTexts.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/MeasurementUnits.h"
#include "objectmodel/SuvConverter.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/objectmodel/ValueUnitSettings.h"
#include "views/drawers/ResourceText.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace measurement_value_texts_tests {

// The English pack's texts the tests format with: "Fused: %s", "DAP: %.2lf %s", "Local Studies".
constexpr UINT kTextFormat = IDS_FUSION_SERIES_X;
constexpr UINT kNumberAndTextFormat = IDS_DAP_X_X;
constexpr UINT kPlainText = IDS_SRC_LOCAL_STUDIES;
// An identifier no pack holds a text for.
constexpr UINT kNoText = 0xFFF0;

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TEST(MeasurementValueTexts, LengthsAndAnglesRoundHalfAwayFromZeroToTheDecimalsOfTheirSize)
{
    struct Case {
        double value;
        const wchar_t* unit;
        const wchar_t* text;
    };
    const Case cases[] = {
        // Below 10: two decimals; printf alone would write the binary 0.125 as 0.12.
        {0.125, L"mm", L"0.13 mm"},
        {2.5, L"mm", L"2.50 mm"},
        {-0.005, L"mm", L"-0.01 mm"},
        {2.675, L"mm", L"2.68 mm"},
        {0.0, L"mm", L"0.00 mm"},
        {-0.0, L"mm", L"0.00 mm"},
        // From 10 below 100: one decimal; a value that rounds up to 100 keeps its tier.
        {10.0, L"mm", L"10.0 mm"},
        {99.95, L"px", L"100.0 px"},
        {-42.25, L"px", L"-42.3 px"},
        // From 100 on: none.
        {123.5, L"mm", L"124 mm"},
        {-123.5, L"mm", L"-124 mm"},
        {100.0, L"px", L"100 px"},
        {1e9, L"px", L"1000000000 px"},
        // Angles always with one decimal, whatever their size.
        {45.25, L"\u00B0", L"45.3 \u00B0"},
        {180.0, L"\u00B0", L"180.0 \u00B0"},
        {-0.05, L"\u00B0", L"-0.1 \u00B0"},
        // No other unit has a length text; the unit is matched exactly.
        {1.0, L"cm", L""},
        {1.0, L"MM", L""},
        {1.0, L"deg", L""},
        {1.0, L"", L""},
        {1.0, L"mm ", L""},
        // A length that is not a number has no text in any unit.
        {std::numeric_limits<double>::quiet_NaN(), L"mm", L""},
        {std::numeric_limits<double>::infinity(), L"px", L""},
        {-std::numeric_limits<double>::infinity(), L"\u00B0", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + Narrow(c.unit));
        EXPECT_EQ(FormatLengthValue(c.value, c.unit), c.text);
    }
}

TEST(MeasurementValueTexts, EveryUnitKeyOfTheTableGivesItsUcumCodeAndAnyOtherKeyThePlainNumber)
{
    struct Case {
        const char* key;
        const char* unit;
    };
    // The whole table: a key out of strcmp order would not be found by the lower bound.
    const Case table[] = {
        {"/CM", "/cm"},
        {"BQML", "Bq/ml"},
        {"CM2", "cm^2"},
        {"CNT", "{counts}"},
        {"CPS", "{counts}/s"},
        {"GML", "g/ml"},
        {"HU", "[hnsf'U]"},
        {"MGMINML", "mg/min/ml"},
        {"MLG", "ml/g"},
        {"MLMING", "ml/min/g"},
        {"MLMINML", "ml/min/ml"},
        {"MLML", "ml/ml"},
        {"NONE", "1"},
        {"OD", "1"},
        {"PCNT", "%"},
        {"PROPCNTS", "{propcounts}"},
        {"PROPCPS", "{propcounts}/s"},
        {"STDDEV", "1"},
        {"SUV", "{SUVbw}"},
        {"UMOLMINML", "umol/min/ml"},
        {"UMOLML", "umol/ml"},
        {"US", "1"},
        {"cm", "cm"},
        {"cm2", "cm^2"},
        {"deg", "deg"},
        {"mm", "mm"},
        {"mm2", "mm^2"},
        {"px", "{pixels}"},
        {"px2", "{pixels}^2"},
    };
    for (const Case& c : table)
        EXPECT_STREQ(FindMeasurementUnit(c.key), c.unit) << c.key;
    // Case counts, and keys before the first, after the last, between rows or cut short are
    // none of the table's.
    for (const char* other : {"MM2", "mm2 ", "m", "", "!", "zz", "CM", "UMOL", "px22", "Px"})
        EXPECT_STREQ(FindMeasurementUnit(other), "1") << other;
    EXPECT_STREQ(FindMeasurementUnit(nullptr), "1");
}

TEST(MeasurementValueTexts, SettingAValueStoresItsTextAndTheUnitOfItsKey)
{
    MeasurementValueMap map;
    SetMeasurementValue(map, 0, 12.5, L"12.50 mm\u00B2", "mm2");
    SetMeasurementValue(map, 6, 3.0, nullptr, "MM2");
    SetMeasurementValue(map, 4, -7.0, L"", nullptr);
    SetMeasurementValue(map, 2, 1.0, kPlainText, "HU");
    SetMeasurementValue(map, 3, 2.0, kNoText, "HU");
    struct Expected {
        std::int32_t key;
        double value;
        const wchar_t* text;
        const wchar_t* unit;
    };
    const Expected expected[] = {
        {0, 12.5, L"12.50 mm\u00B2", L"mm^2"},
        {2, 1.0, L"Local Studies", L"[hnsf'U]"}, // the language pack's text of the resource
        {3, 2.0, L"", L"[hnsf'U]"},              // a resource without a text shows nothing
        {4, -7.0, L"", L"1"},                    // no unit key: a plain number
        {6, 3.0, L"", L"1"},                     // a null text shows nothing; "MM2" is no key
    };
    ASSERT_EQ(map.size(), std::size(expected));
    auto entry = map.begin();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(entry->first, e.key);
        EXPECT_EQ(entry->second.value, e.value);
        EXPECT_EQ(entry->second.text, e.text);
        EXPECT_EQ(entry->second.label, e.unit);
        ++entry;
    }

    // Set again: value, text and unit are all replaced.
    SetMeasurementValue(map, 0, 0.5, L"half", "px2");
    EXPECT_EQ(GetMeasurementValue(map, 0), 0.5);
    EXPECT_EQ(GetMeasurementValueText(map, 0), std::wstring(L"half"));
    EXPECT_EQ(map.at(0).label, L"{pixels}^2");
    SetMeasurementValue(map, 0, 0.25, nullptr, nullptr);
    EXPECT_EQ(GetMeasurementValueText(map, 0), std::wstring());
    EXPECT_EQ(map.at(0).label, L"1");
}

TEST(MeasurementValueTexts, TheMissingValueRemovesItsKeyAndNothingElse)
{
    MeasurementValueMap map;
    SetMeasurementValue(map, 0, 12.5, L"size", "mm2");
    SetMeasurementValue(map, 6, 45.0, L"angle", "deg");
    const MeasurementValueMap before = map;
    auto same = [&before](const MeasurementValueMap& after) {
        if (after.size() != before.size())
            return false;
        for (const auto& [key, entry] : before) {
            const auto found = after.find(key);
            if (found == after.end() || found->second.value != entry.value || found->second.text != entry.text ||
                found->second.label != entry.label)
                return false;
        }
        return true;
    };
    // A key that holds no value: nothing changes, whichever form of text.
    SetMeasurementValue(map, 4, kMissingMeasurementValue, L"ignored", "HU");
    SetMeasurementValue(map, 4, kMissingMeasurementValue, kPlainText, "HU");
    EXPECT_TRUE(same(map));
    // A key that holds one: only that key goes.
    SetMeasurementValue(map, 6, kMissingMeasurementValue, kPlainText, "px");
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(GetMeasurementValue(map, 6), kMissingMeasurementValue);
    EXPECT_FALSE(GetMeasurementValueText(map, 6).has_value());
    EXPECT_EQ(map.at(0).text, L"size");
    EXPECT_EQ(map.at(0).label, L"mm^2");
    SetMeasurementValue(map, 0, kMissingMeasurementValue, nullptr, nullptr);
    EXPECT_TRUE(map.empty());
}

TEST(MeasurementValueTexts, AStoredTextSplitsIntoUnitAndShownTextAtItsFirstBackslash)
{
    struct Case {
        const wchar_t* stored;
        double value;
        const wchar_t* unit;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"mm\\word", 2.0, L"mm", L"word"},
        // Without a backslash the whole text is the unit and the number is shown as "%5.2lf".
        {L"mm", 3.14159, L"mm", L" 3.14"},
        {L"mm^2\\12.50 mm\u00B2", 12.5, L"mm^2", L"12.50 mm\u00B2"},
        {L"", 1.0, L"", L" 1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.stored));
        MeasurementValueMap map;
        SetMeasurementValueWithText(map, 0, c.value, c.stored);
        ASSERT_EQ(map.size(), 1u);
        EXPECT_EQ(map.at(0).value, c.value);
        EXPECT_EQ(map.at(0).label, c.unit);
        EXPECT_EQ(map.at(0).text, c.shown);
    }
}

TEST(MeasurementValueTexts, AMapWithAKeyBeyondTheValueNamesCannotBeWritten)
{
    for (const std::int32_t key : {7, -1}) {
        SCOPED_TRACE(key);
        MeasurementValueMap map;
        SetMeasurementValue(map, key, 1.0, L"x", "mm");
        DcmSequenceOfItems sequence(DcmTag(0x7EFF, 0x1038, EVR_SQ));
        EXPECT_EQ(WriteValuesToSequence(map, sequence), E_FAIL);
        EXPECT_EQ(sequence.card(), 0u);
    }
    // The last named key writes.
    MeasurementValueMap named;
    SetMeasurementValue(named, 6, 1.0, L"x", "mm");
    DcmSequenceOfItems sequence(DcmTag(0x7EFF, 0x1038, EVR_SQ));
    EXPECT_EQ(WriteValuesToSequence(named, sequence), S_OK);
    EXPECT_EQ(sequence.card(), 1u);
}

using valueunittest::ValueUnitSettings;

// A PET converter in Bq/ml that offers SUV with a factor of 2.
odm::SuvConverter PetConverter()
{
    odm::SuvConverter converter;
    converter.SetUnitsUnit("BQML");
    converter.SetFactor(2.0, odm::SuvConverter::FactorCondition::AnyUnit);
    return converter;
}

odm::SuvConverter CtConverter()
{
    odm::SuvConverter converter;
    converter.SetRescaleTypeUnit("HU");
    return converter;
}

TEST(MeasurementValueTexts, ALabelLineFillsTheFormatWithTheShownValueAndAppendsTheConvertersUnit)
{
    struct Case {
        const char* name;
        bool displayUnits;
        bool suv;
        odm::SuvConverter (*converter)(); // null: none
        UINT format;
        std::int32_t key;
        const wchar_t* line;
    };
    const Case cases[] = {
        {"no converter: a blank and no unit", true, true, nullptr, kTextFormat, 4, L"Fused: 3.13 "},
        {"a CT converter shows its unit", true, false, CtConverter, kTextFormat, 4, L"Fused: 3.13 HU"},
        {"units switched off: none", false, false, CtConverter, kTextFormat, 4, L"Fused: 3.13 "},
        {"PET without SUV: the entry's text in Bq/ml", true, false, PetConverter, kTextFormat, 4, L"Fused: 3.13 Bq/ml"},
        // 3.125 Bq/ml times 2.
        {"PET shown as SUV: the value converted, two decimals", true, true, PetConverter, kTextFormat, 4,
         L"Fused: 6.25 SUV"},
        // The format's number conversion cannot take the text: both conversions stay as written.
        {"a format that asks for a number", true, false, CtConverter, kNumberAndTextFormat, 4, L"DAP: %.2lf %s HU"},
        {"the missing key: the missing text alone", true, true, PetConverter, kTextFormat, 5, L"Local Studies"},
        {"the missing key without converter", true, true, nullptr, kTextFormat, 2, L"Local Studies"},
    };
    ASSERT_EQ(views::resourcetext::LoadString(kTextFormat), L"Fused: %s");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ValueUnitSettings switches(c.displayUnits, c.suv);
        MeasurementValueMap map;
        SetMeasurementValue(map, 4, 3.125, L"3.13", "BQML");
        std::wstring line = L"old";
        if (c.converter == nullptr) {
            FormatValueEntry(map, line, nullptr, c.format, kPlainText, c.key);
        } else {
            odm::SuvConverter converter = c.converter();
            FormatValueEntry(map, line, &converter, c.format, kPlainText, c.key);
        }
        EXPECT_EQ(line, c.line);
    }
}

}
