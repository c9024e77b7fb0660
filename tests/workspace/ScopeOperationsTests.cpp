// The scope manager's widened view operations over recording segments listed with the segment
// manager of a stand-in frame made the test thread's frame, stand-in views with the sides the
// operations ask for, and pydicom's CT5N and CT2N (one study) and CT2 (another study) imported
// through the study model.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/SourceReference.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ITransversalController.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace scopeopstest {

using ImageData::ViewSettings;
using Orientation = ImageData::ImageProcessingType::OrientationOperation;
using ImageData::WindowLevelPreset;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// One segment operation as a segment heard it: its name and the series and study it was meant for.
struct Call {
    // Text compared by content, so an expected entry must spell the operation exactly as the
    // overrides in ScopeSegment pass it to Record.
    std::string operation;
    // Null means the operation came without a series filter. With study null as well, the
    // operation was meant for the whole segment.
    const odm::Series* series = nullptr;
    const odm::IStudy* study = nullptr;
    // Series and study compare by address. An expectation therefore has to name the very object
    // the scope passes on; an equal copy would not match.
    friend bool operator==(const Call&, const Call&) = default;
};

// Used by GoogleTest when an expectation on a call list fails. It prints whether a series or study
// was given but not which one, for example "ResetWindowLevel(-, study)", so two calls that differ
// only in the study object look alike in the failure text.
std::ostream& operator<<(std::ostream& out, const Call& call)
{
    return out << call.operation << "(" << (call.series != nullptr ? "series" : "-") << ", "
               << (call.study != nullptr ? "study" : "-") << ")";
}

// The six arguments of one ApplyWindowLevelPresets call, kept as pointers. Equality is by address,
// so a test has to hand the same preset object to the scope and to its expectation. There is no
// stream operator, so a failed comparison shows raw bytes.
struct PresetCall {
    const WindowLevelPreset* first;
    const odm::Series* firstSeries;
    const odm::IStudy* firstStudy;
    const WindowLevelPreset* second;
    const odm::Series* secondSeries;
    const odm::IStudy* secondStudy;
    friend bool operator==(const PresetCall&, const PresetCall&) = default;
};

// A 2D-like segment that records the operations the scope hands it, then runs them; what an
// operation calls on the segment in turn is not recorded.
class ScopeSegment : public workspacetest::TestSegment {
    // Counts the operations running on the segment.
    struct Running {
        // Binds to the segment's own counter and raises it at once. The destructor lowers it again
        // on every way out, also when the base class throws, so a failed operation does not leave
        // the segment deaf to later calls.
        explicit Running(int& depth) : m_depth(++depth) {}
        ~Running() { --m_depth; }
        // A copy would lower the counter a second time for one increment and break the depth test
        // in Record.
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        int& m_depth;
    };

public:
    std::int32_t GetSegmentType() const override { return kind; }
    // Asked afresh on each query, so a test can take a segment out of the scopes between two
    // operations by setting the field.
    bool IsExcludedFromScope() const override { return excluded; }
    // Recording comes before the Running guard, and the other overrides keep the same order. Once
    // the guard has raised the depth to 1, Record drops what it is given, so swapping the two
    // lines would leave the log empty.
    void ResetViewSettings() override
    {
        Record({"ResetViewSettings"});
        const Running running(m_depth);
        TestSegment::ResetViewSettings();
    }
    // The variant limited to a series or a study. It is logged under its own name, so a test can
    // tell a partial reset from a whole one.
    void ResetViewSettingsOf(const odm::Series* series, const odm::IStudy* study) override
    {
        Record({"ResetViewSettingsOf", series, study});
        const Running running(m_depth);
        TestSegment::ResetViewSettingsOf(series, study);
    }
    void ResetWindowLevel(const odm::Series* series, const odm::IStudy* study) override
    {
        Record({"ResetWindowLevel", series, study});
        const Running running(m_depth);
        TestSegment::ResetWindowLevel(series, study);
    }
    // The settings are copied before the base class runs, so a bag shows what was handed over.
    // Bags are kept under the same depth condition as calls, hence the n-th bag belongs to the
    // n-th recorded ApplyViewSettings. The reapply and replace flags are passed on but not
    // recorded, so no expectation can rest on them.
    void ApplyViewSettings(const ViewSettings& settings, bool reapply, bool replace, const odm::Series* series,
                           const odm::IStudy* study) override
    {
        if (m_depth == 0)
            bags.push_back(settings);
        Record({"ApplyViewSettings", series, study});
        const Running running(m_depth);
        TestSegment::ApplyViewSettings(settings, reapply, replace, series, study);
    }
    // The view pointer is reduced to 1.0 or 0.0 so that it fits into the same list as the numbers.
    // Both flags go through to the base class without being recorded.
    void SetZoomAndPan(ISegmentView* view, double zoom, double panX, double panY, bool forwardToPrimary,
                       bool applyToViews, const odm::Series* series, const odm::IStudy* study) override
    {
        if (m_depth == 0)
            zoomPans.push_back({view != nullptr ? 1.0 : 0.0, zoom, panX, panY});
        Record({"SetZoomAndPan", series, study});
        const Running running(m_depth);
        TestSegment::SetZoomAndPan(view, zoom, panX, panY, forwardToPrimary, applyToViews, series, study);
    }
    // Goes into presets and not into calls, so an empty calls list does not prove that no presets
    // arrived; tests that care check both. The guard still matters here, as it keeps out of the
    // logs any recorded operation the base class runs on this segment to carry the presets out.
    void ApplyWindowLevelPresets(const WindowLevelPreset* first, const odm::Series* firstSeries,
                                 const odm::IStudy* firstStudy, const WindowLevelPreset* second,
                                 const odm::Series* secondSeries, const odm::IStudy* secondStudy) override
    {
        if (m_depth == 0)
            presets.push_back({first, firstSeries, firstStudy, second, secondSeries, secondStudy});
        const Running running(m_depth);
        TestSegment::ApplyWindowLevelPresets(first, firstSeries, firstStudy, second, secondSeries, secondStudy);
    }

    // Empties the logs only. The settings stored in the image set, the group, the link flags and
    // the exclusion stay as they are, so effects of earlier operations pile up over the cases of a
    // table.
    void Forget()
    {
        calls.clear();
        bags.clear();
        zoomPans.clear();
        presets.clear();
    }

