// What the segment manager and the scope manager do with pinned and MPR segments: clearing and
// destroying pinned views, showing objects in them, whether widened orientation and zoom reach
// them, and update groups carried to them. Real pinned and MPR segments that hold the view the
// test gives them, stand-in views of every class, and series of pydicom's CT5N and CT2 imported
// through the study model.
#include "objectmodel/FusionSettings.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/ImageList_C.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/ShiftUpCorrelation.h"
#include "tests/workspace/StandInValueRatio.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/CSegment_Pinned.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace pinpathstest {

using pinnedtest::ImagePtr;
using pinnedtest::SeriesPtr;

// ---------------------------------------------------------------------------- stand-in segments

// A pinned (or MPR) segment of the real class that holds the one view the test gives it and
// records what the manager asks of it: the objects it is told to show, its clearings, the
// selections and slabs its update group hands it and the fusion it takes. A clearing may put
// another view into the cell, as the kind does for a view that is no plain image view.
template <class Kind>
class PathsSegment : public Kind {
public:
    struct SelectionCall {
        SeriesPtr series;
        bool notify = false;
        bool keep = false;
        std::int32_t slabMode = 0;
        double thickness = 0.0;
        bool withFusion = false;
    };

    explicit PathsSegment(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~PathsSegment() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }

    void Hold(ISegmentView& view)
    {
        this->m_viewGrid.clear();
        this->m_viewGrid[&view] = {0, 0};
        this->m_gridSize = {1, 1};
    }
    void Show(const SeriesPtr& series, std::int32_t slabMode, double thickness)
    {
        this->m_selection = ImageSelection(series, {});
        this->m_slabMode = slabMode;
        this->m_slabThickness = thickness;
    }

    bool ShowImageInView(ISegmentView* view, const ImagePtr& image, std::int32_t, bool, bool) override
    {
        shown.emplace_back(view, image);
        return true;
    }
    void Clear() override
    {
        ++clears;
        if (viewAfterClear)
            Hold(*viewAfterClear);
    }
    ImageSelection GetImageSelection(std::int32_t which) const override
    {
        return which == 0 ? this->m_selection : ImageSelection();
    }
    FusionSettings GetFusionSettings() const override { return fusion; }
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr&, PackedPosition,
                           const FusionSettings* fusion, bool keep, std::int32_t slabMode, double thickness,
                           bool) override
    {
        selections.push_back({selection.series, notify, keep, slabMode, thickness, fusion != nullptr});
        // A member that hands the change on while its group updates finds the group locked.
        if (manager)
            manager->UpdateGroup(this);
        Show(selection.series, slabMode, thickness);
    }
    void SetSlab(std::int32_t slabMode, double thickness, bool) override
    {
        slabs.emplace_back(slabMode, thickness);
        this->m_slabMode = slabMode;
        this->m_slabThickness = thickness;
    }
    std::uint8_t GetGroupFlag() const override { return this->m_groupFlag; }
    void SetFusionMode(std::int32_t) override { ++fusionModes; }
    void SetFusionDisplayType(std::int32_t, const FusionRegion&, std::int32_t) override {}
    bool SetFusedSeriesFrom(const FusionSettings&) override { return true; }
    bool SetThirdSeriesFrom(const FusionSettings&) override { return true; }

    CSegmentManager* manager = nullptr;
    FusionSettings fusion; // the fusion the segment shows (none unless the test sets one)
    ISegmentView* viewAfterClear = nullptr;
    std::vector<std::pair<ISegmentView*, ImagePtr>> shown;
    int clears = 0;
    std::vector<SelectionCall> selections;
    std::vector<std::pair<std::int32_t, double>> slabs;
    int fusionModes = 0;

private:
    int* m_destroyed;
};

using Pinned = PathsSegment<CSegment_Pinned>;
using Mpr = PathsSegment<CSegment_MPR>;

// A 2D-like segment that lists the MPR segments pinned out of it.
class SourceSegment : public workspacetest::TestSegment {
public:
    void AddMprSegment(CSegment* segment) override { mprSegments.push_back(segment); }
    void RemoveMprSegment(CSegment* segment) override
    {
        std::erase(mprSegments, segment);
        removed.push_back(segment);
    }
    bool HasMprSegment(const CSegment* segment) const override
    {
        return std::find(mprSegments.begin(), mprSegments.end(), segment) != mprSegments.end();
    }

    std::vector<CSegment*> mprSegments;
    std::vector<CSegment*> removed;
};

// A pinned view whose pin state and pinned segment are set as a pane's pinning sets them.
template <class View>
View& PinnedTo(View& view, CSegment& segment, PinState pinState)
{
    view.SetPinState(pinState, &segment);
    return view;
}

// ---------------------------------------------------------------------------- a destroyed pinned view

TEST(PinnedPathsDestroyedView, TheSegmentOfADestroyedPinnedViewLeavesItsSynchronisationAndTheList)
{
    struct Case {
        const char* name;
        bool pinnedLeads; // else it follows a 2D segment
    };
    for (const Case c : {Case{"pinned follower", false}, Case{"pinned leader", true}}) {
        SCOPED_TRACE(c.name);
        pinnedtest::ImageView view;
        workspacetest::StandInView otherView;
        workspacetest::StandInPane pane;
        CSegmentManager manager; // after the views and the pane: its segments go first
        int destroyed = 0;
        auto ownedPinned = std::make_unique<Pinned>(&destroyed);
        auto* pinned = ownedPinned.get();
        auto ownedOther = std::make_unique<workspacetest::TestSegment>();
        auto* other = ownedOther.get();
        manager.AddSegment(std::move(ownedOther));
        manager.AddSegment(std::move(ownedPinned));
        pinned->Hold(PinnedTo(view, *pinned, PinState::ByUser));
        pane.views = {&otherView};
        otherView.pane = &pane;
        other->AddPane(pane);
        other->Place(otherView, {0, 0});
        if (c.pinnedLeads)
            pinned->LeadSyncGroup().RecordLink(*other, 1, true);
        else
            other->LeadSyncGroup().RecordLink(*pinned, 1, true);

        manager.OnViewDestroyed(&view);

        EXPECT_EQ(destroyed, 1);
        ASSERT_EQ(manager.GetSegments(), CSegmentManager::SegmentList{other});
        EXPECT_EQ(view.pinState, PinState::NotPinned);
        EXPECT_EQ(view.GetSegment(), nullptr);
        // The 2D segment takes part in no synchronisation any more: a leader whose only follower
        // went keeps no empty group, a follower whose leader went is let go and redrawn.
        EXPECT_EQ(other->GetSyncGroup(), nullptr);
        EXPECT_EQ(other->GetPrimarySegment(), nullptr);
        if (c.pinnedLeads) {
            EXPECT_GT(otherView.invalidations, 0);
        }
        EXPECT_FALSE(manager.HasSynchronisedSegments());
        // The dying view is not drawn again.
        EXPECT_EQ(view.invalidations, 0);
    }
}

