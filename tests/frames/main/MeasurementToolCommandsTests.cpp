// The main frame's measurement tool commands over a fake measurement manager and fake views:
// the order in which a tool is chosen and switched off, the visibility step, the value ratio,
// the cardiothoracic ratio and the probe, and the enabled and checked states of their rules.
#include "app/core/OpenStudies.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/FrameKeys.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ViewKindSettings.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/MessageQueue.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace measurementtools_tests {

using namespace viewfakes;
// Named here so that fakes of the same names that other tests of a unity batch bring in do not
// make them ambiguous.
using viewfakes::FakePane;
using viewfakes::TheWorld;
using viewfakes::View;

// Both kinds are bit patterns. A view counts as one of them when all the pattern's bits are set in
// its own kind, so extra bits do no harm.
constexpr std::uint32_t kCprKind = frames::ToKind(frames::ViewType::CurvedReformation);
constexpr std::uint32_t kSectionKind = frames::ToKind(frames::ViewType::Section);

// A measurement of the fake manager: its type code.
struct ToolMeasurement {
    // The default 1 is the code that the plain distance command sets.
    int type = 1;
};

// What the fake manager holds and every call made of it, in order.
struct ToolWorld {
    // This is written by SetMeasurementType and BeginValueRatio and read back through
    // GetCurrentTool, so the frame's rules see the type that its commands left behind.
    int type = frames::NONE;
    // A seed that BeginValueRatio turns down is recorded too, as "refused". TakeCalls empties the
    // list, so an expectation covers only the calls made since the last one was taken.
    std::vector<std::string> calls; // "type N", "begin", "begin seeded N", "hint", "ctr <view>", "clear ratio"
    bool canStartValueRatio = false;
    // This is what BeginValueRatio returns for a seed it accepts. With true the frame goes on to
    // the measuring mode and the hint, with false it stops after "begin".
    bool valueRatioWaits = true;
    bool valueRatioComplete = false;
    // The pointer does not own its measurement. Tests point it at one of their local variables,
    // and the next fixture's constructor clears it along with the rest of the world.
    ToolMeasurement* active = nullptr; // the manager's active measurement, of `activeView`
    View* activeView = nullptr;
    // HasValidSection looks a view up here, so a section view that is not listed has no valid
    // section.
    std::set<const View*> validSections;
    std::vector<std::string> shownMeasurements; // the view of each ShowMeasurements with true
    // The frame's view mode as each SetMeasurementType and ShowValueRatioHint came, which tells
    // in what order a command sets the type and the view mode.
    CGenericFrameWnd* frame = nullptr;
    // An entry is -1 if no frame was set when the call came. Otherwise 0 means that the frame was
    // in no tool mode at that moment, and VM_MEASURE that it was measuring.
    std::vector<int> modeAtType;
    std::vector<int> modeAtHint;
};

// One static world is shared by all the fakes, because the frame reaches them through global
// services and not through the test. It outlives each test, so the fixture's constructor assigns a
// fresh one.
ToolWorld& Tools()
{
    static ToolWorld world;
    return world;
}

class ToolManager final : public MeasurementManagerStandIn {
public:
    // The manager is a token with an address and no behaviour. The overrides below leave the
    // manager reference they receive unused and work on the tool world.
    CMeasurementManager* GetMeasurementManager() override { return As<CMeasurementManager>(&TheWorld().managerToken); }
    int GetCurrentTool(CMeasurementManager&) override { return Tools().type; }
    void SetMeasurementType(CMeasurementManager&, int type) override
    {
        Tools().calls.push_back("type " + std::to_string(type));
        // The mode is read during the call, which is the only moment at which the order of the two
        // steps can be seen. Once the command has ended, both the type and the mode have changed.
        Tools().modeAtType.push_back(Tools().frame != nullptr ? Tools().frame->GetViewMode() : -1);
        Tools().type = type;
    }
    bool CanStartValueRatio(CMeasurementManager&) override { return Tools().canStartValueRatio; }
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager&, IFrameView& view) override
    {
        // A measurement belongs to one view, so asking for another view's active measurement gives
        // null even while one is set.
        if (Tools().active == nullptr || As<View>(&view) != Tools().activeView)
            return nullptr;
        // The deleter does nothing because the measurement is a local variable of the test. A
        // shared pointer with the usual deleter would try to free it.
        return {As<CMeasurement>(Tools().active), [](CMeasurement*) {}};
    }
    // As the manager: only an area-type seed can begin a value ratio.
    bool BeginValueRatio(CMeasurementManager&, IFrameView&, CMeasurement* seed) override
    {
        // A null seed is valid and starts an empty value ratio. A seed of type DISTANCE is refused
        // before the current type is touched, so the tool in use stays as it was.
        if (seed != nullptr) {
            const int type = As<ToolMeasurement>(seed)->type;
            if (type != frames::AREA && type != frames::RECTANGLE && type != frames::ELLIPSE) {
                Tools().calls.emplace_back("refused");
                return false;
            }
            Tools().calls.push_back("begin seeded " + std::to_string(type));
        } else {
            Tools().calls.emplace_back("begin");
        }
        // The type is set directly and not through SetMeasurementType, so starting a value ratio
        // leaves no "type" entry in the calls and nothing in modeAtType.
        Tools().type = frames::VALUE_RATIO;
        return Tools().valueRatioWaits;
    }
    void ShowValueRatioHint(CMeasurementManager&, IFrameView& view, CMeasurement*) override
    {
        Tools().calls.emplace_back("hint");
        // The mode comes from the frame of the view that was passed in, so the entry also depends
        // on the command handing over a view that belongs to the frame.
        CGenericFrameWnd* frame = As<View>(&view)->frame;
        Tools().modeAtHint.push_back(frame != nullptr ? frame->GetViewMode() : -1);
    }
    void AddCTRToView(CMeasurementManager&, IFrameView& view) override
    {
        Tools().calls.push_back("ctr " + As<View>(&view)->name);
    }
    bool IsValueRatioCompleteFor(CMeasurement&, IFrameView&) override { return Tools().valueRatioComplete; }
    void ClearValueRatio() override { Tools().calls.emplace_back("clear ratio"); }
};

