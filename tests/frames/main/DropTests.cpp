// Thumbnail items dropped on the main frame's views: a waveform area over the view gives way to
// the view behind it, a guided view of the manual registration refuses the drop, and a drop the
// frame cannot place changes nothing.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/PresentationStates.h"
#include "objectmodel/VirtualImage_C.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace drop_tests {

using viewfakes::As;
using ImagePtr = utility::intrusive_ptr<odm::Image>;

// Carries one image and leaves the other slice questions to the base class. A null image stands
// for a slice that is not loaded.
class DropSlice final : public VirtualSlice {
public:
    explicit DropSlice(ImagePtr image) : m_image(std::move(image)) {}
    ImagePtr GetImage() const override { return m_image; }

private:
    ImagePtr m_image;
};

// A key object selection's slices whose images are not loaded yet.
class UnloadedSlices final : public PresentationStateStandIn {
public:
    explicit UnloadedSlices(int count) : m_count(count) {}
    std::vector<SlicePtr> GetKeyObjectVirtualSlices(const SelectionPtr&, const ImagePtr&) override
    {
        // The vector is filled with copies of one pointer, so its entries share a single slice
        // without an image. A count of 0 gives an empty list, the selection without slices; 2
        // gives two entries with nothing to show.
        return std::vector<SlicePtr>(static_cast<std::size_t>(m_count), SlicePtr(new DropSlice(nullptr)));
    }

private:
    int m_count;
};

// The item the test drops; the fake thumbnails describe it as the test says.
class DropItem final : public DragThumbItem {
public:
    // The copy takes the carried description along, so a clone is described just like the item it
    // came from.
    std::unique_ptr<DragThumbItem> Clone() const override { return std::make_unique<DropItem>(*this); }
    DroppedThumbItem carried;
};

class DropThumbnails final : public ThumbnailPaletteStandIn {
public:
    DroppedThumbItem DescribeDragItem(const DragThumbItem& item) override
    {
        // Unchecked cast: with these services installed, a dragged item has to be a DropItem. The
        // frame thus learns the series, slice and selection from what the test put in carried.
        return static_cast<const DropItem&>(item).carried;
    }
};

// The embedded area shown over the panes of the dropped-on view's frame, and its closes.
struct Overlay {
    // No test here changes the kind, so the cases differ in the area's window and in whether an
    // area is set at all.
    int kind = 5;
    CWnd* window = nullptr;
    std::vector<bool> closes;                // the destroy flag of each close
    viewfakes::View* firstSection = nullptr; // of the curved reformation that holds a CPR view
};

class DropAreas final : public viewfakes::FakeWorkingAreas {
public:
    explicit DropAreas(Overlay& overlay) : m_overlay(overlay) {}
    int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd&) override { return m_overlay.kind; }
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd&) override { return m_overlay.window; }
    // Records the destroy flag and then detaches the area from its owner, as a close must: an
    // owner that kept the pointer would still seem to be covered by the area after it is gone.
    void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy) override
    {
        m_overlay.closes.push_back(destroy);
        owner.SetEmbeddedWorkingArea(nullptr);
    }
    // Gives the same answer whichever view is asked about, so a test has to reset firstSection
    // before the view it points to goes out of scope.
    IFrameView* GetCurvedMPRFirstSectionView(IFrameView&) override { return As<IFrameView>(m_overlay.firstSection); }

private:
    // Refers to the fixture's overlay instead of copying it, so a test can change the overlay
    // after the services are installed.
    Overlay& m_overlay;
};

// Pinned segments: which segments are pinned, the view the unpinned cell shows, and the calls.
struct Pinning {
    const viewfakes::Segment* pinned = nullptr;
    viewfakes::View* unpinned = nullptr;
    bool refuses = false;
    std::vector<std::string> calls; // "unpin <view>", "changed <view's segment>"
};

// The key-object image sets the segments make, each filled once when made, and the sets shown.
struct KeySets {
    std::vector<std::vector<ImagePtr>> made;                 // the images of each set made
    std::vector<std::pair<std::string, std::int32_t>> shown; // view name, start entry
};

