// The image sets of hanging-protocol slots: the order the slot asks for with the entry the view
// starts at, and the set shown in the slot's view as a stack, a section with its slab, a 3D view
// or a fusion with the partner the frame chooses, with the cut-line hint. The neighbours are
// fakes that record what the frame asks of them; the sort is the frame's own image order.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/SeriesOrders.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/ProtocolViewport.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "tests/frames/fakes/AsFake.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/fakes/FakeSegment.h"
#include "tests/frames/fakes/FakeSegmentManager.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/frames/main/OrderTestSeries.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// Named, so that the fakes stay apart from the other tests' in a unity build.
namespace protocolsettest {

using ordertest::ImagePtr;
using ordertest::SeriesPtr;

using framestest::As;

// ------------------------------------------------------------------ the fake world

// A segment whose slab and shared cut lines the frame's calls tell.
class Segment final : public framefakes::FakeSegment {
public:
    // The maximum is what a requested slab is cut down to; a test that wants to see the cut passes
    // a smaller one, such as 8.0.
    explicit Segment(std::string segmentName, double maxSlab = 10.0) : name(std::move(segmentName))
    {
        maxSlabThickness = maxSlab;
    }
    // Defined further down, after g_world and NameOf, which it needs.
    void SetSlab(std::int32_t mode, double thickness, bool flag) override;
    void ShareCutLineState(IFrameView& view) override;
    std::string name;
};

// A view of a kind in a pane and a segment, whose automatic cut lines the world records.
struct View final : framestest::FakeView {
    // The default kind 0xb is an image view. Without a pane the view has no cell, and ReplaceShown
    // leaves it alone.
    explicit View(std::string viewName, std::uint32_t viewKind = 0xb, IFramePane* inPane = nullptr,
                  Segment* inSegment = nullptr)
        : FakeView(std::move(viewName)), pane(inPane), segment(inSegment)
    {
        kind = viewKind;
    }
    // Neither pointer is owned: the test or the fixture holds the pane and the segment and must
    // keep them while the frame uses the view.
    IFramePane* pane;
    Segment* segment;

    IFramePane* GetFramePane() override { return pane; }
    IFrameSegment* GetFrameSegment() override { return segment; }
    void SetAutoCutLines(bool on) override;
};

// An image set as the segments keep it: entries with their image, settings and hints.
struct Entry {
    ImagePtr image;
    ImageData::ViewSettings settings;
    ImageSetEntryHints hints;
};

// The frame receives this object as a CImageSet and cannot look inside; it goes through the
// segment services, whose fake turns the reference back with As<Set>.
struct Set {
    std::vector<Entry> entries;
    // One element for each SetSingleSeriesMark call, so an empty vector means the frame did not
    // call it at all.
    std::vector<bool> singleSeriesMarks;
};

// Holds the mode and series BuildImageSelection was called with, which lets a test see what a
// selection was made for.
struct Selection {
    int mode = 0;
    SeriesPtr series;
};

// Method, display, translucency and flagAfter start with values other than the ones expected of
// the frame, so a setter that is not called is noticed.
struct Fusion {
    // Plain pointers into selections that World::selections keeps alive.
    Selection* base = nullptr;
    Selection* fused = nullptr;
    bool valid = false;
    std::int32_t method = 0;
    std::int32_t display = 0;
    std::int32_t translucency = 0;
    bool flagAfter = true;
    bool regionSet = false;
};

// Null gives "none", so a call made without a view can be recorded and compared like the others.
std::string NameOf(IFrameView* view)
{
    return view ? As<View>(view)->name : "none";
}

std::string NameOf(const IFrameSegment* segment)
{
    return segment ? static_cast<const Segment*>(segment)->name : "none";
}

// What the fakes answer and, in `calls`, what the frame asked of them in order.
struct World {
    // Kept as text so that one comparison checks the calls, their arguments and their order. Show
    // empties it before each run.
    std::vector<std::string> calls;
    std::vector<SeriesPtr> candidates;
    // Owns every selection built, which keeps the pointers in Fusion valid and lets GetBaseSeries
    // find the shared owner again.
    std::vector<std::shared_ptr<Selection>> selections;
    std::shared_ptr<Fusion> fusion;
    // The cell's view after a set or a fusion is shown (null: the view stays).
    View* viewAfterShow = nullptr;
    View* sectionView = nullptr;     // made by ReplaceWithSectionView; null: none
    View* fusionImageView = nullptr; // made by CreateFusionImageView; null: none
    bool fusionAccepted = false;
    std::vector<ImageData::ViewSettings> appliedSettings;
    int managerToken = 0; // stands for the measurement manager