// The view fakes, whose mode is their frame's, with the CPR views' measurement types and the
// measurements shown.
class ToolView final : public View {
public:
    int GetViewMode() override { return frame != nullptr ? frame->GetViewMode() : 0; }
    void ShowMeasurements(bool show) override
    {
        // Only showing is recorded. A call with false leaves no trace.
        if (show)
            Tools().shownMeasurements.push_back(name);
    }
    // As a CPR view with its graph: the distance to spot density, ratio, interval and value ratio.
    bool CprSupportsMeasurementType(int type) override
    {
        // A view that is not a CPR view supports no type by this answer, so the frame has to
        // decide about such views by its other rules.
        if (!HasViewTypeBits(kind, kCprKind))
            return false;
        // The range runs from distance, 1, to spot density, 9. The angle with code 0 and Cobb with
        // code 10 fall just outside it, which is why both are disabled on a CPR view.
        return (type >= frames::DISTANCE && type <= frames::PROBE) || type == frames::RATIO ||
               type == frames::INTERVAL || type == frames::VALUE_RATIO;
    }
    // All the bits must be present, and a partial overlap is not enough. For example, 0x5 & 0xb
    // gives 0x1, which is not 0xb, so a kind of 0x5 does not have the bits of 0xb.
    static bool HasViewTypeBits(std::uint32_t kind, std::uint32_t bits) { return (kind & bits) == bits; }
};

class ToolSections final : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override
    {
        // Null tells the frame that the view is no section view. Otherwise the same object is
        // handed back under the other type, which lets HasValidSection turn it into the fake view
        // again.
        return ToolView::HasViewTypeBits(As<View>(&view)->kind, kSectionKind) ? As<CSectionView>(&view) : nullptr;
    }
    bool HasValidSection(CSectionView& view) override { return Tools().validSections.count(As<View>(&view)) != 0; }
};

// A stored object whose on-demand load failed.
class FailedObject final : public objectmodeltest::FakeDicomObject {
public:
    using FakeDicomObject::FakeDicomObject;
    // The status is Failed from the start and never changes, so no load has to be attempted to
    // reach this state.
    LocalStudies::OnDemandLoadStatus GetOnDemandLoadStatus() override
    {
        return LocalStudies::OnDemandLoadStatus::Failed;
    }
};

// A series of the modality whose image the view shows; with `failed` the image's stored object
// failed to load.
SeriesPtr ShowModality(View& view, const std::string& modality, bool failed = false)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    series->SetModality(modality);
    // The series is shown first and the failed image is put in afterwards. In the other order,
    // showing the series could replace the image that the test needs.
    Show(view, series);
    if (failed) {
        DcmDataset data;
        data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.1");
        data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.130.1");
        // The new object goes straight into a reference-counted pointer, which owns it from then
        // on.
        view.image =
            Slice_C::Create(utility::intrusive_ptr<LocalStudies::IDicomObject>(new FailedObject(data)), series);
    }
    return series;
}

// What the active view is for the view-kind tables.
struct ActiveViewKind {
    std::uint32_t kind;
    bool imageView;
    bool seriesView; // a view of series objects
    bool shows;      // it shows an image
    bool cine;
    // MakeActiveView turns this flag into an entry for v1 in the tool world's validSections.
    bool validSection;
};