    std::int32_t kind = 0;
    bool excluded = false;
    std::vector<Call> calls;
    std::vector<ViewSettings> bags;
    std::vector<std::vector<double>> zoomPans; // (with view 1 / without 0, zoom, pan x, pan y)
    std::vector<PresetCall> presets;

private:
    // Drops the call while another operation is running on this segment. Each segment has its own
    // depth, so an operation that reaches a second segment is still logged there.
    void Record(Call call)
    {
        if (m_depth == 0)
            calls.push_back(std::move(call));
    }
    // Zero when no operation runs on the segment; nested operations raise it further and each
    // guard takes back its own step.
    int m_depth = 0;
};

// A view with a series side, its own bag, zoom mode and zoom stage; the zoom stage centres the
// image by (10, 20).
class ScopeView : public workspacetest::StandInView, public IViewContext {
public:
    // The image is independent of the series below, so a test can put a derived image or none into
    // a view whose series stays the same.
    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return shown; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return series; }
    // Where settings land for a view that has no segment to take them. The flag is ignored.
    void ApplySegmentSettings(const ViewSettings& settings, bool) override { ownBags.push_back(settings); }
    std::int32_t GetZoomMode() const override { return zoomMode; }
    ITransversalController* GetTransversalController() const override { return controller; }
    // Reports success unconditionally with the fields below. Their defaults (2, 15, 25) equal the
    // numbers the study scope test passes to ApplyZoomAndPan, so both zoom operations there lead
    // to the same expected values.
    bool GetZoomAndPan(double& zoomValue, double& x, double& y) const override
    {
        zoomValue = zoom;
        x = panX;
        y = panY;
        return true;
    }
    // Ignores the zoom and subtracts a fixed offset, which keeps expected values easy to work out:
    // the default pan (15, 25) becomes (5, 5).
    void MakePanRelative(double, double& x, double& y) const override
    {
        x -= 10.0;
        y -= 20.0;
    }

    // Null stands for a view without a series, which the preset operation of the scope answers
    // with false.
    SeriesPtr series;
    std::vector<ViewSettings> ownBags;
    std::int32_t zoomMode = 0;
    // Not owned. The tests keep the controller in a local variable and set the pointer only for
    // views that should have one.
    ITransversalController* controller = nullptr;
    double zoom = 2.0;
    double panX = 15.0;
    double panY = 25.0;
};

// The fusion settings can be changed by the test between calls. There is no fused image and no
// correlation is reported, which leaves the series pair inside the settings as the one thing the
// tests vary.
class FusionScopeView : public ScopeView, public IFusionView {
public:
    const FusionSettings& GetFusionSettings() const override { return fusion; }
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }
    FusionSettings fusion;
};

// Adds the section side, whose counter of orientation resets shows whether the scope asked the
// view to go back to its standard orientation.
class SectionScopeView : public ScopeView, public workspacetest::StandInSectionSide {};

// Notes the orientation code of each turn and the zoom of each pan. The pan offsets and the view
// are dropped, so the tests cannot tell them apart.
class RecordingController : public ITransversalController {
public:
    void OnSegmentChanged(ISegmentView*, std::int32_t operation) override { operations.push_back(operation); }
    void OnPan(ISegmentView*, double zoom, double, double) override { pans.push_back(zoom); }
    std::vector<std::int32_t> operations;
    std::vector<double> pans;
};

// The kind has to be set, because a preset whose kind fits no slot is not stored in a bag. The
// result is a new object each time; where presets are compared by address, the test first keeps it
// in a named variable.
WindowLevelPreset UserPreset(double width, double centre)
{
    WindowLevelPreset preset;
    preset.kind = WindowLevelPreset::kKindUser;
    preset.width = width;
    preset.centre = centre;
    return preset;
}

// ---------------------------------------------------------------------------- fixture

class ScopeOperations : public workspacetest::SegmentImportFixture {
protected:
    // The order matters. The assertions on the imported data come first, as the fixture is of no
    // use without it, and the services are registered before the frame is made: a frame made
    // without them has no segment manager to list segments with.
    void SetUp() override
    {
        ImportStudies();
        ASSERT_TRUE(ct5n && ct2n && ct2);
        // Kept as pointers because a study filter is later compared by address with what a segment
        // received.
        ct5nStudy = ct5n->GetStudy();
        ct2Study = ct2->GetStudy();
        ASSERT_TRUE(ct5nStudy && ct2Study);
        // Both series must share one study object, not just equal study data, or each expectation
        // on the study filter for CT2N would fail.
        ASSERT_EQ(ct2n->GetStudy(), ct5nStudy);
        RegisterScreenSegmentServices();
        UseFrame(frames::kMainFrameKind);
    }
    // The frame and its segments go while the services are still registered. Clearing the services
    // afterwards keeps them from leaking into the next test.
    void TearDown() override
    {
        DropFrame();
        SetScreenSegmentServices(nullptr);
    }

    // CT5N and CT2N stored and loaded as one study, CT2 as another.
    void ImportStudies()
    {
        ImportCT5NWithCT2N(ct5n, ct2n);
        ct2 = ImportCT2();
    }

    // A new stand-in frame of the kind as the thread's frame, with a scope manager of its own.
    void UseFrame(int kind)
    {
        // The old frame has to be taken down in order before it is replaced. Assigning the new
        // frame straight away would destroy the old one while the scope manager and the thread
        // frame still hold its pointer. Segments listed with the old frame go with it, so a test
        // switches frames before it calls Showing.
        DropFrame();
        frame = std::make_unique<workspacetest::KindFrame>(kind);
        threadFrame = std::make_unique<workspacetest::ThreadFrame>(frame.get());
        scope = std::make_unique<CScopeManager>(frame.get());
    }
    void DropFrame()
    {
        // The scope manager and the thread frame were both given the raw frame pointer, so they
        // are released first and the frame last. Empty pointers are fine here, which lets the
        // first UseFrame of a test call this too.
        scope.reset();
        threadFrame.reset();
        frame.reset();
    }

    // Dereferences without a check, so it may be used only while the frame has a segment manager.
    // The test that runs without one builds its segment by hand instead.
    CSegmentManager& Manager() { return *AsSegmentManager(frame->GetSegmentManager()); }

