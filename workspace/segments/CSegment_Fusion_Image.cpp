// The fusion segment's views and content: making its fusion views, the series it holds, taking a
// selection or another segment over, bringing views up to date (with the fusion tools page kept
// out of the notifications of the update), images and studies that leave, and changed
// registrations.
#include "workspace/segments/CSegment_Fusion_Image.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ToolsPanel.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/neighbours/Fusion.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentCorrelation.h"
#include "workspace/segments/SegmentShowing.h"

namespace {

// The identifier of the fusion page's sub-dialog in the main frame's tools panel.
constexpr UINT kFusionToolsSubDialog = 0x200001;

// The fusion tools page as a receiver of notifications, when the thread's frame is the main
// frame and its tools panel holds the page; null otherwise.
CNotificationTarget* FindFusionToolsPage()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    if (!frame || frame->GetFrameKind() != frames::kMainFrameKind)
        return nullptr;
    ToolsPanelServices& tools = GetToolsPanelServices();
    CToolsGenericDlg* panel = tools.GetToolsPanelOf(*frame);
    CWnd* page = panel ? tools.GetSubDialog(*panel, kFusionToolsSubDialog) : nullptr;
    return dynamic_cast<CNotificationTarget*>(page);
}

// Keeps a receiver out of the notifications while it lives and registers it again on every path.
class UnregisteredReceiver {
public:
    UnregisteredReceiver(CNotificationManager& manager, CNotificationTarget& receiver)
        : m_manager(manager), m_receiver(receiver)
    {
        m_manager.Unregister(m_receiver);
    }
    UnregisteredReceiver(const UnregisteredReceiver&) = delete;
    UnregisteredReceiver& operator=(const UnregisteredReceiver&) = delete;
    ~UnregisteredReceiver() { m_manager.Register(m_receiver); }

private:
    CNotificationManager& m_manager;
    CNotificationTarget& m_receiver;
};

// The fusion side of a fusion image view (a view with a fusion and an image side); null for any
// other view.
IFusionView* FusionSideOf(ISegmentView* view)
{
    auto* fusion = dynamic_cast<IFusionView*>(view);
    return fusion && dynamic_cast<ISegmentImageView*>(view) ? fusion : nullptr;
}

// The study of the record's series, read under the series' lock; empty without a series.
std::string FusionSeriesStudyUid(const FusionSettings::SeriesPtr& series)
{
    return series ? series->GetStudyInstanceUID() : std::string();
}

}

CSegment_Fusion_Image::CSegment_Fusion_Image() = default;
CSegment_Fusion_Image::~CSegment_Fusion_Image() = default;

std::int32_t CSegment_Fusion_Image::GetSegmentType() const
{
    return CSegmentManager::kFusionSegment;
}

FusionSettings CSegment_Fusion_Image::GetFusionSettings() const
{
    return m_fusionSettings;
}

std::vector<std::pair<ISegmentView*, IFusionView*>> CSegment_Fusion_Image::GetFusionViews() const
{
    std::vector<std::pair<ISegmentView*, IFusionView*>> views;
    for (const auto& entry : m_viewGrid) {
        if (IFusionView* fusion = FusionSideOf(entry.first))
            views.emplace_back(entry.first, fusion);
    }
    return views;
}

ISegmentView* CSegment_Fusion_Image::CreateView(ISegmentPane& pane, std::int32_t)
{
    ImageData::ViewSettings settings;
    GetViewSettingsAt(settings, PackedPosition::None(), false);
    const FusionSettings record = m_fusionSettings;
    return workspace::GetFusionServices().CreateFusionImageView(pane, record, settings);
}

ImageSelection CSegment_Fusion_Image::GetImageSelection(std::int32_t which) const
{
    if (which == 1)
        return segmentshowing::FromFusionSelection(m_fusionSettings.GetFusedSeries());
    if (which == 2)
        return segmentshowing::FromFusionSelection(m_fusionSettings.GetThirdSeries());
    return CSegment_Image::GetImageSelection(which);
}

bool CSegment_Fusion_Image::ContainsSeries(const odm::Series* series) const
{
    if (!series)
        return false;
    for (const FusionSettings::ImageSelection& held :
         {m_fusionSettings.GetBaseSeries(), m_fusionSettings.GetFusedSeries(), m_fusionSettings.GetThirdSeries()}) {
        if (held.series && static_cast<const odm::Series*>(held.series.get()) == series)
            return true;
    }
    return false;
}

bool CSegment_Fusion_Image::ContainsStudy(const std::string& studyInstanceUid) const
{
    if (CSegment_Image::ContainsStudy(studyInstanceUid))
        return true;
    for (const FusionSettings::SeriesPtr& series :
         {m_fusionSettings.GetFusedSeries().series, m_fusionSettings.GetThirdSeries().series}) {
        if (series && FusionSeriesStudyUid(series) == studyInstanceUid)
            return true;
    }
    return false;
}

void CSegment_Fusion_Image::SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                                              PackedPosition viewPosition, const FusionSettings* fusion, bool keep,
                                              std::int32_t slabMode, double thickness, bool flag)
{
    if (!fusion)
        return;
    m_fusionSettings = *fusion;
    CSegment_Image::SetImageSelection(selection, notify, image, viewPosition, nullptr, keep, slabMode, thickness, flag);
}

