// Zoom and pan of a segment: set from one view for a scope of images, or reset so that every
// bitmap view shows its image's own zoom and pan or fits it to the window. A synchronised
// secondary hands both to its primary, which passes them on to its group.
#include "workspace/segments/CSegment.h"

#include "settings/CachedGetters.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/neighbours/Views.h"

void CSegment::SetZoomAndPan(ISegmentView* view, double zoom, double panX, double panY, bool forwardToPrimary,
                             bool applyToViews, const odm::Series* series, const odm::IStudy* study)
{
    const bool zoomPanSynchronised = Settings::GetEnableSyncSequenceZoomPan();
    if (forwardToPrimary && zoomPanSynchronised && m_primarySegment != nullptr && IsSynchronised()) {
        m_primarySegment->SetZoomAndPan(view, zoom, panX, panY, false, true, nullptr, nullptr);
        return;
    }
    // The image set keeps the pan independent of any one window.
    double storedX = panX;
    double storedY = panY;
    if (const auto* imageView = dynamic_cast<const ISegmentImageView*>(view))
        imageView->MakePanRelative(zoom, storedX, storedY);
    ImageData::ViewSettings settings;
    settings.SetZoomAndPan(zoom, storedX, storedY);
    ApplyViewSettings(settings, applyToViews, false, series, study);
    if (m_syncGroup && zoomPanSynchronised)
        m_syncGroup->SetZoomAndPanOfSynced(view, zoom, panX, panY);
}

void CSegment::SetZoomAndPan(IFrameView& view, double zoom, double panX, double panY)
{
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        SetZoomAndPan(segmentView, zoom, panX, panY, true, true, nullptr, nullptr);
}

void CSegment::ResetZoomAndPan(bool forwardToPrimary)
{
    const bool zoomPanSynchronised = Settings::GetEnableSyncSequenceZoomPan();
    if (forwardToPrimary && zoomPanSynchronised && m_primarySegment != nullptr && IsSynchronised()) {
        m_primarySegment->ResetZoomAndPan(false);
        return;
    }
    ResetZoomAndPanOfAll(ImageData::ViewSettings::kReset);
    for (const auto& entry : m_viewGrid) {
        ISegmentView& view = *entry.first;
        auto* imageView = dynamic_cast<ISegmentImageView*>(&view);
        if (imageView == nullptr)
            continue;
        // Read as the set keeps them: adapted to this view's window once, below.
        ImageData::ViewSettings stored;
        GetViewSettingsAt(stored, GetViewPosition(&view), false);
        double zoom = 1.0;
        double panX = 0.0;
        double panY = 0.0;
        if (!stored.GetZoomAndPan(zoom, panX, panY)) {
            // No zoom and pan of the image's own: the default is the whole image in the window.
            imageView->FitToWindow();
        } else {
            ImageData::ViewSettings zoomAndPan;
            zoomAndPan.SetZoomAndPan(zoom, panX, panY);
            view.AdaptViewSettingsToView(zoomAndPan);
            view.ApplySegmentSettings(zoomAndPan, false);
            view.SetZoomAndPanMark(false);
        }
        view.Invalidate(FALSE);
    }
    if (m_syncGroup && zoomPanSynchronised)
        m_syncGroup->ResetZoomAndPanOfSynced();
}