// The main frame (no window) with one pane of two views over the fakes; v1 is the active view
// and shows an image of an open study; measurements are visible.
class MeasurementToolCommands : public ::testing::Test {
protected:
    MeasurementToolCommands()
    {
        // The fakes are installed and the pane is filled before the frame is built, so whatever
        // the frame asks for while it is constructed already meets them.
        SetMeasurementManagerServices(std::make_unique<ToolManager>());
        SetSectionViewServices(std::make_unique<ToolSections>());
        Tools() = ToolWorld{};
        RegisterOpenStudies(&openStudies);
        area.panes = {&pane};
        TheWorld().areas = {&area};
        for (View* view : {&v1, &v2}) {
            view->pane = &pane;
            view->segment = &segment;
            view->kind = 0xb;
        }
        v1.name = "v1";
        v2.name = "v2";
        pane.views = viewfakes::Cells({&v1, &v2});
        // Index 0 selects v1 as the active view. Tests set it to -1 to have no active view.
        pane.selected = 0;
        Show(v1, odm::SeriesBase_C::Create(nullptr));
        frame.emplace();
        // The views can learn of their frame only now, since the optional holds no frame before
        // emplace.
        v1.frame = v2.frame = &*frame;
        Tools().frame = &*frame;
        // MFC code that asks the application for its main window gets this frame.
        application.m_pMainWnd = &*frame;
        study =
            Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(studytest::kRoot + "130.1"), false);
        // The tools are disabled while no study is open, so without this study most tests would
        // fail for a reason that has nothing to do with what they check.
        EXPECT_TRUE(study);
        // Visibility is a stored setting that outlives the fixture. It is set here and again in
        // the destructor, so that a test which hides the measurements does not affect the next
        // one.
        Settings::SetMeasurementsVisibile(true, nullptr, Settings::TouchMode::AsMainFrame);
        // The result is kept so that the destructor undoes only a binding that this fixture made.
        m_bound = NotificationManagerHolder::Get().BindCurrentThread();
    }
    ~MeasurementToolCommands() override
    {
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        // The application must let go of the frame before the frame is destroyed, or its main
        // window pointer would dangle.
        application.m_pMainWnd = nullptr;
        // The frame goes while the fake services are still installed, so anything it calls during
        // its destruction still finds them.
        frame.reset();
        Settings::SetMeasurementsVisibile(true, nullptr, Settings::TouchMode::AsMainFrame);
        SetMeasurementManagerServices(nullptr);
        SetViewBaseServices(nullptr);
        SetSectionViewServices(nullptr);
        RegisterOpenStudies(nullptr);
        if (m_bound)
            NotificationManagerHolder::Get().UnbindCurrentThread();
    }

    // As a menu item, a button or a shortcut sends it: a command its update rule disables is
    // dropped.
    void Command(UINT id)
    {
        // With zero in lParam, MFC takes the id as a menu command and runs its update handler
        // before dispatching it.
        frame->OnCommand(static_cast<WPARAM>(id), 0);
        // Messages that the command posted are handled before the test looks at the result.
        qvtest::DrainQueue();
    }
    // Straight to the handler, past the update rule.
    void Handle(UINT id)
    {
        // This shows whether a handler checks its own conditions, which Command cannot show once
        // the update rule has dropped the id.
        frame->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
        qvtest::DrainQueue();
    }
    // The pair holds the enabled state first and the check state second, so (true, 1) is a tool
    // that is on and can be switched off.
    std::pair<bool, int> State(UINT id) { return framestest::CommandState(*frame, id); }
    std::vector<std::string> TakeCalls() { return std::exchange(Tools().calls, {}); }
    void MakeActiveView(const ActiveViewKind& k)
    {
        v1.kind = k.kind;
        v1.imageView = k.imageView;
        v1.seriesView = k.seriesView;
        v1.cinePlaying = k.cine;
        Show(v1, k.shows ? odm::SeriesBase_C::Create(nullptr) : nullptr);
        // The set is replaced and not added to, so a valid section from an earlier row of a table
        // does not carry over to the next.
        Tools().validSections = k.validSection ? std::set<const View*>{&v1} : std::set<const View*>{};
    }

    // As the first member, the fakes are constructed before the others and destroyed after them.
    FakeServices fakes;
    framestest::StateOpenStudies openStudies;
    CWinApp application{L"Measurement Tools"};
    FakeWorkingArea area;
    FakePane pane;
    Segment segment;
    ToolView v1, v2;
    // The frame is optional so that it can be created late in the constructor and destroyed early
    // in the destructor, at the points where the services and the application are ready for it.
    std::optional<CMainFrame> frame;
    CGenericFrameWnd::StudyPtr study;

private:
    bool m_bound = false;
};

using Calls = std::vector<std::string>;

struct ToolCase {
    UINT id;
    int type;
};

// These tools share one way of switching on and off. Spot density is left out because it keeps its
// type when it ends, and the value ratio and the experimental ratios because they do not repaint
// the view.
const ToolCase kPlainTools[] = {
    {ID_MEASURE_DISTANCE_ANGLE, 0}, {ID_MEASURE_DISTANCE, 1},   {ID_DENSITY_AREA, 2},       {ID_MEASURE_MARKER, 3},
    {ID_MEASURE_ELLIPSE_MARKER, 4}, {ID_MEASURE_ANNOTATION, 5}, {ID_MEASURE_RECTANGLE, 6},  {ID_MEASURE_ELLIPSE, 7},
    {ID_DENSITY_PROFILE, 8},        {ID_ANNOTATIONS_COBB, 10},  {ID_MEASUREMENT_RATIO, 12},
};