    // A segment listed with the frame's manager, showing the images of the series (null: the
    // images of `images` without a series of its own).
    ScopeSegment& Showing(const SeriesPtr& series, const SeriesPtr& images = nullptr)
    {
        auto ownedSegment = std::make_unique<ScopeSegment>();
        // Taken before ownership moves to the manager. The returned reference is good only as long
        // as the manager keeps the segment, which ends at the latest with DropFrame.
        auto* segment = ownedSegment.get();
        // A series given by the first argument wins. With both arguments null no image set is
        // shown and the segment stays empty, which the preset tests use.
        const SeriesPtr& shown = series ? series : images;
        if (shown)
            segment->Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(shown)), series);
        Manager().AddSegment(std::move(ownedSegment));
        return *segment;
    }

    // A view of the segment showing the series' first image.
    template <class View = ScopeView>
    View& ViewOf(ScopeSegment& segment, const SeriesPtr& series)
    {
        // The view starts out consistent, with segment, series and image set. Tests then break one
        // of the three on purpose. The series must hold at least one image, as the first is taken
        // without a check.
        auto view = std::make_unique<View>();
        view->segment = &segment;
        view->series = series;
        view->shown = workspacetest::ImagesOf(series).front();
        View& result = *view;
        // The fixture owns the view, and the segment pointer in it is a plain link. As the vector
        // holds pointers, the reference returned stays valid when later views make the vector
        // grow.
        views.push_back(std::move(view));
        return result;
    }

    // CT5N, CT2N and CT2 in three segments, a view of the first, and the study scope.
    struct StudyScene {
        ScopeSegment& own;
        ScopeSegment& sameStudy;
        ScopeSegment& otherStudy;
        ScopeView& view;
    };
    // The three series give each case both a neighbour that study scope should reach and one it
    // should not. The view is created last, after the scope type is set.
    StudyScene MakeStudyScene()
    {
        ScopeSegment& own = Showing(ct5n);
        ScopeSegment& sameStudy = Showing(ct2n);
        ScopeSegment& otherStudy = Showing(ct2);
        scope->SetScopeType(ScopeType::Study);
        return {own, sameStudy, otherStudy, ViewOf(own, ct5n)};
    }

    SeriesPtr ct5n;
    SeriesPtr ct2n;
    SeriesPtr ct2;
    utility::intrusive_ptr<odm::IStudy> ct5nStudy;
    utility::intrusive_ptr<odm::IStudy> ct2Study;
    std::vector<std::unique_ptr<ScopeView>> views; // outlive the frame's segments
    // Members are destroyed in reverse order, so even without TearDown the scope manager and the
    // thread frame would go before the frame they point to.
    std::unique_ptr<workspacetest::KindFrame> frame;
    std::unique_ptr<workspacetest::ThreadFrame> threadFrame;
    std::unique_ptr<CScopeManager> scope;
};

using Operation = std::function<bool(CScopeManager&, ISegmentView*)>;

// ---------------------------------------------------------------------------- study and segment scope

TEST_F(ScopeOperations, StudyScopeReachesTheOtherSeriesOfTheStudyAndLeavesAnotherStudyAlone)
{
    const StudyScene scene = MakeStudyScene();
    // The scene is const, yet the names bound here can be used to change the segments and the
    // view, because the members are references and constness does not pass through them.
    auto& [own, sameStudy, otherStudy, view] = scene;
    ASSERT_EQ(scope->GetScopeType(), ScopeType::Study);

    // The two flags say whether the recorded call carries the study. An unfiltered call has null
    // for both series and study and covers the whole segment.
    struct Case {
        const char* name;
        Operation run;
        const char* operation;
        bool ownFiltered;   // the own segment takes it for the study only
        bool otherFiltered; // the other segment of the study takes it for the study only
    };
    // One row captures this by reference, so it has to live as long as the table.
    const ViewSettings::Fusion fusion{1, 0.5, {UserPreset(100, 10), UserPreset(200, 20)}};
    const std::vector<Case> cases = {
        {"window/level reset", [](CScopeManager& m, ISegmentView* v) { return m.ResetWindowLevel(v); },
         "ResetWindowLevel", false, true},
        // The other segment shows one series of its own: all of it goes back.
        {"view settings reset", [](CScopeManager& m, ISegmentView* v) { return m.ResetViewSettings(v); },
         "ResetViewSettings", false, false},
        {"invert", [](CScopeManager& m, ISegmentView* v) { return m.SetInverted(v, true); }, "ApplyViewSettings", false,
         true},
        {"filter", [](CScopeManager& m, ISegmentView* v) { return m.SetImageFilter(v, 2, 3); }, "ApplyViewSettings",
         false, true},
        {"subtraction", [](CScopeManager& m, ISegmentView* v) { return m.SetSubtraction(v, true, nullptr); },
         "ApplyViewSettings", false, true},
        {"subtraction flag", [](CScopeManager& m, ISegmentView* v) { return m.SetSubtractionFlag(v, true); },
         "ApplyViewSettings", false, true},
        {"fusion parameters", [&](CScopeManager& m, ISegmentView* v) { return m.SetFusionParameters(v, fusion); },
         "ApplyViewSettings", false, true},
        // Orientation goes to the own segment through the scope's filter too.
        {"orientation",
         [](CScopeManager& m, ISegmentView* v) { return m.ApplyOrientationOperation(v, Orientation::TurnRight); },
         "ApplyViewSettings", true, true},
        {"zoom and pan", [](CScopeManager& m, ISegmentView* v) { return m.ApplyZoomAndPan(v, 2.0, 15.0, 25.0); },
         "SetZoomAndPan", false, true},
        {"the view's zoom and pan", [](CScopeManager& m, ISegmentView* v) { return m.ApplyViewZoomAndPan(v); },
         "SetZoomAndPan", false, true},
    };
    // Each case starts with empty logs, so exactly one call per reached segment is expected. The
    // zoom checks after the loop read what the last row left behind; a new row belongs before the
    // zoom rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ScopeSegment* segment : {&own, &sameStudy, &otherStudy})
            segment->Forget();
        EXPECT_TRUE(c.run(*scope, &view));
        const odm::IStudy* study = ct5nStudy.get();
        EXPECT_EQ(own.calls, (std::vector<Call>{{c.operation, nullptr, c.ownFiltered ? study : nullptr}}));
        EXPECT_EQ(sameStudy.calls, (std::vector<Call>{{c.operation, nullptr, c.otherFiltered ? study : nullptr}}));
        // CT2 belongs to another study, so not even a filtered call may arrive there.
        EXPECT_TRUE(otherStudy.calls.empty());
    }

    // The own segment takes the view's zoom and pan as given, the other one relative to the
    // view's centring.
    EXPECT_EQ(own.zoomPans, (std::vector<std::vector<double>>{{1.0, 2.0, 15.0, 25.0}}));
    // Worked through: the view is absent here, so the first number is 0; zoom 2 is kept; the pan
    // (15, 25) less the centring (10, 20) gives (5, 5).
    EXPECT_EQ(sameStudy.zoomPans, (std::vector<std::vector<double>>{{0.0, 2.0, 5.0, 5.0}}));
}

