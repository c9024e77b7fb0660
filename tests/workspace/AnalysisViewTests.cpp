// The quantitative-analysis views of the segment manager, over CT5N and CT2N imported through the
// study model into one study whose analyses container the test fills: one view per segment, a
// detach that touches only the detached view, the analysis chosen for the image a view of the
// segment shows, and views and pinned segments that go away. An enhanced CT object made with the
// DCMTK API (two temporal positions of three slices, with dimension index values) shows the
// segment running along an analysed dimension.
#include "objectmodel/IStudy.h"
#include "studies/StudyContainerFactory.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/IQuantitativeAnalysisView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace analysisviewtest {

using pinnedtest::ImagePtr;
using pinnedtest::SeriesPtr;

// An analysis of one series along the dimensions its key leaves open.
struct SeriesAnalysis final : odm::QuantitativeAnalysis {
    SeriesAnalysis(const odm::Series* analysedSeries, std::vector<std::int32_t> analysisKey)
        : series(analysedSeries), key(std::move(analysisKey))
    {
    }
    std::int32_t CountEntriesUsing(const odm::Series* used) override { return used == series ? 1 : 0; }
    std::int32_t Commit() override { return 0; }
    std::vector<std::int32_t> GetKey() const override { return key; }

    const odm::Series* series; // The study, which the test keeps open, holds the series.
    std::vector<std::int32_t> key;
};
using AnalysisPtr = utility::intrusive_ptr<SeriesAnalysis>;

// What the test puts into the analyses container of the study it imports: the analyses in order
// and the one the container finds for any image (null: none).
struct StudyAnalyses {
    std::vector<AnalysisPtr> analyses;
    AnalysisPtr foundForImage;
};

class ListedAnalyses final : public IQuantitativeAnalyses {
public:
    explicit ListedAnalyses(const StudyAnalyses& content) : m_content(content) {}
    void Clear() override {}
    bool HasUnsavedChanges() override { return false; }
    std::uint64_t GetCount() override { return m_content.analyses.size(); }
    bool HasAnalyses() override { return !m_content.analyses.empty(); }
    void VisitWhile(const std::function<bool(odm::QuantitativeAnalysis&)>& visitor) override
    {
        for (const AnalysisPtr& analysis : std::vector<AnalysisPtr>(m_content.analyses))
            if (!visitor(*analysis))
                return;
    }
    bool RemoveROI(std::int32_t) override { return false; }
    bool FindForSeries(const ImagePtr&, utility::intrusive_ptr<odm::QuantitativeAnalysis>& analysis) override
    {
        analysis = m_content.foundForImage;
        return analysis != nullptr;
    }
    std::vector<utility::intrusive_ptr<odm::QuantitativeAnalysis>> GetAnalysesOfSeries(
        const odm::Series* series) override
    {
        std::vector<utility::intrusive_ptr<odm::QuantitativeAnalysis>> ofSeries;
        for (const AnalysisPtr& analysis : m_content.analyses)
            if (analysis->series == series)
                ofSeries.push_back(analysis);
        return ofSeries;
    }

private:
    const StudyAnalyses& m_content; // The fixture outlives the studies it imports.
};

// An image view of a pane: its segment is its pane's, or its pinned segment while pinned; it shows
// what the segment gives it.
class PaneImageView : public pinnedtest::ImageView {
public:
    CSegment* GetSegment() const override
    {
        if (pinState != PinState::NotPinned && pinnedSegment)
            return pinnedSegment;
        return pane ? pane->GetSegment() : nullptr;
    }
    void ShowImage(const ImagePtr& image, PackedPosition, std::uint32_t, const ImageData::ViewSettings&, bool) override
    {
        shown = image;
    }
    void ShowObject(const ImagePtr& image, PackedPosition, std::uint32_t) override { shown = image; }
};

class Pane : public workspacetest::StandInPane {
public:
    bool ReplaceView(std::int32_t cell, ISegmentView* view, bool, bool) override
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= views.size())
            return false;
        views[static_cast<std::size_t>(cell)] = view;
        return true;
    }
    void Hold(PaneImageView& view)
    {
        view.pane = this;
        views.push_back(&view);
    }
};

