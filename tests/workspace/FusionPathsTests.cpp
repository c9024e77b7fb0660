// The paths by which a segment enters and leaves fusion, over CT5N and CT2 imported through the
// study model with a known registration between them: the segment manager turns a 2D segment
// into a fusion segment in place and back, a new pair takes its defaults, a fusion record goes
// into a view's segment, and the fusion segment's window/level presets and column steps reach
// its fused series. The pane owns its views and destroys a view that another takes the cell of,
// as the working area's panes do, so that a segment still holding a replaced view shows up.
#include "objectmodel/FusionRegion.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/FusionSettings.h"
#include "settings/FusionSettings.h"
#include "settings/GeneralSwitchSettings.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SettingsRecordingView.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegment_Fusion_Image.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/segments/CSegment_MammoImage.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/IViewContext.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace fusionpathstest {

using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// A view of a pane: its segment is its pane's, as for the views of a working area, and it shows
// what the segment gives it.
class PaneView : public workspacetest::StandInView, public IViewContext {
public:
    CSegment* GetSegment() const override { return pane ? pane->GetSegment() : nullptr; }
    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return shown; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return nullptr; }
    void ShowImage(const ImagePtr& image, PackedPosition, std::uint32_t, const ViewSettings&, bool) override
    {
        shown = image;
    }
    void ShowObject(const ImagePtr& image, PackedPosition, std::uint32_t) override { shown = image; }
    void ClearView(bool) override { shown.reset(); }
};

// A fusion view of a pane; its own record holds no fusion.
class FusionPaneView : public PaneView, public IFusionView {
public:
    FusionPaneView() { kind = ToKind(ViewType::FusionImage); }
    const FusionSettings& GetFusionSettings() const override { return own; }
    ImagePtr GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const ImagePtr&) const override { return true; }

    FusionSettings own;
};

class ViewMakingServices;

// A working area whose column steps go to a fused series' key while its target is 1 or 2.
class TargetArea : public workspacetest::CountingArea {
public:
    std::int32_t GetDimensionTarget() const override { return target; }
    std::int32_t target = 0;
};

// The scroll unit of a column step (the working area's horizontal scroll bar).
constexpr std::int32_t kColumnStep = 2;

// A pane of two cells in one column of a working area whose dimension target a test sets. It
// owns its views: a view that takes a cell is taken from the services that made it, and the view
// that held the cell is destroyed.
class OwningPane : public workspacetest::AreaPane {
public:
    bool ReplaceView(std::int32_t cell, ISegmentView* replacement, bool, bool) override;
    PaneView* Cell(std::int32_t cell) const { return dynamic_cast<PaneView*>(GetView(cell)); }
    void Own(std::unique_ptr<PaneView> view)
    {
        view->pane = this;
        views.push_back(view.get());
        m_owned.push_back(std::move(view));
    }

    ViewMakingServices* services = nullptr;

private:
    std::vector<std::unique_ptr<ISegmentView>> m_owned;
};

// Makes the views the segments ask for and answers that two different series fuse.
class ViewMakingServices : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ViewSettings*) override
    {
        return Made(std::make_unique<PaneView>(), pane);
    }
    ISegmentView* CreateFusionImageView(ISegmentPane& pane, const FusionSettings&, const ViewSettings&) override
    {
        return Made(std::make_unique<FusionPaneView>(), pane);
    }
    bool CanFuseWithSeries(const ImageSelection& base, const ImageSelection& selection) override
    {
        return base.series && selection.series && base.series != selection.series;
    }
    bool CanFuseSelections(const ImageSelection& first, const ImageSelection& second) override
    {
        return first.series && second.series && first.series != second.series;
    }

    // The made view, handed over to the pane whose cell it takes.
    std::unique_ptr<ISegmentView> Take(ISegmentView* view)
    {
        const auto found =
            std::find_if(m_made.begin(), m_made.end(),
                         [view](const std::unique_ptr<ISegmentView>& made) { return made.get() == view; });
        if (found == m_made.end())
            return nullptr;
        std::unique_ptr<ISegmentView> taken = std::move(*found);
        m_made.erase(found);
        return taken;
    }

