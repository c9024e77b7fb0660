#pragma once
// Fakes behind the main frame's hanging-protocol and layout commands: protocols with their
// layouts and monitor configurations, a protocol manager of the application state, and the
// views and segments in the frames' fake panes of one working area. The frame only passes the
// neighbours' objects through, so each fake object stands behind the neighbour's pointer type by
// address.
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/HangingProtocols.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/Monitors.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/window/MessageBox.h"
#include "tests/frames/fakes/AsFake.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeScopeManager.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/fakes/FakeSegment.h"
#include "tests/frames/fakes/FakeSegmentManager.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/frames/fakes/FakeWorkingArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace protocolfakes {

using framestest::As;

struct Protocol {
    std::string name;
    std::string uid;
    bool enabled = true;
    bool applicable = true;
    bool hasLayout = true;
    bool layoutApplies = true;
    // The monitor sets of the protocol's own screen configurations, in stored order.
    std::vector<int> monitorSets{1};
    // Last, so that the tables that list the fields above in order stay as they are.
    bool mammography = false;
};

// A monitor configuration: the monitors it is made for and where its screen assignment came
// from ("computed", "asked: yes", "asked: no" or "own of <protocol>").
struct Config {
    int monitorSet = 0;
    std::string assignment;
};

using Segment = framefakes::FakeSegment;

// A view in a fake segment. The views pass a mode they take on to the frame of these tests.
struct View : framestest::FakeView {
    Segment* segment = nullptr;
    int embeddedLayouts = 0;
    static inline CGenericFrameWnd* modeFrame = nullptr;

    IFrameSegment* GetFrameSegment() override { return segment; }
    void SetViewMode(int mode, bool reset) override
    {
        if (modeFrame == nullptr)
            return;
        if (reset)
            modeFrame->SetLastViewMode(0);
        modeFrame->SetFrameViewMode(mode);
    }
};

using framestest::FakeWorkingArea;

// A pane whose selections the world records among its calls ("select <cell>").
class Pane final : public framestest::FakePane {
public:
    Pane() = default;
    Pane(std::initializer_list<View*> cells, std::int32_t selectedCell)
    {
        for (View* view : cells)
            views.push_back(As<IFrameView>(view));
        selected = selectedCell;
    }
    bool SelectView(std::int32_t cell) override;
};

// What the fakes answer and what they were asked, in one place per test.
struct World {
    std::vector<Protocol*> protocols;
    bool userProtocols = true;
    std::recursive_mutex lock;
    int currentMonitorSet = 1;
    // The pane the protocol engine hands back for selection.
    framestest::FakePane* paneToSelect = nullptr;
    int scope = 2;
    int storedLayouts = 0;
    FakeWorkingArea* area = nullptr; // the frame's working area (none: the frame has none)
    // In order: "stop synchronisation", "scope <n>", "layout <name> <assignment>",
    // "panes <name>", "select <cell>", "manager dialog", "add layout dialog", "list layouts dialog".
    std::vector<std::string> calls;
    // Whether the manager's lock was held when the protocol engine laid the panes out.
    std::vector<bool> lockedWhileLayingOut;
    // The studies the protocol engine laid out last, in the order it got them.
    std::vector<const Study_C*> studiesLaidOut;
    // Runs while the protocol engine lays the panes out.
    std::function<void()> whileLayingOut;
};

// The world of the installed fakes (below).
inline std::unique_ptr<World>& WorldSlot()
{
    static std::unique_ptr<World> world;
    return world;
}

inline World& TheWorld()
{
    return *WorldSlot();
}

inline bool Pane::SelectView(std::int32_t cell)
{
    TheWorld().calls.push_back("select " + std::to_string(cell));
    return FakePane::SelectView(cell);
}

// The message box of the protocol tests: it records each question and answers as told; `whileOpen`
// runs while the question is on screen.
struct Boxes {
    int answer = IDYES;
    std::vector<std::wstring> texts;
    std::vector<UINT> styles;
    std::function<void()> whileOpen;
};

inline Boxes& TheBoxes()
{
    static Boxes boxes;
    return boxes;
}

