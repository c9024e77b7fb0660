/*
 * Checks how a converter chooses between an image's stored unit and SUV, and how it scales and
 * formats values. A test sets units and PET parameters first and then asks questions; the factor
 * is worked out once and the unit choice is kept until ResetEvaluation. The display switches are
 * read during that evaluation, so a ValueUnitSettings object has to be in scope when the first
 * question is asked. Expected factors follow weight in grams divided by the dose left after decay,
 * worked out beside the tables.
 */
#include "objectmodel/SuvConverter.h"

#include "settings/DicomSettings.h"
#include "tests/objectmodel/ValueUnitSettings.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The value-unit switches are written to the registry: keep them out of the user's profile.
const bool kEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

constexpr std::int32_t kDay = 2460000; // a Julian day number
// A signed 32-bit value holds about 59 hours of these ticks. A time of day fits, with 864,000,000
// for a full day, but four days make 3,456,000,000 and do not.
constexpr std::int32_t kHour = 36000000; // ticks of 1/10000 s

// A minute is 600,000 ticks without remainder, so At(0, 30) is exactly 18,000,000.
std::int32_t At(int hours, int minutes)
{
    return hours * kHour + minutes * (kHour / 60);
}

using valueunittest::ValueUnitSettings;

// The worked example: 70 kg, 370 MBq of F-18, measured one hour after the injection.
struct Parameters {
    // In kilograms; the factor uses grams, so 70 enters the expected values as 70000.
    double weight = 70.0;
    double dose = 370e6;
    // In seconds, unlike the times below, which are in ticks.
    double halfLife = 6586.2;
    std::int32_t injectionDate = kDay;
    std::int32_t injectionTime = At(10, 0);
    std::int32_t referenceDate = kDay;
    std::int32_t referenceTime = At(11, 0);
};

// Has to run before the first reading of the factor, because parameters that change afterwards no
// longer have an effect on it.
void Fill(odm::SuvConverter& converter, const Parameters& p)
{
    converter.SetPatientWeight(p.weight);
    converter.SetTotalDose(p.dose);
    converter.SetHalfLife(p.halfLife);
    converter.SetInjectionDate(p.injectionDate);
    converter.SetInjectionTime(p.injectionTime);
    converter.SetReferenceDate(p.referenceDate);
    converter.SetReferenceTime(p.referenceTime);
}

// Keeps the converter's own order, so the comparisons also check that the stored unit comes before
// SUV.
std::vector<std::string> Codes(const odm::SuvConverter& converter)
{
    std::vector<odm::SuvConverter::Unit> units;
    converter.GetAvailableUnits(units);
    std::vector<std::string> codes;
    codes.reserve(units.size());
    for (const auto& unit : units)
        codes.push_back(unit.code);
    return codes;
}

TEST(SuvConverter, ParsesEveryCodeAndNothingElse)
{
    struct Case {
        const char* code;
        std::int32_t kind;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"BQML", 5, L"Bq/ml"},   {"CPS", 7, L"c/s"},     {"HU", 4, L"HU"},
        {"OD", 3, L"OD"},        {"US", 2, L"US"},       {"CNTS", 8, L"cnts"},
        {"CM2", 9, L"cm\u00B2"}, {"PCNT", 10, L"%"},     {"MGMINML", 11, L"mg/min/ml"},
        {"UMOLMINML", 12, L"\u00B5mol/min/ml"},          {"MLMING", 13, L"ml/min/g"},
        {"MLG", 14, L"ml/g"},    {"1CM", 15, L"1/cm"},   {"UMOLML", 16, L"\u00B5mol/ml"},
        {"PROPCNTS", 17, L"prop to cnts"},               {"PROPCPS", 18, L"prop to cnts/s"},
        {"MLMINML", 19, L"ml/min/ml"},                   {"MLML", 20, L"ml/ml"},
        {"GML", 21, L"g/ml"},    {"STDDEV", 22, L"stDev"},
        // Exact and case-sensitive; SUV is never read from a code.
        {"bqml", 0, L""},        {"BQML ", 0, L""},      {"SUV", 0, L""},  {"", 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const odm::SuvConverter::Unit unit = odm::SuvConverter::ParseUnit(c.code);
        // Kind 0 marks an unknown code. Text and code are then empty too, so no part of the
        // rejected input survives in the unit.
        EXPECT_EQ(unit.kind, c.kind);
        EXPECT_EQ(unit.text, c.text);
        EXPECT_EQ(unit.code, c.kind == 0 ? std::string() : std::string(c.code));
    }
}