TEST(PinnedPathsDestroyedView, TheSegmentItWasPinnedOutOfForgetsItAndNoListKeepsADeletedSegment)
{
    CSegmentManager manager;
    auto ownedSource = std::make_unique<SourceSegment>();
    auto* source = ownedSource.get();
    manager.AddSegment(std::move(ownedSource));
    auto ownedMpr = std::make_unique<Mpr>();
    auto* mpr = ownedMpr.get();
    auto ownedPinned = std::make_unique<Pinned>();
    auto* pinned = ownedPinned.get();
    manager.AddSegment(std::move(ownedMpr));
    manager.AddSegment(std::move(ownedPinned));
    ASSERT_TRUE(mpr->IsMprSegment());
    mpr->SetSourceSegment(source);
    source->AddMprSegment(mpr);
    // A plain pinned segment that a list happened to hold goes from it as well: no list may keep a
    // deleted segment.
    source->AddMprSegment(pinned);
    pinnedtest::SectionView section;
    pinnedtest::ImageView image;
    mpr->Hold(PinnedTo(section, *mpr, PinState::ByOtherView));
    pinned->Hold(PinnedTo(image, *pinned, PinState::ByUser));

    manager.OnViewDestroyed(&section);
    EXPECT_EQ(source->removed, std::vector<CSegment*>{mpr});
    manager.OnViewDestroyed(&image);
    EXPECT_EQ(source->removed, (std::vector<CSegment*>{mpr, pinned}));
    EXPECT_EQ(manager.GetSegments(), CSegmentManager::SegmentList{source});
}

TEST(PinnedPathsDestroyedView, AnMprSegmentThatLeadsThePanesSegmentHandsItTheLeadOfItsGroupBeforeItGoes)
{
    struct Case {
        const char* name;
        bool mpr;                // else a plain pinned segment leads
        bool paneSegmentFollows; // else only the third segment follows
        bool handedOver;
    };
    for (const Case c : {Case{"MPR leader followed by the pane's segment", true, true, true},
                         Case{"MPR leader the pane's segment does not follow", true, false, false},
                         Case{"plain pinned leader followed by the pane's segment", false, true, false}}) {
        SCOPED_TRACE(c.name);
        pinnedtest::SectionView section;
        workspacetest::StandInView paneView;
        workspacetest::StandInView thirdView;
        workspacetest::StandInPane pane;
        workspacetest::StandInPane thirdPane;
        CSegmentManager manager; // after the views and the panes: its segments go first
        auto ownedPaneSegment = std::make_unique<SourceSegment>();
        auto* paneSegment = ownedPaneSegment.get();
        auto ownedThird = std::make_unique<workspacetest::TestSegment>();
        auto* third = ownedThird.get();
        manager.AddSegment(std::move(ownedPaneSegment));
        manager.AddSegment(std::move(ownedThird));
        pane.views = {&paneView};
        paneView.pane = &pane;
        paneView.selected = true;
        paneSegment->AddPane(pane);
        paneSegment->Place(paneView, {0, 0});
        thirdPane.views = {&thirdView};
        thirdView.pane = &thirdPane;
        third->AddPane(thirdPane);
        third->Place(thirdView, {0, 0});
        CSegment* leader = nullptr;
        if (c.mpr) {
            auto ownedMpr = std::make_unique<Mpr>();
            auto* mpr = ownedMpr.get();
            manager.AddSegment(std::move(ownedMpr));
            mpr->SetSourceSegment(paneSegment);
            paneSegment->AddMprSegment(mpr);
            mpr->Hold(PinnedTo(section, *mpr, PinState::ByOtherView));
            leader = mpr;
        } else {
            auto ownedPinned = std::make_unique<Pinned>();
            auto* pinned = ownedPinned.get();
            manager.AddSegment(std::move(ownedPinned));
            pinned->Hold(PinnedTo(section, *pinned, PinState::ByUser));
            leader = pinned;
        }
        section.pane = &pane;
        if (c.paneSegmentFollows)
            paneSegment->Follow(*leader, true);
        third->Follow(*leader, true);

        manager.OnViewDestroyed(&section);

        ASSERT_EQ(manager.GetSegments(), (CSegmentManager::SegmentList{paneSegment, third}));
        if (c.handedOver) {
            // The pane's segment leads the rest of the group now.
            EXPECT_NE(paneSegment->GetSyncGroup(), nullptr);
            EXPECT_EQ(paneSegment->GetPrimarySegment(), nullptr);
            EXPECT_EQ(third->GetPrimarySegment(), paneSegment);
            EXPECT_TRUE(manager.HasSynchronisedSegments());
        } else {
            EXPECT_EQ(paneSegment->GetSyncGroup(), nullptr);
            EXPECT_EQ(paneSegment->GetPrimarySegment(), nullptr);
            EXPECT_EQ(third->GetPrimarySegment(), nullptr);
            EXPECT_FALSE(manager.HasSynchronisedSegments());
        }
        // Only an MPR segment was listed by the segment it was pinned out of, which forgets it.
        EXPECT_TRUE(paneSegment->mprSegments.empty());
        EXPECT_EQ(paneSegment->removed.size(), c.mpr ? 1U : 0U);
        EXPECT_EQ(section.invalidations, 0);
    }
}

// ---------------------------------------------------------------------------- clearing