void CSegment_Fusion_Image::CopyFrom(const CSegment& other, bool rereadSlab)
{
    if (const auto* fusion = dynamic_cast<const CSegment_Fusion_Image*>(&other)) {
        m_fusionSettings = fusion->m_fusionSettings;
    } else if (other.GetSegmentType() == CSegmentManager::kPinnedSegment) {
        const FusionSettings pinned = other.GetFusionSettings();
        if (pinned.IsCorrelationValid())
            m_fusionSettings = pinned;
    }
    CSegment_Image::CopyFrom(other, rereadSlab);
    // Colour maps chosen for a fusion do not belong to a segment that shows none.
    if (!m_fusionSettings.IsCorrelationValid())
        ClearColorMaps(nullptr, false);
}

void CSegment_Fusion_Image::UpdateAllViews(bool forceImage, bool resetRenderer)
{
    ISegmentView* first = GetViewAtOrAfter(false, nullptr);
    CNotificationTarget* page = first ? FindFusionToolsPage() : nullptr;
    if (!page) {
        CSegment_Image::UpdateAllViews(forceImage, resetRenderer);
        return;
    }
    CNotificationManager& manager = NotificationManagerHolder::Get();
    {
        // The page hears of the update once, after it, not of every change on the way.
        const UnregisteredReceiver quiet(manager, *page);
        CSegment_Image::UpdateAllViews(forceImage, resetRenderer);
    }
    // A view's update may take the first view out of the grid, and a view that left may be gone.
    if (HasView(first) && first->IsSelectedInPane())
        manager.SendTo(*page, static_cast<std::uint32_t>(NotificationCode::ActiveViewChanged));
}

void CSegment_Fusion_Image::UpdateView(ISegmentView& view, bool forceImage)
{
    // Without a valid registration the views keep what they show.
    if (!m_fusionSettings.IsCorrelationValid())
        return;
    IFusionView* fusion = FusionSideOf(&view);
    if (!fusion)
        return;
    fusion->ApplyFusionSettings(m_fusionSettings);
    CSegment_Image::UpdateView(view, forceImage);
    // A view without a fused image for its cell shows no fusion rather than a stale one.
    if (!fusion->GetFusedImage() && fusion->GetFusionSettings().IsCorrelationValid())
        fusion->ApplyFusionSettings(FusionSettings());
}

void CSegment_Fusion_Image::RenewThirdSeries(bool concerned)
{
    if (!segmentshowing::CanFuseSelections(GetImageSelection(1), GetImageSelection(2))) {
        m_fusionSettings.SetThirdSeries({});
        SetThirdSeriesFrom(FusionSettings(m_fusionSettings));
    } else if (concerned) {
        SetThirdSeriesFrom(FusionSettings(m_fusionSettings));
    }
}

bool CSegment_Fusion_Image::OnImageRemoved(const ImagePtr& image)
{
    const FusionSettings::SeriesPtr third = m_fusionSettings.GetThirdSeries().series;
    RenewThirdSeries(image && third && image->GetSeries().get() == static_cast<const odm::Series*>(third.get()));
    return CSegment_Image::OnImageRemoved(image);
}

bool CSegment_Fusion_Image::OnStudyClosing(const std::string& studyInstanceUid)
{
    const FusionSettings::SeriesPtr third = m_fusionSettings.GetThirdSeries().series;
    RenewThirdSeries(third && FusionSeriesStudyUid(third) == studyInstanceUid);
    return CSegment_Image::OnStudyClosing(studyInstanceUid);
}

bool CSegment_Fusion_Image::OnCorrelationsChanged(bool onlyFusedShown)
{
    if (!m_fusionSettings.IsCorrelationValid())
        return false;
    const FusionSettings::SeriesPtr base = m_fusionSettings.GetBaseSeries().series;
    const FusionSettings::SeriesPtr fused = m_fusionSettings.GetFusedSeries().series;
    if (!segmentshowing::CanFuseWithSeries(GetImageSelection(0), GetImageSelection(1)))
        return false;
    const FusionSettings::CorrelationPtr baseToFused = FindSegmentCorrelation(base.get(), fused.get());
    if (!baseToFused)
        return false;
    if (baseToFused != m_fusionSettings.GetFusedCorrelation())
        m_fusionSettings.SetFusedCorrelation(baseToFused);
    FusionSettings::CorrelationPtr fusedToThird;
    const FusionSettings::SeriesPtr third = m_fusionSettings.GetThirdSeries().series;
    if (third && m_fusionSettings.GetThirdCorrelation()) {
        if (fused)
            fusedToThird = FindSegmentCorrelation(fused.get(), third.get());
        if (fusedToThird) {
            if (fusedToThird != m_fusionSettings.GetThirdCorrelation())
                m_fusionSettings.SetThirdCorrelation(fusedToThird);
        } else {
            // The third series cannot be shown without a registration to the fused one.
            m_fusionSettings.SetThirdSeries({});
            m_fusionSettings.SetThirdCorrelation(nullptr);
        }
    }
    for (const auto& [view, fusion] : GetFusionViews()) {
        if (view->IsEmpty() || (onlyFusedShown && !fusion->IsFusedImageShown()))
            continue;
        fusion->SetCorrelations(fusedToThird, baseToFused);
    }
    return true;
}
