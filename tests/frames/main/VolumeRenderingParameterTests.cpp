// The main frame's volume-rendering dialogs, made on first use, and notification 28: a changed
// rendering parameter written into the active 3D view's renderer objects, with the program's
// rebuild, the control dialog's refresh and notification 26, over fake renderer services.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/VolumeRendering.h"
#include "frames/neighbours/VolumeRenderingObjects.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vrparams_tests {

using viewfakes::As;
using Calls = std::vector<std::string>;

// The renderer objects of the one 3D view, what the fake services answer, and every call.
struct RendererWorld {
    // With 1 the view counts as one that renders a volume; the refusal test sets 2, a view that
    // shows only a projection, and expects the change to be turned down.
    std::uint32_t displayFlags = 1;
    // Each new RendererWorld makes its own texture and program, so assigning a fresh world also
    // drops whatever an earlier test wrote into them.
    std::shared_ptr<VlmRndVolumeTexture> texture = std::make_shared<VlmRndVolumeTexture>();
    std::shared_ptr<VlmRndShaderProgram> program = std::make_shared<VlmRndShaderProgram>();
    // Held by value, so the pointer that GetLightRecord hands out stays good when the world is
    // reset by assignment; only the contents change.
    VlmRndLightRecord light;
    bool hasLight = true;
    bool hasPrimaryLut = true;
    bool hasSecondaryLut = true;
    // Index 0 belongs to the table logged as "1" and index 1 to the table logged as "2". A count
    // that differs from the program's own isoSurfaces entry is what should cause a rebuild.
    int lutIsoSurfaces[2] = {0, 0};
    // Only the addresses of these two elements matter: they are the identities of the two tables,
    // and the numbers in them are not read.
    int lutTokens[2] = {0, 0};
    bool dialogsCanBeMade = true;
    // The addresses of the two tokens serve as the dialog pointers. No dialog object lies behind
    // them, so they may be compared and passed on but not used as windows.
    int controlToken = 0;
    int settingsToken = 0;
    CWnd* lastOwner = nullptr;
    // The order counts, since the tests compare the whole list. The plain getters leave no entry
    // here; only calls that make, change or refresh something do.
    Calls calls;
};

// One world lives for the whole test program, because the services reach it without a pointer of
// their own. The fixture must therefore reset it before each test.
RendererWorld& Renderer()
{
    static RendererWorld world;
    return world;
}

// The deleter does nothing because the address lies inside the static world and was not allocated
// with new. Every call makes a separate owner, so two handles to one table are recognised by their
// raw pointer, as NameOfLut does.
std::shared_ptr<VlmRndLut> LutHandle(int table)
{
    return {As<VlmRndLut>(&Renderer().lutTokens[table]), [](VlmRndLut*) {}};
}

// Tells the tables apart by address alone; whatever is not the first token is named "2".
std::string NameOfLut(VlmRndLut& lut)
{
    return As<int>(&lut) == &Renderer().lutTokens[0] ? "1" : "2";
}