TEST(PinnedPathsClearing, AUserPinnedViewIsClearedInItsOwnSegment)
{
    CSegmentManager manager;
    auto ownedPinned = std::make_unique<Pinned>();
    auto* pinned = ownedPinned.get();
    manager.AddSegment(std::move(ownedPinned));
    pinnedtest::ImageView view;
    pinned->Hold(PinnedTo(view, *pinned, PinState::ByUser));

    EXPECT_TRUE(manager.ClearView(&view));
    EXPECT_EQ(pinned->clears, 1);
    EXPECT_TRUE(pinned->selections.empty());
    EXPECT_EQ(manager.GetSegments(), CSegmentManager::SegmentList{pinned});
    EXPECT_EQ(view.pinState, PinState::ByUser);

    // An MPR segment is cleared the same way (it reports the pinned kind).
    auto ownedMpr = std::make_unique<Mpr>();
    auto* mpr = ownedMpr.get();
    manager.AddSegment(std::move(ownedMpr));
    pinnedtest::SectionView section;
    mpr->Hold(PinnedTo(section, *mpr, PinState::ByUser));
    EXPECT_TRUE(manager.ClearSegment(mpr));
    EXPECT_EQ(mpr->clears, 1);
    EXPECT_EQ(manager.GetSegments().size(), 2u);
}

// ---------------------------------------------------------------------------- showing an object

// CT5N and CT2 imported through the study model.
class ImportedSeries : public workspacetest::SegmentImportFixture {
protected:
    void SetUp() override
    {
        ct5n = ImportCT5N();
        ct2 = ImportCT2();
        ASSERT_TRUE(ct5n && ct2);
    }

    SeriesPtr ct5n;
    SeriesPtr ct2;
};

class PinnedPathsShowing : public ImportedSeries {
protected:
    void SetUp() override
    {
        ImportedSeries::SetUp();
        if (HasFatalFailure())
            return;
        images = workspacetest::ImagesOf(ct5n);
        ASSERT_EQ(images.size(), 5u);
        auto ownedPinned = std::make_unique<Pinned>();
        pinned = ownedPinned.get();
        manager.AddSegment(std::move(ownedPinned));
    }

    std::vector<ImagePtr> images;
    CSegmentManager manager;
    Pinned* pinned = nullptr; // owned by the manager
};