TEST_F(MeasurementToolCommands, AToolChosenTwiceIsOffAgainAndEveryChoiceRepaintsTheView)
{
    for (const ToolCase& c : kPlainTools) {
        SCOPED_TRACE(c.id);
        // The count is reset for each tool because all of them run on the same v1.
        v1.invalidations = 0;
        EXPECT_EQ(State(c.id), std::make_pair(true, 0));
        Tools().modeAtType.clear();
        Command(c.id);
        EXPECT_EQ(TakeCalls(), Calls{"type " + std::to_string(c.type)});
        // The recorded mode is still 0 because the frame has not yet entered the measuring mode
        // when the type arrives.
        EXPECT_EQ(Tools().modeAtType, std::vector<int>{0}) << "the type goes first, then the measuring mode";
        EXPECT_EQ(frame->GetViewMode(), frames::VM_MEASURE);
        EXPECT_EQ(State(c.id), std::make_pair(true, 1));
        EXPECT_EQ(v1.invalidations, 1);
        // Drawing a measurement shows the active code; the tool is still on.
        frame->SetFrameViewMode(frames::VM_ACTIVE_MEASURE);
        EXPECT_EQ(State(c.id), std::make_pair(true, 1));
        Tools().modeAtType.clear();
        Command(c.id);
        // Code 14 is what the frame sends when a tool is switched off.
        EXPECT_EQ(TakeCalls(), Calls{"type 14"});
        EXPECT_EQ(Tools().modeAtType, std::vector<int>{0}) << "the view mode goes first, then the type";
        EXPECT_EQ(frame->GetViewMode(), 0);
        EXPECT_EQ(State(c.id), std::make_pair(true, 0));
        // The count adds up to three: one from choosing the tool, and two from switching it off.
        // The change to the active code in between adds none.
        EXPECT_EQ(v1.invalidations, 3) << "the frame repaints as the measuring mode ends, then the command";
    }
}

TEST_F(MeasurementToolCommands, SpotDensitySwitchedOffKeepsItsTypeAndAnnouncesTheChange)
{
    framestest::NotificationRecorder<NotificationCode::MeasurementToolChanged> toolChanges;
    Command(ID_SPOT_DENSITY);
    EXPECT_EQ(TakeCalls(), Calls{"type 9"});
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MEASURE);
    Command(ID_SPOT_DENSITY);
    // Since the type remains after the tool has ended, the type alone cannot tell whether spot
    // density is on. The view mode has to be looked at as well.
    EXPECT_EQ(TakeCalls(), Calls{}) << "the type stays PROBE";
    EXPECT_EQ(frame->GetViewMode(), 0);
    // The recorder has listened since before the first command, so the single entry covers
    // switching on and off together.
    EXPECT_EQ(toolChanges.received.size(), 1U);
    // Chosen again it starts as usual.
    Command(ID_SPOT_DENSITY);
    EXPECT_EQ(TakeCalls(), Calls{"type 9"});
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MEASURE);
}

TEST_F(MeasurementToolCommands, OneToolReplacesAnotherWithoutPassingThroughNone)
{
    Command(ID_MEASURE_DISTANCE);
    Command(ID_DENSITY_AREA);
    Command(ID_ANNOTATIONS_COBB);
    // A "type 14" between two entries would mean that the old tool had been switched off before
    // the new one was set.
    EXPECT_EQ(TakeCalls(), (Calls{"type 1", "type 2", "type 10"}));
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MEASURE);
    // The same type under another tool's view mode is no tool on: it is chosen again.
    frame->SetFrameViewMode(frames::VM_ZOOM);
    // The manager still holds type 10, but the frame is zooming. If only the type were compared,
    // this command would switch the tool off and send 14.
    Command(ID_ANNOTATIONS_COBB);
    EXPECT_EQ(TakeCalls(), Calls{"type 10"});
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MEASURE);
}

