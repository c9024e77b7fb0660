#include "views/image/CImageView.h"

#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "imagedata/DICOM.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/ViewKindSettings.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <algorithm>
#include <utility>

// --- The cine records ------------------------------------------------------------------------------

PreparedCineFrame::~PreparedCineFrame() = default;

void ReleasePreparedCineFrame(std::atomic<PreparedCineFrame*>& slot)
{
    delete slot.exchange(nullptr);
}

CImageView::CineState::CineState() = default;

CImageView::CineState::~CineState()
{
    ReleasePreparedCineFrame(preparedFrame);
}

// --- Construction and destruction ------------------------------------------------------------------

CImageView::CImageView()
{
    m_curvesShown = Settings::GetCurvesVisibile(nullptr, Settings::TouchMode::OwnKeys);
    m_shuttersShown = Settings::GetShuttersVisible(nullptr, Settings::TouchMode::OwnKeys);
    // The play button's icon is looked up again on first use.
    s_videoPlayButtonIcon.store(nullptr);
}

CImageView::~CImageView()
{
    // The window goes while the view is still an image view, so that its end leaves the
    // notification manager with this class's codes. The object is being deleted already, so the
    // window's end must not delete it again.
    m_deletedWithWindow = false;
    if (::IsWindow(m_hWnd) != FALSE)
        DestroyWindow();
    ClearView(false);
    m_overlayTileHeader.reset();
    delete std::exchange(m_onScreenCineFrame, nullptr);
    ReleasePreparedCineFrame(m_cine.preparedFrame);
    ReleaseGraph();
    m_toolTip.reset();
    m_imageSource = nullptr;
    m_shownPosition.Reset();
    m_shownSeries = nullptr;
}

void CImageView::PostNcDestroy()
{
    CBitmapView::PostNcDestroy();
    if (m_deletedWithWindow)
        delete this;
}

// --- Answers of the base view ----------------------------------------------------------------------

ImageData::DisplayedImageDataProvider* CImageView::GetDisplayedImage()
{
    return GetCurrentImage().get();
}

bool CImageView::IsMarkBlocked(std::uint32_t /*bits*/)
{
    return false;
}

// --- The view context ------------------------------------------------------------------------------

CImageView::ImagePtr CImageView::GetCurrentImage()
{
    return GetShownObject().image;
}

CImageView::ImagePosition CImageView::GetShownObject()
{
    // The load queue asks from its own threads: the position is read under the lock it is
    // changed under.
    const std::lock_guard lock(m_cine.cineLock);
    if (IsCinePlayingLocked() && !m_cine.cineObject.IsEmpty())
        return m_cine.cineObject;
    return m_shownPosition;
}

void CImageView::ForgetShownObject()
{
    const std::lock_guard lock(m_cine.cineLock);
    m_shownPosition.Reset();
}

// --- Frames of the shown image ---------------------------------------------------------------------

unsigned CImageView::GetFrameCount()
{
    const ImagePtr image = m_shownPosition.image;
    if (!image)
        return 0;
    if (IsSubtractionOn()) {
        if (m_graph == nullptr)
            return 0;
        if (m_graph->GetStage(ImageData::kSubtractionStage) != nullptr) {
            const ImageData::SubtractionMasksGroup* masks = m_graph->GetSubtractionMasks();
            return masks != nullptr ? static_cast<unsigned>(masks->GetMaskCount()) : 0;
        }
        return static_cast<unsigned>(std::max(0, image->GetFrameCountFor(true, GetProcessingType())));
    }
    return static_cast<unsigned>(std::max(0, image->GetFrameCount(false)));
}

unsigned CImageView::GetFrameIndex(bool mapped)
{
    const auto index = static_cast<unsigned>(std::max(0, m_frameIndex));
    if (mapped && IsSubtractionOn() && m_graph != nullptr && m_graph->GetStage(ImageData::kSubtractionStage) != nullptr)
        return m_graph->GetSubtractionSourceFrame(static_cast<std::int32_t>(index));
    return index;
}

// --- Display data, source and graph ----------------------------------------------------------------