TEST_F(PinnedPathsShowing, AViewThatKeepsItsPinShowsTheObjectInPlace)
{
    ImagePtr withSecondObject = workspacetest::ImagesOf(ct2).front();
    withSecondObject->SetSecondObject(images[1].get());
    ASSERT_TRUE(withSecondObject->HasSecondObject());

    struct Case {
        const char* name;
        PinState pinState;
        std::int32_t kind;
        bool secondObject;
    };
    const Case cases[] = {
        {"pinned by the user", PinState::ByUser, ToKind(ViewType::Image), false},
        {"an image that refers to a second object", PinState::ByOtherView, ToKind(ViewType::Image), true},
        {"an exported-image view", PinState::ByOtherView, ToKind(ViewType::ExportedImage), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pinnedtest::ImageView view;
        view.kind = c.kind;
        pinned->Hold(PinnedTo(view, *pinned, c.pinState));
        pinned->shown.clear();
        const ImagePtr image = c.secondObject ? withSecondObject : images[2];
        EXPECT_TRUE(manager.ShowObjectInView(&view, image, 0, false, false));
        ASSERT_EQ(pinned->shown.size(), 1u);
        EXPECT_EQ(pinned->shown.front().first, &view);
        EXPECT_EQ(pinned->shown.front().second, image);
        EXPECT_EQ(pinned->clears, 0);
        EXPECT_EQ(view.pinState, c.pinState);
        EXPECT_EQ(manager.GetSegments(), CSegmentManager::SegmentList{pinned});
    }
}

TEST_F(PinnedPathsShowing, AViewThatCannotShowTheObjectMakesWayForTheImageViewOfTheClearedSegment)
{
    pinnedtest::ImageView replacement;
    PinnedTo(replacement, *pinned, PinState::ByUser);

    // A fusion view that has no registration to the object's series, and a section view.
    pinnedtest::FusionImageView fusion;
    pinnedtest::SectionView section;
    for (ISegmentView* view : {static_cast<ISegmentView*>(&fusion), static_cast<ISegmentView*>(&section)}) {
        SCOPED_TRACE(view->GetViewKind());
        view->SetPinState(PinState::ByUser, pinned);
        pinned->Hold(*view);
        pinned->viewAfterClear = &replacement;
        pinned->shown.clear();
        const int clears = pinned->clears;
        EXPECT_TRUE(manager.ShowObjectInView(view, images[3], 0, true, false));
        EXPECT_EQ(pinned->clears, clears + 1);
        ASSERT_EQ(pinned->shown.size(), 1u);
        EXPECT_EQ(pinned->shown.front().first, &replacement);
        EXPECT_EQ(pinned->shown.front().second, images[3]);
    }

    // A cleared segment that still holds no image view shows nothing.
    pinned->viewAfterClear = nullptr;
    section.SetPinState(PinState::ByUser, pinned);
    pinned->Hold(section);
    pinned->shown.clear();
    EXPECT_FALSE(manager.ShowObjectInView(&section, images[3], 0, true, false));
    EXPECT_TRUE(pinned->shown.empty());
}

// ---------------------------------------------------------------------------- widened orientation and zoom

TEST_F(PinnedPathsShowing, WidenedOrientationAndZoomReachAPinnedImageViewButNoMprSegment)
{
    ImagePtr referencing = workspacetest::ImagesOf(ct2).front();
    referencing->AddSourceReference({referencing->GetSopClassUid(), images[0]->GetInstanceKey().uid, -1});
    ASSERT_TRUE(referencing->HasSourceReferences());

    enum class Held { ImageWithout, ImageReferencing, EmptyImageView, Section };
    struct Case {
        const char* name;
        bool mpr;
        Held held;
        bool accepts;
    };
    const Case cases[] = {
        {"pinned image view, image without references", false, Held::ImageWithout, true},
        {"pinned image view without an image", false, Held::EmptyImageView, true},
        {"pinned image view, image made from others", false, Held::ImageReferencing, false},
        {"pinned section view", false, Held::Section, false},
        {"MPR segment of a section view", true, Held::Section, false},
        // Even with an image view in its cell (its section view was cleared away).
        {"MPR segment holding an image view", true, Held::ImageWithout, false},
        {"MPR segment holding an empty image view", true, Held::EmptyImageView, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CSegment_Pinned> segment;
        pinnedtest::ImageView image;
        pinnedtest::SectionView section;
        ISegmentView* view = &image;
        image.shown = c.held == Held::ImageWithout       ? images[0]
                      : c.held == Held::ImageReferencing ? referencing
                                                         : nullptr;
        if (c.held == Held::Section)
            view = &section;
        if (c.mpr) {
            auto mpr = std::make_unique<Mpr>();
            mpr->Hold(*view);
            segment = std::move(mpr);
        } else {
            auto plain = std::make_unique<Pinned>();
            plain->Hold(*view);
            segment = std::move(plain);
        }
        ASSERT_EQ(segment->GetSegmentType(), CSegmentManager::kPinnedSegment);
        EXPECT_EQ(CScopeManager::AcceptsScopedOperation(segment.get()), c.accepts);
    }

    // The kinds the manager makes answer the same.
    const std::unique_ptr<CSegment> made(CSegmentManager::CreateSegment(CSegmentManager::kMprSegment));
    ASSERT_TRUE(made && made->IsMprSegment());
    EXPECT_FALSE(CScopeManager::AcceptsScopedOperation(made.get()));
}

// ---------------------------------------------------------------------------- update groups

class PinnedPathsUpdateGroup : public ImportedSeries {
protected:
    static constexpr std::int32_t kGroup = 3;

    // A pinned segment of the group holding the view, listed with the manager.
    static Pinned& Member(CSegmentManager& manager, ISegmentView& view, std::int32_t group = kGroup)
    {
        auto ownedSegment = std::make_unique<Pinned>();
        auto* segment = ownedSegment.get();
        segment->Hold(view);
        segment->SetGroupIndex(group);
        segment->manager = &manager;
        manager.AddSegment(std::move(ownedSegment));
        return *segment;
    }
};

TEST_F(PinnedPathsUpdateGroup, APinnedMemberTakesTheSelectionOfALinkedSourceAndTheSlabWhenBothCarryTheFlag)
{
    struct Case {
        const char* name;
        bool linked;     // the source's link-flag bit 0
        bool sourceFlag; // group flags
        bool memberFlag;
        bool cprFirst; // the source's view is a curved-reformation view
        bool takesSelection;
        std::int32_t selectionSlabMode; // the slab the selection is put in with
        double selectionThickness;
        bool takesSlab;
        bool takesFusion;
    };
    // The source shows CT5N with slab mode 3 and 5 mm; the member CT2 with mode 2 and 4 mm.
    const Case cases[] = {
        {"linked, no flags", true, false, false, false, true, 2, 4.0, false, true},
        {"linked, both flags", true, true, true, false, true, 3, 5.0, false, true},
        {"linked, only the source's flag", true, true, false, false, true, 2, 4.0, false, true},
        {"linked, curved reformation", true, false, false, true, true, 2, 4.0, false, false},
        {"not linked, both flags", false, true, true, false, false, 0, 0.0, true, false},
        {"not linked, only the member's flag", false, false, true, false, false, 0, 0.0, false, false},
        {"not linked, no flags", false, false, false, false, false, 0, 0.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pinnedtest::ImageView sourceView;
        pinnedtest::CPRView cprView;
        pinnedtest::ImageView memberView;
        pinnedtest::ImageView outsideView;
        workspacetest::StandInView plainView;
        CSegmentManager manager; // after the views: its segments go first
        Pinned& source = c.cprFirst ? Member(manager, cprView) : Member(manager, sourceView);
        Pinned& member = Member(manager, memberView);
        // Neither a pinned segment of another group nor a 2D segment of this group is touched.
        Pinned& outside = Member(manager, outsideView, kGroup + 1);
        auto ownedPlain = std::make_unique<workspacetest::TestSegment>();
        auto* plain = ownedPlain.get();
        plain->Place(plainView, {0, 0});
        plain->SetGroupIndex(kGroup);
        manager.AddSegment(std::move(ownedPlain));

        source.Show(ct5n, 3, 5.0);
        member.Show(ct2, 2, 4.0);
        source.SetLinkFlags(c.linked ? 1 : 0);
        source.SetGroupFlag(c.sourceFlag ? 1 : 0);
        member.SetGroupFlag(c.memberFlag ? 1 : 0);

        manager.UpdateGroup(&source);

        ASSERT_EQ(member.selections.size(), c.takesSelection ? 1u : 0u);
        if (c.takesSelection) {
            const auto& call = member.selections.front();
            EXPECT_EQ(call.series, ct5n);
            EXPECT_TRUE(call.notify);
            EXPECT_TRUE(call.keep);
            EXPECT_EQ(call.slabMode, c.selectionSlabMode);
            EXPECT_DOUBLE_EQ(call.thickness, c.selectionThickness);
            // The source's fusion is not valid: none is passed on.
            EXPECT_FALSE(call.withFusion);
            // The member's own group update, made while the source's runs, hands nothing back.
            EXPECT_TRUE(source.selections.empty());
            EXPECT_TRUE(source.slabs.empty());
        }
        using Slabs = std::vector<std::pair<std::int32_t, double>>;
        const Slabs expectedSlabs = c.takesSlab ? Slabs{{3, 5.0}} : Slabs{};
        EXPECT_EQ(member.slabs, expectedSlabs);
        EXPECT_EQ(member.fusionModes, c.takesFusion ? 1 : 0);
        EXPECT_TRUE(outside.selections.empty() && outside.slabs.empty() && outside.fusionModes == 0);
        EXPECT_FALSE(manager.IsUpdateGroupLocked(kGroup));

        // The group update is over: the member's own update now reaches the source.
        if (c.linked && c.takesSelection) {
            member.SetLinkFlags(1);
            member.Show(ct2, 2, 4.0);
            manager.UpdateGroup(&member);
            ASSERT_EQ(source.selections.size(), 1u);
            EXPECT_EQ(source.selections.front().series, ct2);
        }
    }
}

// ---------------------------------------------------------------------------- a pinned view into and out of fusion

// A pane whose cells the test fills; a view of another class takes a cell as the test's views do.
class CellPane : public workspacetest::StandInPane {
public:
    bool ReplaceView(std::int32_t cell, ISegmentView* replacement, bool first, bool second) override
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= views.size() || !replacement)
            return false;
        views[static_cast<std::size_t>(cell)] = replacement;
        bothFlags = first && second;
        return true;
    }
    bool bothFlags = false;
};

// A section view that records the plane it is given or the standard orientation it takes.
class PlacedSectionView : public pinnedtest::SectionView {
public:
    void SetPlane(const zolib::Plane& plane, bool force, const zolib::Point3* lineStart, const zolib::Point3*) override
    {
        placed.push_back(plane);
        forced = force;
        withLine = lineStart != nullptr;
    }
    void ResetOrientation() override { ++resets; }

    std::vector<zolib::Plane> placed;
    bool forced = false;
    bool withLine = false;
    int resets = 0;
};

// Makes the views a pinned segment asks for in its cell, answers that two different series fuse
// and carries a plane through a correlation by moving it 10 mm along its normal.
class FusionViewServices : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    bool CanFuseWithSeries(const ImageSelection& base, const ImageSelection& selection) override
    {
        return base.series && selection.series && base.series != selection.series;
    }
    bool CanFuseSelections(const ImageSelection& first, const ImageSelection& second) override
    {
        return first.series && second.series && first.series != second.series;
    }
    bool CanBuildVolumeFromSelection(std::int32_t kind, const ImageSelection& selection) override
    {
        volumeAskedFor = kind;
        return buildsVolume && selection.series;
    }
    ISegmentView* CreateImageViewInPane(ISegmentPane&, const ImageData::ViewSettings*) override
    {
        ++imageViewsMade;
        return &imageView;
    }
    ISegmentView* CreateFusionImageView(ISegmentPane&, const FusionSettings&, const ImageData::ViewSettings&) override
    {
        ++fusionImageViewsMade;
        return &fusionImageView;
    }
    ISegmentView* CreateFusionSectionView(ISegmentPane&, const zolib::Plane& plane, const FusionSettings& fusion,
                                          const ImageData::ViewSettings&, std::int32_t orientation,
                                          const zolib::Point3* lineStart, const zolib::Point3* lineEnd) override
    {
        fusionSectionPlane = plane;
        fusionSectionOrientation = orientation;
        fusionSectionWithLine = lineStart != nullptr && lineEnd != nullptr;
        fusionSectionFused = fusion.GetFusedSeries().series;
        return &fusionSection;
    }
    ISegmentView* CreateSectionView(ISegmentPane&, const ImageSelection& selection, std::int32_t orientation) override
    {
        sectionSeries = selection.series;
        sectionOrientation = orientation;
        return &section;
    }

    bool buildsVolume = true;
    std::int32_t volumeAskedFor = 0;
    int imageViewsMade = 0;
    int fusionImageViewsMade = 0;
    pinnedtest::ImageView imageView;
    pinnedtest::FusionImageView fusionImageView;
    pinnedtest::FusionSectionView fusionSection;
    PlacedSectionView section;
    zolib::Plane fusionSectionPlane;
    std::int32_t fusionSectionOrientation = 0;
    bool fusionSectionWithLine = false;
    SeriesPtr fusionSectionFused;
    SeriesPtr sectionSeries;
    std::int32_t sectionOrientation = 0;

private:
    workspacetest::StandInValueRatio m_ratio;
};