// An analysis view that notes which selection its segment had when it was given an analysis.
class NotingAnalysisView : public pinnedtest::AnalysisView {
public:
    void SetAnalysis(const utility::intrusive_ptr<odm::QuantitativeAnalysis>& shown, bool showInLinkedView) override
    {
        pinnedtest::AnalysisView::SetAnalysis(shown, showInLinkedView);
        selectionsAtSet.push_back(attached ? attached->GetImageSelection(0) : ImageSelection());
    }
    std::vector<ImageSelection> selectionsAtSet;
};

// A frame view that tells the manager it goes from its own destructor, which runs after the
// analysis side of the view below it is gone: by then the view no longer answers as an analysis
// view.
class TellingFrameView : public pinnedtest::BareView {
public:
    explicit TellingFrameView(CSegmentManager& told) : m_told(told) {}
    ~TellingFrameView() override { m_told.OnViewDestroyed(this); }

private:
    CSegmentManager& m_told;
};

class FrameAnalysisView final : public TellingFrameView, public IQuantitativeAnalysisView {
public:
    using TellingFrameView::TellingFrameView;
    IQuantitativeAnalysis* GetAnalysis() const override { return nullptr; }
    CSegment* GetAttachedSegment() const override { return attached; }
    void ShowImage(const ImagePtr&) override {}
    odm::QuantitativeAnalysis* GetStudyAnalysis() const override { return nullptr; }
    void SetAnalysis(const utility::intrusive_ptr<odm::QuantitativeAnalysis>&, bool) override {}
    void SetSegment(CSegment* segment) override { attached = segment; }

    CSegment* attached = nullptr;
};

class AnalysisViews : public workspacetest::SegmentImportFixture {
protected:
    AnalysisViews()
    {
        StudyContainerFactory factory;
        factory.analyses = [this](Study_C&) { return std::make_unique<ListedAnalyses>(content); };
        StudyContainerFactory::Register(factory);
    }
    ~AnalysisViews() override { StudyContainerFactory::Register({}); }

    void SetUp() override
    {
        ImportCT5NWithCT2N(ct5n, ct2n);
        ASSERT_TRUE(ct5n);
        ASSERT_TRUE(ct2n);
        images = workspacetest::ImagesOf(ct5n);
        ASSERT_EQ(images.size(), 5u);
        pane.Hold(first);
        pane.Hold(second);
        otherPane.Hold(other);
        segment = ShowInPane(pane);
        otherSegment = ShowInPane(otherPane);
        ASSERT_TRUE(segment);
        ASSERT_TRUE(otherSegment);
    }

    // The pane's listed 2D segment, showing all of CT5N.
    CSegment* ShowInPane(Pane& shownPane)
    {
        CSegment* made = manager.CreateSegmentForPane(CSegmentManager::kImageSegment, &shownPane);
        if (made)
            made->SetImageSelection(ImageSelection(ct5n, {}), false, nullptr, PackedPosition::None(), nullptr, false, 0,
                                    -1.0, false);
        return made;
    }

    // An enhanced CT of two temporal positions (dimension 0) of three slices 2.5 mm apart
    // (dimension 1), in a study of its own; its series, or null.
    SeriesPtr ImportTimesOfSlices()
    {
        return ImportEnhancedCt(kTimes, kSlices, "1.2.826.0.1.3680043.10.543.165.", "ANALYSES",
                                "analysed-times-of-slices.dcm");
    }

    static constexpr int kTimes = 2;
    static constexpr int kSlices = 3;

    // Whether the manager lists the view: a listed view attached to a segment no other listed view
    // is attached to is found for it.
    bool Lists(pinnedtest::AnalysisView& view)
    {
        CSegment* const was = view.attached;
        view.attached = otherSegment;
        const bool listed = manager.FindQuantitativeAnalysisView(otherSegment) == &view;
        view.attached = was;
        return listed;
    }