// Answers the frame's queries from the world and writes its actions into the call list, so a test
// sets the answers beforehand and reads the actions afterwards.
class FakeVolumeRendering final : public VolumeRenderingStandIn {
public:
    // The attempt is logged before the outcome is chosen, so a failed creation is visible too and
    // the tests can see that the frame asks again.
    CVlmRndCtrlDlg* CreateControlDialog(CWnd& owner) override
    {
        Renderer().calls.emplace_back("make control dialog");
        Renderer().lastOwner = &owner;
        return Renderer().dialogsCanBeMade ? As<CVlmRndCtrlDlg>(&Renderer().controlToken) : nullptr;
    }
    CVlmRndSettingsDlg* CreateSettingsDialog(CWnd& owner) override
    {
        Renderer().calls.emplace_back("make settings dialog");
        Renderer().lastOwner = &owner;
        return Renderer().dialogsCanBeMade ? As<CVlmRndSettingsDlg>(&Renderer().settingsToken) : nullptr;
    }
    std::shared_ptr<VlmRndVolumeTexture> GetPrimaryVolumeTexture(C3DView&) override { return Renderer().texture; }
    std::shared_ptr<VlmRndLut> GetPrimaryLut(C3DView&) override
    {
        return Renderer().hasPrimaryLut ? LutHandle(0) : nullptr;
    }
    std::shared_ptr<VlmRndLut> GetSecondaryLut(C3DView&) override
    {
        return Renderer().hasSecondaryLut ? LutHandle(1) : nullptr;
    }
    std::shared_ptr<VlmRndShaderProgram> GetShaderProgram(C3DView&) override { return Renderer().program; }
    // A null answer is how the tests take the light record away while texture and program stay.
    VlmRndLightRecord* GetLightRecord(C3DView&) override { return Renderer().hasLight ? &Renderer().light : nullptr; }
    void RecomputeLut(VlmRndLut& lut) override { Renderer().calls.push_back("recompute " + NameOfLut(lut)); }
    void UploadLut(C3DView&, VlmRndLut& lut) override { Renderer().calls.push_back("upload " + NameOfLut(lut)); }
    // Not logged, so the expected lists show only the effect of the count: with 2 here against 0
    // in a new program, a "rebuild" entry follows the upload.
    int GetIsoSurfaces(VlmRndLut& lut) override { return Renderer().lutIsoSurfaces[NameOfLut(lut) == "1" ? 0 : 1]; }
    void MarkLutChanged(VlmRndLut& lut) override { Renderer().calls.push_back("changed " + NameOfLut(lut)); }
    // The log entry does not say which program was meant, so its identity is checked here.
    void RebuildShaderProgram(C3DView&, VlmRndShaderProgram& program) override
    {
        EXPECT_EQ(&program, Renderer().program.get());
        Renderer().calls.emplace_back("rebuild");
    }
    // std::to_string prints six decimals, so position 50, handed over as 0.5, is logged as
    // "quality 0.500000".
    void SetFboQuality(C3DView&, float quality) override
    {
        Renderer().calls.push_back("quality " + std::to_string(quality));
    }
    // Refreshing and loading get different entries because the display flags code must load the
    // dialog anew and lay it out, while most other codes only refresh it.
    void RefreshFromView(CVlmRndCtrlDlg&, C3DView&) override { Renderer().calls.emplace_back("refresh"); }
    void LoadFromView(CVlmRndCtrlDlg&, C3DView&) override { Renderer().calls.emplace_back("load"); }
    void UpdateEditorLayout(CVlmRndCtrlDlg&) override { Renderer().calls.emplace_back("layout"); }
    void RefreshVisibleEditors(CVlmRndCtrlDlg&) override { Renderer().calls.emplace_back("editors"); }
};

class FakeThreeDViews final : public ThreeDViewStandIn {
public:
    std::uint32_t GetDisplayFlags(C3DView&) override { return Renderer().displayFlags; }
};