private:
    ISegmentView* Made(std::unique_ptr<PaneView> view, ISegmentPane& pane)
    {
        view->pane = &pane;
        m_made.push_back(std::move(view));
        return m_made.back().get();
    }

    workspacetest::StandInValueRatio m_ratio;
    std::vector<std::unique_ptr<ISegmentView>> m_made;
};

bool OwningPane::ReplaceView(std::int32_t cell, ISegmentView* replacement, bool, bool)
{
    if (cell < 0 || static_cast<std::size_t>(cell) >= views.size() || !services)
        return false;
    std::unique_ptr<ISegmentView> taken = services->Take(replacement);
    if (!taken)
        return false;
    ISegmentView* old = views[static_cast<std::size_t>(cell)];
    views[static_cast<std::size_t>(cell)] = replacement;
    m_owned.erase(std::remove_if(m_owned.begin(), m_owned.end(),
                                 [old](const std::unique_ptr<ISegmentView>& owned) { return owned.get() == old; }),
                  m_owned.end());
    m_owned.push_back(std::move(taken));
    return true;
}

// Images of one synthetic series in stacks: dimension index (stack, slice), three stacks of two.
std::vector<seriesstandin::ImageSpec> ThreeStacksOfTwo(const std::string& prefix)
{
    std::vector<seriesstandin::ImageSpec> specs;
    std::int32_t number = 1;
    for (std::int32_t stack = 1; stack <= 3; ++stack)
        for (std::int32_t slice = 1; slice <= 2; ++slice, ++number)
            specs.push_back(
                workspacetest::Axial(workspacetest::Uid(prefix, number), number, 2.5 * slice, {stack, slice}));
    return specs;
}

class FusionPaths : public workspacetest::SegmentImportFixture {
protected:
    FusionPaths()
    {
        workspacetest::UseWorkspaceNeighbours(services);
        pane.services = services.get();
        pane.area = &area;
        pane.Own(std::make_unique<PaneView>());
        pane.Own(std::make_unique<PaneView>());
        manager.CreateSegmentForPane(CSegmentManager::kImageSegment, &pane);
    }
    ~FusionPaths() override
    {
        workspacetest::UseWorkspaceNeighbours(nullptr);
        workspacetest::OneCorrelationRegistrations::Uninstall();
    }

    // The registrations know a correlation from `from` to `to`.
    static void Register(const SeriesPtr& from, const SeriesPtr& to)
    {
        workspacetest::OneCorrelationRegistrations::Install(
            from.get(), to.get(), correlationtest::Correlate(from->GetSeriesUID(), to->GetSeriesUID()));
    }

    CSegment* Segment() const { return pane.GetSegment(); }
    // The view of the second cell, at grid position (0, 1).
    PaneView* SecondView() const { return pane.Cell(1); }

    // CT5N shown in the pane's 2D segment with a maximum slab of 7.5 mm, CT2 registered to it.
    bool ShowCT5NWithCT2Registered()
    {
        ct5n = ImportCT5N();
        ct2 = ImportCT2();
        if (!ct5n || !ct2 || !Segment())
            return false;
        if (!manager.ShowSelectionInView(SecondView(), ImageSelection(ct5n, {}), 0, nullptr))
            return false;
        Segment()->SetSlab(1, 7.5, false);
        Register(ct5n, ct2);
        return true;
    }

    // The pane's segment turned into a fusion segment of CT5N with CT2; CT5N's images, none when a
    // step failed.
    std::vector<ImagePtr> CT5NInAFusionSegment()
    {
        if (!ShowCT5NWithCT2Registered() ||
            !manager.ShowSelectionInView(SecondView(), ImageSelection(ct2, {}), 1, nullptr) ||
            Segment()->GetSegmentType() != CSegmentManager::kFusionSegment)
            return {};
        return workspacetest::ImagesOf(ct5n);
    }

    std::shared_ptr<ViewMakingServices> services = std::make_shared<ViewMakingServices>();
    TargetArea area;
    OwningPane pane; // outlives the manager, whose segments let go of it when they die
    CSegmentManager manager;
    SeriesPtr ct5n;
    SeriesPtr ct2;
};