void CImageView::ReleaseDisplayData()
{
    const std::lock_guard lock(m_cine.cineLock);
    m_shownSeries = nullptr;
    m_shownPosition.Reset();
    m_imageSource = nullptr;
    m_interpolationMode = 0;
}

utility::intrusive_ptr<ImageData::Source> CImageView::GetImageSource()
{
    if (m_imageSource)
        return m_imageSource;
    CSegment* segment = GetSegment();
    ImagePtr current = GetCurrentImage();
    if (segment != nullptr && !IsCinePlaying() && current)
        m_imageSource = segment->GetCellSourceOfView(this);
    if (!m_imageSource && current)
        m_imageSource = utility::intrusive_ptr<ImageData::Source>(current->GetFrameSource());
    return m_imageSource;
}

ImageData::Graph* CImageView::CreateGraph()
{
    if (!GetImageSource())
        return nullptr;
    return new ImageData::Graph(*this);
}

ImageData::Graph* CImageView::GetGraph(bool create)
{
    if (m_graph == nullptr && create)
        SetGraph(CreateGraph());
    return m_graph;
}

void CImageView::SetGraph(ImageData::Graph* graph)
{
    // The reference is taken first: the given graph may be the one held now.
    utility::intrusive_ptr<ImageData::Graph> taken(graph);
    if (m_graph != nullptr)
        ReleaseGraph();
    m_graphReference = std::move(taken);
    m_graph = m_graphReference.get();
}

void CImageView::ReleaseGraph()
{
    m_graph = nullptr;
    m_graphReference = nullptr;
}

void CImageView::StopAndRelease()
{
    StopCine(false);
    ReleaseCineObjectsAndGraph();
}

void CImageView::ReleaseCineObjectsAndGraph()
{
    {
        const std::lock_guard handOver(m_cine.handOverLock);
        const std::lock_guard lock(m_cine.cineLock);
        m_cine.cineObject.Reset();
        m_cine.lastFramePosition.Reset();
        m_cine.videoPlayer.reset();
        // No video player is made yet, so no frame taken from a video source is in use either.
        m_cine.videoFrameInUse = ImageData::FrameData{};
    }
    ReleaseGraph();
    m_imageSource = nullptr;
}

void CImageView::ClearView(bool flag)
{
    StopCine(false);
    ReattachMagnifier();
    StopLoadingAnimation();
    CancelPolygonEdit();
    // The bitmap part's emptying: its shutter and display data go.
    ClearManualShutter();
    ReleaseDisplayData();
    {
        const std::lock_guard lock(m_viewLock);
        m_imageSelection = odm::SeriesSubset{};
    }
    CBitmapView::ClearView(flag);
    const bool hasWindow = ::IsWindow(m_hWnd) != FALSE;
    if (hasWindow) {
        Invalidate(FALSE);
        ShowTexts(Settings::GetTextsVisibile(nullptr, Settings::TouchMode::OwnKeys));
    }
    // Cine was stopped on the way in.
    ReleaseCineObjectsAndGraph();
    m_overlayTiles.Clear();
    m_dataProperties.ResetProcessing();
    SetSubtraction(0, nullptr, false);
    ClearModified(kEverySettingsMark);
    FinishClearing(hasWindow);
}

void CImageView::ReattachMagnifier()
{
    if (GetActionCode(0, POINT{0, 0}) != frames::VM_ACTIVE_MAGNIFY)
        return;
    if (CGenericFrameWnd* frame = GetFrame())
        if (CMagnifierCursor* magnifier = frame->GetMagnifierCursor();
            magnifier != nullptr && magnifier->GetView() == this)
            magnifier->AttachToView(this, true);
}

void CImageView::FinishClearing(bool hasWindow)
{
    if (hasWindow && IsSelectedInPane()) {
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
        if (CSegmentManager* manager = m_pane != nullptr ? m_pane->GetSegmentManager() : nullptr)
            manager->UpdateReferenceLines(this, true);
    }
    NotificationManagerHolder::Get().Send(NotificationCode::ViewFrameChanged,
                                          reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(this)));
}