TEST_F(MeasurementToolCommands, HiddenMeasurementsBecomeVisibleOnceWithTheSwitchStored)
{
    framestest::NotificationRecorder<NotificationCode::ViewOptionChanged> switches;
    Settings::SetMeasurementsVisibile(false, nullptr, Settings::TouchMode::AsMainFrame);
    Command(ID_MEASURE_DISTANCE);
    EXPECT_EQ(Tools().shownMeasurements, std::vector<std::string>{"v1"});
    EXPECT_TRUE(Settings::GetMeasurementsVisibile(nullptr, Settings::TouchMode::AsMainFrame));
    // The default of -1 would come back if nothing had been stored, so reading 1 proves that the
    // command wrote the switch.
    EXPECT_EQ(Profile::ReadRegistryInt(L"Windows\\Main\\Settings", L"MeasurementsVisibile", -1), 1U);
    using Received = std::vector<std::pair<UINT_PTR, UINT_PTR>>;
    EXPECT_EQ(switches.received, (Received{{ID_MEASUREMENTS_CHANGED, 1}}));
    // Visible already: nothing is shown, written or announced.
    Profile::WriteRegistryInt(L"Windows\\Main\\Settings", L"MeasurementsVisibile", 7);
    for (const UINT id : {ID_MEASURE_DISTANCE, ID_VALUE_RATIO, ID_ANNOTATIONS_CTR})
        Command(id);
    EXPECT_EQ(Tools().shownMeasurements.size(), 1U);
    EXPECT_EQ(switches.received.size(), 1U);
    EXPECT_EQ(Profile::ReadRegistryInt(L"Windows\\Main\\Settings", L"MeasurementsVisibile", -1), 7U);
}

TEST_F(MeasurementToolCommands, WithoutAnActiveViewOrAnOpenStudyTheToolsAreDisabled)
{
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    for (const ToolCase& c : kPlainTools)
        EXPECT_EQ(State(c.id), std::make_pair(false, 0)) << c.id << " without a study";
    // The other conditions of the value ratio and the cardiothoracic ratio are met here, which
    // leaves the missing study as the reason for the disabled state.
    Tools().canStartValueRatio = true;
    ShowModality(v1, "CR");
    for (const UINT id : {ID_VALUE_RATIO, ID_ANNOTATIONS_CTR, ID_SPOT_DENSITY})
        EXPECT_EQ(State(id), std::make_pair(false, 0)) << id << " without a study";

    // A study is open again, so from here on only the missing active view can stop the commands.
    study = Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(studytest::kRoot + "130.2"), false);
    pane.selected = -1;
    for (const UINT id : {ID_MEASURE_DISTANCE, ID_VALUE_RATIO, ID_SPOT_DENSITY, ID_ELLIPSE_RATIO}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(id), std::make_pair(false, 0));
        // The update rule would drop the command, so it goes straight to the handler, which must
        // cope without an active view on its own.
        Handle(id);
    }
    for (const UINT id : {ID_VALUE_RATIO_ADD, ID_CLEAR_VALUE_RATIO, ID_ANNOTATIONS_CTR})
        Handle(id);
    EXPECT_EQ(TakeCalls(), Calls{}) << "no active view: nothing happens";
    EXPECT_EQ(frame->GetViewMode(), 0);
}

TEST_F(MeasurementToolCommands, WithoutTheMeasurementManagerTheToolsAreDisabledAndDoNothing)
{
    SetMeasurementManagerServices(nullptr);
    // Measurements are hidden so that a visibility step would leave a trace. They stay hidden
    // below, which shows that the handlers give up before that step when there is no manager.
    Settings::SetMeasurementsVisibile(false, nullptr, Settings::TouchMode::AsMainFrame);
    ShowModality(v1, "CR");
    for (const UINT id : {ID_MEASURE_DISTANCE, ID_SPOT_DENSITY, ID_VALUE_RATIO, ID_ANNOTATIONS_CTR}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(id), std::make_pair(false, 0));
        Handle(id);
    }
    Handle(ID_VALUE_RATIO_ADD);
    EXPECT_EQ(frame->GetViewMode(), 0);
    EXPECT_TRUE(Tools().shownMeasurements.empty());
    EXPECT_FALSE(Settings::GetMeasurementsVisibile(nullptr, Settings::TouchMode::AsMainFrame));
    EXPECT_EQ(v1.invalidations, 0);
}

