// What the segment manager and the scope manager do with pinned and MPR segments: clearing and
// destroying pinned views, showing objects in them, whether widened orientation and zoom reach
// them, and update groups carried to them. Real pinned and MPR segments that hold the view the
// test gives them, stand-in views of every class, and series of pydicom's CT5N and CT2 imported
// through the study model.
#include "objectmodel/FusionSettings.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "workspace/CScopeManager.h"
#include "workspace/CSegmentManager.h"
#include "workspace/CSegment_MPR.h"
#include "workspace/CSegment_Pinned.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    FusionSettings GetFusionSettings() const override { return {}; }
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
View& PinnedTo(View& view, CSegment& segment, std::int32_t pinState)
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
        auto* pinned = new Pinned(&destroyed);
        auto* other = new workspacetest::TestSegment();
        manager.AddSegment(other);
        manager.AddSegment(pinned);
        pinned->Hold(PinnedTo(view, *pinned, ISegmentView::kPinnedByUser));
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
        EXPECT_EQ(view.pinState, ISegmentView::kNotPinned);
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

TEST(PinnedPathsDestroyedView, OnlyAnMprSegmentIsForgottenByTheSegmentItWasPinnedOutOf)
{
    CSegmentManager manager;
    auto* source = new SourceSegment();
    manager.AddSegment(source);
    auto* mpr = new Mpr();
    auto* pinned = new Pinned();
    manager.AddSegment(mpr);
    manager.AddSegment(pinned);
    ASSERT_TRUE(mpr->IsMprSegment());
    mpr->SetSourceSegment(source);
    source->AddMprSegment(mpr);
    // A plain pinned segment that the source happened to list too is not the source's to forget.
    source->AddMprSegment(pinned);
    pinnedtest::SectionView section;
    pinnedtest::ImageView image;
    mpr->Hold(PinnedTo(section, *mpr, ISegmentView::kPinnedByOtherView));
    pinned->Hold(PinnedTo(image, *pinned, ISegmentView::kPinnedByUser));

    manager.OnViewDestroyed(&section);
    EXPECT_EQ(source->removed, std::vector<CSegment*>{mpr});
    manager.OnViewDestroyed(&image);
    EXPECT_EQ(source->removed, std::vector<CSegment*>{mpr});
    EXPECT_EQ(manager.GetSegments(), CSegmentManager::SegmentList{source});
}

// ---------------------------------------------------------------------------- clearing

TEST(PinnedPathsClearing, AUserPinnedViewIsClearedInItsOwnSegment)
{
    CSegmentManager manager;
    auto* pinned = new Pinned();
    manager.AddSegment(pinned);
    pinnedtest::ImageView view;
    pinned->Hold(PinnedTo(view, *pinned, ISegmentView::kPinnedByUser));

    EXPECT_TRUE(manager.ClearView(&view));
    EXPECT_EQ(pinned->clears, 1);
    EXPECT_TRUE(pinned->selections.empty());
    EXPECT_EQ(manager.GetSegments(), CSegmentManager::SegmentList{pinned});
    EXPECT_EQ(view.pinState, ISegmentView::kPinnedByUser);

    // An MPR segment is cleared the same way (it reports the pinned kind).
    auto* mpr = new Mpr();
    manager.AddSegment(mpr);
    pinnedtest::SectionView section;
    mpr->Hold(PinnedTo(section, *mpr, ISegmentView::kPinnedByUser));
    EXPECT_TRUE(manager.ClearSegment(mpr));
    EXPECT_EQ(mpr->clears, 1);
    EXPECT_EQ(manager.GetSegments().size(), 2u);
}

// ---------------------------------------------------------------------------- showing an object

class PinnedPathsShowing : public workspacetest::SegmentImportFixture {
protected:
    void SetUp() override
    {
        ct5n = ImportCT5N();
        ct2 = ImportCT2();
        ASSERT_TRUE(ct5n && ct2);
        images = workspacetest::ImagesOf(ct5n);
        ASSERT_EQ(images.size(), 5u);
        pinned = new Pinned();
        manager.AddSegment(pinned);
    }

    SeriesPtr ct5n;
    SeriesPtr ct2;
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
        std::int32_t pinState;
        std::int32_t kind;
        bool secondObject;
    };
    const Case cases[] = {
        {"pinned by the user", ISegmentView::kPinnedByUser, ISegmentView::kImageViewKind, false},
        {"an image that refers to a second object", ISegmentView::kPinnedByOtherView, ISegmentView::kImageViewKind,
         true},
        {"an exported-image view", ISegmentView::kPinnedByOtherView, ISegmentView::kExportedImageViewKind, false},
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
    PinnedTo(replacement, *pinned, ISegmentView::kPinnedByUser);

    // A fusion view that has no registration to the object's series, and a section view.
    pinnedtest::FusionImageView fusion;
    pinnedtest::SectionView section;
    for (ISegmentView* view : {static_cast<ISegmentView*>(&fusion), static_cast<ISegmentView*>(&section)}) {
        SCOPED_TRACE(view->GetViewKind());
        view->SetPinState(ISegmentView::kPinnedByUser, pinned);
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
    section.SetPinState(ISegmentView::kPinnedByUser, pinned);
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

class PinnedPathsUpdateGroup : public workspacetest::SegmentImportFixture {
protected:
    static constexpr std::int32_t kGroup = 3;

    void SetUp() override
    {
        ct5n = ImportCT5N();
        ct2 = ImportCT2();
        ASSERT_TRUE(ct5n && ct2);
    }

    // A pinned segment of the group holding the view, listed with the manager.
    static Pinned& Member(CSegmentManager& manager, ISegmentView& view, std::int32_t group = kGroup)
    {
        auto* segment = new Pinned();
        segment->Hold(view);
        segment->SetGroupIndex(group);
        segment->manager = &manager;
        manager.AddSegment(segment);
        return *segment;
    }

    SeriesPtr ct5n;
    SeriesPtr ct2;
};

TEST_F(PinnedPathsUpdateGroup, APinnedMemberTakesTheSelectionOfALinkedSourceAndTheSlabWhenBothCarryTheFlag)
{
    struct Case {
        const char* name;
        bool linked;      // the source's link-flag bit 0
        bool sourceFlag;  // group flags
        bool memberFlag;
        bool cprFirst;    // the source's view is a curved-reformation view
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
        auto* plain = new workspacetest::TestSegment();
        plain->Place(plainView, {0, 0});
        plain->SetGroupIndex(kGroup);
        manager.AddSegment(plain);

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

}
