#include "measurements/objects/CMeasurementDensityProfileWnd.h"

#include "measurements/objects/CMeasurementDensityProfile.h"

CMeasurementDensityProfileWnd::CMeasurementDensityProfileWnd(const CMeasurementDensityProfile& profile)
    : m_measurementUID(profile.GetUID())
{
}

CMeasurementDensityProfileWnd::~CMeasurementDensityProfileWnd() = default;

BOOL CMeasurementDensityProfileWnd::Create(const std::wstring& /*title*/, const RECT& /*rect*/, CWnd* /*owner*/)
{
    return FALSE;
}

void CMeasurementDensityProfileWnd::SetValues(double minimum, double maximum, double mean, double deviation)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_mean = mean;
    m_deviation = deviation;
}

void CMeasurementDensityProfileWnd::SetUnitText(const std::wstring& /*unit*/) {}

void CMeasurementDensityProfileWnd::SetProfile(const CMeasurementDensityProfile& profile)
{
    m_measurementUID = profile.GetUID();
}

LRESULT CMeasurementDensityProfileWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CFlatWindowBase<CWnd>::WindowProc(message, wParam, lParam);
}