// Sets up one working area with one pane whose only view is a 3D view, and a frame registered with
// the notification manager. The tests change the world or the pane, send notification 28 through
// Change and compare the calls, the renderer objects and the recorded notification 26.
class VolumeRenderingParameters : public ::testing::Test {
protected:
    VolumeRenderingParameters()
    {
        // The world outlives each test, so leftovers of the previous one must go before the frame
        // can see them.
        Renderer() = RendererWorld{};
        SetVolumeRenderingServices(std::make_unique<FakeVolumeRendering>());
        SetThreeDViewServices(std::make_unique<FakeThreeDViews>());
        // The pane and the area are linked by address; they are members of the fixture and so
        // outlive the frame, which the destructor body ends first.
        area.panes = {&pane};
        viewfakes::TheWorld().areas = {&area};
        volume.name = "3d";
        volume.pane = &pane;
        volume.kind = frames::ToKind(frames::ViewType::ThreeD);
        volume.rendering = true;
        pane.views = viewfakes::Cells({&volume});
        // The index of the active view in the pane; -1 means that no view is active.
        pane.selected = 0;
        // The frame is built here and not as a plain member, so that the services and the views
        // are in place before its constructor runs.
        frame.emplace();
        volume.frame = &*frame;
        // The result is kept so that the destructor undoes the binding only if it was made here.
        m_bound = NotificationManagerHolder::Get().BindCurrentThread();
        // An EXPECT, since googletest's fatal assertions return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(NotificationManagerHolder::Get().Register(*frame));
    }
    ~VolumeRenderingParameters() override
    {
        // The order mirrors the setup: the frame leaves the manager while it still exists, then it
        // ends, and only after that are the services it may call taken away.
        NotificationManagerHolder::Get().Unregister(*frame);
        frame.reset();
        SetVolumeRenderingServices(nullptr);
        SetThreeDViewServices(nullptr);
        if (m_bound)
            NotificationManagerHolder::Get().UnbindCurrentThread();
    }

    // Notification 28 through the notification manager to the frame; the frame's answer.
    INT_PTR Change(int code, INT_PTR value)
    {
        // The casts keep the bits: code -1 arrives as the largest unsigned value, and a value
        // above 32 bits keeps its upper part, so it is up to the frame to refuse both.
        return NotificationManagerHolder::Get().SendTo(*frame, 28, static_cast<UINT_PTR>(code),
                                                       static_cast<UINT_PTR>(value));
    }
    // Empties the list while returning it, so the next comparison sees only what happened since.
    // Called without using the result, it discards the entries of the preparation.
    static Calls TakeCalls() { return std::exchange(Renderer().calls, {}); }

    // Declared before the frame, so it is built earlier and destroyed later than everything the
    // frame works with.
    viewfakes::FakeServices fakes;
    viewfakes::FakeWorkingArea area;
    viewfakes::FakePane pane;
    viewfakes::View volume;
    std::optional<CMainFrame> frame;
    // Keeps the two arguments of each notification 26 it receives, so the tests can check how many
    // came as well as what they carried.
    framestest::NotificationRecorder<NotificationCode::VolumeMaskChanged> maskChanged;

private:
    bool m_bound = false;
};