// The frame's segment manager: its pins act on the panes' cells.
class DropManager final : public framefakes::FakeSegmentManager {
public:
    DropManager(Pinning& pinning, KeySets& sets) : m_pinning(pinning), m_sets(sets) {}
    // Keeps only the view's name and the start entry. The images are recorded earlier, when the
    // set is made.
    void ShowImageSetInView(IFrameView& view, CImageSet&, std::int32_t start, std::int32_t, double) override
    {
        m_sets.shown.emplace_back(As<viewfakes::View>(&view)->name, start);
    }
    bool PinView(IFrameView& view, bool pin, PinRedraw, std::int32_t kind) override
    {
        viewfakes::View& pinnedView = *As<viewfakes::View>(&view);
        // Recorded before the refusal is looked at, so a failed release still leaves its entry.
        // The kind closes the text, as in "unpin target 5".
        m_pinning.calls.push_back(std::string(pin ? "pin " : "unpin ") + pinnedView.name + " " + std::to_string(kind));
        if (m_pinning.refuses)
            return false;
        // The loop variable is a reference to the pointer, so the assignment changes the pane
        // itself. A pane holding {target} holds {own} afterwards, and a later look into that cell
        // finds the unpinned view. The view passed in must have a pane.
        for (IFrameView*& cell : pinnedView.pane->views) {
            if (cell == &view)
                cell = As<IFrameView>(m_pinning.unpinned);
        }
        return true;
    }

private:
    Pinning& m_pinning;
    KeySets& m_sets;
};

class DropSegments final : public framefakes::FakeScreenSegments {
public:
    // The base class gets the manager, while the two records stay references to the fixture's
    // members, which the tests reset between cases.
    DropSegments(Pinning& pinning, KeySets& sets, framefakes::FakeSegmentManager& manager)
        : FakeScreenSegments(&manager), m_pinning(pinning), m_sets(sets)
    {
    }
    std::shared_ptr<CImageSet> CreateObjectSelectionImageSet(const utility::intrusive_ptr<kos::ObjectSelection>&,
                                                             ObjectSelectionImageFiller filler) override
    {
        auto images = std::make_shared<std::vector<ImagePtr>>();
        bool refill = false;
        // The filler supplies the images. When it returns false there is no set, and nothing is
        // recorded, so m_sets.made lists only sets that came into being.
        if (!filler(*images, refill, false))
            return nullptr;
        m_sets.made.push_back(*images);
        // The result shares ownership of the vector but points to it under the type CImageSet. No
        // real image set exists: the vector lives as long as the returned pointer, and the two
        // methods below cast back to reach it.
        return {images, As<CImageSet>(images.get())};
    }
    ImagePtr GetImageSetImage(const CImageSet& set, std::int32_t index) override
    {
        // Valid only for sets made by CreateObjectSelectionImageSet above, since the object behind
        // the reference is a vector of images. An index below 0 or past the end gives null.
        const auto& images = *reinterpret_cast<const std::vector<ImagePtr>*>(&set);
        return index >= 0 && index < static_cast<std::int32_t>(images.size()) ? images[index] : nullptr;
    }
    std::int32_t IndexInImageSet(const CImageSet& set, const ImagePtr& image) override
    {
        const auto& images = *reinterpret_cast<const std::vector<ImagePtr>*>(&set);
        const auto found = std::find(images.begin(), images.end(), image);
        // Gives the zero-based place of the image, or -1 when the set lacks it. In {first, second}
        // the second image is at 1.
        return found != images.end() ? static_cast<std::int32_t>(found - images.begin()) : -1;
    }
    void NotifySegmentChanged(IFrameSegmentManager&, IFrameSegment& segment) override
    {
        // Compares addresses: a segment other than the pinned one is written down as "changed
        // own", so the text alone does not prove which other segment it was.
        m_pinning.calls.push_back(&segment == m_pinning.pinned ? "changed pinned" : "changed own");
    }

private:
    Pinning& m_pinning;
    KeySets& m_sets;
};