TEST(SuvConverter, UnitsFactorsAndShownValues)
{
    // Stops the test before it writes any switch if the registry could not be prepared.
    ASSERT_TRUE(kEnvironment);
    const Parameters example;
    // The clock shows 23:30 and then 00:30. With no injection date the later reading is taken as
    // the next day, so the interval is one hour and the factor equals that of the plain example.
    Parameters midnight; // injection date unknown, measured half an hour after midnight
    midnight.injectionDate = -1;
    midnight.injectionTime = At(23, 30);
    midnight.referenceTime = At(0, 30);
    Parameters nextDay; // both dates known: one day and one hour
    nextDay.referenceDate = kDay + 1;
    Parameters fourDays; // 4 days of ticks do not fit 32 bits
    fourDays.referenceDate = kDay + 4;
    fourDays.referenceTime = At(10, 0);
    Parameters midnightReference = example; // 00:00:00 counts as missing
    midnightReference.referenceTime = 0;
    Parameters noInjection = example;
    noInjection.injectionTime = -1;
    // Without dose, half-life and injection time no factor can be formed, so the expected factor
    // is 0 and values pass through unscaled.
    Parameters none; // a CT image: no PET parameters
    none.weight = 0.0;
    none.dose = 0.0;
    none.halfLife = 0.0;
    none.injectionTime = -1;
    Parameters injectedLater = example; // same known date: negative interval, not corrected
    injectedLater.injectionTime = At(12, 0);

    struct Case {
        const char* name;
        const char* rescaleType;
        const char* units;
        Parameters parameters;
        bool displayUnits;
        bool suvSetting;
        bool suvAvailable;
        double factor;
        // What ToSuv gives for 1000. Zero is a marker: the check then uses 1000 times the expected
        // factor, while 1000 means that the value comes back unchanged.
        double shownOf1000;
        std::vector<std::string> available;
        std::string unitCode;
    };
    // The share of activity left after one hour: 3600 / 6586.2 = 0.5466 half-lives, and 2 to the
    // power of -0.5466 is 0.68463. The example factor is then 70000 / 253,313,100 = 0.00027634.
    const double hourDecay = 0.68463;
    const double exampleFactor = 70000.0 / (370e6 * hourDecay);
    // A usable factor alone does not make SUV available: with either switch off, or with no unit
    // at all, the factor is still computed but 1000 stays 1000. With the switches off the list of
    // units still contains SUV.
    const Case cases[] = {
        {"BQML example", nullptr, "BQML", example, true, true, true, 0.00027634, 0.27634, {"BQML", "SUV"}, "BQML"},
        {"midnight", nullptr, "BQML", midnight, true, true, true, 0.00027634, 0.27634, {"BQML", "SUV"}, "BQML"},
        // 25 h of decay: 2^(90000 s / 6586.2 s) = 12988.4.
        {"next day", nullptr, "BQML", nextDay, true, true, true, 70000.0 / 370e6 * 12988.4, 0.0, {"BQML", "SUV"}, "BQML"},
        // 96 h: 2^(345600 s / 6586.2 s) = 6.25249e15.
        {"four days", nullptr, "BQML", fourDays, true, true, true, 70000.0 / 370e6 * 6.25249e15, 0.0, {"BQML", "SUV"}, "BQML"},
        // An hour before: decay 1 / 0.68463.
        {"injected later", nullptr, "BQML", injectedLater, true, true, true, 70000.0 * hourDecay / 370e6, 0.0,
         {"BQML", "SUV"}, "BQML"},
        {"HU only", "HU", nullptr, none, true, true, false, 0.0, 1000.0, {"HU"}, "HU"},
        {"CPS makes SUV", nullptr, "CPS", example, true, true, true, exampleFactor, 0.0, {"CPS", "SUV"}, "CPS"},
        {"units off", nullptr, "BQML", example, false, true, false, exampleFactor, 1000.0, {"BQML", "SUV"}, "BQML"},
        {"SUV display off", nullptr, "BQML", example, true, false, false, exampleFactor, 1000.0, {"BQML", "SUV"},
         "BQML"},
        {"reference at 00:00", nullptr, "BQML", midnightReference, true, true, false, 0.0, 1000.0, {"BQML"}, "BQML"},
        {"no injection time", nullptr, "BQML", noInjection, true, true, false, 0.0, 1000.0, {"BQML"}, "BQML"},
        {"Units preferred to Rescale Type", "HU", "BQML", example, true, true, true, exampleFactor, 0.0, {"BQML", "SUV"},
         "BQML"},
        {"nothing", nullptr, nullptr, example, true, true, false, exampleFactor, 1000.0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the converter is questioned and kept for the whole row, since the
        // switches are read at the first evaluation.
        const ValueUnitSettings settings(c.displayUnits, c.suvSetting);
        // A new converter per row, because the factor and the unit choice of a used one would
        // stay.
        odm::SuvConverter converter;
        Fill(converter, c.parameters);
        // A null code means that the image lacks the attribute, so the setter is not called.
        if (c.rescaleType != nullptr)
            converter.SetRescaleTypeUnit(c.rescaleType);
        if (c.units != nullptr)
            converter.SetUnitsUnit(c.units);

        EXPECT_EQ(converter.IsSuvAvailable(), c.suvAvailable);
        EXPECT_EQ(Codes(converter), c.available);
        EXPECT_EQ(converter.GetUnitCode(), c.unitCode);
        // The tolerance is relative, one part in ten thousand. For an expected 0 it is 0 as well,
        // so a missing factor must be exactly 0.
        EXPECT_NEAR(converter.GetFactor(), c.factor, c.factor * 1e-4);
        const double shown = converter.ToSuv(1000.0);
        EXPECT_NEAR(shown, c.shownOf1000 != 0.0 ? c.shownOf1000 : 1000.0 * c.factor, 1e-4 * shown);
        std::wstring text = L"unchanged";
        // The number is formatted as given, to two decimals, and not multiplied by the factor.
        // When SUV is not available the call returns false and must leave the text alone.
        EXPECT_EQ(converter.FormatValue(1.234567, text), c.suvAvailable);
        EXPECT_EQ(text, c.suvAvailable ? L"1.23" : L"unchanged");
    }
}

TEST(SuvConverter, HuOnlyIsRescaleTypeHu)
{
    const ValueUnitSettings settings(true, true);
    odm::SuvConverter converter;
    converter.SetRescaleTypeUnit("HU");
    EXPECT_TRUE(converter.IsRescaleTypeHU());
    EXPECT_FALSE(converter.HasSuvData());
    // Called for its effect: this evaluation chooses the unit that the next line reads.
    converter.IsSuvAvailable();
    EXPECT_EQ(converter.GetChosenUnit().text, L"HU");
}

TEST(SuvConverter, UnknownCodeKeepsTheUnitItReplaces)
{
    odm::SuvConverter converter;
    converter.SetUnitsUnit("BQML");
    converter.SetRescaleTypeUnit("HU");
    // An unknown code is ignored instead of clearing the unit. The lower-case "hu" below counts as
    // unknown as well, since codes are case-sensitive.
    converter.SetUnitsUnit("MBQML");
    converter.SetRescaleTypeUnit("hu");
    EXPECT_EQ(converter.GetUnitsUnit().code, "BQML");
    EXPECT_EQ(converter.GetRescaleTypeUnit().code, "HU");
}

TEST(SuvConverter, TheFirstFactorCounts)
{
    const ValueUnitSettings settings(true, true);
    struct Case {
        const char* name;
        const char* units;
        odm::SuvConverter::FactorCondition condition;
        double factor;
        bool suvUnit;
    };
    // A refusal is also a first decision. In the second row the factor is turned down because the
    // unit is not Bq/ml, and the later 0.5, valid for any unit, does not get in: the factor stays
    // 0 and 100 is shown as 100.
    const Case cases[] = {
        {"Bq/ml", "BQML", odm::SuvConverter::FactorCondition::OnlyForBqml, 0.002, true},
        {"counts, only for Bq/ml", "CNTS", odm::SuvConverter::FactorCondition::OnlyForBqml, 0.0, false},
        {"counts, vendor scale", "CNTS", odm::SuvConverter::FactorCondition::AnyUnit, 0.002, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        odm::SuvConverter converter;
        // The unit comes first so that the condition passed with the factor has something to test.
        converter.SetUnitsUnit(c.units);
        converter.SetFactor(0.002, c.condition);
        // Neither a second factor nor the parameters replace the first decision.
        converter.SetFactor(0.5, odm::SuvConverter::FactorCondition::AnyUnit);
        // These parameters would give 0.00027634 if the factor were computed from them, so a
        // factor of 0.002 or 0 shows that they were not used.
        Fill(converter, Parameters{});
        EXPECT_EQ(converter.GetFactor(), c.factor);
        EXPECT_EQ(converter.HasSuvData(), c.suvUnit);
        EXPECT_EQ(converter.ToSuv(100.0), c.suvUnit ? 0.2 : 100.0);
    }
}

TEST(SuvConverter, FactorIsComputedOnceWithItsDateCorrectionsStored)
{
    odm::SuvConverter converter;
    Parameters midnight;
    midnight.injectionDate = -1;
    midnight.injectionTime = At(23, 30);
    midnight.referenceTime = At(0, 30);
    Fill(converter, midnight);
    converter.SetUnitsUnit("BQML");
    const double factor = converter.GetFactor();
    // Both times are moved half an hour on, from 00:30 to 01:00 and from 23:30 to 00:00. The
    // interval stays one hour but no longer crosses midnight, and the moved times are what the
    // getters give from then on.
    EXPECT_EQ(converter.GetReferenceTime(), At(1, 0));
    EXPECT_EQ(converter.GetInjectionTime(), 0);
    // Twice the weight would double the factor if it were computed again.
    converter.SetPatientWeight(140.0);
    EXPECT_EQ(converter.GetFactor(), factor);
}

TEST(SuvConverter, SwitchingSuvDisplayOffStopsShowingSuv)
{
    // Outlives the first settings block, so the same converter is asked under both states of the
    // switch.
    odm::SuvConverter converter;
    {
        const ValueUnitSettings settings(true, true);
        // A vendor's scale without any unit the image could show instead.
        converter.SetFactor(0.002, odm::SuvConverter::FactorCondition::AnyUnit);
        EXPECT_TRUE(converter.IsSuvAvailable());
    }
    const ValueUnitSettings settings(true, false);
    // Needed because the earlier choice of SUV is kept; without it the changed switch would go
    // unnoticed.
    converter.ResetEvaluation();
    EXPECT_FALSE(converter.IsSuvAvailable());
    // The vendor's factor is still stored, but with SUV not chosen it is not applied and the value
    // comes back as it was.
    EXPECT_EQ(converter.ToSuv(100.0), 100.0);
}

TEST(SuvConverter, SettingsAreReadOncePerEvaluation)
{
    odm::SuvConverter converter;
    Fill(converter, Parameters{});
    converter.SetUnitsUnit("BQML");
    {
        const ValueUnitSettings settings(true, true);
        EXPECT_TRUE(converter.IsSuvAvailable());
    }
    // Chosen while the switches were on: kept until the evaluation is reset.
    EXPECT_TRUE(converter.IsSuvAvailable());
    // Evaluates again outside the settings block, where the switches are no longer on. The choice
    // falls back to no unit, kind 0, although BQML is still set on the converter.
    converter.ResetEvaluation();
    EXPECT_FALSE(converter.IsSuvAvailable());
    EXPECT_EQ(converter.GetChosenUnit().kind, 0);
}

}
