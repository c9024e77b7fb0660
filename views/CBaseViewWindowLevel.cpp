// Owner: state. Neutral bodies of window/level, processing, view settings and the settings marks
// until they are built.
#include "views/CBaseView.h"

// Keeps the marks of the view's settings as bits in two sets, m_changedMarks and m_modifiedMarks,
// and answers questions about them. The queries for a named setting read the modified set, except
// the one for processing, which reads the changed set. Clearing works in one direction: a cleared
// modified bit takes its changed bit along, but not the reverse.
bool CBaseView::IsMarkBlocked(std::uint32_t)
{
    return true;
}

bool CBaseView::GetDefaultInvert()
{
    return false;
}

void CBaseView::ResetWindowLevelInScope(bool) {}

void CBaseView::SetSubtraction(std::uint32_t, std::int32_t, bool) {}

void CBaseView::ResetView() {}

void CBaseView::SetProcessing(const ImageData::ImageProcessingType*, bool) {}

void CBaseView::ResetProcessing() {}

void CBaseView::SetInvert(bool, bool) {}

void CBaseView::SetWindowLevel(const WindowLevelPreset&, bool) {}

void CBaseView::SetWindowLevelValues(const WindowLevelPreset&, bool, bool) {}

void CBaseView::ChangeWindowLevel(double, double, const WindowLevelPreset&, bool) {}

void CBaseView::SetWindowLevelMark(bool) {}

bool CBaseView::IsWindowLevelMarked()
{
    return (m_modifiedMarks & kMarkWindowLevel) != 0;
}

void CBaseView::SetFusionMark(bool) {}

bool CBaseView::IsFusionMarked()
{
    return (m_modifiedMarks & kMarkFusion) != 0;
}

void CBaseView::SetInvertMark(bool) {}

bool CBaseView::IsInvertMarked()
{
    return (m_modifiedMarks & kMarkInvert) != 0;
}

void CBaseView::SetPanMark(bool) {}

bool CBaseView::IsPanMarked()
{
    return (m_modifiedMarks & kMarkPan) != 0;
}

void CBaseView::SetZoomMark(bool) {}

bool CBaseView::IsZoomMarked()
{
    return (m_modifiedMarks & kMarkZoom) != 0;
}

void CBaseView::SetZoomAndPanMark(bool) {}

bool CBaseView::IsZoomAndPanMarked()
{
    // Both bits must be set. With the zoom bit alone, a plain test against 0 would already answer
    // true.
    return (m_modifiedMarks & (kMarkZoom | kMarkPan)) == (kMarkZoom | kMarkPan);
}

void CBaseView::SetProcessingMark(bool) {}

bool CBaseView::IsProcessingMarked()
{
    return (m_changedMarks & kMarkProcessing) != 0;
}

void CBaseView::SetAllMark(bool) {}

bool CBaseView::IsAllMarked()
{
    // One bit within kMarkAll is enough here, unlike the zoom-and-pan test.
    return (m_modifiedMarks & kMarkAll) != 0;
}

bool CBaseView::HasModifiedMark()
{
    return m_modifiedMarks != 0;
}

bool CBaseView::HasChangedMark()
{
    return m_changedMarks != 0;
}

void CBaseView::MarkChanged(std::uint32_t) {}

void CBaseView::MarkModified(std::uint32_t) {}

void CBaseView::ClearChanged(std::uint32_t bits)
{
    // Removes just the given bits: 0110 without 0010 leaves 0100. Bits that are not set do no
    // harm.
    m_changedMarks &= ~bits;
}

void CBaseView::ClearModified(std::uint32_t bits)
{
    m_modifiedMarks &= ~bits;
    // Keeps a setting from still counting as changed once its modified mark is gone.
    m_changedMarks &= ~bits;
}

bool CBaseView::ApplyPreset(WindowLevelPreset&, bool)
{
    return true;
}

void CBaseView::ApplyViewSettings(const ImageData::ViewSettings*, bool) {}