// Two panes with one view each: "behind" lies in the main area, while the pane of "target" is not
// listed there. The tests drop on the target and read from the panes' shown lists and the
// segments' counters where the series went.
class MainFrameDrops : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        // The fakes receive references to fixture members, so what a test sets later in the
        // overlay, the pinning or the key sets takes effect without installing them again.
        SetWorkingAreaServices(std::make_unique<DropAreas>(m_overlay));
        SetThumbnailPaletteServices(std::make_unique<DropThumbnails>());
        SetScreenSegmentServices(std::make_unique<DropSegments>(m_pinning, m_sets, m_manager));
        viewfakes::TheWorld().areas = {&m_mainArea};
        m_frame = std::make_unique<CMainFrame>();
        m_mainArea.panes = {&m_behindPane};
        m_behindPane.views = viewfakes::Cells({&m_behind});
        m_behindPane.selected = 0;
        m_behind.name = "behind";
        m_behind.pane = &m_behindPane;
        m_behind.segment = &m_behindSegment;
        m_target.name = "target";
        m_target.pane = &m_targetPane;
        m_target.segment = &m_targetSegment;
        m_targetPane.views = viewfakes::Cells({&m_target});

        const std::string uid = studytest::kRoot + "154.1";
        const auto study = m_closer.Keep(Study_C::Create(studytest::MakeRecord(uid), false));
        m_series = studytest::SampleStore::MakeSeries(study, uid + ".1", 1, "MR");
        // The view is filled first because the dragged slice borrows its image. Its series is then
        // cleared, so that "behind" does not count as showing the dropped series already. The
        // image stays, since the linked-pair test takes it from there too.
        viewfakes::Show(m_behind, m_series);
        m_item.carried.series = m_series;
        m_item.carried.slice = new DropSlice(m_behind.image);
        m_behind.series = nullptr;
        platform::ClearRecordedMessageBoxCalls();
    }
    void TearDown() override
    {
        // The frame goes while the thumbnail and area fakes are still installed, so whatever it
        // asks of them during its destruction is still answered.
        m_frame.reset();
        SetThumbnailPaletteServices(nullptr);
        SetWorkingAreaServices(nullptr);
        platform::ClearRecordedMessageBoxCalls();
        framestest::MainFrameTest::TearDown();
    }

    static std::vector<std::wstring> MessageTexts()
    {
        std::vector<std::wstring> texts;
        for (const auto& call : platform::RecordedMessageBoxCalls())
            texts.push_back(call.text);
        return texts;
    }

    viewfakes::FakeServices m_fakes;
    Overlay m_overlay;
    Pinning m_pinning;
    KeySets m_sets;
    // Must be declared after m_pinning and m_sets, because it binds references to them and members
    // are built in order of declaration.
    DropManager m_manager{m_pinning, m_sets};
    studytest::StudyCloser m_closer;
    viewfakes::FakeWorkingArea m_mainArea;
    // The embedded-area owner of every pane's frame (none: no owner).
    void SetOwner(CEmbeddedWorkingAreaGenericOwner* owner)
    {
        m_behindPane.owner = owner;
        m_targetPane.owner = owner;
    }

    viewfakes::FakePane m_behindPane, m_targetPane;
    viewfakes::View m_behind, m_target;
    viewfakes::Segment m_behindSegment, m_targetSegment;
    viewfakes::SeriesPtr m_series;
    // Tests that need another slice or selection change a copy of this item, which leaves the
    // series and slice from SetUp as the common starting point.
    DropItem m_item;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(MainFrameDrops, ADropOnTheWaveformAreaClosesItAndShowsTheSeriesInTheViewBehind)
{
    CFrameWnd* shown = LoadMainFrame();
    ASSERT_NE(shown, nullptr);
    // Only the address of this integer is used, as a handle for the embedded area. The fakes
    // answer from m_overlay and do not look at what it points to.
    int embedded = 0;
    SetOwner(m_frame.get());
    // The loaded main frame window serves as the area's window. It has to be a visible one,
    // because an area with a hidden window leaves the drop on its own view.
    m_overlay.window = shown;
    m_frame->SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&embedded));

    EXPECT_TRUE(m_frame->DropObjectOnView(As<IFrameView>(&m_target), &m_item));

    // Exactly one close, with the destroy flag set. The series then has to arrive in "behind" and
    // not in the view the item was dropped on.
    EXPECT_EQ(m_overlay.closes, std::vector<bool>{true});
    EXPECT_EQ(viewfakes::Names(m_behindPane.shown), std::vector<std::string>{"behind"});
    EXPECT_TRUE(m_targetPane.shown.empty());
}