TEST_F(VolumeRenderingParameters, EachDialogIsMadeOnceWithTheFrameAsOwnerAndAskedForAgainWhenItCouldNotBeMade)
{
    struct Case {
        const char* what;
        std::function<void*(CMainFrame&)> get;
        const char* made;
    };
    // The lambdas return void* so that one loop can serve two unrelated dialog types.
    const Case cases[] = {
        {"control dialog", [](CMainFrame& f) -> void* { return f.GetVlmRndCtrlDlg(); }, "make control dialog"},
        {"settings dialog", [](CMainFrame& f) -> void* { return f.GetVlmRndSettingsDlg(); }, "make settings dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The failure comes first: had the frame remembered the null result or the attempt, the
        // second request would not reach the service again.
        Renderer().dialogsCanBeMade = false;
        EXPECT_EQ(c.get(*frame), nullptr);
        EXPECT_EQ(TakeCalls(), Calls{c.made});
        Renderer().dialogsCanBeMade = true;
        void* const dialog = c.get(*frame);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(Renderer().lastOwner, static_cast<CWnd*>(&*frame));
        EXPECT_EQ(TakeCalls(), Calls{c.made}) << "the failed attempt left nothing behind";
        EXPECT_EQ(c.get(*frame), dialog);
        EXPECT_EQ(TakeCalls(), Calls{}) << "made only once";
    }
}

TEST_F(VolumeRenderingParameters, EachCodeWritesItsParameterAndTheDialogFollowsUnlessItShowsNothingOfIt)
{
    using Check = std::function<void(const RendererWorld&)>;
    // The step in before runs on newly made objects, calls is the complete expected list in order,
    // and check looks at the written value.
    struct Case {
        const char* what;
        int code;
        int value;
        std::function<void(RendererWorld&)> before;
        Calls calls;
        Check check;
    };
    const auto nothing = [](RendererWorld&) {};
    // The usual ending: the first table is marked as changed before the control dialog reads the
    // view again.
    const Calls refreshed{"changed 1", "refresh"};
    // Most values are hundredths, so 75 becomes 0.75, but the fog coefficient counts tenths: 25
    // becomes 2.5. The shade threshold is taken as it is. For code 0 the value picks the table: 1
    // the first, 2 the second, 0 both. Codes 18, 19, 20, 21 and 25 switch the option bits 2, 4, 1,
    // 16 and 8; clearing bit 1 in 31 leaves 30. Codes 13 and 22 have tests of their own below.
    const Case cases[] = {
        {"first table with a new isosurface count",
         0,
         1,
         [](RendererWorld& w) { w.lutIsoSurfaces[0] = 2; },
         {"recompute 1", "upload 1", "rebuild", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_EQ(w.program->isoSurfaces[0], 2); }},
        {"second table, count unchanged",
         0,
         2,
         nothing,
         {"recompute 2", "upload 2", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_EQ(w.program->isoSurfaces[1], 0); }},
        {"both tables, the second's count new",
         0,
         0,
         [](RendererWorld& w) { w.lutIsoSurfaces[1] = 3; },
         {"recompute 1", "upload 1", "recompute 2", "upload 2", "rebuild", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_EQ(w.program->isoSurfaces[1], 3); }},
        {"display flags",
         2,
         0,
         [](RendererWorld& w) {
             // Both counts differ from the new program's 0, yet the expected list has one rebuild,
             // after both uploads.
             w.lutIsoSurfaces[0] = 1;
             w.lutIsoSurfaces[1] = 4;
         },
         {"recompute 1", "upload 1", "recompute 2", "upload 2", "rebuild", "load", "layout"},
         [](const RendererWorld& w) {
             EXPECT_EQ(w.program->isoSurfaces[0], 1);
             EXPECT_EQ(w.program->isoSurfaces[1], 4);
         }},
        {"sampling planes",
         3,
         200,
         nothing,
         {},
         [](const RendererWorld& w) { EXPECT_EQ(w.texture->samplingPlanes, 200); }},
        {"render quality", 4, 50, nothing, {"quality 0.500000"}, [](const RendererWorld&) {}},
        {"ambient intensity", 5, 40,
         [](RendererWorld& w) {
             // Starts from a colour that is not white, so the check can see that setting the
             // intensity also resets the colour.
             w.light.ambient.colour = {0.2F, 0.3F, 0.4F};
         },
         refreshed,
         [](const RendererWorld& w) {
             // 40 hundredths give 0.4.
             EXPECT_FLOAT_EQ(w.light.ambient.intensity, 0.4F);
             EXPECT_EQ(w.light.ambient.colour, (std::array<float, 3>{1.0F, 1.0F, 1.0F}));
         }},
        {"diffuse intensity", 6, 75, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FLOAT_EQ(w.light.diffuse.intensity, 0.75F); }},
        {"specular intensity", 7, 120, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FLOAT_EQ(w.light.specular.intensity, 1.2F); }},
        {"shininess has a floor", 8, 0, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FLOAT_EQ(w.light.shininess, 0.001F); }},
        {"shininess", 8, 250, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FLOAT_EQ(w.light.shininess, 2.5F); }},
        {"ambient term off", 9, 0, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FALSE(w.light.ambient.enabled); }},
        {"diffuse term off", 10, 0, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FALSE(w.light.diffuse.enabled); }},
        {"specular term back on", 11, 1, [](RendererWorld& w) { w.light.specular.enabled = false; }, refreshed,
         [](const RendererWorld& w) { EXPECT_TRUE(w.light.specular.enabled); }},
        {"shade threshold", 12, 7, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FLOAT_EQ(w.program->shadeThreshold, 7.0F); }},
        {"simple fog on",
         14,
         1,
         nothing,
         {"rebuild", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_TRUE(w.program->simpleFog); }},
        {"simple fog already on", 14, 1, [](RendererWorld& w) { w.program->simpleFog = true; }, refreshed,
         [](const RendererWorld& w) { EXPECT_TRUE(w.program->simpleFog); }},
        {"shaded fog off",
         15,
         0,
         [](RendererWorld& w) { w.program->shadedFog = true; },
         {"rebuild", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_FALSE(w.program->shadedFog); }},
        {"fog coefficient", 16, 25, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FLOAT_EQ(w.program->fogCoef, 2.5F); }},
        {"centre resolution", 17, 150, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FLOAT_EQ(w.program->centerResolution[2], 1.5F); }},
        {"option 2",
         18,
         1,
         nothing,
         {"rebuild", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_EQ(w.program->options, 2u); }},
        {"option 4",
         19,
         1,
         nothing,
         {"rebuild", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_EQ(w.program->options, 4u); }},
        {"option 1 cleared",
         20,
         0,
         [](RendererWorld& w) { w.program->options = 31; },
         {"rebuild", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_EQ(w.program->options, 30u); }},
        {"option 16",
         21,
         1,
         nothing,
         {"rebuild", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_EQ(w.program->options, 16u); }},
        {"option 8",
         25,
         1,
         nothing,
         {"rebuild", "changed 1", "refresh"},
         [](const RendererWorld& w) { EXPECT_EQ(w.program->options, 8u); }},
        {"saturation back to neutral",
         23,
         100,
         [](RendererWorld& w) {
             // A state away from neutral: saturation 0.5 with option bit 2 on, the bit that code
             // 18 also switches. Position 100 gives 1.0, which must clear the bit, so options go
             // from 2 to 0. The dialog is left alone, hence no entry after the rebuild.
             w.program->saturation = 0.5F;
             w.program->options = 2;
         },
         {"rebuild"},
         [](const RendererWorld& w) {
             EXPECT_FLOAT_EQ(w.program->saturation, 1.0F);
             EXPECT_EQ(w.program->options, 0u);
         }},
        {"shade-inside coefficient centred on 0", 24, -50, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_FLOAT_EQ(w.program->shadeInsideCoef, -0.5F); }},
        {"shading step", 26, 3, nothing, {}, [](const RendererWorld& w) { EXPECT_EQ(w.texture->shadingStepMode, 3); }},
        {"reserved code: nothing written, the dialog still follows", 1, 5, nothing, refreshed,
         [](const RendererWorld& w) { EXPECT_EQ(w.program->options, 0u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New objects for every case keep one case's values from satisfying the next one's check,
        // and bring boundProgram back to its starting value.
        Renderer().texture = std::make_shared<VlmRndVolumeTexture>();
        Renderer().program = std::make_shared<VlmRndShaderProgram>();
        Renderer().light = VlmRndLightRecord{};
        Renderer().lutIsoSurfaces[0] = Renderer().lutIsoSurfaces[1] = 0;
        // Runs after the reset, which would otherwise wipe out what it prepares.
        c.before(Renderer());
        maskChanged.received.clear();
        // The frame makes the dialog on first use. Making it here and discarding the entry keeps
        // "make control dialog" out of the first case's list.
        frame->GetVlmRndCtrlDlg();
        TakeCalls();

        // TRUE is also the answer to the reserved code 1, which writes nothing but still counts as
        // handled.
        EXPECT_EQ(Change(c.code, c.value), TRUE);
        EXPECT_EQ(TakeCalls(), c.calls);
        c.check(Renderer());
        // The refusal test below shows that the field is 0 in a new texture, so -1 must come from
        // this change, even for codes that write nothing to the texture.
        EXPECT_EQ(Renderer().texture->boundProgram, -1) << "the texture is bound again";
        // Exactly one notification per change, also for the codes that leave the dialog untouched.
        EXPECT_EQ(maskChanged.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{0, 0}}))
            << "notification 26 follows, without arguments";
    }
}