    void Call(const std::string& text) { calls.push_back(text); }
    // The cells of the pane become what a show left in them.
    void Replace(IFramePane& pane, View* before, View* after)
    {
        // The loop variable is a reference to the cell's pointer, so the pane itself changes. With
        // cells {first, view} and `view` replaced, the result is {first, new view}.
        for (IFrameView*& cell : framestest::AsFake(&pane)->views) {
            if (cell == As<IFrameView>(before))
                cell = As<IFrameView>(after);
        }
    }
};

// The one way from the fakes to the world of the running test. The fixture sets it before it makes
// the services and clears it after they are gone.
World* g_world = nullptr;

// An index outside the set gives null, for instance -1 or 5 with a single entry. The getters of
// FakeSegments then answer with a null image, default settings and default hints.
const Entry* EntryAt(const CImageSet& set, std::int32_t index)
{
    const auto& entries = As<const Set>(&set)->entries;
    return index >= 0 && index < static_cast<std::int32_t>(entries.size()) ? &entries[index] : nullptr;
}

// The cells of the view's pane take the view a show left in them.
void ReplaceShown(IFrameView& view)
{
    // Nothing happens when the test named no new view or when the shown view lies in no pane; the
    // slot then goes on with its old view.
    if (View* after = g_world->viewAfterShow; after != nullptr && As<View>(&view)->pane != nullptr)
        g_world->Replace(*As<View>(&view)->pane, As<View>(&view), after);
}

void Segment::SetSlab(std::int32_t mode, double thickness, bool flag)
{
    // A stream prints the thickness in short form, 8.0 as "8" and 0.2 as "0.2", which is how the
    // expected texts are written; std::to_string would add six decimals.
    std::ostringstream text;
    text << "slab " << name << " " << mode << " " << thickness << (flag ? " flag" : "");
    g_world->Call(text.str());
}

void Segment::ShareCutLineState(IFrameView& view)
{
    g_world->Call("share cut lines of " + NameOf(&view) + " in " + name);
}

void View::SetAutoCutLines(bool on)
{
    g_world->Call("auto cut lines " + name + (on ? " on" : " off"));
}

class SegmentManager final : public framefakes::FakeSegmentManager {
public:
    // Records the call first and then changes the cell. The new view is not returned, so the frame
    // has to look it up in the pane.
    void ShowImageSetInView(IFrameView& view, CImageSet&, std::int32_t start, std::int32_t slabMode,
                            double slabThickness) override
    {
        std::ostringstream text;
        text << "set in " << NameOf(&view) << " from " << start << " slab " << slabMode << " " << slabThickness;
        g_world->Call(text.str());
        ReplaceShown(view);
    }
    // The cell changes only when the fusion is accepted; a refusal leaves pane and view as they
    // were, and the frame must act on the returned false.
    bool ShowFusionInView(const FusionSettings&, IFrameView& view, const ImagePtr&, std::int32_t, double) override
    {
        g_world->Call("fusion in " + NameOf(&view));
        if (g_world->fusionAccepted)
            ReplaceShown(view);
        return g_world->fusionAccepted;
    }
    // The image is written as its index in the series' own list, so the first image reads "object
    // 0". The cell keeps its view.
    void ShowObjectInView(IFrameView& view, const ImagePtr& image, std::int32_t frame, bool restartCine,
                          bool redraw) override
    {
        // The image by its place in its series.
        auto* series = dynamic_cast<odm::SeriesBase_C*>(image->GetSeries().get());
        std::ostringstream text;
        text << "object " << series->GetImageList()->IndexOf(image) << " in " << NameOf(&view) << " frame " << frame
             << (restartCine ? " restart" : "") << (redraw ? " redraw" : "");
        g_world->Call(text.str());
    }
};

class FakeSegments final : public framefakes::FakeScreenSegments {
public:
    // The base fake gets the address of the fixture's manager, so the services must be taken down
    // before that manager ends.
    explicit FakeSegments(SegmentManager& manager) : FakeScreenSegments(&manager) {}
    // This getter and the next two share EntryAt, so all three treat an index outside the set
    // alike.
    ImagePtr GetImageSetImage(const CImageSet& set, std::int32_t index) override
    {
        const Entry* entry = EntryAt(set, index);
        return entry ? entry->image : nullptr;
    }
    ImageData::ViewSettings GetImageSetViewSettings(const CImageSet& set, std::int32_t index) override
    {
        const Entry* entry = EntryAt(set, index);
        return entry ? entry->settings : ImageData::ViewSettings{};
    }
    ImageSetEntryHints GetImageSetHints(const CImageSet& set, std::int32_t index) override
    {
        const Entry* entry = EntryAt(set, index);
        return entry ? entry->hints : ImageSetEntryHints{};
    }
    // Compares image pointers and gives the first match, or -1 when the image is not in the set.
    // After a sort it tells where an image has gone.
    std::int32_t IndexInImageSet(const CImageSet& set, const ImagePtr& image) override
    {
        const auto& entries = As<const Set>(&set)->entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].image == image)
                return static_cast<std::int32_t>(i);
        }
        return -1;
    }
    void SetSingleSeriesMark(CImageSet& set, bool mark) override { As<Set>(&set)->singleSeriesMarks.push_back(mark); }
    // Works on the set's own vector, so an index asked for after this call already refers to the
    // new order.
    void SortImageSet(CImageSet& set, frames::ImageOrder order) override
    {
        frames::SortImageSetEntries(As<Set>(&set)->entries, order);
    }
    // Only mode, segment and flag are recorded; the image, the fusion settings and the slab are
    // not checked through this call.
    void ShowSelection(IFrameSegment& segment, const std::shared_ptr<CImageSelection>& selection, int flag,
                       const ImagePtr&, const FusionSettings&, std::int32_t, double) override
    {
        std::ostringstream text;
        text << "selection " << As<Selection>(selection.get())->mode << " in " << NameOf(&segment) << " flag " << flag;
        g_world->Call(text.str());
    }
    void GetViewSettings(IFrameSegment& segment, ImageData::ViewSettings& settings, IFrameView&, bool) override
    {
        g_world->Call("settings of " + NameOf(&segment));
        // A zoom no other fake sets. When it turns up in the text of CreateFusionImageView, the
        // settings read here were the ones passed on.
        settings.SetZoom(3.0);
    }
    // Writes " both" only if reapply and replace are both true. The settings are copied, so a test
    // can inspect them after the frame's own object is gone.
    void ApplyViewSettings(IFrameSegment& segment, const ImageData::ViewSettings& settings, bool reapply,
                           bool replace) override
    {
        g_world->Call("apply to " + NameOf(&segment) + (reapply && replace ? " both" : " not both"));
        g_world->appliedSettings.push_back(settings);
    }
};

