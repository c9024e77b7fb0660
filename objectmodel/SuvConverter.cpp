/*
 * Keeps up to three unit records for an image's values and picks the one to display, and scales
 * values by body-weight SUV. The unit setters parse DICOM codes through one table, and the SUV
 * record appears once the parameters are complete or a nonzero factor is supplied. Queries first
 * run Evaluate, which caches its choice until a setter or reset clears it. The factor is likewise
 * settled once, by SetFactor or on first use.
 */
#include "objectmodel/SuvConverter.h"

#include "settings/DicomSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cwchar>

namespace odm {
namespace {

struct UnitRow {
    const char* code;
    std::int32_t kind;
    const wchar_t* text;
};

// Tested in this order; the first exact match wins.
constexpr UnitRow kUnits[] = {
    {"BQML", SuvConverter::kBqml, L"Bq/ml"},
    {"CPS", SuvConverter::kCps, L"c/s"},
    {"HU", SuvConverter::kHu, L"HU"},
    {"OD", SuvConverter::kOd, L"OD"},
    {"US", SuvConverter::kUs, L"US"},
    {"CNTS", 8, L"cnts"},
    {"CM2", 9, L"cm\u00B2"},
    {"PCNT", 10, L"%"},
    {"MGMINML", 11, L"mg/min/ml"},
    {"UMOLMINML", 12, L"\u00B5mol/min/ml"},
    {"MLMING", 13, L"ml/min/g"},
    {"MLG", 14, L"ml/g"},
    {"1CM", 15, L"1/cm"},
    {"UMOLML", 16, L"\u00B5mol/ml"},
    {"PROPCNTS", 17, L"prop to cnts"},
    {"PROPCPS", 18, L"prop to cnts/s"},
    {"MLMINML", 19, L"ml/min/ml"},
    {"MLML", 20, L"ml/ml"},
    {"GML", 21, L"g/ml"},
    {"STDDEV", 22, L"stDev"},
};

}

SuvConverter::Unit SuvConverter::ParseUnit(const std::string& code)
{
    for (const UnitRow& row : kUnits) {
        if (code == row.code)
            return Unit{row.kind, row.text, row.code};
    }
    return Unit{};
}

bool SuvConverter::HasSuvParameters() const
{
    // Injection time uses -1 for missing, so an injection at midnight (0) counts as present. The
    // injection date is not required, because ComputeFactor can work from times alone.
    return m_halfLife != 0.0 && m_totalDose != 0.0 && m_patientWeight != 0.0 && m_referenceDate != 0 &&
           m_referenceTime != 0 && m_injectionTime != -1;
}

void SuvConverter::CreateSuvUnit()
{
    m_suvUnit = Unit{kSuv, L"SUV", "SUV"};
}

void SuvConverter::SetRescaleTypeUnit(const std::string& code)
{
    Unit unit = ParseUnit(code);
    if (unit.IsSet())
        m_rescaleTypeUnit = std::move(unit);
    m_evaluated = false;
}

// Call this after the parameter setters: they never create the SUV unit themselves, so parameters
// completed later leave it unset unless SetFactor creates it.
void SuvConverter::SetUnitsUnit(const std::string& code)
{
    Unit unit = ParseUnit(code);
    if (unit.IsSet()) {
        m_unitsUnit = std::move(unit);
        // The unit's kind is not tested: complete parameters make SUV possible for counts too.
        if (HasSuvParameters() && !m_suvUnit.IsSet())
            CreateSuvUnit();
    }
    m_evaluated = false;
}

void SuvConverter::SetFactor(double factor, FactorCondition condition)
{
    if (m_factorComputed)
        return;
    // Set before the condition is tested, so a refused factor also blocks ComputeFactor and ToSuv
    // returns values unscaled. The condition reads the Units unit, which must therefore be set
    // first.
    m_factorComputed = true;
    if (condition == FactorCondition::OnlyForBqml && m_unitsUnit.kind != kBqml)
        return;
    m_factor = factor;
    if (factor != 0.0 && !m_suvUnit.IsSet())
        CreateSuvUnit();
}

void SuvConverter::Evaluate()
{
    if (m_evaluated)
        return;
    // This path leaves m_evaluated false, so the settings are read again on the next call.
    if (!Settings::GetDisplayMsrValueUnits() ||
        (!m_unitsUnit.IsSet() && !m_rescaleTypeUnit.IsSet() && !m_suvUnit.IsSet())) {
        m_chosenUnit = Unit{};
        return;
    }
    m_evaluated = true;
    if (Settings::GetValueUnitsSUV() && m_suvUnit.IsSet())
        m_chosenUnit = m_suvUnit;
    else if (m_unitsUnit.IsSet())
        m_chosenUnit = m_unitsUnit;
    else if (m_rescaleTypeUnit.IsSet())
        m_chosenUnit = m_rescaleTypeUnit;
    else {
        // Only the SUV unit exists and SUV display is off. Keeping the unit chosen before a
        // reset would go on showing SUV after the user switched it off.
        m_chosenUnit = Unit{};
    }
}

bool SuvConverter::IsSuvAvailable()
{
    Evaluate();
    return m_chosenUnit.kind == kSuv;
}

void SuvConverter::ComputeFactor()
{
    if (m_factorComputed)
        return;
    m_factorComputed = true;
    if (!HasSuvParameters())
        return;

    std::int64_t referenceTicks = m_referenceTime;
    std::int64_t injectionTicks = m_injectionTime;
    if (m_injectionDate < 0 || m_referenceDate < 0) {
        // Without both dates a measurement earlier in the day than the injection can only
        // have happened on the next day.
        if (referenceTicks < injectionTicks) {
            // Injection at 23:00 (828000000) and measurement at 01:00 (36000000) give 72000000
            // ticks, or 7200 s.
            referenceTicks = referenceTicks + kTicksPerDay - injectionTicks;
            injectionTicks = 0;
        }
    } else if (m_injectionDate < m_referenceDate) {
        // The day difference is widened before multiplying, since three days of ticks exceed 32
        // bits.
        referenceTicks = static_cast<std::int64_t>(m_referenceDate - m_injectionDate) * kTicksPerDay +
                         referenceTicks - injectionTicks;
        injectionTicks = 0;
    }
    // Three days and more of ticks no longer fit the 32-bit member; the factor is computed from
    // the full interval and the stored time saturates instead of wrapping.
    m_referenceTime = static_cast<std::int32_t>(std::clamp<std::int64_t>(referenceTicks, INT32_MIN, INT32_MAX));
    // From here the time getters return the rebased values. A second run would add the days again,
    // which m_factorComputed prevents.
    m_injectionTime = static_cast<std::int32_t>(injectionTicks);

    const double seconds = static_cast<double>(referenceTicks) / 10000.0 - static_cast<double>(injectionTicks) / 10000.0;
    // One half-life gives a decay of 0.5; with 70 kg and 3.5e8 Bq the factor is 70000 / 1.75e8 =
    // 0.0004, so 5000 Bq/ml becomes SUV 2.
    const double decay = std::exp(-(std::log(2.0) / m_halfLife) * seconds);
    m_factor = m_patientWeight * 1000.0 / (decay * m_totalDose);
}

double SuvConverter::GetFactor()
{
    ComputeFactor();
    return m_factor;
}

double SuvConverter::ToSuv(double value)
{
    Evaluate();
    if (m_chosenUnit.kind != kSuv)
        return value;
    const double factor = GetFactor();
    return factor == 0.0 ? value : factor * value;
}

// Prints the value as given without applying the factor, so it expects a result of ToSuv.
bool SuvConverter::FormatValue(double value, std::wstring& text)
{
    Evaluate();
    if (m_chosenUnit.kind != kSuv)
        return false;
    wchar_t buffer[64];
    std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%.2lf", value);
    text = buffer;
    return true;
}

std::string SuvConverter::GetUnitCode() const
{
    return m_unitsUnit.IsSet() ? m_unitsUnit.code : m_rescaleTypeUnit.code;
}

bool SuvConverter::GetAvailableUnits(std::vector<Unit>& units) const
{
    if (m_unitsUnit.IsSet())
        units.push_back(m_unitsUnit);
    else if (m_rescaleTypeUnit.IsSet())
        units.push_back(m_rescaleTypeUnit);
    if (m_suvUnit.IsSet())
        units.push_back(m_suvUnit);
    return !units.empty();
}

}