// ------------------------------------------------------------------ into fusion and back

TEST_F(FusionPaths, ASecondSeriesShownAsFusedTurnsThe2DSegmentIntoAFusionSegmentInPlace)
{
    ASSERT_TRUE(ShowCT5NWithCT2Registered());
    CSegment* const before = Segment();
    ASSERT_EQ(before->GetSegmentType(), CSegmentManager::kImageSegment);
    ASSERT_EQ(before->GetViewGridPosition(SecondView()), PackedPosition(0, 1));
    ASSERT_EQ(before->GetSlabMode(), 1);
    ASSERT_EQ(before->GetSlabThickness(), 7.5);
    const PackedPosition scroll = before->GetScrollPosition();
    const ImagePtr shownBefore = SecondView()->shown;
    ASSERT_TRUE(shownBefore);

    ASSERT_TRUE(manager.ShowSelectionInView(SecondView(), ImageSelection(ct2, {}), 1, nullptr));
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    CSegment* fusion = manager.GetSegments().front();
    EXPECT_EQ(fusion->GetSegmentType(), CSegmentManager::kFusionSegment);
    EXPECT_NE(dynamic_cast<CSegment_Fusion_Image*>(fusion), nullptr);
    EXPECT_EQ(Segment(), fusion);
    EXPECT_EQ(fusion->GetPanes(), std::vector<ISegmentPane*>{&pane}) << "the same panes";
    EXPECT_EQ(fusion->GetSlabMode(), 1) << "the slab is kept";
    EXPECT_EQ(fusion->GetSlabThickness(), 7.5);
    EXPECT_EQ(fusion->GetScrollPosition(), scroll);
    EXPECT_EQ(fusion->GetSeries(), ct5n) << "the base series";

    // Both cells hold fusion views now; the one at the old view's grid position shows its image.
    for (std::int32_t cell : {0, 1}) {
        SCOPED_TRACE(cell);
        ASSERT_NE(pane.Cell(cell), nullptr);
        EXPECT_EQ(pane.Cell(cell)->GetViewKind(), ToKind(ViewType::FusionImage));
    }
    EXPECT_EQ(fusion->FindView(PackedPosition(0, 1)), SecondView());
    EXPECT_EQ(SecondView()->shown, shownBefore);
    const FusionSettings settings = fusion->GetFusionSettings();
    EXPECT_TRUE(settings.IsCorrelationValid());
    EXPECT_EQ(settings.GetBaseSeries().series, ct5n);
    EXPECT_EQ(settings.GetFusedSeries().series, ct2);
    EXPECT_EQ(fusion->GetImageSelection(1).series, ct2);
}

TEST_F(FusionPaths, ASingleSeriesInTheFusionSegmentBringsBackA2DSegment)
{
    ASSERT_TRUE(ShowCT5NWithCT2Registered());
    ASSERT_TRUE(manager.ShowSelectionInView(SecondView(), ImageSelection(ct2, {}), 1, nullptr));
    ASSERT_EQ(Segment()->GetSegmentType(), CSegmentManager::kFusionSegment);

    // CT2 as the displayed series has nothing to fuse with: the fusion ends.
    ASSERT_TRUE(manager.ShowSelectionInView(SecondView(), ImageSelection(ct2, {}), 0, nullptr));
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    CSegment* plain = manager.GetSegments().front();
    EXPECT_EQ(Segment(), plain);
    EXPECT_EQ(plain->GetSegmentType(), CSegmentManager::kImageSegment);
    EXPECT_EQ(dynamic_cast<CSegment_Fusion_Image*>(plain), nullptr);
    EXPECT_EQ(plain->GetPanes(), std::vector<ISegmentPane*>{&pane});
    EXPECT_EQ(plain->GetSeries(), ct2);
    EXPECT_FALSE(plain->GetFusionSettings().IsCorrelationValid());
    for (std::int32_t cell : {0, 1}) {
        SCOPED_TRACE(cell);
        ASSERT_NE(pane.Cell(cell), nullptr);
        EXPECT_EQ(pane.Cell(cell)->GetViewKind(), ToKind(ViewType::Image)) << "image views again";
        EXPECT_EQ(plain->GetViewGridPosition(pane.Cell(cell)), PackedPosition(0, cell));
    }
    ASSERT_TRUE(SecondView()->shown);
    EXPECT_EQ(SecondView()->shown->GetSeries().get(), static_cast<const odm::Series*>(ct2.get()));
}