class FakeViews final : public ViewBaseStandIn {
public:
    // A null series is recorded as "none" and gives a null selection.
    std::shared_ptr<CImageSelection> BuildImageSelection(int mode, const SeriesPtr& series) override
    {
        g_world->Call("build " + std::to_string(mode) + " of series " +
                      (series ? std::to_string(series->GetSeriesNumber()) : "none"));
        if (!series)
            return nullptr;
        auto selection = std::make_shared<Selection>(Selection{mode, series});
        g_world->selections.push_back(selection);
        // The returned pointer shares ownership with the Selection but has the type the frame
        // knows, so the object lives as long as either side holds it.
        return {selection, As<CImageSelection>(selection.get())};
    }
    // Answers the same list for whichever series is asked about, so a test can even put the base
    // among its own candidates.
    std::vector<SeriesPtr> GetFusionCandidateSeries(const SeriesPtr&) override { return g_world->candidates; }
};

// The pane of the views: each replaced cell is recorded with the calls.
class ImageSetPane final : public framestest::FakePane {
public:
    // The call is recorded before the base fake receives it with the same arguments.
    void ReplaceCellView(std::int32_t cell, IFrameView* view, bool redraw, bool destroyOld) override
    {
        g_world->Call("replace cell " + std::to_string(cell) + " by " + NameOf(view) +
                      (redraw && destroyOld ? " both" : " not both"));
        FakePane::ReplaceCellView(cell, view, redraw, destroyOld);
    }
};

class FakeSections final : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override
    {
        // All bits of 0x13 must be set. A section view of kind 0x13 passes; an image view of 0xb
        // or a fusion image view of 0x4b leaves 0x3 and gives null.
        return (As<View>(&view)->kind & 0x13) == 0x13 ? As<CSectionView>(&view) : nullptr;
    }
    // Returns the view the test prepared; null tells the frame that no section view could be made.
    IFrameView* ReplaceWithSectionView(IFrameView& view, const std::shared_ptr<CImageSelection>& selection,
                                       const SeriesPtr& series, const ImageData::ViewSettings* settings,
                                       int orientation) override
    {
        // The slot's entry brings its own view settings and the series of its image.
        EXPECT_NE(settings, nullptr);
        // The series passed separately must be the one the selection was built from.
        EXPECT_EQ(series, As<Selection>(selection.get())->series);
        g_world->Call("section of " + NameOf(&view) + " mode " + std::to_string(As<Selection>(selection.get())->mode) +
                      " orientation " + std::to_string(orientation));
        return As<IFrameView>(g_world->sectionView);
    }
    // The text names the view that is switched, which shows that the frame addresses the new
    // section view and not the one it replaced.
    void SetOnline(CSectionView& view, bool online, bool updateNow) override
    {
        g_world->Call(std::string("online ") + (online ? "on" : "off") + " " + As<View>(&view)->name +
                      (updateNow ? " now" : ""));
    }
};

class FakeRegistrations final : public RegistrationStandIn {
public:
    std::shared_ptr<FusionSettings> CreateFusionSettings() override
    {
        // Fresh settings for each call, also held by the world for the test to inspect.
        // World::fusion staying null therefore proves that the frame created no settings.
        g_world->fusion = std::make_shared<Fusion>();
        return {g_world->fusion, As<FusionSettings>(g_world->fusion.get())};
    }
    void SetSeriesPair(FusionSettings& settings, const std::shared_ptr<CImageSelection>& base,
                       const std::shared_ptr<CImageSelection>& fused,
                       const utility::intrusive_ptr<odm::CorrelationBase_C>& correlation) override
    {
        Fusion& fusion = *As<Fusion>(&settings);
        fusion.base = As<Selection>(base.get());
        fusion.fused = As<Selection>(fused.get());
        // Settings count as valid when a correlation was passed; HasValidCorrelation reports just
        // this.
        fusion.valid = correlation != nullptr;
    }
    void SetFusionMethod(FusionSettings& settings, std::int32_t method) override
    {
        As<Fusion>(&settings)->method = method;
    }
    void SetDisplayType(FusionSettings& settings, std::int32_t type) override { As<Fusion>(&settings)->display = type; }
    void SetTranslucency(FusionSettings& settings, std::int32_t percent, bool flagAfter) override
    {
        As<Fusion>(&settings)->translucency = percent;
        As<Fusion>(&settings)->flagAfter = flagAfter;
    }
    // Only whether a region was given is kept, which is enough to check that a slot's fusion has
    // none.
    void SetRegion(FusionSettings& settings, const FusionRegion* region) override
    {
        As<Fusion>(&settings)->regionSet = region != nullptr;
    }
    bool HasValidCorrelation(const FusionSettings& settings) override { return As<const Fusion>(&settings)->valid; }
    // Fusion holds a bare pointer, so the shared owner is looked up among the selections built so
    // far; a base that is not among them gives null.
    std::shared_ptr<CImageSelection> GetBaseSeries(const FusionSettings& settings) override
    {
        for (const auto& selection : g_world->selections) {
            if (selection.get() == As<const Fusion>(&settings)->base)
                return {selection, As<CImageSelection>(selection.get())};
        }
        return nullptr;
    }
    IFrameView* CreateFusionImageView(IFramePane&, const std::shared_ptr<CImageSelection>& fused, const FusionSettings&,
                                      const ImageData::ViewSettings& viewSettings) override
    {
        // Keeps 0 as the value to print should the settings hold no zoom. The cast to int makes
        // the expected text "zoom 3" instead of a number with decimals.
        double zoom = 0;
        viewSettings.GetZoom(zoom);
        g_world->Call("fusion view of " + std::to_string(As<Selection>(fused.get())->mode) + " zoom " +
                      std::to_string(static_cast<int>(zoom)));
        // Null tells the frame that no fusion image view could be made, and the cell then keeps
        // its view.
        return As<IFrameView>(g_world->fusionImageView);
    }
};

