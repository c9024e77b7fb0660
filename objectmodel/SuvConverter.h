#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace odm {

// The unit of an image's modality values (from Rescale Type and, for PET, Units) and the
// parameters of the body-weight standardized uptake value (SUV, g/ml).
//
// No lock of its own: the importer fills it before the image is shared; afterwards the lazy
// choice of the displayed unit and the lazy factor computation must run under the owning
// image's lock.
class SuvConverter {
public:
    // Kinds of a unit record. 1 is not used; 6 is never produced from a code.
    static constexpr std::int32_t kNone = 0;
    static constexpr std::int32_t kUs = 2;
    static constexpr std::int32_t kOd = 3;
    static constexpr std::int32_t kHu = 4;
    static constexpr std::int32_t kBqml = 5;
    static constexpr std::int32_t kSuv = 6;
    static constexpr std::int32_t kCps = 7;

    struct Unit {
        std::int32_t kind = kNone;
        std::wstring text; // what the user sees
        std::string code;  // the DICOM code ("BQML"); "SUV" for the SUV record

        bool IsSet() const { return kind != kNone; }
    };

    // Whether SetFactor applies to every unit or only when the Units unit is Bq/ml.
    enum class FactorCondition { AnyUnit, OnlyForBqml };

    // Ticks (1/10000 s) of one day.
    static constexpr std::int32_t kTicksPerDay = 864000000;

    // Kind 0 with empty texts for a code it does not know (exact, case-sensitive).
    static Unit ParseUnit(const std::string& code);

    // Each stores the parsed record when the code is known (an unknown code keeps the previous
    // record) and makes the displayed unit be chosen again. The Units path also creates the SUV
    // unit when every SUV parameter is present.
    void SetRescaleTypeUnit(const std::string& code);
    void SetUnitsUnit(const std::string& code);

    // A factor known from elsewhere (a vendor's SUV scale). Only the first factor counts,
    // whether set or computed; with OnlyForBqml a Units unit other than Bq/ml keeps the factor 0.
    void SetFactor(double factor, FactorCondition condition);

    // The displayed unit is chosen again on next use (after the value-unit settings changed).
    void ResetEvaluation() { m_evaluated = false; }
    // Chooses the displayed unit from the two value-unit settings.
    void Evaluate();
    bool IsSuvAvailable();
    // Computes the factor on first use (once; later parameter changes do not recompute it).
    // 0 when a parameter is missing.
    double GetFactor();
    // The value in the displayed unit: factor x value when SUV is shown and the factor is not 0.
    double ToSuv(double value);
    // With SUV shown: the value with two decimals, true. Otherwise false, text unchanged.
    bool FormatValue(double value, std::wstring& text);
    // The Units unit's code when set, else the Rescale Type unit's (possibly empty).
    std::string GetUnitCode() const;
    // Appends the Units unit (or else the Rescale Type unit), then the SUV unit; true when the
    // list is not empty.
    bool GetAvailableUnits(std::vector<Unit>& units) const;
    bool IsRescaleTypeHU() const { return m_rescaleTypeUnit.kind == kHu; }
    // Whether the image has what SUV values need: its SUV unit is set.
    bool HasSuvData() const { return m_suvUnit.IsSet(); }

    const Unit& GetRescaleTypeUnit() const { return m_rescaleTypeUnit; }
    const Unit& GetUnitsUnit() const { return m_unitsUnit; }
    const Unit& GetSuvUnit() const { return m_suvUnit; }
    const Unit& GetChosenUnit() const { return m_chosenUnit; }

    // Parameters the importer fills. Dates are Julian day numbers, times ticks of 1/10000 s since
    // midnight; an injection date of -1 means only the time is known.
    void SetModality(const std::string& modality) { m_modality = modality; }
    void SetHalfLife(double seconds) { m_halfLife = seconds; }
    void SetTotalDose(double becquerel) { m_totalDose = becquerel; }
    void SetInjectionDate(std::int32_t julianDay) { m_injectionDate = julianDay; }
    void SetInjectionTime(std::int32_t ticks) { m_injectionTime = ticks; }
    void SetPatientWeight(double kilograms) { m_patientWeight = kilograms; }
    void SetReferenceDate(std::int32_t julianDay) { m_referenceDate = julianDay; }
    void SetReferenceTime(std::int32_t ticks) { m_referenceTime = ticks; }

    const std::string& GetModality() const { return m_modality; }
    double GetHalfLife() const { return m_halfLife; }
    double GetTotalDose() const { return m_totalDose; }
    std::int32_t GetInjectionDate() const { return m_injectionDate; }
    std::int32_t GetInjectionTime() const { return m_injectionTime; }
    double GetPatientWeight() const { return m_patientWeight; }
    std::int32_t GetReferenceDate() const { return m_referenceDate; }
    std::int32_t GetReferenceTime() const { return m_referenceTime; }

private:
    bool HasSuvParameters() const;
    void CreateSuvUnit();
    void ComputeFactor();

    double m_factor = 0.0;
    bool m_evaluated = false;
    std::string m_modality;
    bool m_factorComputed = false;
    Unit m_rescaleTypeUnit;
    Unit m_unitsUnit;
    Unit m_suvUnit;
    Unit m_chosenUnit;
    double m_halfLife = 0.0;
    double m_totalDose = 0.0;
    std::int32_t m_injectionDate = -1;
    std::int32_t m_injectionTime = -1;
    double m_patientWeight = 0.0;
    std::int32_t m_referenceDate = 0;
    std::int32_t m_referenceTime = 0;
};

}