TEST_F(FusionPaths, ANewPairTakesItsDefaultsAndASecondSelectionOfThePairKeepsTheDisplay)
{
    ASSERT_TRUE(ShowCT5NWithCT2Registered());
    ASSERT_TRUE(manager.ShowSelectionInView(SecondView(), ImageSelection(ct2, {}), 1, nullptr));
    CSegment* fusion = Segment();
    ASSERT_EQ(fusion->GetSegmentType(), CSegmentManager::kFusionSegment);
    FusionSettings settings = fusion->GetFusionSettings();
    EXPECT_EQ(settings.GetTranslucency(), Settings::GetFusionTranslucency());
    EXPECT_EQ(settings.GetTranslucency(), 30) << "the stored default";
    EXPECT_EQ(settings.GetDisplayType(),
              DisplayTypeFromSetting(Settings::GetFusionDisplayType(ct5n->GetModality(), ct2->GetModality(), "")));
    EXPECT_EQ(settings.GetDisplayType(), FusionSettings::kTypeWholeView) << "CT over CT";
    EXPECT_EQ(settings.GetFusionMethod(), Settings::GetFusionType(ct5n->GetModality(), ct2->GetModality(), ""));
    EXPECT_EQ(settings.GetFusionMethod(), 2) << "the stored CT/CT method";
    EXPECT_EQ(settings.GetRegion(), MakeFusionRegion(FusionSettings::kTypeWholeView));

    // The user changes the display; CT5N shown again with the same fused series keeps it.
    const FusionRegion lowerHalf = MakeFusionRegion(FusionSettings::kTypeHorizontal);
    fusion->SetFusionTranslucency(55);
    fusion->SetFusionMode(5);
    fusion->SetFusionDisplayType(FusionSettings::kTypeHorizontal, lowerHalf, 0);
    ASSERT_EQ(fusion->GetFusionSettings().GetTranslucency(), 55);
    ASSERT_TRUE(manager.ShowSelectionInView(SecondView(), ImageSelection(ct5n, {}), 0, nullptr));
    ASSERT_EQ(Segment(), fusion) << "already fused: no change of kind";
    settings = fusion->GetFusionSettings();
    EXPECT_TRUE(settings.IsCorrelationValid());
    EXPECT_EQ(settings.GetFusedSeries().series, ct2);
    EXPECT_EQ(settings.GetTranslucency(), 55);
    EXPECT_EQ(settings.GetFusionMethod(), 5);
    EXPECT_EQ(settings.GetDisplayType(), FusionSettings::kTypeHorizontal);
    EXPECT_EQ(settings.GetRegion(), lowerHalf);
}

TEST_F(FusionPaths, A2DSegmentTheManagerDoesNotListStaysWithTheViewsItsPanesHold)
{
    ASSERT_TRUE(ShowCT5NWithCT2Registered());
    OwningPane loose; // outlives its segment
    loose.services = services.get();
    loose.Own(std::make_unique<PaneView>());
    loose.Own(std::make_unique<PaneView>());
    CSegment_Image unlisted;
    unlisted.SetPanes({&loose});
    ASSERT_TRUE(manager.ShowSelectionInView(loose.Cell(1), ImageSelection(ct5n, {}), 0, nullptr));

    // The fusion segment that took the panes cannot take the unlisted segment's place.
    EXPECT_FALSE(manager.ShowSelectionInView(loose.Cell(1), ImageSelection(ct2, {}), 1, nullptr));
    EXPECT_EQ(loose.GetSegment(), &unlisted);
    EXPECT_EQ(manager.GetSegments().size(), 1u);
    // Its view map holds the views the pane holds now, which it can update.
    for (std::int32_t cell : {0, 1}) {
        SCOPED_TRACE(cell);
        ASSERT_NE(loose.Cell(cell), nullptr);
        EXPECT_EQ(loose.Cell(cell)->GetViewKind(), ToKind(ViewType::Image));
        EXPECT_EQ(unlisted.GetViewGridPosition(loose.Cell(cell)), PackedPosition(0, cell));
    }
    EXPECT_EQ(unlisted.GetViewGrid().size(), 2u);
    unlisted.UpdateAllViews(true, false);
}

