// The two sets of settings marks of a view: the display parameters the user changed (modified
// marks) and those a segment carries over to the next image (changed marks).
#include "views/base/CBaseView.h"

#include "frames/neighbours/ViewTypes.h"

namespace {

[[nodiscard]] constexpr std::uint32_t ClearedBy(std::uint32_t bits)
{
    return bits == CBaseView::kMarksEvery ? ~std::uint32_t{0} : bits;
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
    ClearModified(kMarkAll);
    if (on)
        MarkModified(bits);
    else
        ClearModified(bits);
}

void CBaseView::SetGeometryMark(std::uint32_t bits, bool on)
{
    // Zoom and pan are carried over only between views of the image-view family.
    if (on && !IsImageViewFamily()) {
        ClearModified(kMarkAll);
        return;
    }
    SetModifiedMark(bits, on);
}

void CBaseView::SetWindowLevelMark(bool on)
{
    SetModifiedMark(kMarkWindowLevel, on);
}

bool CBaseView::IsWindowLevelMarked()
{
    return (m_modifiedMarks & kMarkWindowLevel) != 0;
}

void CBaseView::SetFusionMark(bool on)
{
    SetModifiedMark(kMarkFusion, on);
}

bool CBaseView::IsFusionMarked()
{
    return (m_modifiedMarks & kMarkFusion) != 0;
}

void CBaseView::SetInvertMark(bool on)
{
    SetModifiedMark(kMarkInvert, on);
}

bool CBaseView::IsInvertMarked()
{
    return (m_modifiedMarks & kMarkInvert) != 0;
}

void CBaseView::SetPanMark(bool on)
{
    SetGeometryMark(kMarkPan, on);
}

bool CBaseView::IsPanMarked()
{
    return (m_modifiedMarks & kMarkPan) != 0;
}

void CBaseView::SetZoomMark(bool on)
{
    SetGeometryMark(kMarkZoom, on);
}

bool CBaseView::IsZoomMarked()
{
    return (m_modifiedMarks & kMarkZoom) != 0;
}

void CBaseView::SetZoomAndPanMark(bool on)
{
    SetGeometryMark(kMarkZoom | kMarkPan, on);
}

bool CBaseView::IsZoomAndPanMarked()
{
    return (m_modifiedMarks & (kMarkZoom | kMarkPan)) == (kMarkZoom | kMarkPan);
}

void CBaseView::SetProcessingMark(bool on)
{
    if (on && !IsImageViewFamily()) {
        ClearModified(kMarkAll);
        return;
    }
    // The processing travels with the changed marks only.
    ClearModified(kMarkAll);
    if (on)
        MarkChanged(kMarkProcessing);
    else
        ClearChanged(kMarkProcessing);
}

bool CBaseView::IsProcessingMarked()
{
    return (m_changedMarks & kMarkProcessing) != 0;
}

void CBaseView::SetAllMark(bool on)
{
    if (on) {
        // A reset of the whole view stands for every single parameter.
        ClearModified(kMarkZoom | kMarkPan | kMarkWindowLevel | kMarkFusion | kMarkInvert | kMarkProcessing);
        MarkModified(kMarkAll);
    } else {
        ClearModified(kMarkAll);
    }
}

bool CBaseView::IsAllMarked()
{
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