TEST_F(ScopeOperations, AWindowLevelResetInStudyScopeResetsTheOtherSeriesOfTheStudy)
{
    const StudyScene scene = MakeStudyScene();
    auto& [own, sameStudy, otherStudy, view] = scene;
    // Written straight into the image sets and not through the segments, so this preparation
    // leaves no entry in the logs.
    ViewSettings preset;
    preset.SetWindowLevelPreset(UserPreset(300, 30));
    for (ScopeSegment* segment : {&own, &sameStudy, &otherStudy})
        segment->GetImageSet().ApplyViewSettingsToAll(preset, false);
    // Looks at the first image only, which is enough because the preset was applied to all images
    // of the set.
    const auto presetSet = [](const CSegment& segment) {
        ViewSettings settings;
        segment.GetImageSetConst().GetImageViewSettings(settings, 0, false);
        return settings.presetPlainState == ViewSettings::kSet;
    };
    // Proves that the preparation took hold. Without it the checks for a removed preset below
    // could pass on a preset that was never stored.
    ASSERT_TRUE(presetSet(sameStudy));

    ASSERT_TRUE(scope->ResetWindowLevel(&view));

    EXPECT_FALSE(presetSet(own));
    EXPECT_FALSE(presetSet(sameStudy));
    // The preset surviving in the other study shows that the reset was limited by study and did
    // not simply clear every segment.
    EXPECT_TRUE(presetSet(otherStudy));
}

TEST_F(ScopeOperations, SegmentScopeReachesTheUpdateGroupOfALinkedPair)
{
    ScopeSegment& own = Showing(ct5n);
    ScopeSegment& partner = Showing(ct2); // another study: reached by the group alone
    ScopeSegment& outside = Showing(ct2n);
    // Own and partner share group 4; the third segment is given no group, though it belongs to the
    // same study as the own one. Segment scope must therefore follow the group and not the study.
    own.SetGroupIndex(4);
    partner.SetGroupIndex(4);
    ScopeView& view = ViewOf(own, ct5n);
    scope->SetScopeType(ScopeType::Segment);
    const WindowLevelPreset preset = UserPreset(400, 40);

    struct Case {
        const char* name;
        std::int32_t linkFlags;
        bool partnerReached;
    };
    // Bit 0x1 decides. The values 0x3 and 0x1 contain it and reach the partner; 0x2 does not,
    // although the group number is still shared. A common group alone is not enough.
    for (const Case& c :
         {Case{"one of a linked pair", 0x3, true}, Case{"bit 0x1 alone", 0x1, true}, Case{"no link bit", 0x2, false}}) {
        SCOPED_TRACE(c.name);
        // Only the segment of the view gets the flags. The partner's are left alone, so the link
        // is judged from the side the operation starts on.
        own.SetLinkFlags(c.linkFlags);
        for (ScopeSegment* segment : {&own, &partner, &outside})
            segment->Forget();
        EXPECT_TRUE(scope->ResetWindowLevel(&view));
        EXPECT_TRUE(scope->ApplyViewSettings(&view, &preset, nullptr));
        // A name alone leaves series and study null: the own segment takes both operations
        // unfiltered, in the order they were made, and the partner gets the very same calls.
        EXPECT_EQ(own.calls, (std::vector<Call>{{"ResetWindowLevel"}, {"ApplyViewSettings"}}));
        EXPECT_EQ(partner.calls, c.partnerReached ? (std::vector<Call>{{"ResetWindowLevel"}, {"ApplyViewSettings"}})
                                                  : std::vector<Call>{});
        EXPECT_TRUE(outside.calls.empty());
        // One bag per pass, because Forget ran at the top of the loop. An assertion is needed, as
        // front on an empty vector is undefined.
        ASSERT_EQ(own.bags.size(), 1u);
        WindowLevelPreset stored;
        EXPECT_TRUE(own.bags.front().GetWindowLevelPreset(ViewSettings::Slot::Plain, stored));
        EXPECT_EQ(stored.width, 400.0);
    }
}

TEST_F(ScopeOperations, APresetInSegmentScopeStaysWithTheViewOrItsSegment)
{
    ScopeSegment& own = Showing(ct5n);
    ScopeSegment& other = Showing(ct2n);
    ScopeView& view = ViewOf(own, ct5n);
    // A second view of the same series that loses its segment on the next line, so the settings
    // can only go to the view itself.
    ScopeView& alone = ViewOf(own, ct5n);
    alone.segment = nullptr;
    scope->SetScopeType(ScopeType::Segment);
    const WindowLevelPreset preset = UserPreset(400, 40);

    EXPECT_TRUE(scope->ApplyViewSettings(&alone, &preset, nullptr));
    ASSERT_EQ(alone.ownBags.size(), 1u);
    EXPECT_TRUE(alone.ownBags.front().HasPresetFor(ViewSettings::Slot::Plain));
    // The view shows a series that the own segment shows too, yet without the link to the segment
    // nothing is passed on to it.
    EXPECT_TRUE(own.calls.empty());

    // A preset of a kind that no slot takes leaves the bag empty: done, nothing applied.
    WindowLevelPreset none;
    none.kind = 7;
    EXPECT_TRUE(scope->ApplyViewSettings(&view, &none, nullptr));
    EXPECT_TRUE(own.calls.empty());

    EXPECT_TRUE(scope->ApplyViewSettings(&view, &preset, nullptr));
    // Segment scope with no linked group: the preset travels as ordinary view settings to one
    // segment, and CT2N's segment of the same study hears nothing.
    EXPECT_EQ(own.calls, (std::vector<Call>{{"ApplyViewSettings"}}));
    EXPECT_TRUE(other.calls.empty());

    // Neither preset, or a view without a series: the caller falls back.
    EXPECT_FALSE(scope->ApplyViewSettings(&view, nullptr, nullptr));
    // The segment still shows the series, so this tests that the scope asks the view and not the
    // segment.
    view.series = nullptr;
    EXPECT_FALSE(scope->ApplyViewSettings(&view, &preset, nullptr));
    // A null view is answered with false and is not dereferenced.
    EXPECT_FALSE(scope->ApplyViewSettings(nullptr, &preset, nullptr));
}