TEST_F(VolumeRenderingParameters, FogFlipsOnlyWithAValueEqualToTheCurrentSwitchAndTheVisibleEditorsFollow)
{
    struct Case {
        bool fogBefore;
        int value;
        bool fogAfter;
        Calls calls;
    };
    // The value is the state to leave, not the one to reach: 0 while fog is off turns it on, 1
    // while it is on turns it off, and the other two pairs change nothing. Only a flip rebuilds
    // the program, but the dialog and its visible editors follow in all four cases.
    const Case cases[] = {
        {false, 0, true, {"rebuild", "changed 1", "refresh", "editors"}},
        {true, 1, false, {"rebuild", "changed 1", "refresh", "editors"}},
        {false, 1, false, {"changed 1", "refresh", "editors"}},
        {true, 0, true, {"changed 1", "refresh", "editors"}},
    };
    frame->GetVlmRndCtrlDlg();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fogBefore) + " with " + std::to_string(c.value));
        // Both switches start equal and must stay equal, so each is checked after the change. The
        // program itself is kept between cases; only these two fields are set anew.
        Renderer().program->fog = Renderer().program->fogMacro = c.fogBefore;
        // Also drops the entry for making the dialog before the first case.
        TakeCalls();
        EXPECT_EQ(Change(13, c.value), TRUE);
        EXPECT_EQ(Renderer().program->fog, c.fogAfter);
        EXPECT_EQ(Renderer().program->fogMacro, c.fogAfter);
        EXPECT_EQ(TakeCalls(), c.calls);
    }
}