// A listed pinned segment showing CT5N with slab mode 2 and 5 mm, whose view stands in the only
// cell of a pane.
class PinnedPathsFusion : public ImportedSeries {
protected:
    void SetUp() override
    {
        ImportedSeries::SetUp();
        if (HasFatalFailure())
            return;
        workspacetest::UseWorkspaceNeighbours(services);
        auto ownedPinned = std::make_unique<Pinned>();
        pinned = ownedPinned.get();
        manager.AddSegment(std::move(ownedPinned));
        pinned->Show(ct5n, 2, 5.0);
    }
    void TearDown() override
    {
        workspacetest::UseWorkspaceNeighbours(nullptr);
        workspacetest::OneCorrelationRegistrations::Uninstall();
    }

    template <class View>
    View& InCell(View& view)
    {
        view.pane = &pane;
        pane.views = {&view};
        pinned->Hold(PinnedTo(view, *pinned, PinState::ByUser));
        return view;
    }
    static void Register(const SeriesPtr& from, const SeriesPtr& to)
    {
        workspacetest::OneCorrelationRegistrations::Install(
            from.get(), to.get(), correlationtest::Correlate(from->GetSeriesUID(), to->GetSeriesUID()));
    }
    // The pinned segment shows CT5N fused with CT2.
    void ShowFusion()
    {
        pinned->fusion.SetSeriesPair({ct5n, {}}, {ct2, {}},
                                     correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()));
        ASSERT_TRUE(pinned->fusion.IsCorrelationValid());
    }

    std::shared_ptr<FusionViewServices> services = std::make_shared<FusionViewServices>();
    CellPane pane;
    CSegmentManager manager; // after the pane: its segments go first
    Pinned* pinned = nullptr;
};