TEST_F(FusionPaths, AnImageSetShownInAFusionSegmentGoesToA2DSegmentInItsPlace)
{
    const auto images = CT5NInAFusionSegment();
    ASSERT_EQ(images.size(), 5u);
    const CImageSet set(std::vector<ImagePtr>{images[3], images[4]});

    ASSERT_TRUE(manager.ShowImageSetInView(SecondView(), set, images[4], 0, -1.0, false));
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    CSegment* plain = manager.GetSegments().front();
    EXPECT_EQ(Segment(), plain);
    EXPECT_EQ(plain->GetSegmentType(), CSegmentManager::kImageSegment);
    EXPECT_EQ(plain->GetPanes(), std::vector<ISegmentPane*>{&pane});
    EXPECT_EQ(plain->GetImageSetConst().GetCount(), 2u);
    for (std::int32_t cell : {0, 1}) {
        SCOPED_TRACE(cell);
        ASSERT_NE(pane.Cell(cell), nullptr);
        EXPECT_EQ(pane.Cell(cell)->GetViewKind(), ToKind(ViewType::Image));
    }
}

TEST_F(FusionPaths, InAMammographyFrameAnImageSetShownInAFusionSegmentIsSplitByAMammographySegment)
{
    const auto images = CT5NInAFusionSegment();
    ASSERT_EQ(images.size(), 5u);
    const CImageSet set(std::vector<ImagePtr>{images[3], images[4]});

    workspacetest::KindFrame frame(frames::kMammographyFrameKind);
    const workspacetest::ThreadFrame threadFrame(&frame);
    ASSERT_TRUE(manager.ShowImageSetInView(SecondView(), set, images[4], 0, -1.0, false));
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    const auto* mammography = dynamic_cast<const CSegment_MammoImage*>(manager.GetSegments().front());
    ASSERT_NE(mammography, nullptr);
    EXPECT_EQ(Segment(), mammography);
    EXPECT_EQ(mammography->GetPanes(), std::vector<ISegmentPane*>{&pane});
    // Each CT slice is a set of its own; the set of the image to show is shown, in the view asked.
    EXPECT_EQ(mammography->GetImageSetConst().GetCount(), 2u);
    EXPECT_EQ(mammography->GetSetCount(), 2u);
    EXPECT_EQ(mammography->GetCurrentSetIndex(), 1u);
    ASSERT_NE(SecondView(), nullptr);
    EXPECT_EQ(SecondView()->shown, images[4]);
}

// ------------------------------------------------------------------ a fusion record into a view

TEST_F(FusionPaths, AFusionRecordTurnsTheViewsSegmentIntoAFusionSegmentWithItsSlab)
{
    ASSERT_TRUE(ShowCT5NWithCT2Registered());
    FusionSettings record;
    record.SetSeriesPair({ct5n, {}}, {ct2, {}}, correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()));
    record.SetTranslucency(70);
    ASSERT_TRUE(record.IsCorrelationValid());

    ASSERT_TRUE(manager.ShowFusionInView(record, SecondView(), nullptr, 2, 5.0));
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    CSegment* fusion = manager.GetSegments().front();
    EXPECT_EQ(Segment(), fusion);
    EXPECT_EQ(fusion->GetSegmentType(), CSegmentManager::kFusionSegment);
    EXPECT_EQ(fusion->GetPanes(), std::vector<ISegmentPane*>{&pane});
    EXPECT_EQ(fusion->GetSlabMode(), 2);
    EXPECT_EQ(fusion->GetSlabThickness(), 5.0);
    const FusionSettings taken = fusion->GetFusionSettings();
    EXPECT_EQ(taken.GetFusedSeries().series, ct2);
    EXPECT_EQ(taken.GetTranslucency(), 70) << "the record as given";

    // A second record goes into the same fusion segment.
    record.SetTranslucency(20);
    ASSERT_TRUE(manager.ShowFusionInView(record, SecondView(), nullptr, 0, -1.0));
    EXPECT_EQ(Segment(), fusion);
    EXPECT_EQ(fusion->GetFusionSettings().GetTranslucency(), 20);
}