TEST_F(MeasurementToolCommands, EachViewKindEnablesTheToolsItMeasures)
{
    struct Case {
        const char* what;
        ActiveViewKind view;
        UINT id;
        bool enabled;
    };
    // The flags follow the order of ActiveViewKind: image view, series view, shows an image, cine,
    // valid section. A section view depends on its valid section and not on an image: the valid
    // one shows nothing and is enabled, the other shows an image and is disabled. Cine stops the
    // tools on an image view but not on a CPR view.
    const Case cases[] = {
        {"CPR: angle", {kCprKind, true, true, true, false, false}, ID_MEASURE_DISTANCE_ANGLE, false},
        {"CPR: Cobb", {kCprKind, true, true, true, false, false}, ID_ANNOTATIONS_COBB, false},
        {"CPR: ellipse ratio", {kCprKind, true, true, true, false, false}, ID_ELLIPSE_RATIO, false},
        {"CPR: rectangle ratio", {kCprKind, true, true, true, false, false}, ID_RECTANGLE_RATIO, false},
        {"CPR: distance", {kCprKind, true, true, true, false, false}, ID_MEASURE_DISTANCE, true},
        {"CPR: area", {kCprKind, true, true, true, false, false}, ID_DENSITY_AREA, true},
        {"CPR: ratio", {kCprKind, true, true, true, false, false}, ID_MEASUREMENT_RATIO, true},
        {"CPR: spot density", {kCprKind, true, true, true, false, false}, ID_SPOT_DENSITY, true},
        {"CPR playing cine", {kCprKind, true, true, true, true, false}, ID_MEASURE_DISTANCE, true},
        {"section: valid", {kSectionKind, false, true, false, false, true}, ID_MEASURE_DISTANCE_ANGLE, true},
        {"section: no valid section", {kSectionKind, false, true, true, false, false}, ID_MEASURE_DISTANCE, false},
        {"image view showing an image", {0xb, true, true, true, false, false}, ID_ANNOTATIONS_COBB, true},
        {"image view: an experimental ratio", {0xb, true, true, true, false, false}, ID_RECTANGLE_RATIO, true},
        {"image view showing nothing", {0xb, true, true, false, false, false}, ID_MEASURE_DISTANCE, false},
        {"image view playing cine", {0xb, true, true, true, true, false}, ID_MEASURE_DISTANCE, false},
        {"a 3D view", {0x5, false, true, true, false, false}, ID_MEASURE_DISTANCE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeActiveView(c.view);
        // The check state is 0 in every row because no tool is chosen in this test.
        EXPECT_EQ(State(c.id), std::make_pair(c.enabled, 0));
    }
}

TEST_F(MeasurementToolCommands, CineDisablesTheToolsButKeepsACheckedOneEnabled)
{
    Command(ID_MEASURE_DISTANCE);
    // Cine starts after the tool was chosen. The checked tool stays enabled so that the user can
    // still leave it, and once it is off the rule for cine applies to it too.
    v1.cinePlaying = true;
    EXPECT_EQ(State(ID_MEASURE_DISTANCE), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_DENSITY_AREA), std::make_pair(false, 0));
    Command(ID_MEASURE_DISTANCE);
    EXPECT_EQ(State(ID_MEASURE_DISTANCE), std::make_pair(false, 0));
}

TEST_F(MeasurementToolCommands, TheValueRatioNeedsTwoAreaMeasurementsAndBeginsWithItsHint)
{
    // The tool world starts with canStartValueRatio false, which is the state with too few area
    // measurements.
    EXPECT_EQ(State(ID_VALUE_RATIO), std::make_pair(false, 0));
    Tools().canStartValueRatio = true;
    EXPECT_EQ(State(ID_VALUE_RATIO), std::make_pair(true, 0));

    Command(ID_VALUE_RATIO);
    EXPECT_EQ(TakeCalls(), (Calls{"begin", "hint"}));
    EXPECT_EQ(Tools().modeAtHint, std::vector<int>{frames::VM_MEASURE}) << "the hint shows on a measuring view";
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MEASURE);
    EXPECT_EQ(State(ID_VALUE_RATIO), std::make_pair(true, 1));
    EXPECT_EQ(v1.invalidations, 0) << "the value ratio does not repaint";
    Tools().canStartValueRatio = false;
    // This differs from the plain tools, where being checked is enough to stay enabled.
    EXPECT_EQ(State(ID_VALUE_RATIO), std::make_pair(false, 1)) << "enabled only while it can start";
    Command(ID_VALUE_RATIO);
    EXPECT_EQ(TakeCalls(), Calls{}) << "dropped while disabled";
    Tools().canStartValueRatio = true;

    // The recorder is created only now, so the notification it counts comes from switching the
    // value ratio off.
    framestest::NotificationRecorder<NotificationCode::MeasurementToolChanged> toolChanges;
    Tools().modeAtType.clear();
    Command(ID_VALUE_RATIO);
    EXPECT_EQ(TakeCalls(), Calls{"type 14"});
    // The recorded mode is VM_MEASURE, so the frame was still measuring when the type came. The
    // plain tools leave the mode first and record 0 here.
    EXPECT_EQ(Tools().modeAtType, std::vector<int>{frames::VM_MEASURE}) << "the type goes first";
    EXPECT_EQ(frame->GetViewMode(), 0);
    EXPECT_EQ(toolChanges.received.size(), 1U);

    // A value ratio that waits for no region leaves the view mode alone.
    Tools().valueRatioWaits = false;
    Command(ID_VALUE_RATIO);
    // There is neither a hint nor a mode change, because both depend on BeginValueRatio returning
    // true.
    EXPECT_EQ(TakeCalls(), Calls{"begin"});
    EXPECT_EQ(frame->GetViewMode(), 0);
}