TEST_F(PinnedPathsFusion, APinnedSectionViewBecomesAFusionSectionViewInItsPlaneWithTheLineOfALinkedPair)
{
    Register(ct5n, ct2);
    for (const bool linkedPair : {false, true}) {
        SCOPED_TRACE(linkedPair ? "linked pair" : "alone");
        pinnedtest::SectionView section;
        section.section.plane = zolib::Plane(0.0, 1.0, 0.0, -12.5);
        section.orientation = 2;
        InCell(section);
        pinned->SetLinkFlags(linkedPair ? 3 : 0);
        pinned->selections.clear();

        ASSERT_TRUE(manager.ShowSelectionInView(&section, ImageSelection(ct2, {}), 1, nullptr));
        EXPECT_EQ(pane.GetView(0), &services->fusionSection);
        EXPECT_TRUE(pane.bothFlags);
        EXPECT_DOUBLE_EQ(services->fusionSectionPlane.B(), 1.0);
        EXPECT_DOUBLE_EQ(services->fusionSectionPlane.D(), -12.5);
        EXPECT_EQ(services->fusionSectionOrientation, 2);
        EXPECT_EQ(services->fusionSectionWithLine, linkedPair);
        EXPECT_EQ(services->fusionSectionFused, ct2);
        // The base goes in once, with the segment's slab kept.
        ASSERT_EQ(pinned->selections.size(), 1u);
        EXPECT_EQ(pinned->selections[0].series, ct5n);
        EXPECT_TRUE(pinned->selections[0].withFusion);
        EXPECT_EQ(pinned->selections[0].slabMode, 2);
        EXPECT_DOUBLE_EQ(pinned->selections[0].thickness, 5.0);
    }

    // Without an image and without a section there is nothing to fuse in: the cell keeps its view.
    pinnedtest::ImageView empty;
    InCell(empty);
    pinned->selections.clear();
    EXPECT_FALSE(manager.ShowSelectionInView(&empty, ImageSelection(ct2, {}), 1, nullptr));
    EXPECT_EQ(pane.GetView(0), &empty);
    EXPECT_TRUE(pinned->selections.empty());
    EXPECT_EQ(services->fusionImageViewsMade, 0);
}

TEST_F(PinnedPathsFusion, AFusionSectionViewLeavesFusionForASectionViewOfTheBaseInTheSamePlaceOrItsStandardOrientation)
{
    ShowFusion();
    // The old view showed CT2 in its plane z = 40; the registrations know CT2 10 mm below CT5N.
    workspacetest::OneCorrelationRegistrations::Install(
        ct2.get(), ct5n.get(),
        utility::intrusive_ptr<odm::CorrelationBase_C>(
            new workspacetest::ShiftUpCorrelation(ct2->GetSeriesUID(), ct5n->GetSeriesUID(), -10.0)));
    enum class Placed { AsItWas, Carried, Standard, NoView };
    struct Case {
        const char* name;
        SeriesPtr oldSeries;
        bool buildsVolume;
        Placed placed;
    };
    const Case cases[] = {
        {"the old view showed the base series", ct5n, true, Placed::AsItWas},
        {"the old view showed a registered series", ct2, true, Placed::Carried},
        {"the old view showed a series without a registration", nullptr, true, Placed::Standard},
        {"the base forms no volume", ct5n, false, Placed::NoView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pinnedtest::FusionSectionView old;
        old.section.plane = zolib::Plane(0.0, 0.0, 1.0, -40.0);
        old.orientation = 3;
        // No series at all stands for one that nothing registers to the base.
        old.series = c.oldSeries;
        InCell(old);
        services->section.placed.clear();
        services->section.resets = 0;
        services->buildsVolume = c.buildsVolume;
        pinned->selections.clear();
        pinned->Show(ct5n, 2, 5.0);

        const bool shown = manager.ShowSelectionInView(&old, ImageSelection(ct5n, {}), 0, nullptr);
        EXPECT_EQ(services->volumeAskedFor, ToKind(ViewType::Section));
        if (c.placed == Placed::NoView) {
            EXPECT_FALSE(shown);
            EXPECT_EQ(pane.GetView(0), &old);
            EXPECT_TRUE(pinned->selections.empty());
            continue;
        }
        ASSERT_TRUE(shown);
        EXPECT_EQ(pane.GetView(0), &services->section);
        EXPECT_EQ(services->sectionSeries, ct5n);
        EXPECT_EQ(services->sectionOrientation, 3);
        switch (c.placed) {
        case Placed::AsItWas:
            ASSERT_EQ(services->section.placed.size(), 1u);
            EXPECT_DOUBLE_EQ(services->section.placed[0].D(), -40.0);
            EXPECT_TRUE(services->section.forced);
            break;
        case Placed::Carried:
            ASSERT_EQ(services->section.placed.size(), 1u);
            EXPECT_DOUBLE_EQ(services->section.placed[0].D(), -30.0) << "carried through the registration";
            break;
        default:
            EXPECT_TRUE(services->section.placed.empty());
            EXPECT_EQ(services->section.resets, 1);
            break;
        }
        EXPECT_FALSE(services->section.withLine);
        // Out of fusion with the kept slab, then as the displayed selection without slab.
        ASSERT_EQ(pinned->selections.size(), 2u);
        EXPECT_EQ(pinned->selections[0].slabMode, 2);
        EXPECT_DOUBLE_EQ(pinned->selections[0].thickness, 5.0);
        EXPECT_FALSE(pinned->selections[1].withFusion);
        EXPECT_EQ(pinned->selections[1].slabMode, 0);
        EXPECT_DOUBLE_EQ(pinned->selections[1].thickness, -1.0);
    }
}

TEST_F(PinnedPathsFusion, AFusionImageViewLeavesFusionForAnImageViewOnlyWithAnImageToShow)
{
    ShowFusion();
    const auto images = workspacetest::ImagesOf(ct5n);
    pinnedtest::FusionImageView old;
    InCell(old);

    // Nothing to show: no image view is made and the cell keeps the fusion view.
    EXPECT_FALSE(manager.ShowSelectionInView(&old, ImageSelection(ct5n, {}), 0, nullptr));
    EXPECT_EQ(services->imageViewsMade, 0);
    EXPECT_EQ(pane.GetView(0), &old);

    old.shown = images[2];
    ASSERT_TRUE(manager.ShowSelectionInView(&old, ImageSelection(ct5n, {}), 0, nullptr));
    EXPECT_EQ(services->imageViewsMade, 1);
    EXPECT_EQ(pane.GetView(0), &services->imageView);
    EXPECT_TRUE(pane.bothFlags);
    ASSERT_FALSE(pinned->selections.empty());
    EXPECT_FALSE(pinned->selections.back().withFusion);
}

// ---------------------------------------------------------------------------- giving a pinned view back

// The segment of a view that stands in a cell: its pinned segment while pinned, else its pane's.
CSegment* SegmentOfCell(PinState pinState, CSegment* pinnedSegment, const ISegmentPane* pane)
{
    if (pinState != PinState::NotPinned && pinnedSegment)
        return pinnedSegment;
    return pane ? pane->GetSegment() : nullptr;
}

// A view of a pane: while pinned its segment is its pinned segment, else its pane's; it shows what
// its segment gives it.
class CellView : public pinnedtest::ImageView {
public:
    CSegment* GetSegment() const override { return SegmentOfCell(pinState, pinnedSegment, pane); }
    void ShowImage(const ImagePtr& image, PackedPosition, std::uint32_t, const ImageData::ViewSettings&, bool) override
    {
        shown = image;
    }
    void ShowObject(const ImagePtr& image, PackedPosition, std::uint32_t) override { shown = image; }
    void ShowObjectAtFrame(const ImagePtr& image, std::int32_t, bool, bool) override { shown = image; }
};

class CellReprojection : public pinnedtest::ReprojectionView {
public:
    CSegment* GetSegment() const override { return SegmentOfCell(pinState, pinnedSegment, pane); }
};

// A pane that tells the manager when a view takes a cell, as the frames' panes do; the old view
// leaves the pane but lives on with the test.
class ManagedPane : public workspacetest::StandInPane {
public:
    bool ReplaceView(std::int32_t cell, ISegmentView* replacement, bool first, bool) override
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= views.size() || !replacement)
            return false;
        ISegmentView* old = views[static_cast<std::size_t>(cell)];
        views[static_cast<std::size_t>(cell)] = replacement;
        if (manager)
            manager->OnViewReplaced(old, replacement, first);
        return true;
    }
    CSegmentManager* manager = nullptr;
};

