#include "measurements/objects/CMeasurementSettings.h"

CMeasurementSettings::CMeasurementSettings(int type, CBaseView* view)
{
    Load(type, view);
}

void CMeasurementSettings::Load(int type, CBaseView*)
{
    m_type = type;
}

COLORREF CMeasurementSettings::GetColorForView(CBaseView*) const
{
    return m_color;
}

std::string CMeasurementSettings::ToText() const
{
    return {};
}

void CMeasurementSettings::ParseText(std::string_view)
{
    m_switches.fill(true);
}

bool CMeasurementSettings::IsFixedFont()
{
    return true;
}
