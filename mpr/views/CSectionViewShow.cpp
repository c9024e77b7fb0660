// Showing a selection in a section view: the series' first image is loaded first, and the section
// is built through the volume once it is in.
#include "mpr/views/CSectionView.h"

#include "app/notify/NotificationManagerHolder.h"
#include "dicom/OnDemandLoadStatus.h"
#include "frames/main/SeriesNavigation.h"
#include "imagedata/Graph.h"
#include "imagedata/ViewSettings.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "mpr/sections/SectionOrientation.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/Volume_C.h"
#include "platform/resources/WaitCursor.h"
#include "views/base/ViewSelection.h"
#include "views/image/CImageSelection.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// The mouse action during which a new selection keeps the cursor as it is.
constexpr int kKeepCursorAction = 81;

bool SameSeries(const utility::intrusive_ptr<odm::SeriesBase_C>& a, const utility::intrusive_ptr<odm::Series>& b)
{
    return a && static_cast<const odm::Series*>(a.get()) == b.get();
}

// The image's object is still on its way: loading, or waiting for the object that replaces it.
bool IsObjectStillLoading(odm::Image& image)
{
    const auto status = static_cast<LocalStudies::OnDemandLoadStatus>(image.GetOnDemandLoadStatus());
    return status == LocalStudies::OnDemandLoadStatus::Waiting ||
           status == LocalStudies::OnDemandLoadStatus::WaitingForReplacement;
}
}

bool CSectionView::ShowSelection(const ImageSelection& selection, bool notify)
{
    if (!CanShowSelection(CImageSelection(selection))) {
        ShowNothing();
        return false;
    }
    const utility::intrusive_ptr<odm::SeriesBase_C>& series = selection.series;
    if (IsWaitingForData() && SeriesOfSlice(m_pendingObject) != series) {
        ReleasePendingData();
        m_pendingObject.Clear();
    }
    const bool sameSeries = series && m_shownSeries == series;
    if (series && !m_showingLoadedSelection) {
        if (m_referenceImage && !SameSeries(series, m_referenceImage->GetSeries()))
            m_referenceImage = nullptr;
        if (const ImagePtr first = series->GetFirstImage()) {
            // The section is built once the image is in (OnLoadFinished).
            m_selection = selection;
            ShowVirtualSlice(odm::VirtualSlice(first), series, false);
            return true;
        }
    }
    std::optional<platform::WaitCursor> wait;
    if (GetActionCode(0, m_lastMousePoint) != kKeepCursorAction)
        wait.emplace();
    StopLoadingAnimation();
    if (sameSeries && GetGraph(false) != nullptr)
        SaveGraphSettings();
    std::optional<COrthogonaler::State> groupState;
    if (m_orthogonaler != nullptr)
        groupState = m_orthogonaler->GetState();
    ReleaseGraph();
    mpr::GetSectionLineRegistry().RemoveSection(&m_section);

    const ImageSelection previous = m_selection;
    const bool planeAsked =
        std::exchange(m_planeForPendingSeries, false) && series && SeriesOfSlice(m_pendingObject) == series;
    if (series) {
        if (!series->HasVirtualImages()) {
            const utility::intrusive_ptr<odm::ImageList_C> images = selection.GetImageList();
            if (!images || images->empty()) {
                ShowNothing();
                return false;
            }
            m_section.SetImageList(images, true);
        }
        m_imageKey = selection.key;
    }
    m_selection = selection;
    m_shownSeries = series;

    if (m_orthogonaler != nullptr && sameSeries && groupState) {
        m_orthogonaler->RestoreStateForSelection(previous, selection, *groupState);
    } else {
        zolib::Plane plane = m_section.GetPlane();
        m_section.SetStandardOrientation(mpr::GetStandardOrientation(plane));
        bool kept = false;
        if (sameSeries || planeAsked) {
            m_section.SetPlane(plane);
            kept = m_section.IsDepthRangeValid() && m_section.GetDepthCurrent() >= m_section.GetDepthMinimum() &&
                   m_section.GetDepthCurrent() <= m_section.GetDepthMaximum();
        }
        zolib::Point3 centre;
        if (!kept && GetVolumeCentre(centre)) {
            plane = zolib::Plane(centre, plane.GetNormal());
            m_section.SetPlane(plane);
        }
        // A linked pair keeps the axes of its section.
        const CSegment* segment = GetSegment();
        const std::optional<Axes> axes = segment != nullptr && segment->IsLinkedPair() ? GetKeptAxes() : std::nullopt;
        (void)CalculateWithSegmentSlab(axes ? &axes->first : nullptr, axes ? &axes->second : nullptr);
    }
    if (GetSafeHwnd() != nullptr) {
        mpr::GetSectionLineRegistry().SetSectionView(this, false);
        UpdateReferenceLines();
    }
    CSegment* segment = GetSegment();
    if (!sameSeries && segment != nullptr && !segment->GetViewPosition(this).IsNone()) {
        GetDataProperties().ResetProcessing();
        ImageData::ViewSettings settings;
        if (IsCPRTransversalView())
            settings.SetOrientation(&kCprTransversalOrientation, false);
        segment->ApplyViewSettings(settings, true, true, nullptr, nullptr);
    }
    UpdateCutLinePlane();
    if (notify && IsSelectedInPane())
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    RedrawWindow();
    return true;
}