// Makes the image views a pane's segment asks for.
class CellViewServices : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings*) override
    {
        made.push_back(std::make_unique<CellView>());
        made.back()->pane = &pane;
        return made.back().get();
    }
    std::vector<std::unique_ptr<CellView>> made;

private:
    workspacetest::StandInValueRatio m_ratio;
};

// A pane of two cells bound to a 2D segment that shows CT5N; the test pins the second view.
class PinnedPathsGivingBack : public ImportedSeries {
protected:
    void SetUp() override
    {
        ImportedSeries::SetUp();
        if (HasFatalFailure())
            return;
        workspacetest::UseWorkspaceNeighbours(services);
        images = workspacetest::ImagesOf(ct5n);
        pane.manager = &manager;
        first.pane = &pane;
        second.pane = &pane;
        pane.views = {&first, &second};
        paneSegment = manager.CreateSegmentForPane(CSegmentManager::kImageSegment, &pane);
        ASSERT_NE(paneSegment, nullptr);
        ASSERT_TRUE(manager.ShowSelectionInView(&first, ImageSelection(ct5n, {}), 0, nullptr));
        ASSERT_EQ(manager.GetSegments().size(), 1u);
    }
    void TearDown() override { workspacetest::UseWorkspaceNeighbours(nullptr); }

    // The second view pinned with the state; its pinned segment.
    CSegment* PinSecond(PinState state)
    {
        EXPECT_TRUE(manager.PinView(&second, state, PinRedraw::No, CSegmentManager::kPinnedSegment));
        EXPECT_EQ(second.pinState, state);
        CSegment* pinned = second.GetSegment();
        EXPECT_NE(pinned, pane.GetSegment());
        EXPECT_EQ(manager.GetSegments().size(), 2u);
        return pinned;
    }
    // The view is shown by the pane's segment again, and the pinned segment is gone.
    void ExpectGivenBack(ISegmentView& view)
    {
        EXPECT_EQ(view.GetPinState(), PinState::NotPinned);
        ASSERT_EQ(manager.GetSegments().size(), 1u);
        EXPECT_EQ(manager.GetSegments().front(), pane.GetSegment());
        EXPECT_EQ(view.GetSegment(), pane.GetSegment());
        CSegment* holder = manager.FindSegmentOfView(&view);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder, pane.GetSegment());
    }

    std::shared_ptr<CellViewServices> services = std::make_shared<CellViewServices>();
    ManagedPane pane;
    CellView first;
    CellView second;
    CellReprojection reprojection;
    CSegmentManager manager; // after the pane and views: its segments go first
    CSegment* paneSegment = nullptr;
    std::vector<ImagePtr> images;
};

TEST_F(PinnedPathsGivingBack, ClearingAViewPinnedAwayGivesItBackWhileAUserPinnedViewIsClearedInPlace)
{
    CSegment* userPinned = PinSecond(PinState::ByUser);
    EXPECT_TRUE(manager.ClearView(&second));
    EXPECT_EQ(second.pinState, PinState::ByUser);
    EXPECT_EQ(second.GetSegment(), userPinned);
    EXPECT_EQ(manager.GetSegments().size(), 2u);
    ASSERT_TRUE(manager.PinView(&second, PinState::NotPinned, PinRedraw::No, CSegmentManager::kPinnedSegment));
    ExpectGivenBack(second);

    PinSecond(PinState::ByOtherView);
    EXPECT_TRUE(manager.ClearView(&second));
    ExpectGivenBack(second);

    // Clearing the pinned segment itself does the same.
    CSegment* pinned = PinSecond(PinState::ByOtherView);
    EXPECT_TRUE(manager.ClearSegment(pinned));
    ExpectGivenBack(second);
}

TEST_F(PinnedPathsGivingBack, ClosingEveryStudyGivesAViewPinnedAwayBackAndEmptiesThePanesSegment)
{
    PinSecond(PinState::ByOtherView);
    manager.OnStudyClosing({});
    ExpectGivenBack(second);
    EXPECT_EQ(pane.GetSegment()->GetSeries(), nullptr);
}

