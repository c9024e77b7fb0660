#pragma once
// The later folders the views ask, as one object of the test's that answers "nothing" until it
// overrides what the test fakes, and the scope in which that object answers for all of them.
#include "views/neighbours/Fusion.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Options.h"
#include "views/neighbours/PresentationStates.h"
#include "views/neighbours/PrintingExport.h"
#include "views/neighbours/QuantitativeAnalysis.h"
#include "views/neighbours/ReportModel.h"
#include "views/neighbours/Sections.h"
#include "views/neighbours/Structures.h"
#include "views/neighbours/StudyBrowser.h"
#include "views/neighbours/ThreeDViews.h"
#include "views/neighbours/VideoPlayback.h"

#include <memory>
#include <optional>
#include <utility>

namespace viewstest {

// The aliases sit in this class so that name lookup in a derived fake stops here, before it
// reaches the bases.
class ViewNeighbours : public views::MeasurementStandIn,
                       public views::SectionStandIn,
                       public views::ThreeDViewStandIn,
                       public views::FusionStandIn,
                       public views::StructureStandIn,
                       public views::QuantitativeAnalysisStandIn,
                       public views::PresentationStateStandIn,
                       public views::ReportModelStandIn,
                       public views::VideoPlaybackStandIn,
                       public views::StudyBrowserStandIn,
                       public views::PrintingExportStandIn,
                       public views::OptionsStandIn {
public:
    // The study browser's and the fusion views' names of one type.
    using SeriesRef = views::StudyBrowserServices::SeriesRef;
    using ImagePtr = views::QuantitativeAnalysisServices::ImagePtr;
};

// Every neighbour of the views answers through the one object while the scope lives; the scope
// owns it when given it.
class ViewNeighboursScope {
public:
    // Nothing is owned on this path: m_owned stays null, and the caller's object must outlive the
    // scope.
    explicit ViewNeighboursScope(ViewNeighbours& neighbours) : ViewNeighboursScope(nullptr, &neighbours) {}
    // The pointer must not be null, since the private constructor dereferences it when no separate
    // object is given.
    explicit ViewNeighboursScope(std::unique_ptr<ViewNeighbours> neighbours)
        : ViewNeighboursScope(std::move(neighbours), nullptr)
    {
    }
    // A copy's m_given would still refer to the first scope's object, with nothing keeping that
    // alive.
    ViewNeighboursScope(const ViewNeighboursScope&) = delete;
    ViewNeighboursScope& operator=(const ViewNeighboursScope&) = delete;

private:
    // One argument is null in either call. The parameter owned is already moved from when m_given
    // is set, so the object is reached through m_owned.
    ViewNeighboursScope(std::unique_ptr<ViewNeighbours> owned, ViewNeighbours* given)
        : m_owned(std::move(owned)),
          m_given(given != nullptr ? *given : *m_owned),
          m_measurements(views::OverrideMeasurementServices(m_given)),
          m_sections(views::OverrideSectionServices(m_given)),
          m_threeDViews(views::OverrideThreeDViewServices(m_given)),
          m_fusion(views::OverrideFusionServices(m_given)),
          m_structures(views::OverrideStructureServices(m_given)),
          m_analyses(views::OverrideQuantitativeAnalysisServices(m_given)),
          m_presentationStates(views::OverridePresentationStateServices(m_given)),
          m_reports(views::OverrideReportModelServices(m_given)),
          m_video(views::OverrideVideoPlaybackServices(m_given)),
          m_studyBrowser(views::OverrideStudyBrowserServices(m_given)),
          m_printing(views::OverridePrintingExportServices(m_given)),
          m_options(views::OverrideOptionsServices(m_given))
    {
    }

    // Declared first, so it is destroyed last: an owned object is still there while the overrides
    // below are being destroyed.
    std::unique_ptr<ViewNeighbours> m_owned;
    // Must stay between m_owned, which it may be read from, and the overrides, which are
    // initialized with it; declaration order decides, not the initializer list.
    ViewNeighbours& m_given;
    app::ServiceOverride<views::MeasurementServices> m_measurements;
    app::ServiceOverride<views::SectionServices> m_sections;
    app::ServiceOverride<views::ThreeDViewServices> m_threeDViews;
    app::ServiceOverride<views::FusionServices> m_fusion;
    app::ServiceOverride<views::StructureServices> m_structures;
    app::ServiceOverride<views::QuantitativeAnalysisServices> m_analyses;
    app::ServiceOverride<views::PresentationStateServices> m_presentationStates;
    app::ServiceOverride<views::ReportModelServices> m_reports;
    app::ServiceOverride<views::VideoPlaybackServices> m_video;
    app::ServiceOverride<views::StudyBrowserServices> m_studyBrowser;
    app::ServiceOverride<views::PrintingExportServices> m_printing;
    app::ServiceOverride<views::OptionsServices> m_options;
};

}