TEST_F(MainFrameDrops, ADropOnAGuidedViewOfTheManualRegistrationIsRefused)
{
    m_target.embeddedKind = 2;
    // The guided view also belongs to a linked pair, which would otherwise take a dragged series
    // as a volume. The zero count below shows that the refusal comes before that path.
    m_targetSegment.linkedPair = true;

    EXPECT_FALSE(m_frame->DropObjectOnView(As<IFrameView>(&m_target), &m_item));

    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{LoadStringText(IDS_CANNOT_SET_SLICE_ON_GUIDED)});
    EXPECT_EQ(m_targetSegment.selectionsShown, 0);
}

TEST_F(MainFrameDrops, DropsTheFrameCannotPlaceChangeNothing)
{
    struct Case {
        std::string name;
        bool pane;
        bool waveformHidden;
        bool wholeSelection;
        int slicesWithoutImages;
    };
    // The hidden-area row is the counterpart to the rest: there the drop succeeds on the target
    // itself. The two selection rows differ only in the list the services return, empty or two
    // slices without images, and both end with nothing shown.
    const Case cases[] = {
        {"a view outside any pane", false, false, false, 0},
        {"a hidden waveform area leaves the drop on its view", true, true, false, 0},
        {"a key object selection without slices", true, false, true, 0},
        {"a key object selection none of whose images is there yet", true, false, true, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // All rows share the fixture's panes and overlay, so their records are emptied first; a
        // leftover entry would be counted against the next row.
        m_targetPane.shown.clear();
        m_behindPane.shown.clear();
        m_overlay.closes.clear();
        m_target.pane = test.pane ? &m_targetPane : nullptr;
        int embedded = 0;
        // The waveform area's window exists but is not shown.
        CWnd hidden;
        if (test.waveformHidden) {
            // The style lacks WS_VISIBLE, so the window has a valid handle but is not visible.
            ASSERT_TRUE(hidden.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        }
        SetOwner(test.waveformHidden ? m_frame.get() : nullptr);
        m_overlay.window = test.waveformHidden ? &hidden : nullptr;
        m_frame->SetEmbeddedWorkingArea(test.waveformHidden ? As<CEmbeddedWorkingAreaWnd>(&embedded) : nullptr);
        DropItem item = m_item;
        SetPresentationStateServices(std::make_unique<UnloadedSlices>(test.slicesWithoutImages));
        if (test.wholeSelection) {
            class WholeSelection final : public VirtualSlice {
            public:
                ImagePtr GetImage() const override { return nullptr; }
                bool StandsForSelection() const override { return true; }
            };
            item.carried.slice = new WholeSelection;
        }

        const bool placed = m_frame->DropObjectOnView(As<IFrameView>(&m_target), &item);

        EXPECT_TRUE(m_overlay.closes.empty());
        EXPECT_TRUE(m_behindPane.shown.empty());
        // A hidden waveform area is no obstacle: the view itself takes the series.
        EXPECT_EQ(placed, test.waveformHidden);
        EXPECT_EQ(m_targetPane.shown.size(), test.waveformHidden ? 1u : 0u);
        // The frame and the overlay let go of the area and its window before the pass ends, since
        // both point to locals of this loop body. For rows that created no window, DestroyWindow
        // has nothing to do.
        m_frame->SetEmbeddedWorkingArea(nullptr);
        m_overlay.window = nullptr;
        hidden.DestroyWindow();
        SetPresentationStateServices(nullptr);
    }
}

}

namespace drop_tests {

TEST_F(MainFrameDrops, ADropOnAPinnedViewGoesToTheCellOfThePanesOwnSegment)
{
    struct Case {
        std::string name;
        bool refuses;
        std::vector<std::string> calls;
        std::vector<std::string> shown;
    };
    // When the release works, PinView puts "own" into the cell, its segment is notified and the
    // series appears there. When it is refused, the calls end after the unpin, nothing is shown
    // and the drop reports failure.
    const Case cases[] = {
        {"the pin is released", false, {"unpin target 5", "changed own"}, {"own"}},
        {"the pin cannot be released", true, {"unpin target 5"}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        viewfakes::View own;
        viewfakes::Segment ownSegment;
        own.name = "own";
        own.pane = &m_targetPane;
        own.segment = &ownSegment;
        // Puts the target back into the cell. The pass before may have replaced it with its own
        // local view, which no longer exists.
        m_targetPane.views = viewfakes::Cells({&m_target});
        m_targetPane.shown.clear();
        m_target.pinState = PinState::ByUser;
        // Replaces the whole record, which also empties the calls. The pointer to the target's
        // segment lets NotifySegmentChanged tell it from the new view's segment.
        m_pinning = Pinning{&m_targetSegment, &own, test.refuses, {}};
        // The expected "unpin target 5" ends in this same number.
        m_targetSegment.segmentType = 5;

        EXPECT_EQ(m_frame->DropObjectOnView(As<IFrameView>(&m_target), &m_item), !test.refuses);

        EXPECT_EQ(m_pinning.calls, test.calls);
        EXPECT_EQ(viewfakes::Names(m_targetPane.shown), test.shown);
    }
}

}

namespace drop_tests {

TEST_F(MainFrameDrops, ALinkedPairTakesTheDraggedImagesSeriesAsAVolume)
{
    struct Case {
        std::string name;
        std::uint32_t viewType;
        bool section;        // the curved reformation has a first section view
        bool currentSeries;  // the segment shows a series
        bool image;          // the dragged slice has its image
        bool wholeSelection; // the dragged slice stands for a key object selection
        int targetShown;
        int sectionShown;
    };
    // A row places the series once or not at all. For kind 0x803 with a section view the target's
    // segment counts 0 and the section's 1; without a section view both stay 0, so the CPR view
    // does not fall back to its own segment.
    const Case cases[] = {
        {"an image view", 0xb, false, true, true, false, 1, 0},
        {"a CPR view hands it to its first section", 0x803, true, true, true, false, 0, 1},
        {"a CPR transversal view hands it to its first section", 0x1003, true, true, true, false, 0, 1},
        {"a CPR view without a section view", 0x803, false, true, true, false, 0, 0},
        {"a segment that shows no series", 0xb, false, false, true, false, 0, 0},
        {"a slice whose image is not there yet", 0xb, false, true, false, false, 0, 0},
        {"a key object selection", 0xb, false, true, true, true, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        viewfakes::Segment sectionSegment;
        sectionSegment.linkedPair = true;
        // The section's segment is a linked pair that already shows the series, so it meets the
        // same conditions as the target in the first row.
        sectionSegment.current = m_series;
        viewfakes::View section;
        section.segment = &sectionSegment;
        m_overlay.firstSection = test.section ? &section : nullptr;
        // A fresh segment sets selectionsShown back to 0, so the count checked below belongs to
        // this row alone.
        m_targetSegment = viewfakes::Segment{};
        m_targetSegment.linkedPair = true;
        m_targetSegment.current = test.currentSeries ? m_series : nullptr;
        m_target.kind = test.viewType;
        // Lets the image and the selection flag vary separately. The last row has an image and is
        // still refused, so the flag alone is enough to rule a slice out.
        class Slice final : public VirtualSlice {
        public:
            Slice(ImagePtr image, bool whole) : m_image(std::move(image)), m_whole(whole) {}
            ImagePtr GetImage() const override { return m_image; }
            bool StandsForSelection() const override { return m_whole; }

        private:
            ImagePtr m_image;
            bool m_whole;
        };
        DropItem item = m_item;
        item.carried.slice = new Slice(test.image ? m_behind.image : nullptr, test.wholeSelection);

        const bool placed = m_frame->DropObjectOnView(As<IFrameView>(&m_target), &item);

        EXPECT_EQ(placed, test.targetShown + test.sectionShown > 0);
        EXPECT_EQ(m_targetSegment.selectionsShown, test.targetShown);
        EXPECT_EQ(sectionSegment.selectionsShown, test.sectionShown);
        // A linked pair takes the series through its segment. An entry in the pane's list would
        // mean that the ordinary way of showing a series had run instead.
        EXPECT_TRUE(m_targetPane.shown.empty());
        // The section view is local to the pass, so the overlay must not keep its address.
        m_overlay.firstSection = nullptr;
    }
}

TEST_F(MainFrameDrops, ASliceStillToBeLoadedShowsItsPlaceholderInTheCell)
{
    const std::string uid = studytest::kRoot + "154.1.9";
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.4");
    data.putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
    // The placeholder and its data set carry the same instance UID, and this UID is what the check
    // on virtualSlices looks for.
    const utility::intrusive_ptr<odm::VirtualImage_C> placeholder(new odm::VirtualImage_C(
        "1.2.840.10008.5.1.4.1.1.4", uid, 1, m_series, nullptr,
        utility::intrusive_ptr<LocalStudies::IDicomObject>(new objectmodeltest::FakeDicomObject(data))));
    // Has no image but does offer a placeholder. That is the difference from the unloaded slices
    // of a key object selection, whose drop changes nothing.
    class PendingSlice final : public VirtualSlice {
    public:
        explicit PendingSlice(utility::intrusive_ptr<odm::VirtualImage_C> image) : m_placeholder(std::move(image)) {}
        ImagePtr GetImage() const override { return nullptr; }
        utility::intrusive_ptr<odm::VirtualImage_C> GetVirtualImage() const override { return m_placeholder; }

    private:
        utility::intrusive_ptr<odm::VirtualImage_C> m_placeholder;
    };
    DropItem item = m_item;
    item.carried.slice = new PendingSlice(placeholder);

    EXPECT_TRUE(m_frame->DropObjectOnView(As<IFrameView>(&m_target), &item));

    // Cell 0 is cleared and the placeholder goes to the view, while the pane's shown list stays
    // empty because no loaded series was placed.
    EXPECT_EQ(m_targetPane.cleared, std::vector<int>{0});
    EXPECT_EQ(m_target.virtualSlices, std::vector<std::string>{uid + " 0"});
    EXPECT_TRUE(m_targetPane.shown.empty());
}

}

namespace drop_tests {

// The slices a key object selection names: its images, in the order it names them.
class NamedSlices final : public PresentationStateStandIn {
public:
    explicit NamedSlices(std::vector<ImagePtr> images) : m_images(std::move(images)) {}
    std::vector<SlicePtr> GetKeyObjectVirtualSlices(const SelectionPtr&, const ImagePtr&) override
    {
        // Wraps the images in the order given and does no sorting, so an ordered image set can
        // only be the work of the code under test.
        std::vector<SlicePtr> slices;
        for (const ImagePtr& image : m_images)
            slices.emplace_back(new DropSlice(image));
        return slices;
    }

private:
    std::vector<ImagePtr> m_images;
};

TEST_F(MainFrameDrops, AKeyObjectSelectionShowsItsImagesInTheViewFromTheDraggedOne)
{
    ordertest::SeriesMaker maker;
    const auto series = maker.Series(1, odm::SortMode::kPosition, nullptr, "MR");
    // Instance number and height rise together, 1 at 0.0 and 2 at 1.0, so the image order is
    // first, second by either measure.
    const ImagePtr first = maker.Image(series, 1, 0.0);
    const ImagePtr second = maker.Image(series, 2, 1.0);
    class Selection final : public kos::ObjectSelection {};
    class WholeSelection final : public VirtualSlice {
    public:
        ImagePtr GetImage() const override { return nullptr; }
        bool StandsForSelection() const override { return true; }
    };
    struct Case {
        std::string name;
        VirtualSlice* dragged;
        std::int32_t start;
    };
    // The slices are raw pointers that the item takes over in its pass and releases with it. Each
    // row's slice therefore serves for one pass only.
    const Case cases[] = {
        {"one of its slices starts at that slice's image", new DropSlice(second), 1},
        {"the whole selection starts at its first image", new WholeSelection, 0},
    };
    // Named in reverse: the set shows them in image order.
    SetPresentationStateServices(std::make_unique<NamedSlices>(std::vector<ImagePtr>{second, first}));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Emptied per pass, because the checks expect exactly one set made and one set shown.
        m_sets = KeySets{};
        DropItem item = m_item;
        item.carried.selection = new Selection;
        item.carried.slice = test.dragged;

        EXPECT_TRUE(m_frame->DropObjectOnView(As<IFrameView>(&m_target), &item));

        EXPECT_EQ(m_sets.made, (std::vector<std::vector<ImagePtr>>{{first, second}}));
        // In the set {first, second} the dragged second image has index 1, so the view starts
        // there. The whole selection has no image of its own and starts at 0.
        EXPECT_EQ(m_sets.shown, (std::vector<std::pair<std::string, std::int32_t>>{{"target", test.start}}));
        EXPECT_TRUE(m_targetPane.shown.empty()) << "a selection is not shown as its series";
    }
    // The TearDown of MainFrameDrops does not take these services out, so the test that installed
    // them does.
    SetPresentationStateServices(nullptr);
}

}