TEST_F(MeasurementToolCommands, AddingToTheValueRatioSeedsItWithTheActiveAreaMeasurementOnly)
{
    ToolMeasurement distance{frames::DISTANCE};
    Tools().active = &distance;
    Tools().activeView = &v1;
    Settings::SetMeasurementsVisibile(false, nullptr, Settings::TouchMode::AsMainFrame);
    Command(ID_VALUE_RATIO_ADD);
    // The fake returns false for the distance, so the command stops before the view mode and the
    // hint.
    EXPECT_EQ(TakeCalls(), Calls{"refused"});
    EXPECT_EQ(frame->GetViewMode(), 0);
    // Visibility is switched on before the manager is asked, so it stays on although the seed was
    // refused.
    EXPECT_TRUE(Settings::GetMeasurementsVisibile(nullptr, Settings::TouchMode::AsMainFrame))
        << "only the visibility step ran";

    ToolMeasurement ellipse{frames::ELLIPSE};
    Tools().active = &ellipse;
    Command(ID_VALUE_RATIO_ADD);
    EXPECT_EQ(TakeCalls(), (Calls{"begin seeded 7", "hint"}));
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MEASURE);

    // The active measurement of another view is no seed.
    Command(ID_VALUE_RATIO_ADD);
    // The ellipse now belongs to v2 while v1 is the active view, so the seed is null and the entry
    // reads "begin" and not "begin seeded 7".
    Tools().activeView = &v2;
    Command(ID_VALUE_RATIO_ADD);
    EXPECT_EQ(TakeCalls(), (Calls{"type 14", "begin", "hint"}));
}

TEST_F(MeasurementToolCommands, ClearingTheValueRatioNeedsItCompleteWithTheActiveMeasurement)
{
    framestest::NotificationRecorder<NotificationCode::MeasurementsChanged> changes;
    // The ratio is complete here but there is no active measurement, and the second attempt has it
    // the other way round. Only the third meets both conditions.
    Tools().valueRatioComplete = true;
    Command(ID_CLEAR_VALUE_RATIO);
    EXPECT_EQ(TakeCalls(), Calls{}) << "no active measurement";

    ToolMeasurement area{frames::AREA};
    Tools().active = &area;
    Tools().activeView = &v1;
    Tools().valueRatioComplete = false;
    Command(ID_CLEAR_VALUE_RATIO);
    EXPECT_EQ(TakeCalls(), Calls{});
    Tools().valueRatioComplete = true;
    Command(ID_CLEAR_VALUE_RATIO);
    EXPECT_EQ(TakeCalls(), Calls{"clear ratio"});
    // The recorder saw all three commands, so the two that did nothing also announced nothing.
    EXPECT_EQ(changes.received.size(), 1U);
}

TEST_F(MeasurementToolCommands, TheCardiothoracicRatioIsOfferedOnLoadableCrAndDxImagesOnly)
{
    struct Case {
        const char* modality;
        bool failed;
        bool imageView;
        bool enabled;
    };
    // The modality must match exactly: "cr" in lower case and "DX " with a trailing space are both
    // turned down. The last two rows have a valid modality and fail on the image that did not load
    // and on the view that is no image view.
    const Case cases[] = {
        {"CR", false, true, true},   {"DX", false, true, true}, {"cr", false, true, false},  {"CT", false, true, false},
        {"DX ", false, true, false}, {"CR", true, true, false}, {"DX", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modality) + (c.failed ? " failed" : "") + (c.imageView ? "" : " no image view"));
        ShowModality(v1, c.modality, c.failed);
        v1.imageView = c.imageView;
        EXPECT_EQ(State(ID_ANNOTATIONS_CTR), std::make_pair(c.enabled, 0));
    }
    // Checked never, even while another tool is on.
    ShowModality(v1, "CR");
    v1.imageView = true;
    Command(ID_MEASURE_DISTANCE);
    EXPECT_EQ(State(ID_ANNOTATIONS_CTR), std::make_pair(true, 0));
    // This drops the "type 1" of the distance tool, so that the next expectation sees only the
    // cardiothoracic ratio.
    TakeCalls();

    v1.invalidations = 0;
    Command(ID_ANNOTATIONS_CTR);
    EXPECT_EQ(TakeCalls(), Calls{"ctr v1"}) << "the manager decides whether one is added";
    EXPECT_EQ(v1.invalidations, 1);
    Show(v1, nullptr);
    EXPECT_EQ(State(ID_ANNOTATIONS_CTR), std::make_pair(false, 0)) << "no image shown";
}