    StudyAnalyses content;
    SeriesPtr ct5n;
    SeriesPtr ct2n;
    std::vector<ImagePtr> images;
    // The panes and views outlive the manager, whose segments let them go when they die.
    Pane pane;
    Pane otherPane;
    PaneImageView first;
    PaneImageView second;
    PaneImageView other;
    CSegmentManager manager;
    CSegment* segment = nullptr;
    CSegment* otherSegment = nullptr;
};

// ---------------------------------------------------------------------- one view per segment

TEST_F(AnalysisViews, ASecondViewAttachedToASegmentDetachesTheFirstAndLeavesOneEntry)
{
    pinnedtest::AnalysisView earlier;
    pinnedtest::AnalysisView later;
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), nullptr) << "an empty list";
    const int firstBefore = first.invalidations;
    const int otherBefore = other.invalidations;

    manager.SetQuantitativeAnalysisView(&earlier, segment);
    ASSERT_EQ(earlier.attached, segment);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), &earlier);
    EXPECT_EQ(first.invalidations, firstBefore + 1) << "the segment's views redraw the attachment";
    EXPECT_EQ(other.invalidations, otherBefore);

    manager.SetQuantitativeAnalysisView(&later, segment);
    EXPECT_EQ(earlier.attached, nullptr);
    EXPECT_EQ(earlier.segmentsSet, (std::vector<CSegment*>{segment, nullptr}));
    EXPECT_EQ(later.attached, segment);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), &later);
    EXPECT_FALSE(Lists(earlier)) << "the first view's entry went";
    EXPECT_TRUE(Lists(later));

    // Attaching the attached view again changes nothing; moving it redraws both segments.
    const int before = first.invalidations;
    manager.SetQuantitativeAnalysisView(&later, segment);
    EXPECT_EQ(first.invalidations, before);
    EXPECT_EQ(later.segmentsSet.size(), 1u);
    manager.SetQuantitativeAnalysisView(&later, otherSegment);
    EXPECT_EQ(first.invalidations, before + 1);
    EXPECT_EQ(other.invalidations, otherBefore + 1);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), nullptr);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(otherSegment), &later);
}

TEST_F(AnalysisViews, DetachingAnUnlistedViewChangesOnlyItsOwnSegmentField)
{
    pinnedtest::AnalysisView listed;
    pinnedtest::AnalysisView unlisted;
    manager.SetQuantitativeAnalysisView(&listed, segment);
    unlisted.attached = segment;

    manager.SetQuantitativeAnalysisView(&unlisted, nullptr);

    EXPECT_EQ(unlisted.attached, nullptr);
    EXPECT_FALSE(Lists(unlisted));
    EXPECT_EQ(listed.attached, segment);
    EXPECT_EQ(listed.segmentsSet, std::vector<CSegment*>{segment});
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), &listed);
}

TEST_F(AnalysisViews, AViewWithoutTheAnalysisSideIsNeverListed)
{
    PaneImageView notAnAnalysisView;
    const int before = first.invalidations;
    manager.SetQuantitativeAnalysisView(&notAnAnalysisView, segment);
    manager.SetQuantitativeAnalysisView(nullptr, segment);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), nullptr);
    EXPECT_EQ(first.invalidations, before);
}

// ---------------------------------------------------------------------- the analysis for the shown image