class FakeMeasurements final : public MeasurementManagerStandIn {
public:
    // The address of a plain int serves as the manager: it is not null and is handed back to the
    // frame, but it must not be dereferenced as a manager.
    CMeasurementManager* GetMeasurementManager() override { return As<CMeasurementManager>(&g_world->managerToken); }
    void EndCurrentMeasurement(CMeasurementManager&, IFrameView* view) override
    {
        // The frame may pass a null view, which reads "in none"; the fusion tests expect exactly
        // that.
        g_world->Call("end measurement in " + NameOf(view));
    }
};

// The correlations of the application state: one for every pair of series named here.
class TestCorrelation final : public odm::CorrelationBase_C {
public:
    TestCorrelation() : CorrelationBase_C("1.2.826.0.1.3680043.10.543.120.1", "1.2.826.0.1.3680043.10.543.120.2", 1) {}
    // Planes and points map to themselves. The tests ask whether a correlation was found, not what
    // it does to coordinates.
    zolib::Plane MapPlane(const zolib::Plane& plane) const override { return plane; }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return point; }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }
};

class TestRegistrations final : public state::Registrations {
public:
    void Clear() override {}
    void RemoveStudy(const std::string&) override {}
    void ResetManualParameters() override {}
    void ResetSecondParameters() override {}
    utility::intrusive_ptr<odm::CorrelationBase_C> FindCorrelation(const odm::Series* from,
                                                                   const odm::Series* to) override
    {
        // The question is noted before the search, so `asked` also holds the pairs for which
        // nothing was found.
        asked.emplace_back(from, to);
        for (const auto& pair : registered) {
            // The direction counts: a pair registered from base to candidate is not found when
            // asked from candidate to base.
            if (pair.first == from && pair.second == to)
                return utility::intrusive_ptr<odm::CorrelationBase_C>(new TestCorrelation);
        }
        return nullptr;
    }
    bool IsActiveCorrelation(std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*) override { return false; }
    // Pairs of plain pointers, which the test's series must outlive. FusionSlot only adds to the
    // list, so a pair stays registered until the end of the test.
    std::vector<std::pair<const odm::Series*, const odm::Series*>> registered;
    std::vector<std::pair<const odm::Series*, const odm::Series*>> asked;
};

// ------------------------------------------------------------------ the fixture

class ProtocolImageSet : public testing::Test {
protected:
    // The world comes first because the fakes write to it, and the frame last so that its calls
    // find each service in place.
    ProtocolImageSet()
    {
        g_world = &m_world;
        SetScreenSegmentServices(std::make_unique<FakeSegments>(m_segmentManager));
        SetViewBaseServices(std::make_unique<FakeViews>());
        SetSectionViewServices(std::make_unique<FakeSections>());
        SetRegistrationServices(std::make_unique<FakeRegistrations>());
        SetMeasurementManagerServices(std::make_unique<FakeMeasurements>());
        m_frame = std::make_unique<CMainFrame>();
    }
    ~ProtocolImageSet() override
    {
        // The frame goes while the services still answer, then the services, which refer to the
        // segment manager and the world; the pointer to the world is cleared last.
        m_frame.reset();
        SetScreenSegmentServices(nullptr);
        SetViewBaseServices(nullptr);
        SetSectionViewServices(nullptr);
        SetRegistrationServices(nullptr);
        SetMeasurementManagerServices(nullptr);
        g_world = nullptr;
    }

    // A series of three images at heights 0, 1 and 2 (a volume), or without plane geometry.
    SeriesPtr MakeSeries(std::int32_t number, const std::string& modality, bool volume = true)
    {
        const SeriesPtr series = m_maker.Series(number, odm::SortMode::kPosition, nullptr, modality);
        for (std::int32_t instance = 1; instance <= 3; ++instance) {
            // Instance 1 lies at height 0 and instance 3 at height 2. Without a height the series
            // has no volume and cannot be a fusion partner.
            m_maker.Image(series, instance,
                          volume ? std::optional<double>(static_cast<double>(instance - 1)) : std::nullopt);
        }
        return series;
    }
    // The image Slot puts into the set, and thus the one recorded as "object 0".
    static ImagePtr FirstImageOf(const SeriesPtr& series) { return series->GetImageList()->GetFirst(); }

    // A set of one entry of the series' first image with the hints, and a slot whose view is the
    // only cell of a pane.
    void Slot(const SeriesPtr& series, std::int32_t displayMode, ImageSetEntryHints hints = {})
    {
        m_set.entries.clear();
        // A null series leaves the set without an entry.
        if (series) {
            Entry entry;
            entry.image = FirstImageOf(series);
            entry.hints = hints;
            m_set.entries.push_back(entry);
        }
        m_pane.views = {As<IFrameView>(&m_view)};
        m_view.pane = &m_pane;
        m_view.segment = &m_segment;
        // Everything in the slot goes back to its default, including segment, slab and modality. A
        // test must set these after calling Slot, or they are lost.
        m_viewport = {};
        m_viewport.view = As<IFrameView>(&m_view);
        m_viewport.pane = &m_pane;
        m_viewport.displayMode = displayMode;
    }
    // Empties only the recorded calls. Selections, fusion and applied settings stay from one run
    // to the next, and a test that counts them has to clear them itself.
    void Show(std::int32_t start = 0)
    {
        m_world.calls.clear();
        m_frame->ShowProtocolImageSet(*As<CImageSet>(&m_set), start, m_viewport);
    }

    // Declared ahead of the frame and the segment manager and so destroyed after them.
    World m_world;
    SegmentManager m_segmentManager;
    ordertest::SeriesMaker m_maker;
    std::unique_ptr<CMainFrame> m_frame;
    Set m_set;
    ImageSetPane m_pane;
    Segment m_segment{"segment"};
    View m_view{"view"};
    ProtocolViewport m_viewport;
};