TEST_F(MeasurementToolCommands, ExperimentalRatiosDoNothingUnlessTheSwitchIsOnInAPreReleaseBuild)
{
    struct Case {
        int stored;
        bool preRelease;
        bool works;
    };
    // Both conditions must hold, and the stored value must be exactly 1: a 2 in a pre-release
    // build still counts as off.
    const Case cases[] = {{0, true, false}, {1, false, false}, {2, true, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.preRelease ? " pre-release" : " release"));
        Profile::WriteRegistryInt(L"Experimental", L"Measurement", c.stored);
        framestest::TheTestApplication().preRelease = c.preRelease;
        // The settings are cached, so without this reset the command could still work with the
        // value of the previous row.
        Settings::ResetCache();
        EXPECT_EQ(State(ID_ELLIPSE_RATIO), std::make_pair(true, 0)) << "shown enabled either way";
        // The update rule leaves the command enabled, so it reaches the handler, and it is the
        // handler that ignores it while the switch is off.
        Command(ID_ELLIPSE_RATIO);
        if (!c.works) {
            EXPECT_EQ(TakeCalls(), Calls{});
            EXPECT_EQ(frame->GetViewMode(), 0);
            continue;
        }
        EXPECT_EQ(TakeCalls(), Calls{"type 17"});
        EXPECT_EQ(frame->GetViewMode(), frames::VM_MEASURE);
        EXPECT_EQ(v1.invalidations, 0) << "the experimental ratios do not repaint";
        framestest::NotificationRecorder<NotificationCode::MeasurementToolChanged> toolChanges;
        Command(ID_RECTANGLE_RATIO);
        // The ellipse ratio is replaced directly, with no 14 in between, as with the plain tools.
        EXPECT_EQ(TakeCalls(), Calls{"type 18"}) << "replaced";
        Tools().modeAtType.clear();
        Command(ID_RECTANGLE_RATIO);
        EXPECT_EQ(TakeCalls(), Calls{"type 14"});
        EXPECT_EQ(Tools().modeAtType, std::vector<int>{0}) << "the view mode goes first, then the type";
        EXPECT_EQ(frame->GetViewMode(), 0);
        EXPECT_EQ(toolChanges.received.size(), 1U) << "announced once more by the command";
    }
    // The switch and the build flag live outside the fixture, and its destructor does not restore
    // them, so the test puts them back itself.
    Profile::WriteRegistryInt(L"Experimental", L"Measurement", 0);
    framestest::TheTestApplication().preRelease = false;
    Settings::ResetCache();
}

TEST_F(MeasurementToolCommands, TheProbeNeedsASeriesAndAnnouncesItsEnd)
{
    framestest::NotificationRecorder<NotificationCode::MeasurementToolChanged> toolChanges;
    Command(ID_MEASURE_PROBE);
    EXPECT_EQ(frame->GetViewMode(), 0) << "the open studies hold no series";

    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    series->SetSeriesUID(studytest::kRoot + "130.1.1");
    // The rest of the test needs this series, so a failed insert ends it here.
    ASSERT_TRUE(study->GetSeriesDict().Insert(series));
    Command(ID_MEASURE_PROBE);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_PROBE);
    EXPECT_EQ(State(ID_MEASURE_PROBE), std::make_pair(true, 1));
    // Starting the probe announces nothing, so the single entry expected further down belongs to
    // its end.
    EXPECT_TRUE(toolChanges.received.empty());
    // During a button action the last mode is the tool in effect.
    frame->SetFrameViewMode(frames::VM_BUTTON);
    frame->SetLastViewMode(frames::VM_ACTIVE_PROBE);
    // Cine would disable a probe that is not in use, so the enabled state below comes from the
    // probe being checked.
    v1.cinePlaying = true;
    EXPECT_EQ(State(ID_MEASURE_PROBE), std::make_pair(true, 1)) << "a checked probe can be switched off";
    // The probe becomes the frame's own mode again and the last mode is cleared, so the command
    // below meets a probe that is plainly on and switches it off.
    frame->SetFrameViewMode(frames::VM_PROBE);
    frame->SetLastViewMode(0);
    Command(ID_MEASURE_PROBE);
    EXPECT_EQ(frame->GetViewMode(), 0);
    EXPECT_EQ(toolChanges.received.size(), 1U);
    EXPECT_EQ(State(ID_MEASURE_PROBE), std::make_pair(false, 0)) << "cine plays";
}

TEST_F(MeasurementToolCommands, TheProbeIsAvailableOnTheViewsThatShowValues)
{
    struct Case {
        const char* what;
        ActiveViewKind view;
        bool enabled;
    };
    // A CPR view is enabled even when it shows no image, and the other view of series objects even
    // while cine plays. An image view needs both an image and no cine, and a section view needs
    // its valid section.
    const Case cases[] = {
        {"section: valid", {kSectionKind, false, true, false, false, true}, true},
        {"section: not valid", {kSectionKind, false, true, true, false, false}, false},
        {"CPR", {kCprKind, true, true, false, false, false}, true},
        {"image view", {0xb, true, true, true, false, false}, true},
        {"image view playing cine", {0xb, true, true, true, true, false}, false},
        {"image view showing nothing", {0xb, true, true, false, false, false}, false},
        {"another view of series objects", {0x401, false, true, true, true, false}, true},
        {"a view of no series objects", {0x2001, false, false, true, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeActiveView(c.view);
        // The open study has no series in this test, yet some rows are enabled. The rule does not
        // look at the series, which only the handler asks for.
        EXPECT_EQ(State(ID_MEASURE_PROBE), std::make_pair(c.enabled, 0));
    }
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    EXPECT_EQ(State(ID_MEASURE_PROBE), std::make_pair(false, 0)) << "no study open";
}

}