TEST_F(PinnedPathsGivingBack, AnObjectForAViewPinnedAwayIsShownByThePanesSegmentUnlessItRefersToASecondObject)
{
    PinSecond(PinState::ByOtherView);
    const ImagePtr withSecondObject = workspacetest::ImagesOf(ct2).front();
    withSecondObject->SetSecondObject(images[0].get());
    ASSERT_TRUE(manager.ShowObjectInView(&second, withSecondObject, 0, false, false));
    EXPECT_EQ(second.pinState, PinState::ByOtherView);
    EXPECT_EQ(manager.GetSegments().size(), 2u);

    ASSERT_TRUE(manager.ShowObjectInView(&second, images[3], 0, false, false));
    ExpectGivenBack(second);
    CSegment* segment = pane.GetSegment();
    EXPECT_EQ(segment->GetImageAtPosition(segment->GetViewPosition(&second)), images[3]);
}

TEST_F(PinnedPathsGivingBack, AReprojectionViewPinnedAwayGivesItsCellBackToAnImageViewThatShowsTheSeriesFirstImage)
{
    // A reprojection view took the second cell; it stands in a pinned segment of its own.
    std::unique_ptr<CSegment> ownedPinned = CSegmentManager::CreateSegment(CSegmentManager::kPinnedSegment);
    CSegment* pinned = ownedPinned.get();
    ASSERT_NE(pinned, nullptr);
    reprojection.pane = &pane;
    reprojection.series = ct5n;
    pane.views[1] = &reprojection;
    pinned->AdoptView(&reprojection);
    reprojection.SetPinState(PinState::ByOtherView, pinned);
    manager.AddSegment(std::move(ownedPinned));
    paneSegment->RebuildViewMap(true);

    ASSERT_TRUE(manager.ShowSelectionInView(&reprojection, ImageSelection(ct5n, {}), 0, nullptr));
    ISegmentView* cell = pane.GetView(1);
    ASSERT_NE(cell, &reprojection);
    ASSERT_EQ(services->made.size(), 1u);
    EXPECT_EQ(cell, services->made.front().get());
    ExpectGivenBack(*cell);
    CSegment* segment = pane.GetSegment();
    EXPECT_EQ(segment->GetSeries(), ct5n);
    EXPECT_EQ(segment->GetImageAtPosition(segment->GetViewPosition(cell)), ct5n->GetImageList()->GetFirst());
}

// A fusion view of a pane that relates to every series.
class CellFusionView : public CellView, public pinnedtest::FusionSide {
public:
    CellFusionView() { kind = ToKind(ViewType::FusionImage); }
    bool HasCorrelationWithSeriesOf(const ImagePtr&) const override { return true; }
};

TEST_F(PinnedPathsGivingBack, AnObjectForAFusionViewPinnedAwayGoesToTheFusionSegmentThatTookThePanesPlace)
{
    // The pane's segment shows nothing; a fusion view took the second cell and stands in a pinned
    // segment of its own.
    ASSERT_TRUE(manager.ClearSegment(paneSegment));
    CellFusionView fusion;
    std::unique_ptr<CSegment> ownedPinned = CSegmentManager::CreateSegment(CSegmentManager::kPinnedSegment);
    CSegment* pinned = ownedPinned.get();
    ASSERT_NE(pinned, nullptr);
    fusion.pane = &pane;
    pane.views[1] = &fusion;
    pinned->AdoptView(&fusion);
    fusion.SetPinState(PinState::ByOtherView, pinned);
    manager.AddSegment(std::move(ownedPinned));
    paneSegment->RebuildViewMap(true);

    // Given back, the fusion view turns the empty pane's segment into a fusion segment, which then
    // takes the object's series.
    EXPECT_TRUE(manager.ShowObjectInView(&fusion, images[3], 0, false, false));
    ExpectGivenBack(fusion);
    CSegment* segment = pane.GetSegment();
    EXPECT_EQ(segment->GetSegmentType(), CSegmentManager::kFusionSegment);
    EXPECT_EQ(segment->GetSeries(), ct5n);
}

TEST_F(PinnedPathsGivingBack, AnUnpinnedMprLeaderHandsItsGroupToThePanesSegmentOnlyWhenThatFollowsIt)
{
    struct Case {
        const char* name;
        bool paneSegmentFollows; // else the pane's segment follows a leader of its own
    };
    for (const Case c : {Case{"the pane's segment follows the MPR segment", true},
                         Case{"the pane's segment follows another leader", false}}) {
        SCOPED_TRACE(c.name);
        second.selected = true; // a segment leads only from a selected view
        ASSERT_TRUE(manager.PinView(&second, PinState::ByUser, PinRedraw::No, CSegmentManager::kMprSegment));
        CSegment* mpr = second.GetSegment();
        ASSERT_TRUE(mpr != nullptr && mpr->IsMprSegment());
        CSegment* follower = manager.AddSegment(CSegmentManager::CreateSegment(CSegmentManager::kImageSegment));
        CSegment* otherLeader = manager.AddSegment(CSegmentManager::CreateSegment(CSegmentManager::kImageSegment));
        mpr->LeadSyncGroup().RecordLink(*follower, SyncLink::kAutomatic, true);
        if (c.paneSegmentFollows)
            mpr->LeadSyncGroup().RecordLink(*paneSegment, SyncLink::kAutomatic, true);
        else
            otherLeader->LeadSyncGroup().RecordLink(*paneSegment, SyncLink::kAutomatic, true);

        ASSERT_TRUE(manager.PinView(&second, PinState::NotPinned, PinRedraw::No, CSegmentManager::kPinnedSegment));

        EXPECT_FALSE(manager.ContainsSegment(mpr));
        EXPECT_EQ(second.GetSegment(), paneSegment);
        if (c.paneSegmentFollows) {
            // The rest of the group follows the pane's segment now.
            EXPECT_EQ(paneSegment->GetPrimarySegment(), nullptr);
            EXPECT_EQ(follower->GetPrimarySegment(), paneSegment);
        } else {
            // A leader the pane's segment follows for its own reasons keeps the lead.
            EXPECT_EQ(paneSegment->GetPrimarySegment(), otherLeader);
            EXPECT_NE(otherLeader->GetSyncGroup(), nullptr);
            EXPECT_EQ(follower->GetPrimarySegment(), nullptr);
        }
        for (CSegment* segment : {paneSegment, follower, otherLeader})
            segment->StopSynchronisation(false);
    }
}

}