inline int AnsweringBox(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
{
    Boxes& boxes = TheBoxes();
    boxes.texts.emplace_back(text != nullptr ? text : L"");
    boxes.styles.push_back(style);
    if (boxes.whileOpen)
        boxes.whileOpen();
    return boxes.answer;
}

// The protocols the engine laid panes out for, in order.
inline std::vector<std::string> AppliedProtocols()
{
    std::vector<std::string> applied;
    for (const std::string& call : TheWorld().calls) {
        if (call.starts_with("panes "))
            applied.push_back(call.substr(6));
    }
    return applied;
}

inline Protocol& Of(CHangingProtocol& protocol)
{
    return *As<Protocol>(&protocol);
}

inline std::shared_ptr<CMonitorScreensConfig> MakeConfig(int monitorSet, std::string assignment)
{
    return {As<CMonitorScreensConfig>(new Config{monitorSet, std::move(assignment)}),
            [](CMonitorScreensConfig* config) { delete As<Config>(config); }};
}

class FakeHangingProtocols final : public HangingProtocolStandIn {
public:
    bool HasUserProtocols(state::HangingProtocols&, bool enabledOnly) override
    {
        World& world = TheWorld();
        if (!world.userProtocols)
            return false;
        return !enabledOnly || std::any_of(world.protocols.begin(), world.protocols.end(),
                                           [](const Protocol* protocol) { return protocol->enabled; });
    }
    std::vector<CHangingProtocol*> GetProtocols(state::HangingProtocols&) override
    {
        std::vector<CHangingProtocol*> protocols;
        for (Protocol* protocol : TheWorld().protocols)
            protocols.push_back(As<CHangingProtocol>(protocol));
        return protocols;
    }
    bool IsApplicable(state::HangingProtocols&, CHangingProtocol& protocol,
                      const std::vector<utility::intrusive_ptr<Study_C>>& studies) override
    {
        return !studies.empty() && Of(protocol).applicable;
    }
    bool IsEnabled(CHangingProtocol& protocol) override { return Of(protocol).enabled; }
    bool IsMammography(state::HangingProtocols&, CHangingProtocol& protocol, bool) override
    {
        return Of(protocol).mammography;
    }
    std::string GetName(CHangingProtocol& protocol) override { return Of(protocol).name; }
    std::string GetUID(CHangingProtocol& protocol) override { return Of(protocol).uid; }
    // The protocol stands for its own layout.
    CLayoutInfo* GetProtocolLayout(state::HangingProtocols&, CHangingProtocol& protocol) override
    {
        return Of(protocol).hasLayout ? As<CLayoutInfo>(&protocol) : nullptr;
    }
    std::vector<std::shared_ptr<CMonitorScreensConfig>> GetScreenConfigs(CHangingProtocol& protocol) override
    {
        std::vector<std::shared_ptr<CMonitorScreensConfig>> configs;
        for (int set : Of(protocol).monitorSets)
            configs.push_back(MakeConfig(set, "own of " + Of(protocol).name));
        return configs;
    }
    IFramePane* ApplyToPane(state::HangingProtocols&, CHangingProtocol& protocol,
                            const std::vector<utility::intrusive_ptr<Study_C>>& studies,
                            const std::vector<IFrameWorkingArea*>&, CMonitorScreensConfig&,
                            const ProtocolImageSetShow& show, const ProtocolImageSetOrder& order) override
    {
        World& world = TheWorld();
        world.calls.push_back("panes " + Of(protocol).name);
        world.studiesLaidOut.clear();
        for (const utility::intrusive_ptr<Study_C>& study : studies)
            world.studiesLaidOut.push_back(study.get());
        // Held by this thread when a second, nested entry succeeds at once.
        const bool locked = world.lock.try_lock();
        if (locked)
            world.lock.unlock();
        world.lockedWhileLayingOut.push_back(locked);
        if (world.whileLayingOut)
            world.whileLayingOut();
        EXPECT_TRUE(show && order) << "both callables are handed over";
        return world.paneToSelect;
    }
    void RunManagerDialog(CWnd&, state::HangingProtocols&) override { TheWorld().calls.emplace_back("manager dialog"); }
    void RunAddLayoutDialog(CWnd&) override { TheWorld().calls.emplace_back("add layout dialog"); }
    void RunListLayoutsDialog(CWnd&) override { TheWorld().calls.emplace_back("list layouts dialog"); }
    // Applying a protocol by its name: the first protocol of the name, records "find <name>".
    CHangingProtocol* FindOrLoadByKey(state::HangingProtocols&, const std::string& name, bool builtInFallback) override
    {
        World& world = TheWorld();
        world.calls.push_back("find " + name + (builtInFallback ? " or built-in" : ""));
        for (Protocol* protocol : world.protocols) {
            if (protocol->name == name)
                return As<CHangingProtocol>(protocol);
        }
        return nullptr;
    }
};

class FakeLayouts : public LayoutStandIn {
public:
    int GetCount(bool notHiddenOnly) override
    {
        EXPECT_TRUE(notHiddenOnly);
        return TheWorld().storedLayouts;
    }
    std::shared_ptr<CMonitorScreensConfig> GetLayoutScreensConfig(CLayoutInfo&,
                                                                  const std::function<bool()>& askChoseNo) override
    {
        if (!askChoseNo)
            return MakeConfig(TheWorld().currentMonitorSet, "computed");
        return MakeConfig(TheWorld().currentMonitorSet, askChoseNo() ? "asked: no" : "asked: yes");
    }
    // The copy stands for the protocol's layout as well; nobody frees it.
    std::shared_ptr<CLayoutInfo> CopyLayout(CLayoutInfo& layout) override
    {
        return {&layout, [](CLayoutInfo*) {}};
    }
    bool ApplyLayoutWithConfig(CLayoutInfo& layout, CMonitorScreensConfig& config) override
    {
        const Protocol& protocol = *As<Protocol>(&layout);
        TheWorld().calls.push_back("layout " + protocol.name + " " + As<Config>(&config)->assignment);
        return protocol.layoutApplies;
    }
    // The default arrangement of newly opened studies.
    bool FillWithOpenSeries(bool skipMammography) override
    {
        TheWorld().calls.emplace_back(skipMammography ? "fill without mammography" : "fill");
        return true;
    }
};

class FakeMonitors final : public MonitorStandIn {
public:
    bool IsSameMonitorSet(const CMonitorScreensConfig& first, const CMonitorScreensConfig& second) override
    {
        return As<const Config>(&first)->monitorSet == As<const Config>(&second)->monitorSet;
    }
    void CopyScreenAssignment(CMonitorScreensConfig& target, const CMonitorScreensConfig& source) override
    {
        As<Config>(&target)->assignment = As<const Config>(&source)->assignment;
    }
};

// The frame's managers tell their calls in the world's order of calls.
class SegmentManager : public framefakes::FakeSegmentManager {
public:
    void StopSynchronisation() override { TheWorld().calls.emplace_back("stop synchronisation"); }
};

class ScopeManager final : public framefakes::FakeScopeManager {
public:
    ScopeType GetScopeType() const override { return static_cast<ScopeType>(TheWorld().scope); }
    bool SetScopeType(ScopeType type) override
    {
        TheWorld().scope = static_cast<int>(type);
        TheWorld().calls.push_back("scope " + std::to_string(TheWorld().scope));
        return true;
    }
};

class FakeWorkingAreas final : public WorkingAreaStandIn {
public:
    IFrameWorkingArea* CreateWorkingArea(int, int) override { return TheWorld().area; }
    int GetEmbeddedLayoutCount(IFrameView& view) override { return static_cast<View&>(view).embeddedLayouts; }
};

// The application state's protocol manager; the frame hands it to the services and holds its
// lock, the world's.
class FakeManager final : public state::HangingProtocols {
public:
    void MigrateSettings() override {}
    void InvalidateApplicability() override {}
    std::recursive_mutex& GetLock() override { return TheWorld().lock; }
};

// Installs the fakes and the state's protocol manager for the life of the object, with a fresh
// world; the stand-ins come back after. The application state made afterwards has the manager.
class InstalledFakes {
public:
    InstalledFakes()
    {
        WorldSlot() = std::make_unique<World>();
        state::MemberMaker<state::HangingProtocols>::Register([] { return std::make_unique<FakeManager>(); });
        SetHangingProtocolServices(std::make_unique<FakeHangingProtocols>());
        SetLayoutServices(std::make_unique<FakeLayouts>());
        SetMonitorServices(std::make_unique<FakeMonitors>());
        SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&m_segmentManager, &m_scopeManager));
        SetWorkingAreaServices(std::make_unique<FakeWorkingAreas>());
    }
    ~InstalledFakes()
    {
        View::modeFrame = nullptr;
        SetWorkingAreaServices(nullptr);
        SetScreenSegmentServices(nullptr);
        SetMonitorServices(nullptr);
        SetLayoutServices(nullptr);
        SetHangingProtocolServices(nullptr);
        state::MemberMaker<state::HangingProtocols>::Register(nullptr);
        WorldSlot().reset();
    }
    InstalledFakes(const InstalledFakes&) = delete;
    InstalledFakes& operator=(const InstalledFakes&) = delete;

private:
    SegmentManager m_segmentManager;
    ScopeManager m_scopeManager;
};

}