// ------------------------------------------------------------------ presets and column steps

TEST_F(FusionPaths, APresetOfTheFusedSeriesReachesTheThirdSlotOfEveryImage)
{
    ASSERT_TRUE(ShowCT5NWithCT2Registered());
    ASSERT_TRUE(manager.ShowSelectionInView(SecondView(), ImageSelection(ct2, {}), 1, nullptr));
    CSegment* fusion = Segment();
    ASSERT_EQ(fusion->GetSegmentType(), CSegmentManager::kFusionSegment);
    const std::int32_t rows = fusion->GetImageCount();
    ASSERT_EQ(rows, 5);

    struct Case {
        const char* name;
        const odm::Series* series;
        bool third;
    };
    const Case cases[] = {
        {"the fused series", ct2.get(), true},
        {"the base series", ct5n.get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fusion->ResetWindowLevelOfAll(true, ViewSettings::kAbsent);
        const WindowLevelPreset preset = workspacetest::PresetOfKind(WindowLevelPreset::kKindUser, 1500.0);
        fusion->ApplyWindowLevelPresets(&preset, c.series, nullptr, nullptr, nullptr, nullptr);
        for (std::int32_t row = 0; row < rows; ++row) {
            SCOPED_TRACE(row);
            ViewSettings entry;
            fusion->GetViewSettingsAt(entry, PackedPosition(0, row), false);
            WindowLevelPreset found;
            ASSERT_EQ(entry.GetThirdPreset(found), c.third);
            if (c.third) {
                EXPECT_EQ(found, preset);
            }
        }
    }
}

TEST_F(FusionPaths, AColumnStepWithTheFusedSeriesAsTargetMovesItsKeyAndNotTheScroll)
{
    // The base series has columns of its own, so that a column step that reached the scroll
    // would show.
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr base = keeper.SeriesOf(ThreeStacksOfTwo("fusion paths base"));
    const SeriesPtr stacks = keeper.SeriesOf(ThreeStacksOfTwo("fusion paths fused"));
    ASSERT_TRUE(manager.ShowSelectionInView(SecondView(), ImageSelection(base, {-1, -1}), 0, nullptr));
    Register(base, stacks);
    ASSERT_TRUE(manager.ShowSelectionInView(SecondView(), ImageSelection(stacks, {1, -1}), 1, nullptr));
    CSegment* fusion = Segment();
    ASSERT_EQ(fusion->GetSegmentType(), CSegmentManager::kFusionSegment);
    ASSERT_EQ(fusion->GetImageSelection(1).key, (std::vector<std::int32_t>{1, -1}));
    ASSERT_GT(fusion->GetTableColumns(), 1);
    SecondView()->selected = true;
    const PackedPosition start = fusion->GetScrollPosition();
    ASSERT_EQ(start.column, 0);

    struct Case {
        const char* name;
        std::int32_t target;
        std::int32_t delta;
        std::vector<std::int32_t> key;
        std::int32_t column; // the scroll column afterwards
    };
    const Case cases[] = {
        {"one stack on", 1, 1, {2, -1}, 0},
        {"past the last stack it ends there", 1, 5, {3, -1}, 0},
        {"no target: the scroll's own column step", 0, 1, {3, -1}, 1},
        {"back to the first", 1, -2, {1, -1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area.target = c.target;
        fusion->Scroll(c.delta, kColumnStep, 1);
        EXPECT_EQ(fusion->GetImageSelection(1).series, stacks);
        EXPECT_EQ(fusion->GetImageSelection(1).key, c.key);
        EXPECT_EQ(fusion->GetScrollPosition().column, c.column);
    }
    EXPECT_EQ(fusion->GetSeries(), base);
    area.target = 0;
}

}