// ------------------------------------------------------------------ ordering

TEST_F(ProtocolImageSet, TheOrderingTypeSortsTheSetAndTheViewStartsAtTheImageThatWasFirst)
{
    const SeriesPtr a = MakeSeries(1, "CT");
    const SeriesPtr b = MakeSeries(2, "CT");
    // References to the lists of the two series, in which index 0 is the lowest image; `a` is
    // series 1 and `b` is series 2.
    const auto& ai = a->GetImageList()->GetImages();
    const auto& bi = b->GetImageList()->GetImages();
    // As gathered: b2, a3, b1, a1, b3, a2; the view starts at b2.
    const std::vector<ImagePtr> gathered{bi[1], ai[2], bi[0], ai[0], bi[2], ai[1]};
    struct Case {
        const char* name;
        std::int32_t type;
        std::vector<ImagePtr> expected;
        // Where b2, the first image gathered, lies after ordering: index 4 in a1, a2, a3, b1, b2,
        // b3, index 1 in b3, b2, b1, a3, a2, a1, and still 0 if the set is left alone.
        std::int32_t start;
        bool marked;
    };
    const Case cases[] = {
        {"image order", 0, {ai[0], ai[1], ai[2], bi[0], bi[1], bi[2]}, 4, false},
        {"reverse: both series and their images", 1, {bi[2], bi[1], bi[0], ai[2], ai[1], ai[0]}, 1, false},
        {"single-series mark, then image order", 2, {ai[0], ai[1], ai[2], bi[0], bi[1], bi[2]}, 4, true},
        {"another type leaves the set as gathered", 5, gathered, 0, false},
        {"a negative type likewise", -1, gathered, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also drops the marks of the case before, which would otherwise add up.
        m_set = {};
        for (const ImagePtr& image : gathered)
            m_set.entries.push_back(Entry{image, {}, {}});
        EXPECT_EQ(m_frame->OrderProtocolImageSet(*As<CImageSet>(&m_set), c.type), c.start);
        std::vector<ImagePtr> sorted;
        for (const Entry& entry : m_set.entries)
            sorted.push_back(entry.image);
        EXPECT_EQ(sorted, c.expected);
        // The mark is set once, to true, for type 2; for the other types it must not be touched,
        // not even to set it to false.
        EXPECT_EQ(m_set.singleSeriesMarks, c.marked ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST_F(ProtocolImageSet, AnEmptySetHasNoStartWhateverTheType)
{
    // Covers the sorting types and one that leaves the set alone; with no first image to find
    // again, -1 is the answer for each.
    for (const std::int32_t type : {0, 1, 2, 5}) {
        m_set = {};
        EXPECT_EQ(m_frame->OrderProtocolImageSet(*As<CImageSet>(&m_set), type), -1) << type;
    }
}

// ------------------------------------------------------------------ stacks of 2D images

TEST_F(ProtocolImageSet, AStackGoesToTheSegmentManagerAndTheSlotTakesTheViewNowInTheCell)
{
    const SeriesPtr series = MakeSeries(1, "CT");
    Segment otherSegment{"new segment"};
    // The new view brings a segment of its own, so the test can tell whether the slot took the
    // segment along with the view.
    View replacing{"new view", 0xb, &m_pane, &otherSegment};
    // Every display mode outside 1 to 4 is a stack.
    for (const std::int32_t mode : {0, 7, -3}) {
        SCOPED_TRACE(mode);
        // Called before the slab fields are set, since it resets the slot. It also puts the old
        // view back into the cell for the next round.
        Slot(series, mode);
        m_viewport.slabMode = 2;
        m_viewport.slabThickness = 1.5;
        m_world.viewAfterShow = &replacing;
        Show();
        // The slab goes to the segment manager as the slot has it, 2 and 1.5, with no separate
        // slab call on the segment.
        EXPECT_EQ(m_world.calls, std::vector<std::string>{"set in view from 0 slab 2 1.5"});
        EXPECT_EQ(NameOf(m_viewport.view), "new view");
        EXPECT_EQ(NameOf(m_viewport.segment), "new segment");
    }

    // The slot takes the view now in the cell the old view had, not the pane's first one.
    View first{"first view", 0xb, &m_pane, &m_segment};
    Slot(series, 0);
    // The slot's view now sits in the second cell. viewAfterShow still names the new view from the
    // loop, so a lookup that took cell 0 would report "first view".
    m_pane.views = {As<IFrameView>(&first), As<IFrameView>(&m_view)};
    Show();
    EXPECT_EQ(NameOf(m_viewport.view), "new view");
    EXPECT_EQ(NameOf(m_viewport.segment), "new segment");

    // Without an entry at the start the set is still handed on, from that index.
    Slot(series, 0);
    // With no replacement the cell keeps its view, and the frame must find that one again.
    m_world.viewAfterShow = nullptr;
    Show(-1);
    EXPECT_EQ(m_world.calls, std::vector<std::string>{"set in view from -1 slab 0 0"});
    EXPECT_EQ(NameOf(m_viewport.view), "view");
    // Slot left the segment null, so even without a new view the slot receives the segment of the
    // view in its cell.
    EXPECT_EQ(NameOf(m_viewport.segment), "segment");
}

TEST_F(ProtocolImageSet, TheCutLineHintSwitchesTheViewAndSharesItsStateWithTheSegment)
{
    const SeriesPtr series = MakeSeries(1, "CT");
    ImageSetEntryHints hints;
    // The hint belongs to the entry at the start index, which is the only entry of the set here.
    hints.cutLines = true;
    Slot(series, 0, hints);
    Show();
    // The set is shown first, because only then is it known which view sits in the cell; the cut
    // lines are switched on that view and then shared with its segment.
    EXPECT_EQ(m_world.calls, (std::vector<std::string>{"set in view from 0 slab 0 0", "auto cut lines view on",
                                                       "share cut lines of view in segment"}));

    Slot(series, 0);
    Show();
    EXPECT_EQ(m_world.calls, std::vector<std::string>{"set in view from 0 slab 0 0"}) << "no hint, no cut lines";
}

// ------------------------------------------------------------------ sections

TEST_F(ProtocolImageSet, ASectionSlotShowsTheOrientationOfTheHintWithTheOnlineFlag)
{
    const SeriesPtr series = MakeSeries(1, "CT");
    Segment sectionSegment{"section segment"};
    // Kind 0x13 is what the fake AsSectionView accepts, so the online switch can reach this view.
    View section{"section", 0x13, &m_pane, &sectionSegment};
    struct Case {
        std::int32_t hint;
        bool online;
        std::int32_t shown;
    };
    // Hints 1, 2 and 3 are passed through; 7 and 0 lie outside that range and are shown as
    // orientation 1.
    for (const Case c : {Case{1, true, 1}, Case{2, false, 2}, Case{3, true, 3}, Case{7, false, 1}, Case{0, true, 1}}) {
        SCOPED_TRACE(c.hint);
        ImageSetEntryHints hints;
        hints.orientation = c.hint;
        hints.online = c.online;
        Slot(series, 1, hints);
        m_world.sectionView = &section;
        Show();
        // Selection mode 19 is 0x13, the kind of the section view. The online flag is sent in both
        // states, so "off" is an explicit call and not the lack of one.
        EXPECT_EQ(m_world.calls,
                  (std::vector<std::string>{"build 19 of series 1",
                                            "section of view mode 19 orientation " + std::to_string(c.shown),
                                            std::string("online ") + (c.online ? "on" : "off") + " section now"}));
        EXPECT_EQ(NameOf(m_viewport.view), "section");
    }
}

TEST_F(ProtocolImageSet, ASlabIsSetFromTwoTenthsOfAMillimetreUpToTheSegmentsMaximum)
{
    const SeriesPtr series = MakeSeries(1, "CT");
    // A maximum of 8 instead of the default 10, so that the cut of 20 to 8 comes from this
    // segment.
    Segment sectionSegment{"section segment", 8.0};
    View section{"section", 0x13, &m_pane, &sectionSegment};
    struct Case {
        std::int32_t mode;
        double thickness;
        const char* slab; // the slab call, or empty for none
    };
    // The lower limit is inclusive: 0.2 is set and 0.1 is not. Above the maximum the value is cut
    // and not refused, and with mode 0 even 5 mm gives no slab.
    const Case cases[] = {
        {1, 0.1, ""},
        {1, 0.2, "slab section segment 1 0.2"},
        {3, 5.0, "slab section segment 3 5"},
        {1, 20.0, "slab section segment 1 8"},
        {0, 5.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.thickness);
        Slot(series, 1);
        m_viewport.slabMode = c.mode;
        m_viewport.slabThickness = c.thickness;
        m_world.sectionView = &section;
        Show();
        std::vector<std::string> slabs;
        for (const std::string& call : m_world.calls) {
            // Compares only the beginning of the text, which picks out the SetSlab calls from the
            // others recorded by the run.
            if (call.rfind("slab ", 0) == 0)
                slabs.push_back(call);
        }
        EXPECT_EQ(slabs, *c.slab ? std::vector<std::string>{c.slab} : std::vector<std::string>{});
    }
}

TEST_F(ProtocolImageSet, WithoutASectionViewTheFirstImageIsShownAndWithoutAnImageNothing)
{
    const SeriesPtr series = MakeSeries(4, "CT");
    Slot(series, 1);
    m_world.sectionView = nullptr;
    Show();
    // The selection is built and the section tried before the frame falls back to the old view,
    // where the first image starts at frame 0.
    EXPECT_EQ(m_world.calls, (std::vector<std::string>{"build 19 of series 4", "section of view mode 19 orientation 1",
                                                       "object 0 in view frame 0 restart redraw"}));
    EXPECT_EQ(NameOf(m_viewport.view), "view");

    // No image at the start index: no selection and nothing new in the view.
    Slot(series, 1);
    // The set has one entry, so index 5 yields a null image. Unlike a stack, which is handed on
    // from any index, a section slot then makes no call at all.
    Show(5);
    EXPECT_TRUE(m_world.calls.empty());
    EXPECT_EQ(NameOf(m_viewport.view), "view");
}

// ------------------------------------------------------------------ 3D views

TEST_F(ProtocolImageSet, A3DSlotKeepsA3DViewAndBuildsA3DSelectionForAnImageView)
{
    const SeriesPtr series = MakeSeries(2, "MR");
    // Both kinds contain all bits of 0x5; the image view's 0xb does not, as 0xb & 0x5 is 0x1.
    for (const std::uint32_t kind : {0x5u, 0x25u}) {
        SCOPED_TRACE(kind);
        Slot(series, 2);
        // Set after Slot, which leaves the view's kind as it is, so each round has to name its
        // own.
        m_view.kind = kind;
        Show();
        EXPECT_TRUE(m_world.calls.empty()) << "the 3D view keeps its content";
        EXPECT_EQ(NameOf(m_viewport.view), "view");
    }

    // An image view: the images go to a 3D view of the series (the 3D view itself is the
    // special views' to make).
    Slot(series, 2);
    m_view.kind = 0xb;
    Show();
    // Checked before the first call is read, since reading element 0 of an empty vector would be
    // undefined. The calls after it are left open.
    ASSERT_FALSE(m_world.calls.empty());
    EXPECT_EQ(m_world.calls[0], "build 5 of series 2");
    // The selections are not cleared between runs, so a count of one also shows that the two 3D
    // views above built none.
    ASSERT_EQ(m_world.selections.size(), 1u);
    EXPECT_EQ(m_world.selections[0]->series, series);
}

// ------------------------------------------------------------------ fusion

class ProtocolFusion : public ProtocolImageSet {
protected:
    ProtocolFusion()
    {
        // A state left from elsewhere would keep its own registrations, so it is removed before
        // the maker is registered.
        if (Global_C::Existing() != nullptr)
            Global_C::Destroy();
        // Must come before Instance(), which is to build its registrations with this maker. That
        // order is also what makes the static_cast on the next line valid.
        state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<TestRegistrations>(); });
        m_registrations = static_cast<TestRegistrations*>(Global_C::Instance().GetRegistrations());
    }
    ~ProtocolFusion() override
    {
        // The frame goes before the state it may still ask for.
        m_frame.reset();
        // The base destructor runs after this one and takes down the services; its own reset of
        // the frame then finds a null pointer and does nothing.
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }

    // Every candidate registered with the base; the slot's image set shows the base.
    void FusionSlot(const SeriesPtr& base, const std::vector<SeriesPtr>& candidates)
    {
        m_world.candidates = candidates;
        // Registered from base to candidate, the direction in which the frame is expected to ask.
        for (const SeriesPtr& candidate : candidates)
            m_registrations->registered.emplace_back(base.get(), candidate.get());
        // Display mode 4 is the fusion slot. Slot resets the viewport, so segment and modality are
        // set after FusionSlot.
        Slot(base, 4);
    }
    SeriesPtr Partner() const
    {
        // Null both when no settings were created and when no fused selection was set.
        return m_world.fusion && m_world.fusion->fused ? m_world.fusion->fused->series : nullptr;
    }

    TestRegistrations* m_registrations = nullptr;
};

TEST_F(ProtocolFusion, ThePartnerIsTheFirstOfAnotherModalityElseTheFirstWithAVolume)
{
    const SeriesPtr base = MakeSeries(1, "CT");
    const SeriesPtr ct2 = MakeSeries(2, "CT");
    const SeriesPtr ct3 = MakeSeries(3, "CT");
    const SeriesPtr pt = MakeSeries(4, "PT");
    const SeriesPtr flatPt = MakeSeries(5, "PT", false);
    const SeriesPtr flatCt = MakeSeries(6, "CT", false);
    struct Case {
        const char* name;
        std::vector<SeriesPtr> candidates;
        SeriesPtr partner;
    };
    // The list order does not count: from series 3 and 2 the partner is 2. Modality goes before
    // order, so PT with number 4 wins over CT 2, but only if it has a volume: the flat PT loses to
    // CT 3.
    const Case cases[] = {
        {"PT though last in display order", {ct3, pt, ct2}, pt},
        {"only CT: the first in display order", {ct3, ct2}, ct2},
        {"a PT without a volume is never a partner", {flatPt, ct3}, ct3},
        {"neither the base itself nor a series without a volume", {base, flatCt}, nullptr},
        {"no candidate", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings left from the case before would otherwise look like a partner in the cases that
        // expect none.
        m_world.fusion = nullptr;
        FusionSlot(base, c.candidates);
        Show();
        EXPECT_EQ(Partner(), c.partner);
        if (c.partner) {
            EXPECT_EQ(m_world.fusion->base->series, base);
            // 0x4b and 0x93 are the 75 and 147 that appear in the recorded "build" calls.
            EXPECT_EQ(m_world.fusion->base->mode, 0x4b);
            EXPECT_EQ(m_world.fusion->fused->mode, 0x93);
        } else {
            EXPECT_EQ(m_world.fusion, nullptr) << "no settings without a partner";
        }
        // Holds for the cases without a partner as well, so the measurement ends before the frame
        // looks for one.
        EXPECT_EQ(m_world.calls.front(), "end measurement in none") << "the measurement being drawn ends first";
    }
}

TEST_F(ProtocolFusion, TheSegmentManagerShowsTheFusionWithTheSlotsSettings)
{
    const SeriesPtr base = MakeSeries(1, "CT");
    const SeriesPtr pt = MakeSeries(2, "PT");
    Segment fusionSegment{"fusion segment"};
    View fused{"fused", 0x4b, &m_pane, &fusionSegment};
    FusionSlot(base, {pt});
    // A fusion slot must have a segment; without one the frame does not even ask the segment
    // manager.
    m_viewport.segment = &m_segment;
    m_world.fusionAccepted = true;
    m_world.viewAfterShow = &fused;
    Show();
    // The settings go to the segment of the view that is in the cell after the fusion was shown,
    // not to the one the slot came with.
    EXPECT_EQ(m_world.calls,
              (std::vector<std::string>{"end measurement in none", "build 75 of series 1", "build 147 of series 2",
                                        "fusion in view", "apply to fusion segment both"}));
    EXPECT_EQ(NameOf(m_viewport.view), "fused");
    EXPECT_EQ(NameOf(m_viewport.segment), "fusion segment");
    ASSERT_NE(m_world.fusion, nullptr);
    EXPECT_TRUE(m_world.fusion->valid);
    EXPECT_EQ(m_world.fusion->method, 1);
    EXPECT_EQ(m_world.fusion->display, 4);
    EXPECT_EQ(m_world.fusion->translucency, 50);
    EXPECT_FALSE(m_world.fusion->flagAfter);
    EXPECT_FALSE(m_world.fusion->regionSet);
    ASSERT_FALSE(m_registrations->asked.empty());
    // The last question asked was for base to partner, in that order; a reversed pair would not be
    // found.
    EXPECT_EQ(m_registrations->asked.back(),
              std::make_pair(static_cast<const odm::Series*>(base.get()), static_cast<const odm::Series*>(pt.get())));
}

TEST_F(ProtocolFusion, WithoutACorrelationOrASegmentOrWhenRefusedTheViewKeepsWhatItShowed)
{
    const SeriesPtr base = MakeSeries(1, "CT");
    const SeriesPtr pt = MakeSeries(2, "PT");
    // The calls made before the frame decides whether the fusion can be shown. They are the same
    // in all three parts of the test.
    const std::vector<std::string> prepared{"end measurement in none", "build 75 of series 1", "build 147 of series 2"};

    // The partner has no registration with the base.
    m_world.candidates = {pt};
    // Slot is used directly, so no pair is registered. This part has to come first, because the
    // pairs FusionSlot adds below stay for the rest of the test.
    Slot(base, 4);
    m_viewport.segment = &m_segment;
    Show();
    EXPECT_EQ(m_world.calls, prepared);
    ASSERT_NE(m_world.fusion, nullptr);
    // The settings are created even so, but without a correlation, and the frame stops before it
    // asks the segment manager.
    EXPECT_FALSE(m_world.fusion->valid);

    // Registered, but the slot has no segment.
    FusionSlot(base, {pt});
    Show();
    EXPECT_EQ(m_world.calls, prepared);

    // Refused by the segment manager for a view that is not pinned.
    FusionSlot(base, {pt});
    m_viewport.segment = &m_segment;
    // The refusal is the one thing that differs from a normal fusion; the view is not pinned, so
    // nothing further may happen to it.
    m_world.fusionAccepted = false;
    Show();
    std::vector<std::string> refused = prepared;
    refused.emplace_back("fusion in view");
    EXPECT_EQ(m_world.calls, refused);
    EXPECT_EQ(NameOf(m_viewport.view), "view");
    // Covers all three parts, as this list is not emptied by Show.
    EXPECT_TRUE(m_world.appliedSettings.empty());
}

TEST_F(ProtocolFusion, APinnedViewTakesTheFusionInItsOwnSegment)
{
    const SeriesPtr base = MakeSeries(1, "CT");
    const SeriesPtr pt = MakeSeries(2, "PT");
    // Without pane and segment of its own, so the segment reported at the end must be the slot's.
    View fusionView{"fusion view", 0x4b};
    struct Case {
        const char* name;
        std::uint32_t kind;
        View* made;
        std::vector<std::string> after; // the calls after the refused fusion
        const char* view;
    };
    // In each case the base selection goes into the slot's own segment first. An image view then
    // lends its settings to a new fusion view that replaces it in cell 0. A view of kind 0x4b
    // skips that step even though a new view is on offer. The settings are applied last in all
    // cases.
    const Case cases[] = {
        {"an image view is replaced by a fusion image view",
         0xb,
         &fusionView,
         {"selection 75 in segment flag 1", "settings of segment", "fusion view of 147 zoom 3",
          "replace cell 0 by fusion view both", "apply to segment both"},
         "fusion view"},
        {"a fusion image view stays",
         0x4b,
         &fusionView,
         {"selection 75 in segment flag 1", "apply to segment both"},
         "view"},
        {"no fusion image view could be made",
         0xb,
         nullptr,
         {"selection 75 in segment flag 1", "settings of segment", "fusion view of 147 zoom 3",
          "apply to segment both"},
         "view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FusionSlot(base, {pt});
        m_view.kind = c.kind;
        // The pin turns the refusal into a different path. fusionAccepted stays at its default
        // false, so ShowFusionInView refuses in every case.
        m_view.pinState = PinState::ByUser;
        m_viewport.segment = &m_segment;
        // Null makes CreateFusionImageView fail; the attempt is still recorded, but no cell is
        // replaced.
        m_world.fusionImageView = c.made;
        Show();
        std::vector<std::string> expected{"end measurement in none", "build 75 of series 1", "build 147 of series 2",
                                          "fusion in view"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(m_world.calls, expected);
        EXPECT_EQ(NameOf(m_viewport.view), c.view);
        // The segment does not change in any case, unlike a fusion the segment manager accepts.
        EXPECT_EQ(NameOf(m_viewport.segment), "segment");
    }
}

TEST_F(ProtocolFusion, TheThirdPresetStaysOnlyForAPartnerOfTheSlotsModality)
{
    const SeriesPtr base = MakeSeries(1, "CT");
    const SeriesPtr pt = MakeSeries(2, "PT");
    struct Case {
        const char* slotModality;
        std::int32_t state;
    };
    // The partner is PT both times. With the slot's modality PT the entry's third preset is kept;
    // with NM it must be marked absent before the settings are applied.
    for (const Case c : {Case{"PT", ImageData::ViewSettings::kSet}, Case{"NM", ImageData::ViewSettings::kAbsent}}) {
        SCOPED_TRACE(c.slotModality);
        FusionSlot(base, {pt});
        ImageData::WindowLevelPreset preset;
        m_set.entries[0].settings.SetThirdPreset(preset);
        // Confirms that the preset is set to begin with, so that kAbsent afterwards can only come
        // from the frame.
        ASSERT_EQ(m_set.entries[0].settings.presetThirdState, ImageData::ViewSettings::kSet);
        m_viewport.segment = &m_segment;
        m_viewport.modality = c.slotModality;
        m_world.fusionAccepted = true;
        // Show does not clear this list, and the second case would find two elements where one is
        // expected.
        m_world.appliedSettings.clear();
        Show();
        ASSERT_EQ(m_world.appliedSettings.size(), 1u);
        EXPECT_EQ(m_world.appliedSettings[0].presetThirdState, c.state);
    }
}

}