void CSectionView::ShowNothing()
{
    ReleaseGraph();
    m_section.SetImageList(nullptr, false);
    m_selection = ImageSelection{};
    m_shownSeries = nullptr;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CSectionView::ShowVirtualSlice(const odm::VirtualSlice& slice, SliceOwner owner, bool noWait)
{
    // A view made for a pane, before it takes a cell, answers the pane's segment, which shows the
    // pane's other views: it is not this view's to empty.
    if (CSegment* segment = GetSegment(); segment != nullptr && segment->HasView(this)) {
        // The segment shows its empty selection in this view as well, which would empty the
        // view's selection: the key of the selection being loaded (a phase of a series with a
        // free dimension) stays for the section that is built once the object is in.
        const ImageSelection loading = m_selection;
        segment->SetImageSelection(ImageSelection{}, false, nullptr, segment->GetViewPosition(this), nullptr, true, 0,
                                   -1.0, false);
        m_selection = loading;
    }
    ReleaseGraph();
    m_section.SetImageList(nullptr, false);
    RelayoutPane();
    if (m_referenceImage) {
        const utility::intrusive_ptr<odm::SeriesBase_C> series = SeriesOfSlice(slice);
        if (!SameSeries(series, m_referenceImage->GetSeries()))
            m_referenceImage = nullptr;
    }
    m_pendingObject = slice;
    CBitmapView::ShowVirtualSlice(slice, std::move(owner), noWait);
    if (GetSafeHwnd() == nullptr)
        return;
    // An object that is in already (a series another view showed) builds the section now. Else the
    // load-completion tick builds it once the object is in; the tick comes even when nothing paints.
    if (!IsWaitingForData() && GetDrawState() != views::kDrawStateLoading)
        (void)OnObjectLoaded();
    else
        StartLoadingAnimation();
}

bool CSectionView::IsWaitingForData()
{
    if (!CBitmapView::IsWaitingForData())
        return false;
    const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = m_pendingObject.GetVirtualImage();
    if (placeholder && placeholder->IsPending())
        return true;
    ImagePtr image = m_pendingObject.GetImage();
    if (!image && placeholder)
        image = placeholder->GetReplacementImage();
    if (image && IsObjectStillLoading(*image))
        return true;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = SeriesOfSlice(m_pendingObject);
    return series && series->HasVirtualImages();
}

void CSectionView::OnLoadFinished()
{
    (void)OnObjectLoaded();
}

bool CSectionView::OnObjectLoaded()
{
    ImagePtr image = m_referenceImage;
    if (!image && !m_pendingObject.IsEmpty()) {
        const utility::intrusive_ptr<odm::SeriesBase_C> series = SeriesOfSlice(m_pendingObject);
        if (m_orthogonaler != nullptr && series) {
            const odm::SeriesSubset whole(series);
            const utility::intrusive_ptr<odm::ImageList_C> geometric = whole.GetGeometricImageList();
            if (geometric && !geometric->empty())
                image = geometric->GetAt(static_cast<std::int64_t>(geometric->size() / 2));
            else
                image = whole.GetFirstImage();
        } else {
            image = m_pendingObject.GetImage();
            if (!image)
                if (const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = m_pendingObject.GetVirtualImage())
                    image = placeholder->GetReplacementImage();
        }
    }
    ImageSelection selection;
    if (image) {
        const utility::intrusive_ptr<odm::SeriesBase_C> series =
            utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
        if (!series)
            return false;
        std::vector<std::int32_t> key = m_selection.series == series ? m_selection.key : std::vector<std::int32_t>{};
        selection = ImageSelection(series, std::move(key));
        if (!views::CanShowSelectionInViewMode(kSectionViewMode, selection)) {
            StepPastSeries(series);
            return true;
        }
    } else {
        selection = views::GetVolumeSelectionForView(kSectionViewMode, this);
    }
    if (!views::CanShowSelectionInViewMode(kSectionViewMode, selection))
        return false;
    // The segment given the selection shows it in its views again, this one among them: that
    // call takes the loaded selection too instead of loading its first image once more.
    m_showingLoadedSelection = true;
    const bool shown = ShowSelection(selection, true);
    if (!shown) {
        m_showingLoadedSelection = false;
        return false;
    }
    // Outside the cells the segment is the pane's: the view's own segment takes the selection once
    // the view has its cell (ReplaceWithSectionView).
    if (CSegment* segment = GetSegment(); segment != nullptr && segment->HasView(this))
        segment->SetImageSelection(selection, false, image, segment->GetViewPosition(this), nullptr, true, 0, -1.0,
                                   false);
    m_showingLoadedSelection = false;
    m_stepOrigin = nullptr;
    zolib::Point3 centre;
    if (m_orthogonaler != nullptr && GetVolumeCentre(centre))
        m_orthogonaler->MoveCentre(centre);
    return true;
}

void CSectionView::StepPastSeries(const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    // Steps come round to where they began when no series of the open studies forms a volume:
    // the view then shows nothing instead of stepping on for ever.
    if (!m_stepOrigin)
        m_stepOrigin = series;
    CMultipleViewPane* pane = GetPane();
    CSegmentManager* manager = pane != nullptr ? pane->GetSegmentManager() : nullptr;
    const utility::intrusive_ptr<odm::SeriesBase_C> next = frames::NextSeriesOrStudy(series, true);
    if (manager == nullptr || !next || next == m_stepOrigin) {
        m_stepOrigin = nullptr;
        ShowNothing();
        return;
    }
    (void)manager->StepSeriesOrStudy(this, series, true);
}