TEST_F(AnalysisViews, AnImageOfASeriesWithoutAnalysisLeavesTheAttachedViewAlone)
{
    struct Case {
        const char* name;
        std::vector<AnalysisPtr> analyses;
    };
    const std::vector<Case> cases = {
        {"no analysis in the study", {}},
        {"analyses of the study's other series only", {AnalysisPtr(new SeriesAnalysis(ct2n.get(), {-1}))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content.analyses = c.analyses;
        NotingAnalysisView view;
        manager.SetQuantitativeAnalysisView(&view, segment);
        first.shown = images[2];

        manager.RefreshQuantitativeAnalysisView(&first);

        EXPECT_TRUE(view.analysesSet.empty());
        EXPECT_EQ(view.attached, segment);
        EXPECT_EQ(segment->GetImageSelection(0).key, std::vector<std::int32_t>{}) << "the segment shows what it did";
        manager.SetQuantitativeAnalysisView(&view, nullptr);
    }
}

TEST_F(AnalysisViews, TheShownAnalysisOfTheSeriesStaysElseTheOneFoundForTheImageIsShown)
{
    const AnalysisPtr found(new SeriesAnalysis(ct5n.get(), {0, 0}));
    const AnalysisPtr alsoOfTheSeries(new SeriesAnalysis(ct5n.get(), {0, 1}));
    const AnalysisPtr ofTheOtherSeries(new SeriesAnalysis(ct2n.get(), {0, 1}));
    content.analyses = {found, alsoOfTheSeries, ofTheOtherSeries};
    content.foundForImage = found;
    struct Case {
        const char* name;
        AnalysisPtr shownBefore;
        AnalysisPtr expected;
    };
    const std::vector<Case> cases = {
        {"none shown", nullptr, found},
        {"one of the series shown", alsoOfTheSeries, alsoOfTheSeries},
        {"one of another series shown", ofTheOtherSeries, found},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotingAnalysisView view;
        view.studyAnalysis = c.shownBefore;
        manager.SetQuantitativeAnalysisView(&view, segment);
        second.shown = images[1];

        manager.RefreshQuantitativeAnalysisView(&second);

        ASSERT_EQ(view.analysesSet.size(), 1u);
        EXPECT_EQ(view.analysesSet[0].first, c.expected);
        EXPECT_FALSE(view.analysesSet[0].second) << "the view of the segment shows its own image";
        EXPECT_EQ(segment->GetImageSelection(0).key, std::vector<std::int32_t>{});
        manager.SetQuantitativeAnalysisView(&view, nullptr);
    }
}

TEST_F(AnalysisViews, AnAnalysisWithAFreeDimensionMakesTheSegmentRunAlongItBeforeTheViewShowsIt)
{
    const SeriesPtr series = ImportTimesOfSlices();
    ASSERT_TRUE(series);
    const std::vector<ImagePtr> frames = workspacetest::ImagesOf(series);
    ASSERT_EQ(frames.size(), std::size_t(kTimes * kSlices));
    const auto shown = std::find_if(frames.begin(), frames.end(), [](const ImagePtr& image) {
        return image->GetDimensionIndexValues() == std::vector<std::int32_t>{2, 3};
    });
    ASSERT_NE(shown, frames.end());
    // The segment shows the second temporal position's slices.
    segment->SetImageSelection(ImageSelection(series, {2, -1}), false, nullptr, PackedPosition::None(), nullptr, false,
                               0, -1.0, false);
    const AnalysisPtr fixed(new SeriesAnalysis(series.get(), {2, 3}));
    const AnalysisPtr alongTime(new SeriesAnalysis(series.get(), {-1, 1}));
    const AnalysisPtr alongSlices(new SeriesAnalysis(series.get(), {1, -1}));
    content.analyses = {fixed, alongTime, alongSlices};
    NotingAnalysisView view;
    manager.SetQuantitativeAnalysisView(&view, segment);
    first.shown = *shown;

    manager.RefreshQuantitativeAnalysisView(&first);

    ASSERT_EQ(view.analysesSet.size(), 1u);
    EXPECT_EQ(view.analysesSet[0].first, alongTime) << "the first analysis of the series with a free dimension";
    ASSERT_EQ(view.selectionsAtSet.size(), 1u);
    EXPECT_EQ(view.selectionsAtSet[0].series, series);
    EXPECT_EQ(view.selectionsAtSet[0].key, (std::vector<std::int32_t>{-1, 3}))
        << "the image's own slice, open along the analysed dimension";
    EXPECT_EQ(segment->GetImageSelection(0).key, (std::vector<std::int32_t>{-1, 3}));
}

TEST_F(AnalysisViews, TheSegmentRunsAlongTheDimensionFromTheCellOfTheViewThatShowsTheImage)
{
    const SeriesPtr series = ImportTimesOfSlices();
    ASSERT_TRUE(series);
    const std::vector<ImagePtr> frames = workspacetest::ImagesOf(series);
    const auto shown = std::find_if(frames.begin(), frames.end(), [](const ImagePtr& image) {
        return image->GetDimensionIndexValues() == std::vector<std::int32_t>{2, 2};
    });
    ASSERT_NE(shown, frames.end());
    // The segment shows the middle slice over time; the analysis runs along the slices.
    segment->SetImageSelection(ImageSelection(series, {-1, 2}), false, nullptr, PackedPosition::None(), nullptr, false,
                               0, -1.0, false);
    const AnalysisPtr alongSlices(new SeriesAnalysis(series.get(), {1, -1}));
    content.analyses = {alongSlices};
    NotingAnalysisView view;
    manager.SetQuantitativeAnalysisView(&view, segment);
    ASSERT_NE(segment->GetViewGridPosition(&second), segment->GetViewGridPosition(&first));
    second.shown = *shown;

    manager.RefreshQuantitativeAnalysisView(&second);

    ASSERT_EQ(view.analysesSet.size(), 1u);
    EXPECT_EQ(view.analysesSet[0].first, alongSlices);
    EXPECT_EQ(segment->GetImageSelection(0).key, (std::vector<std::int32_t>{2, -1}));
    // The image stands in the cell of the view that showed it, not in the segment's first cell.
    EXPECT_EQ(segment->GetImageAtPosition(segment->GetViewPosition(&second)), *shown);
    EXPECT_NE(segment->GetImageAtPosition(segment->GetViewPosition(&first)), *shown);
}

TEST_F(AnalysisViews, AnImageWithoutTheAnalysedDimensionKeepsTheSegmentAndTheView)
{
    // CT5N's slices carry no dimension index: no stack of theirs can be opened along one.
    ASSERT_TRUE(images[3]->GetDimensionIndexValues().empty());
    content.analyses = {AnalysisPtr(new SeriesAnalysis(ct5n.get(), {0, -1}))};
    NotingAnalysisView view;
    manager.SetQuantitativeAnalysisView(&view, segment);
    first.shown = images[3];

    manager.RefreshQuantitativeAnalysisView(&first);

    EXPECT_TRUE(view.analysesSet.empty());
    EXPECT_EQ(segment->GetImageSelection(0).key, std::vector<std::int32_t>{});
}

TEST_F(AnalysisViews, WithoutAFreeDimensionOrAnAttachedImageViewNothingIsShown)
{
    content.analyses = {AnalysisPtr(new SeriesAnalysis(ct5n.get(), {0, 0}))};
    NotingAnalysisView view;
    manager.SetQuantitativeAnalysisView(&view, segment);
    first.shown = images[0];
    manager.RefreshQuantitativeAnalysisView(&first);
    EXPECT_TRUE(view.analysesSet.empty()) << "no analysis runs along a dimension";

    content.analyses.push_back(AnalysisPtr(new SeriesAnalysis(ct5n.get(), {0, -1})));
    other.shown = images[0];
    manager.RefreshQuantitativeAnalysisView(&other);
    first.shown.reset();
    manager.RefreshQuantitativeAnalysisView(&first);
    manager.RefreshQuantitativeAnalysisView(nullptr);
    EXPECT_TRUE(view.analysesSet.empty()) << "a segment without analysis view, a view without image";
    EXPECT_EQ(segment->GetImageSelection(0).key, std::vector<std::int32_t>{});
}

TEST_F(AnalysisViews, ShowingAnImageInAViewOfTheSegmentGivesItsAnalysisView)
{
    const AnalysisPtr found(new SeriesAnalysis(ct5n.get(), {0, 0}));
    content.analyses = {found};
    content.foundForImage = found;
    struct Case {
        const char* name;
        std::function<bool(CSegmentManager&, PaneImageView&)> show;
    };
    const std::vector<Case> cases = {
        {"an object shown in the view",
         [this](CSegmentManager& shown, PaneImageView& view) {
             return shown.ShowObjectInView(&view, images[4], 0, false, false);
         }},
        {"a selection shown in the view",
         [this](CSegmentManager& shown, PaneImageView& view) {
             return shown.ShowSelectionInView(&view, ImageSelection(ct5n, {}), 0, images[3]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotingAnalysisView view;
        manager.SetQuantitativeAnalysisView(&view, segment);

        ASSERT_TRUE(c.show(manager, second));

        ASSERT_EQ(view.analysesSet.size(), 1u);
        EXPECT_EQ(view.analysesSet[0].first, found);
        manager.SetQuantitativeAnalysisView(&view, nullptr);
    }
}

// ---------------------------------------------------------------------- views and segments that go away

TEST_F(AnalysisViews, ADestroyedAnalysisViewLeavesTheList)
{
    pinnedtest::AnalysisView view;
    manager.SetQuantitativeAnalysisView(&view, segment);
    const int before = first.invalidations;

    manager.OnViewDestroyed(&view);

    EXPECT_EQ(view.attached, nullptr);
    EXPECT_FALSE(Lists(view));
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), nullptr);
    EXPECT_EQ(first.invalidations, before + 1) << "the segment's views drop the attachment";
}

TEST_F(AnalysisViews, AViewThatNoLongerAnswersAsAnAnalysisViewAsItGoesStillLeavesTheList)
{
    auto going = std::make_unique<FrameAnalysisView>(manager);
    manager.SetQuantitativeAnalysisView(going.get(), segment);
    ASSERT_EQ(manager.FindQuantitativeAnalysisView(segment), going.get());

    going.reset();

    // Each of these walks the list: an entry left for the destroyed view would be read here.
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), nullptr);
    pinnedtest::AnalysisView next;
    manager.SetQuantitativeAnalysisView(&next, segment);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), &next);
}