TEST_F(ScopeOperations, WithoutASegmentManagerPresetsThatNeedItAreLeftToTheCaller)
{
    // The frame from SetUp already has a segment manager. The services are cleared first and the
    // frame is then built again, since the manager is missing only from a frame made without them.
    SetScreenSegmentServices(nullptr);
    UseFrame(frames::kMainFrameKind);
    ASSERT_EQ(frame->GetSegmentManager(), nullptr);
    ScopeSegment own; // listed with no manager
    own.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(ct5n)), ct5n);
    // Gives the linked case a group to look for. With the link bit set the group needs the manager
    // and the call is refused; without the bit the same group number has no effect.
    own.SetGroupIndex(2);
    ScopeView& view = ViewOf(own, ct5n);
    const WindowLevelPreset preset = UserPreset(900, 90);

    struct Case {
        const char* name;
        ScopeType scopeType;
        std::int32_t linkFlags;
        bool done;
    };
    for (const Case& c : {Case{"series scope", ScopeType::Series, 0, false},
                          Case{"study scope", ScopeType::Study, 0, false}, Case{"all scope", ScopeType::All, 0, false},
                          Case{"segment scope, a linked pair's group", ScopeType::Segment, 0x1, false},
                          Case{"segment scope, the segment alone", ScopeType::Segment, 0, true}}) {
        SCOPED_TRACE(c.name);
        scope->SetScopeType(c.scopeType);
        own.SetLinkFlags(c.linkFlags);
        own.Forget();
        EXPECT_EQ(scope->ApplyViewSettings(&view, &preset, nullptr), c.done);
        EXPECT_TRUE(own.presets.empty());
        // A refused call must leave the segment untouched, or the caller that falls back would
        // apply the preset a second time. The one case that succeeds reaches the segment directly,
        // as a plain ApplyViewSettings without filter.
        EXPECT_EQ(own.calls, c.done ? std::vector<Call>{{"ApplyViewSettings"}} : std::vector<Call>{});
    }
}

// ---------------------------------------------------------------------------- what does not widen

TEST_F(ScopeOperations, AViewWhoseImageRefersToOtherImagesDoesNotWidenOrientationOrZoomAndPan)
{
    ScopeSegment& own = Showing(ct5n);
    // Another study, so it can be reached only because the scope is set to All.
    ScopeSegment& other = Showing(ct2);
    ScopeView& view = ViewOf(own, ct5n);
    scope->SetScopeType(ScopeType::All);
    // The same three operations run twice, first from a plain image and then from a derived one,
    // so the image is the only difference between the two rounds.
    const std::vector<std::pair<const char*, Operation>> widened = {
        {"orientation",
         [](CScopeManager& m, ISegmentView* v) { return m.ApplyOrientationOperation(v, Orientation::FlipLeftRight); }},
        {"zoom and pan", [](CScopeManager& m, ISegmentView* v) { return m.ApplyZoomAndPan(v, 1.5, 0.0, 0.0); }},
        {"the view's zoom and pan", [](CScopeManager& m, ISegmentView* v) { return m.ApplyViewZoomAndPan(v); }},
    };
    // From a view that shows a plain image they reach every segment.
    for (const auto& [name, run] : widened) {
        SCOPED_TRACE(name);
        own.Forget();
        other.Forget();
        EXPECT_TRUE(run(*scope, &view));
        EXPECT_EQ(own.calls.size(), 1u);
        EXPECT_EQ(other.calls.size(), 1u);
    }

    // An image of CT2N is turned into a derived one by naming CT5N's first image as its source.
    // The own segment goes on showing CT5N's plain images, so the result depends on the image in
    // the view.
    const ImagePtr derived = workspacetest::ImagesOf(ct2n).front();
    derived->AddSourceReference(
        {"1.2.840.10008.5.1.4.1.1.2", workspacetest::ImagesOf(ct5n).front()->GetInstanceKey().uid, -1});
    // Guards the second round: if the reference had not been stored, the view would count as
    // showing a plain image and the operations would widen.
    ASSERT_TRUE(derived->HasSourceReferences());
    view.shown = derived;
    for (const auto& [name, run] : widened) {
        SCOPED_TRACE(name);
        own.Forget();
        other.Forget();
        // False with nothing applied, not even to the own segment, so the caller can carry out the
        // operation itself without doubling it.
        EXPECT_FALSE(run(*scope, &view));
        EXPECT_TRUE(own.calls.empty());
        EXPECT_TRUE(other.calls.empty());
    }
    // A view without an image does not widen them either; window/level still widens.
    view.shown = nullptr;
    EXPECT_FALSE(scope->ApplyOrientationOperation(&view, Orientation::TurnRight));
    EXPECT_FALSE(scope->ApplyZoomAndPan(&view, 1.0, 0.0, 0.0));
    view.shown = derived;
    EXPECT_TRUE(scope->ResetWindowLevel(&view));
    // The single entry also shows that the orientation and zoom calls just above added nothing,
    // since the log was last cleared in the final pass of the loop.
    EXPECT_EQ(other.calls, (std::vector<Call>{{"ResetWindowLevel"}}));
}

TEST_F(ScopeOperations, AnOperationWhoseSwitchIsOffAnswersFalse)
{
    // The touch frame's manager covers neither zoom and pan nor orientation.
    UseFrame(frames::kTouchModeFrameKind);
    // Listed after the change of frame, so it belongs to the manager of the touch frame.
    ScopeSegment& own = Showing(ct5n);
    ScopeView& view = ViewOf(own, ct5n);
    RecordingController controller;
    ScopeView& transversal = ViewOf(own, ct5n);
    transversal.kind = frames::ToKind(frames::ViewType::CprTransversal);
    transversal.controller = &controller;
    ASSERT_FALSE(scope->IsZoomPanEnabled());
    ASSERT_FALSE(scope->IsOrientationEnabled());
    // The second view has a controller that could take a turn or a pan. That it stays silent shows
    // the switch is checked before the way through the controller is chosen.
    for (ScopeView* v : {&view, &transversal}) {
        EXPECT_FALSE(scope->ApplyOrientationOperation(v, Orientation::TurnRight));
        EXPECT_FALSE(scope->ApplyZoomAndPan(v, 2.0, 1.0, 1.0));
        EXPECT_FALSE(scope->ApplyViewZoomAndPan(v));
    }
    EXPECT_TRUE(own.calls.empty());
    EXPECT_TRUE(controller.operations.empty());
    EXPECT_TRUE(controller.pans.empty());
    // What it covers still spreads.
    EXPECT_TRUE(scope->SetInverted(&view, true));
    EXPECT_EQ(own.calls, (std::vector<Call>{{"ApplyViewSettings"}}));
}

