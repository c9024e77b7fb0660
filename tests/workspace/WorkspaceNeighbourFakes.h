#pragma once
// The later folders the segments ask, as one object of the test's that answers as the stand-ins
// do until it overrides what the test fakes; the scope in which that object answers for all of
// them; and the neighbours a test puts in use until it names others, as the segments' tests
// install and restore them.
#include "workspace/neighbours/CurvedReformation.h"
#include "workspace/neighbours/Fusion.h"
#include "workspace/neighbours/Measurements.h"
#include "workspace/neighbours/QuantitativeAnalysis.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/neighbours/ThreeDViews.h"
#include "workspace/neighbours/ThumbnailDrops.h"
#include "workspace/neighbours/Views.h"
#include "workspace/neighbours/Waveforms.h"

#include <memory>
#include <optional>
#include <utility>

namespace workspacetest {

class WorkspaceNeighbours : public workspace::MeasurementStandIn,
                            public workspace::ViewStandIn,
                            public workspace::SectionStandIn,
                            public workspace::FusionStandIn,
                            public workspace::CurvedReformationStandIn,
                            public workspace::WaveformStandIn,
                            public workspace::QuantitativeAnalysisStandIn,
                            public workspace::ThreeDViewStandIn,
                            public workspace::ThumbnailDropStandIn {};

// Every neighbour of the segments answers through the one object while the scope lives.
class WorkspaceNeighboursScope {
public:
    explicit WorkspaceNeighboursScope(WorkspaceNeighbours& neighbours)
        : m_measurements(workspace::OverrideMeasurementServices(neighbours)),
          m_views(workspace::OverrideViewServices(neighbours)),
          m_sections(workspace::OverrideSectionServices(neighbours)),
          m_fusion(workspace::OverrideFusionServices(neighbours)),
          m_curvedReformation(workspace::OverrideCurvedReformationServices(neighbours)),
          m_waveforms(workspace::OverrideWaveformServices(neighbours)),
          m_analyses(workspace::OverrideQuantitativeAnalysisServices(neighbours)),
          m_threeDViews(workspace::OverrideThreeDViewServices(neighbours)),
          m_drops(workspace::OverrideThumbnailDropServices(neighbours))
    {
    }
    WorkspaceNeighboursScope(const WorkspaceNeighboursScope&) = delete;
    WorkspaceNeighboursScope& operator=(const WorkspaceNeighboursScope&) = delete;

private:
    app::ServiceOverride<workspace::MeasurementServices> m_measurements;
    app::ServiceOverride<workspace::ViewServices> m_views;
    app::ServiceOverride<workspace::SectionServices> m_sections;
    app::ServiceOverride<workspace::FusionServices> m_fusion;
    app::ServiceOverride<workspace::CurvedReformationServices> m_curvedReformation;
    app::ServiceOverride<workspace::WaveformServices> m_waveforms;
    app::ServiceOverride<workspace::QuantitativeAnalysisServices> m_analyses;
    app::ServiceOverride<workspace::ThreeDViewServices> m_threeDViews;
    app::ServiceOverride<workspace::ThumbnailDropServices> m_drops;
};

// The neighbours in use, shared with the test that put them in; null while the stand-ins answer.
struct NeighboursInUse {
    std::shared_ptr<WorkspaceNeighbours> neighbours;
    std::optional<WorkspaceNeighboursScope> scope;
};
inline NeighboursInUse& TheNeighboursInUse()
{
    static NeighboursInUse inUse;
    return inUse;
}

// The neighbours answer until the next call; null puts the stand-ins back.
inline void UseWorkspaceNeighbours(std::shared_ptr<WorkspaceNeighbours> neighbours)
{
    NeighboursInUse& inUse = TheNeighboursInUse();
    inUse.scope.reset();
    inUse.neighbours = std::move(neighbours);
    if (inUse.neighbours)
        inUse.scope.emplace(*inUse.neighbours);
}

inline std::shared_ptr<WorkspaceNeighbours> CurrentWorkspaceNeighbours()
{
    return TheNeighboursInUse().neighbours;
}

// The views' own answers (the views' registration) in use until the next call; null puts the
// stand-in back.
inline void UseViewAnswers(std::shared_ptr<workspace::ViewServices> views)
{
    struct ViewsInUse {
        std::shared_ptr<workspace::ViewServices> views;
        std::optional<app::ServiceOverride<workspace::ViewServices>> override;
    };
    static ViewsInUse inUse;
    inUse.override.reset();
    inUse.views = std::move(views);
    if (inUse.views)
        inUse.override.emplace(workspace::OverrideViewServices(*inUse.views));
}

}
