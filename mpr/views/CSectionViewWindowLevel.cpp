// The section view's window/level: the current and default presets, the reset, the window from a
// rectangle of the image, and the view settings and defaults it reports.
#include "mpr/views/CSectionView.h"

double CSectionView::GetWindowCentre()
{
    return 0.0;
}

double CSectionView::GetWindowWidth()
{
    return 0.0;
}

std::int32_t CSectionView::GetShapeValue()
{
    return 0;
}

CSectionView::WindowLevelPreset CSectionView::GetWindowLevelPreset()
{
    return CBitmapView::GetWindowLevelPreset();
}

bool CSectionView::GetDefaultWindowLevelPreset(WindowLevelPreset& preset)
{
    return CBitmapView::GetDefaultWindowLevelPreset(preset);
}

bool CSectionView::GetDefaultWindowLevel(WindowLevelPreset& /*preset*/, bool /*flag*/)
{
    return false;
}

void CSectionView::ResetWindowLevel()
{
    CBitmapView::ResetWindowLevel();
}

void CSectionView::OnWindowLevelRectangle(const RECT& rect)
{
    ApplyWindowLevelFromRect(rect, nullptr);
}

void CSectionView::ApplyWindowLevelFromRect(const RECT& /*rect*/, const RECT* /*target*/) {}

void CSectionView::CopyViewSettingsTo(ImageData::ViewSettings& settings)
{
    CBitmapView::CopyViewSettingsTo(settings);
}

bool CSectionView::HasDefaultsApplied(std::uint32_t /*flags*/)
{
    return false;
}

void CSectionView::OnActionStarted(UINT flags, POINT point)
{
    CBitmapView::OnActionStarted(flags, point);
}

std::int32_t CSectionView::GetImageProviderFlag()
{
    return CBitmapView::GetImageProviderFlag();
}
