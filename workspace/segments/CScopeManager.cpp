// The scope manager's set-up by frame kind, its stored scope type, and the segments a scope
// covers for a view.
#include "workspace/segments/CScopeManager.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/ThumbnailPaneSettings.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/ThreadSegmentManager.h"

#include <string>

namespace {

// Bit of a segment's link flags that makes its update group the reach of segment scope.
constexpr std::int32_t kScopeLinkedGroupFlag = 0x1;

}

CScopeManager::CScopeManager(CGenericFrameWnd* frame)
{
    // The main frame keeps every scope type; a correction lands in the manager too. Everyone
    // hears of the change later, on their own thread.
    struct SetMainScopeType_S final : SetScopeType_S {
        void Apply(ScopeType& scopeType) override
        {
            if (scopeType < ScopeType::Segment || scopeType > ScopeType::All)
                scopeType = ScopeType::Segment;
            Settings::SetScopeType(static_cast<int>(scopeType));
            NotificationManagerHolder::Get().Send(NotificationCode::ScopeChanged, 0, 0, 1);
        }
    };
    // Mammography has no series scope. Its frame follows the change without being told.
    struct SetMammoScopeType_S final : SetScopeType_S {
        void Apply(ScopeType& scopeType) override
        {
            if (scopeType != ScopeType::Segment && scopeType != ScopeType::Study && scopeType != ScopeType::All)
                scopeType = ScopeType::Segment;
            Settings::SetMammoScopeType(static_cast<int>(scopeType));
        }
    };

    const int kind = frame != nullptr ? frame->GetFrameKind() : 0;
    m_zoomPanEnabled = kind == frames::kMainFrameKind;
    m_orientationEnabled = kind == frames::kMainFrameKind;
    m_mammographyMode = kind == frames::kMammographyFrameKind;

    if (kind == frames::kMainFrameKind) {
        // Taken as stored: a type outside the known ones acts as segment scope until it is set.
        m_scopeType = static_cast<ScopeType>(Settings::GetScopeType());
        m_relativeWindowLevel = Settings::GetUseRelativeWL();
        m_onScopeTypeSet = std::make_unique<SetMainScopeType_S>();
    } else if (kind == frames::kMammographyFrameKind) {
        m_scopeType = static_cast<ScopeType>(Settings::GetMammoScopeType());
        m_relativeWindowLevel = Settings::GetMammoUseRelativeWL();
        m_onScopeTypeSet = std::make_unique<SetMammoScopeType_S>();
    }
    // Nothing is stored for the other frames: they keep segment scope with absolute window/level.
}

CScopeManager::~CScopeManager() = default;

bool CScopeManager::SetScopeType(ScopeType type)
{
    if (type == m_scopeType)
        return true;
    m_scopeType = type;
    if (m_onScopeTypeSet != nullptr)
        m_onScopeTypeSet->Apply(m_scopeType);
    return true;
}

bool CScopeManager::CollectScopeSegments(ISegmentView* view, std::vector<CSegment*>& segments,
                                         ScopeFilter& filter) const
{
    segments.clear();
    filter = {};
    if (view == nullptr)
        return false;
    CSegmentManager* manager = GetThreadSegmentManager();
    if (manager == nullptr)
        return false;

    CSegment* own = view->GetSegment();
    const std::int32_t group =
        own != nullptr && (own->GetLinkFlags() & kScopeLinkedGroupFlag) != 0 ? own->GetGroupIndex() : -1;
    const auto inGroup = [group](const CSegment& segment) { return group != -1 && segment.GetGroupIndex() == group; };

    const auto* context = dynamic_cast<const IViewContext*>(view);
    const utility::intrusive_ptr<odm::SeriesBase_C> series = context != nullptr ? context->GetSeriesObject() : nullptr;
    const utility::intrusive_ptr<odm::IStudy> study = series ? series->GetStudy() : nullptr;
    if (!series || !study)
        return false;

    switch (m_scopeType) {
    case ScopeType::Series:
        filter.series = series;
        for (CSegment* segment : manager->GetSegments())
            if (segment != nullptr && (inGroup(*segment) || segment->ContainsSeries(series.get())))
                segments.push_back(segment);
        break;
    case ScopeType::Study: {
        filter.study = study;
        // The study takes its own lock to answer.
        const std::string studyInstanceUid = study->GetStudyInstanceUID();
        for (CSegment* segment : manager->GetSegments())
            if (segment != nullptr && (inGroup(*segment) || segment->ContainsStudy(studyInstanceUid)))
                segments.push_back(segment);
        break;
    }
    case ScopeType::All:
        for (CSegment* segment : manager->GetSegments())
            if (segment != nullptr)
                segments.push_back(segment);
        break;
    default:
        // Segment scope, and any type outside the known ones.
        if (group == -1) {
            if (own != nullptr)
                segments.push_back(own);
        } else {
            for (CSegment* segment : manager->GetSegments())
                if (segment != nullptr && inGroup(*segment))
                    segments.push_back(segment);
        }
        break;
    }
    return true;
}

bool CScopeManager::AcceptsScopedOperation(CSegment* segment)
{
    if (segment == nullptr)
        return false;
    switch (segment->GetSegmentType()) {
    case CSegmentManager::kImageSegment:
    case CSegmentManager::kMammoSegment:
    case CSegmentManager::kFusionSegment:
        return true;
    case CSegmentManager::kPinnedSegment: {
        // An MPR segment shows a section through a volume, never a slice of its own: widened
        // orientation and zoom are not meant for it, whatever view stands in its cell.
        if (segment->IsMprSegment())
            return false;
        // A pinned view whose image is made from other images keeps its own orientation and zoom.
        const auto* imageView = dynamic_cast<const ISegmentImageView*>(segment->GetViewAtOrAfter(false, nullptr));
        if (imageView == nullptr)
            return false;
        const utility::intrusive_ptr<odm::Image> image = imageView->GetCurrentImage();
        return !image || !image->HasSourceReferences();
    }
    default:
        return false;
    }
}
