// The two sets of settings marks of a view: the display parameters the user changed (modified
// marks) and those a segment carries over to the next image (changed marks).
#include "views/base/CBaseView.h"

#include "frames/neighbours/ViewTypes.h"

namespace {

constexpr std::uint32_t ClearedBy(std::uint32_t bits)
{
    return bits == kEverySettingsMark ? ~std::uint32_t{0} : bits;
}

}

bool CBaseView::IsMarkBlocked(std::uint32_t)
{
    return true;
}

bool CBaseView::IsImageViewFamily()
{
    // The image-view family: the only views whose settings a segment carries over.
    return frames::HasViewTypeBits(GetViewType(), frames::ViewType::Image);
}

void CBaseView::MarkChanged(std::uint32_t bits)
{
    if (!IsMarkBlocked(bits) && IsImageViewFamily())
        m_changedMarks |= bits;
}

void CBaseView::MarkModified(std::uint32_t bits)
{
    if (IsMarkBlocked(bits))
        return;
    m_modifiedMarks |= bits;
    MarkChanged(bits);
}

void CBaseView::ClearChanged(std::uint32_t bits)
{
    m_changedMarks &= ~ClearedBy(bits);
}

void CBaseView::ClearModified(std::uint32_t bits)
{
    m_modifiedMarks &= ~ClearedBy(bits);
    m_changedMarks &= ~ClearedBy(bits);
}

void CBaseView::SetModifiedMark(std::uint32_t bits, bool on)
{
    ClearModified(MarkBits(SettingsMark::ResetAll));
    if (on)
        MarkModified(bits);
    else
        ClearModified(bits);
}

void CBaseView::SetGeometryMark(std::uint32_t bits, bool on)
{
    // Zoom and pan are carried over only between views of the image-view family.
    if (on && !IsImageViewFamily()) {
        ClearModified(MarkBits(SettingsMark::ResetAll));
        return;
    }
    SetModifiedMark(bits, on);
}

void CBaseView::SetWindowLevelMark(bool on)
{
    SetModifiedMark(MarkBits(SettingsMark::WindowLevel), on);
}

bool CBaseView::IsWindowLevelMarked()
{
    return HasMark(m_modifiedMarks, SettingsMark::WindowLevel);
}

void CBaseView::SetFusionMark(bool on)
{
    SetModifiedMark(MarkBits(SettingsMark::Fusion), on);
}

bool CBaseView::IsFusionMarked()
{
    return HasMark(m_modifiedMarks, SettingsMark::Fusion);
}

void CBaseView::SetInvertMark(bool on)
{
    SetModifiedMark(MarkBits(SettingsMark::Invert), on);
}

bool CBaseView::IsInvertMarked()
{
    return HasMark(m_modifiedMarks, SettingsMark::Invert);
}

void CBaseView::SetPanMark(bool on)
{
    SetGeometryMark(MarkBits(SettingsMark::Pan), on);
}

bool CBaseView::IsPanMarked()
{
    return HasMark(m_modifiedMarks, SettingsMark::Pan);
}

void CBaseView::SetZoomMark(bool on)
{
    SetGeometryMark(MarkBits(SettingsMark::Zoom), on);
}

bool CBaseView::IsZoomMarked()
{
    return HasMark(m_modifiedMarks, SettingsMark::Zoom);
}

void CBaseView::SetZoomAndPanMark(bool on)
{
    SetGeometryMark(SettingsMark::Zoom | SettingsMark::Pan, on);
}

bool CBaseView::IsZoomAndPanMarked()
{
    return HasAllMarks(m_modifiedMarks, SettingsMark::Zoom | SettingsMark::Pan);
}

void CBaseView::SetProcessingMark(bool on)
{
    if (on && !IsImageViewFamily()) {
        ClearModified(MarkBits(SettingsMark::ResetAll));
        return;
    }
    // The processing travels with the changed marks only.
    ClearModified(MarkBits(SettingsMark::ResetAll));
    if (on)
        MarkChanged(MarkBits(SettingsMark::Processing));
    else
        ClearChanged(MarkBits(SettingsMark::Processing));
}

bool CBaseView::IsProcessingMarked()
{
    return HasMark(m_changedMarks, SettingsMark::Processing);
}

void CBaseView::SetAllMark(bool on)
{
    if (on) {
        // A reset of the whole view stands for every single parameter.
        ClearModified(SettingsMark::Zoom | SettingsMark::Pan | SettingsMark::WindowLevel | SettingsMark::Fusion |
                      SettingsMark::Invert | SettingsMark::Processing);
        MarkModified(MarkBits(SettingsMark::ResetAll));
    } else {
        ClearModified(MarkBits(SettingsMark::ResetAll));
    }
}

bool CBaseView::IsAllMarked()
{
    return HasMark(m_modifiedMarks, SettingsMark::ResetAll);
}

bool CBaseView::HasModifiedMark()
{
    return m_modifiedMarks != 0;
}

bool CBaseView::HasChangedMark()
{
    return m_changedMarks != 0;
}