TEST_F(ScopeOperations, TheTransversalViewsOfACurvedReformationTurnAndPanThroughTheirController)
{
    ScopeSegment& own = Showing(ct5n);
    ScopeView& transversal = ViewOf(own, ct5n);
    transversal.kind = frames::ToKind(frames::ViewType::CprTransversal);
    RecordingController controller;
    scope->SetScopeType(ScopeType::All);

    // Without a controller the answer is false. The scope is All and a segment is listed, but the
    // operation is not sent to the segments as a substitute.
    EXPECT_FALSE(scope->ApplyOrientationOperation(&transversal, Orientation::TurnLeft));
    EXPECT_FALSE(scope->ApplyZoomAndPan(&transversal, 3.0, 0.0, 0.0));
    transversal.controller = &controller;
    EXPECT_TRUE(scope->ApplyOrientationOperation(&transversal, Orientation::TurnLeft));
    EXPECT_TRUE(scope->ApplyZoomAndPan(&transversal, 3.0, 0.0, 0.0));
    // TurnLeft arrives as the code 2, and once: the first attempt had no controller to go to.
    EXPECT_EQ(controller.operations, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(controller.pans, (std::vector<double>{3.0}));
    // The controller takes the place of the segments here; the own segment must not be turned or
    // panned as well.
    EXPECT_TRUE(own.calls.empty());
}

// ---------------------------------------------------------------------------- presets

TEST_F(ScopeOperations, APresetAndAFusionPresetGoWhereTheScopeLetsThem)
{
    ScopeSegment& own = Showing(ct5n);
    ScopeSegment& sameStudy = Showing(ct2n);
    ScopeSegment& otherStudy = Showing(ct2);
    // Shows nothing, so it must be passed over even in the All scope, where no filter would keep
    // it out.
    ScopeSegment& empty = Showing(nullptr);
    auto& view = ViewOf<FusionScopeView>(own, ct5n);
    // Expectations hold the addresses of these two presets, so they must stay the same objects for
    // the whole test.
    const WindowLevelPreset preset = UserPreset(500, 50);
    const WindowLevelPreset fusionPreset = UserPreset(600, 60);
    const odm::Series* s5 = ct5n.get();
    const odm::IStudy* t5 = ct5nStudy.get();
    const odm::IStudy* t2 = ct2Study.get();

    struct Case {
        const char* name;
        ScopeType scopeType;
        SeriesPtr fused;
        bool withPreset;
        PresetCall expected;
        bool sameStudyReached;
        bool otherStudyReached;
    };
    // With both presets given, the fusion preset goes along only if the scope tells the two series
    // apart. In study scope a fused CT2N has the same study as the view, so only the preset is
    // sent, for t5; a fused CT2 gives t5 and t2, and both are sent. Given alone, the fusion preset
    // is sent in the second position in either case.
    const std::vector<Case> cases = {
        {"all scope: only the preset",
         ScopeType::All,
         ct2,
         true,
         {&preset, nullptr, nullptr, nullptr, nullptr, nullptr},
         true,
         true},
        {"all scope, the fusion preset alone",
         ScopeType::All,
         ct2,
         false,
         {nullptr, nullptr, nullptr, &fusionPreset, nullptr, nullptr},
         true,
         true},
        {"study scope, fused series of the own study: only the preset",
         ScopeType::Study,
         ct2n,
         true,
         {&preset, nullptr, t5, nullptr, nullptr, nullptr},
         true,
         false},
        {"study scope, the fusion preset alone, fused series of the own study",
         ScopeType::Study,
         ct2n,
         false,
         {nullptr, nullptr, nullptr, &fusionPreset, nullptr, t5},
         true,
         false},
        {"study scope, fused series of another study",
         ScopeType::Study,
         ct2,
         true,
         {&preset, nullptr, t5, &fusionPreset, nullptr, t2},
         true,
         true},
        {"series scope, fused series is the view's series",
         ScopeType::Series,
         ct5n,
         true,
         {&preset, s5, nullptr, nullptr, nullptr, nullptr},
         false,
         false},
        {"series scope, fused series of another study",
         ScopeType::Series,
         ct2,
         true,
         {&preset, s5, nullptr, &fusionPreset, ct2.get(), nullptr},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scope->SetScopeType(c.scopeType);
        // The pair is set anew for each case together with a correlation between the two series,
        // as the view is shared by the whole table.
        view.fusion.SetSeriesPair({ct5n, {}}, {c.fused, {}},
                                  correlationtest::Correlate(ct5n->GetSeriesUID(), c.fused->GetSeriesUID()));
        // Makes sure the settings accepted the fused series; otherwise a case would test the
        // series left from the case before.
        ASSERT_EQ(view.fusion.GetFusedSeries().series, c.fused);
        for (ScopeSegment* segment : {&own, &sameStudy, &otherStudy, &empty})
            segment->Forget();

        EXPECT_TRUE(scope->ApplyViewSettings(&view, c.withPreset ? &preset : nullptr, &fusionPreset));

        // The own segment is reached in every case and exactly once, with presets and filters in
        // the same places as expected.
        EXPECT_EQ(own.presets, std::vector<PresetCall>{c.expected});
        EXPECT_EQ(sameStudy.presets.size(), c.sameStudyReached ? 1u : 0u);
        EXPECT_EQ(otherStudy.presets.size(), c.otherStudyReached ? 1u : 0u);
        if (!otherStudy.presets.empty()) {
            // A reached segment gets the full set of arguments and not just its own half. Picking
            // the part that concerns it is left to the segment.
            EXPECT_EQ(otherStudy.presets.front(), c.expected);
        }
        EXPECT_TRUE(empty.presets.empty());
    }
}

TEST_F(ScopeOperations, APresetAndAFusionPresetInTheAllScopeStoreOnlyThePreset)
{
    ScopeSegment& own = Showing(ct5n);
    ScopeSegment& otherStudy = Showing(ct2);
    auto& view = ViewOf<FusionScopeView>(own, ct5n);
    view.fusion.SetSeriesPair({ct5n, {}}, {ct2, {}},
                              correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()));
    scope->SetScopeType(ScopeType::All);
    const WindowLevelPreset preset = UserPreset(500, 50);
    const WindowLevelPreset fusionPreset = UserPreset(600, 60);

    ASSERT_TRUE(scope->ApplyViewSettings(&view, &preset, &fusionPreset));

    // Checks what ends up stored in the images, where the table test above looks at the calls. The
    // width 500 belongs to the preset; the fusion preset would have brought 600.
    for (const ScopeSegment* segment : {&own, &otherStudy}) {
        ViewSettings settings;
        segment->GetImageSetConst().GetImageViewSettings(settings, 0, false);
        WindowLevelPreset stored;
        EXPECT_TRUE(settings.GetWindowLevelPreset(ViewSettings::Slot::Plain, stored));
        EXPECT_EQ(stored.width, 500.0);
        EXPECT_NE(settings.presetThirdState, ViewSettings::kSet);
    }
}

TEST_F(ScopeOperations, PresetsInScopeReachTheSegmentsThatShowWhatTheyAreMeantFor)
{
    // A manager of its own, apart from the frame's, because the spreading is called on it directly
    // and no scope manager takes part.
    CSegmentManager manager;
    // The return type has to be written out. Left to deduction, the lambda would return a segment
    // by value and not the one listed with the manager.
    const auto listed = [&](const SeriesPtr& series) -> ScopeSegment& {
        auto ownedSegment = std::make_unique<ScopeSegment>();
        auto* segment = ownedSegment.get();
        if (series)
            segment->Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        manager.AddSegment(std::move(ownedSegment));
        return *segment;
    };
    ScopeSegment& source = listed(ct5n);
    ScopeSegment& sameStudy = listed(ct2n);
    ScopeSegment& otherStudy = listed(ct2);
    ScopeSegment& empty = listed(nullptr);
    // Shows CT2N just like sameStudy and would match the same filters, so only its exclusion can
    // keep the presets away.
    ScopeSegment& left = listed(ct2n);
    left.excluded = true;
    const WindowLevelPreset first = UserPreset(700, 70);
    const WindowLevelPreset second = UserPreset(800, 80);

    struct Case {
        const char* name;
        const WindowLevelPreset* first;
        SeriesPtr firstSeries;
        utility::intrusive_ptr<odm::IStudy> firstStudy;
        const WindowLevelPreset* second;
        SeriesPtr secondSeries;
        bool sourceExcluded;
        std::int32_t sourceLinkFlags;
        std::int32_t otherStudyGroup;
        // The segments expected to take the presets; each of the others must have an empty log.
        std::vector<const ScopeSegment*> reached;
    };
    // The source takes the presets even when the filter names another series: CT2N as filter
    // reaches the CT5N source as well. Exclusion of the source stops the spreading but not its own
    // share. With both presets null nobody is reached, the source included.
    const std::vector<Case> cases = {
        {"a series", &first, ct2n, nullptr, nullptr, nullptr, false, 0, -1, {&source, &sameStudy}},
        {"a study wins over a series", &first, ct2, ct5nStudy, nullptr, nullptr, false, 0, -1, {&source, &sameStudy}},
        {"neither: every segment in scope",
         &first,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         false,
         0,
         -1,
         {&source, &sameStudy, &otherStudy}},
        {"the second preset's series", nullptr, nullptr, nullptr, &second, ct2, false, 0, -1, {&source, &otherStudy}},
        {"a source left out of scopes stops there", &first, nullptr, nullptr, nullptr, nullptr, true, 0, -1, {&source}},
        {"the source's linked group",
         &first,
         ct2n,
         nullptr,
         nullptr,
         nullptr,
         false,
         0x1,
         6,
         {&source, &sameStudy, &otherStudy}},
        {"a group without the link bit", &first, ct2n, nullptr, nullptr, nullptr, false, 0x2, 6, {&source, &sameStudy}},
        {"no preset", nullptr, ct2n, nullptr, nullptr, nullptr, false, 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share their segments, so exclusion, link flags and groups are set again each
        // time. The source stays in group 6, and otherStudy joins it only in rows that give 6;
        // with -1 the groups differ.
        source.excluded = c.sourceExcluded;
        source.SetLinkFlags(c.sourceLinkFlags);
        source.SetGroupIndex(6);
        otherStudy.SetGroupIndex(c.otherStudyGroup);
        for (ScopeSegment* segment : {&source, &sameStudy, &otherStudy, &empty, &left})
            segment->Forget();

        manager.ApplyWindowLevelPresetsInScope(c.first, c.firstSeries.get(), c.firstStudy.get(), c.second,
                                               c.secondSeries.get(), nullptr, &source);

        // The arguments are expected to be handed on unchanged, also to segments reached through
        // the group, whose images the filter does not name.
        const PresetCall expected{c.first,  c.firstSeries.get(),  c.firstStudy.get(),
                                  c.second, c.secondSeries.get(), nullptr};
        for (const ScopeSegment* segment : {&source, &sameStudy, &otherStudy, &empty, &left}) {
            const bool reached = std::find(c.reached.begin(), c.reached.end(), segment) != c.reached.end();
            EXPECT_EQ(segment->presets, reached ? std::vector<PresetCall>{expected} : std::vector<PresetCall>{});
        }
    }

    // Without a source every segment the presets reach takes them.
    for (ScopeSegment* segment : {&source, &sameStudy, &otherStudy})
        segment->Forget();
    // With no source given, this segment is judged like the others, and an excluded one would be
    // passed over as `left` was.
    source.excluded = false;
    // CT5N is the filter and nobody is exempt from it, so sameStudy, which shows CT2N, gets
    // nothing.
    manager.ApplyWindowLevelPresetsInScope(&first, ct5n.get(), nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(source.presets.size(), 1u);
    EXPECT_TRUE(sameStudy.presets.empty());
}

// ---------------------------------------------------------------------------- resets and merges

TEST_F(ScopeOperations, AResetInStudyScopeResetsOnlyTheStudyInASegmentOfMixedImages)
{
    ScopeSegment& own = Showing(ct5n);
    ScopeSegment& sameStudy = Showing(ct2n);
    ScopeSegment& mixed = Showing(nullptr, ct2n); // CT2N's images, no series of its own
    ScopeSegment& left = Showing(ct2n);
    left.excluded = true;
    auto& view = ViewOf<SectionScopeView>(own, ct5n);
    view.zoomMode = 4; // the frame has no zoom manager to re-apply it
    scope->SetScopeType(ScopeType::Study);

    EXPECT_TRUE(scope->ResetViewSettings(&view));

    const odm::IStudy* study = ct5nStudy.get();
    EXPECT_EQ(own.calls, (std::vector<Call>{{"ResetViewSettings"}}));
    EXPECT_EQ(sameStudy.calls, (std::vector<Call>{{"ResetViewSettings"}}));
    // This segment cannot be reset as a whole, as its images have no common series on the segment,
    // so the reset is narrowed to the study. The segment before it shows one series and is reset
    // completely.
    EXPECT_EQ(mixed.calls, (std::vector<Call>{{"ResetViewSettingsOf", nullptr, study}}));
    // Shows CT2N of the same study, so its exclusion is the only reason for the empty log.
    EXPECT_TRUE(left.calls.empty());
    // The section view takes its standard orientation back after the other segment's reset.
    EXPECT_EQ(view.orientationResets, 1);

    // An own segment left out of scopes resets alone.
    for (ScopeSegment* segment : {&own, &sameStudy, &mixed})
        segment->Forget();
    // Exclusion now sits on the side the operation starts from. The three calls below still answer
    // true, because the own segment is served, but they go no further.
    own.excluded = true;
    EXPECT_TRUE(scope->ResetViewSettings(&view));
    EXPECT_TRUE(scope->ResetWindowLevel(&view));
    EXPECT_TRUE(scope->SetInverted(&view, false));
    EXPECT_EQ(own.calls, (std::vector<Call>{{"ResetViewSettings"}, {"ResetWindowLevel"}, {"ApplyViewSettings"}}));
    EXPECT_TRUE(sameStudy.calls.empty());
    EXPECT_TRUE(mixed.calls.empty());
    // Fusion window/level is not covered from such a segment.
    EXPECT_FALSE(scope->SetFusionParameters(&view, {}));
    EXPECT_FALSE(scope->ResetViewSettings(nullptr));
}

TEST_F(ScopeOperations, TheBagsCarryTheOneSettingOfTheirOperation)
{
    ScopeSegment& own = Showing(ct5n);
    ScopeView& view = ViewOf(own, ct5n);
    scope->SetScopeType(ScopeType::Segment);
    // The last argument of SetSubtraction is optional and passed by address; the study scope test
    // gives null there.
    const bool background = true;

    ASSERT_TRUE(scope->SetInverted(&view, true));
    ASSERT_TRUE(scope->SetImageFilter(&view, 2, 5));
    ASSERT_TRUE(scope->SetSubtraction(&view, true, &background));
    ASSERT_TRUE(scope->SetFusionParameters(&view, {3, 0.25, {UserPreset(1, 2), UserPreset(3, 4)}}));
    // Ties the indices below to the calls: 0 is the inversion, 1 the filter, 2 the subtraction and
    // 3 the fusion parameters.
    ASSERT_EQ(own.bags.size(), 4u);

    bool inverted = false;
    EXPECT_TRUE(own.bags[0].GetInverted(inverted));
    EXPECT_TRUE(inverted);
    // Settings from other groups in the bag would overwrite what the receiving segments already
    // have, so their absence is checked along with the value.
    EXPECT_TRUE(own.bags[0].IsEmptyFor(ViewSettings::kProcessing | ViewSettings::kPresets | ViewSettings::kZoomAndPan));
    EXPECT_TRUE(own.bags[1].processingPresent);
    EXPECT_TRUE(own.bags[1].IsEmptyFor(ViewSettings::kInverted | ViewSettings::kPresets));
    EXPECT_TRUE(own.bags[2].processingPresent);
    ViewSettings::Fusion fusion;
    EXPECT_TRUE(own.bags[3].GetFusionSettings(fusion));
    EXPECT_EQ(fusion.first, 3);
    EXPECT_EQ(fusion.second, 0.25);
    // The second preset of the pair, made with width 3 and centre 4, which shows that the two were
    // not swapped.
    EXPECT_EQ(fusion.presets[1].width, 3.0);
    // Null in place of the second argument makes the merge answer false.
    EXPECT_FALSE(scope->MergeViewSettings(&view, nullptr, false));
}

TEST_F(ScopeOperations, FusionWindowLevelOfAMammographyFrameSkipsTheOwnSegment)
{
    UseFrame(frames::kMammographyFrameKind);
    ScopeSegment& own = Showing(ct5n);
    ScopeSegment& other = Showing(ct2); // another study
    ScopeView& view = ViewOf(own, ct5n);
    // The test rests on the scope manager having recognised the kind of frame it was built for.
    ASSERT_TRUE(scope->IsMammographyMode());

    struct Case {
        const char* name;
        ScopeType scopeType;
        bool otherReached; // else the change is left to the caller, which gives it to its segment
    };
    // The other segment shows CT2 from a different study and shares no group, so All is the one
    // scope here that finds a receiver. With none found the answer is false.
    for (const Case& c : {Case{"all scope", ScopeType::All, true},
                          Case{"study scope, no other segment of the study", ScopeType::Study, false},
                          Case{"segment scope", ScopeType::Segment, false}}) {
        SCOPED_TRACE(c.name);
        scope->SetScopeType(c.scopeType);
        own.Forget();
        other.Forget();
        EXPECT_EQ(scope->SetFusionParameters(&view, {}), c.otherReached);
        // Holds in the successful case too: a true answer here says that another segment took the
        // change, not that the view's own segment did.
        EXPECT_TRUE(own.calls.empty());
        EXPECT_EQ(other.calls, c.otherReached ? std::vector<Call>{{"ApplyViewSettings"}} : std::vector<Call>{});
    }
    // The other merges still start with the own segment.
    own.Forget();
    // The scope is still Segment from the last case, so the own segment is the only one that can
    // be reached.
    EXPECT_TRUE(scope->SetInverted(&view, true));
    EXPECT_EQ(own.calls, (std::vector<Call>{{"ApplyViewSettings"}}));
}

TEST_F(ScopeOperations, AViewWithoutASegmentSpreadsToTheSegmentsOfTheScope)
{
    const StudyScene scene = MakeStudyScene();
    auto& [own, sameStudy, otherStudy, view] = scene;
    view.segment = nullptr; // CT5N's segment is now one of the scope's like CT2N's
    const odm::IStudy* study = ct5nStudy.get();

    EXPECT_TRUE(scope->ResetViewSettings(&view));
    EXPECT_TRUE(scope->ResetWindowLevel(&view));
    EXPECT_TRUE(scope->SetInverted(&view, true));

    for (const ScopeSegment* segment : {&own, &sameStudy}) {
        // Without an own segment nobody gets the unfiltered calls kept for it: CT5N's segment now
        // receives the study as filter for the window/level reset and the inversion. The view
        // settings reset stays whole, because each of the two segments shows one series of its
        // own.
        EXPECT_EQ(segment->calls, (std::vector<Call>{{"ResetViewSettings"},
                                                     {"ResetWindowLevel", nullptr, study},
                                                     {"ApplyViewSettings", nullptr, study}}));
    }
    // Losing the segment does not widen the scope; the study is still taken from the view's
    // series.
    EXPECT_TRUE(otherStudy.calls.empty());
}
}