TEST_F(AnalysisViews, ADeletedPinnedSegmentLetsItsAnalysisViewGoAndTheViewStaysListed)
{
    ASSERT_TRUE(manager.PinView(&second, PinState::ByUser, PinRedraw::No, CSegmentManager::kPinnedSegment));
    CSegment* pinned = second.GetSegment();
    ASSERT_TRUE(pinned);
    ASSERT_EQ(pinned->GetSegmentType(), CSegmentManager::kPinnedSegment);
    pinnedtest::AnalysisView view;
    manager.SetQuantitativeAnalysisView(&view, pinned);

    manager.OnViewDestroyed(&second);

    ASSERT_FALSE(manager.ContainsSegment(pinned));
    EXPECT_EQ(view.attached, nullptr);
    EXPECT_TRUE(Lists(view)) << "the view may be attached again";
    // Attached to a listed segment once more, it is that segment's only analysis view.
    manager.SetQuantitativeAnalysisView(&view, segment);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(segment), &view);
}

// ---------------------------------------------------------------------- the frames' services

TEST_F(AnalysisViews, TheFramesTieTheirAnalysisViewToASegmentAndUntieItWithoutAView)
{
    pinnedtest::AnalysisView view;
    const workspacetest::RegisteredBridge bridge(view);
    EXPECT_FALSE(manager.HasQuantitativeAnalysisView(*segment));

    manager.SetQuantitativeAnalysisView(&workspacetest::OneViewBridge::FrameViewOf(view), *segment);
    EXPECT_EQ(view.attached, segment);
    EXPECT_TRUE(manager.HasQuantitativeAnalysisView(*segment));
    EXPECT_FALSE(manager.HasQuantitativeAnalysisView(*otherSegment));

    // A frame view without a segments' side ties nothing.
    PaneImageView unbridged;
    manager.SetQuantitativeAnalysisView(&workspacetest::OneViewBridge::FrameViewOf(unbridged), *otherSegment);
    EXPECT_FALSE(manager.HasQuantitativeAnalysisView(*otherSegment));

    manager.SetQuantitativeAnalysisView(nullptr, *segment);
    EXPECT_EQ(view.attached, nullptr);
    EXPECT_FALSE(manager.HasQuantitativeAnalysisView(*segment));
    EXPECT_FALSE(Lists(view));
}

}