TEST_F(VolumeRenderingParameters, BrightnessSwitchesOptionOneOffExactlyAtTheNeutralPosition)
{
    struct Case {
        float before;
        int position;
        std::uint32_t options;
        Calls calls;
    };
    // Bit 4 is on throughout to show that other options survive. Position 50 from 1.0 stores 0.5
    // and adds bit 1, so 4 becomes 5; position 100 from 0.8 stores 1.0 and removes it, so 5
    // becomes 4. Positions below and above 100 both count as not neutral.
    const Case cases[] = {
        {0.8F, 100, 4u, {"rebuild"}},
        {1.0F, 50, 5u, {"rebuild"}},
        {1.0F, 150, 5u, {"rebuild"}},
        {0.5F, 50, 5u, {}}, // the stored value: nothing changes
    };
    frame->GetVlmRndCtrlDlg();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Renderer().program->brightness = c.before;
        // Makes the options agree with the starting brightness: bit 1 is off only at exactly 1.0.
        Renderer().program->options = c.before == 1.0F ? 4u : 5u;
        TakeCalls();
        // Still TRUE when the position equals the stored value, though no rebuild follows.
        EXPECT_EQ(Change(22, c.position), TRUE);
        EXPECT_FLOAT_EQ(Renderer().program->brightness, static_cast<float>(c.position) / 100.0F);
        EXPECT_EQ(Renderer().program->options, c.options);
        EXPECT_EQ(TakeCalls(), c.calls) << "the dialog does not show brightness";
    }
}

