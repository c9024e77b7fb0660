#pragma once
// The two switches that decide how measured pixel values are shown (units after the value, PET
// values as SUV), set for one test and put back to what they were when it ends: they live in
// the settings store, which outlasts the test.
#include "settings/DicomSettings.h"

namespace valueunittest {

class ValueUnitSettings {
public:
    ValueUnitSettings(bool displayUnits, bool suv)
        : m_displayUnits(Settings::GetDisplayMsrValueUnits()), m_suv(Settings::GetValueUnitsSUV())
    {
        Settings::SetDisplayMsrValueUnits(displayUnits);
        Settings::SetValueUnitsSUV(suv);
    }
    ~ValueUnitSettings()
    {
        Settings::SetDisplayMsrValueUnits(m_displayUnits);
        Settings::SetValueUnitsSUV(m_suv);
    }
    ValueUnitSettings(const ValueUnitSettings&) = delete;
    ValueUnitSettings& operator=(const ValueUnitSettings&) = delete;

private:
    bool m_displayUnits;
    bool m_suv;
};

}