TEST_F(VolumeRenderingParameters, WithoutAVolumeViewOrItsObjectsOrWithBadArgumentsNothingIsAppliedOrSent)
{
    struct Case {
        const char* what;
        int code;
        INT_PTR value;
        std::function<void()> arrange;
    };
    // The missing light record is tried with code 3, which writes no light value, so the record is
    // required even there; the program, by contrast, is not needed for code 3, as the next test
    // shows. The large value is widened before 1 is added, so the sum does not overflow int; cut
    // to 32 bits it would look like an ordinary argument.
    const Case cases[] = {
        {"the active view is no 3D view", 5, 40, [this] { volume.rendering = false; }},
        {"no active view", 5, 40, [this] { pane.selected = -1; }},
        {"the view shows a projection only", 5, 40, [] { Renderer().displayFlags = 2; }},
        {"no volume texture", 5, 40, [] { Renderer().texture = nullptr; }},
        {"no light record", 3, 40, [] { Renderer().hasLight = false; }},
        {"no program for a light code", 5, 40, [] { Renderer().program = nullptr; }},
        {"a code above 26", 27, 40, [] {}},
        {"a negative code", -1, 40, [] {}},
        {"a value beyond 32 bits", 5, static_cast<INT_PTR>(std::numeric_limits<int>::max()) + 1, [] {}},
        {"no sampling planes", 3, 0, [] {}},
        {"a negative number of sampling planes", 3, -5, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Renderer() = RendererWorld{};
        // The view and the pane belong to the fixture and not to the world, so what an earlier
        // case changed in them has to be put back separately.
        volume.rendering = true;
        pane.selected = 0;
        c.arrange();
        maskChanged.received.clear();
        // Taken after arrange, so it is null in the case without a texture, and the check of the
        // binding below is skipped there.
        const std::shared_ptr<VlmRndVolumeTexture> texture = Renderer().texture;
        EXPECT_EQ(Change(c.code, c.value), FALSE);
        // The control dialog is not made beforehand in this test, so a change that got too far
        // would show up as "make control dialog".
        EXPECT_EQ(TakeCalls(), Calls{}) << "no dialog made, nothing recomputed";
        EXPECT_TRUE(maskChanged.received.empty());
        if (texture) {
            // An applied change would have left -1 here.
            EXPECT_EQ(texture->boundProgram, 0);
        }
        // The value 40 would have given 0.4 if a refused light code had been written.
        EXPECT_FLOAT_EQ(Renderer().light.ambient.intensity, 0.0F);
    }
}

TEST_F(VolumeRenderingParameters, SamplingAndQualityNeedNoProgram)
{
    // Neither code writes to the shader program: one sets a field of the texture, the other goes
    // to the quality service.
    Renderer().program = nullptr;
    EXPECT_EQ(Change(3, 300), TRUE);
    EXPECT_EQ(Renderer().texture->samplingPlanes, 300);
    EXPECT_EQ(Change(4, 25), TRUE);
    // The dialog is made once for the two changes and before the quality is set, although neither
    // code refreshes it; the sampling planes leave no entry of their own.
    EXPECT_EQ(TakeCalls(), (Calls{"make control dialog", "quality 0.250000"}));
    EXPECT_EQ(maskChanged.received.size(), 2u);
}

TEST_F(VolumeRenderingParameters, WithoutAControlDialogTheFirstTableIsStillMarkedAndWithoutTheTableNothingRefreshes)
{
    Renderer().dialogsCanBeMade = false;
    EXPECT_EQ(Change(5, 10), TRUE);
    // Marking the table does not depend on the dialog; only the refresh is left out.
    EXPECT_EQ(TakeCalls(), (Calls{"make control dialog", "changed 1"}));
    // The earlier failure was not kept, so the dialog is asked for again and now exists. The
    // missing table alone then prevents both the mark and the refresh.
    Renderer().dialogsCanBeMade = true;
    Renderer().hasPrimaryLut = false;
    EXPECT_EQ(Change(5, 10), TRUE);
    EXPECT_EQ(TakeCalls(), (Calls{"make control dialog"}));
    // Notification 26 went out both times, so it depends on neither the dialog nor the first
    // table.
    EXPECT_EQ(maskChanged.received.size(), 2u);
}

}
