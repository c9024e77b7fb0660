// The saved docking state: an arrangement saved under a test registry key comes back in a new
// frame with the same panes; each pane's section holds typed values and keeps a derived pane's
// own; damaged or foreign stored layouts are refused and leave the default layout.
#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CMFCBaseTabCtrl.h"
#include "platform/mfc/core/CMemFile.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/core/CWinAppEx.h"
#include "platform/mfc/docking/DockLayout.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/registry/Registry.h"
#include "platform/window/MessageFunctions.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Rectangles in failure messages.
inline void PrintTo(const CRect& rect, std::ostream* out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace docking_state_tests {

// Saves an arranged frame under a registry key of the tests' own and loads it into frames built
// with the default layout. Loading has two steps that are checked apart: LoadState reads the
// stored bytes, and SetDockState applies what was read. TestFrame builds either layout and turns
// it into comparable values, while DockingState owns the application object through which the
// profile is reached. The bytes of a valid save are also the starting point for the damaged and
// randomly changed layouts. The flag here is set before the tests run and asserted in SetUp.
const bool kStateRegistryReady = qvtest::PrepareRegistryEnvironment(nullptr);

constexpr UINT kFirstBar = 701;
constexpr UINT kSecondBar = 702;
constexpr UINT kLeftPane = 801;
constexpr UINT kFloatingPane = 802;
constexpr UINT kHiddenPane = 803;
constexpr UINT kFirstTab = 804;
constexpr UINT kSecondTab = 805;
constexpr UINT kLayoutId = 1;
// Where SaveState(nullptr, kLayoutId) puts the layout; the 1 at the end is the id. StoreLayout
// writes to the same place to plant changed bytes.
constexpr LPCWSTR kLayoutSection = L"Workspace\\DockingManager-1";
constexpr LPCWSTR kLayoutValue = L"DockingPaneAndPaneDividers";

using qvtest::DrainQueue;

// The floating frame class a stored layout names and a load makes again by name.
class StoredMiniFrame : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass StoredMiniFrame::kRuntimeClass =
    CreatableRuntimeClassFor<StoredMiniFrame, CPaneFrameWnd>("StoredMiniFrame");
// Registered at start-up, so that a load can find the class by the name stored in the layout.
const bool kStoredMiniFrameRegistered = AfxClassInit(RuntimeClassOf<StoredMiniFrame>());

// Reads the layout itself and catches the archive's exception, as a program's manager does.
class CatchingManager : public CDockingManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    // A missing value gives FALSE without being counted. A value that is there but cannot be read
    // raises the archive's exception, which is counted and turned into FALSE, so a test can tell
    // the two refusals apart.
    BOOL LoadState(LPCWSTR profileName, UINT id) override
    {
        std::vector<BYTE> bytes;
        if (!AfxGetApp()->GetProfileBinary(GetStateSection(profileName, id).c_str(), kLayoutValue, bytes))
            return FALSE;
        try {
            // The file works on the vector's memory, so `bytes` is declared outside the try block
            // and outlives both the file and the archive.
            CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
            CArchive archive(&file, CArchive::load, 4096);
            Serialize(archive);
        } catch (const CArchiveException& failure) {
            ++caught;
            lastCause = failure.m_cause;
            return FALSE;
        }
        return TRUE;
    }
    int caught = 0;
    CArchiveException::Cause lastCause = CArchiveException::none;
};
const CRuntimeClass CatchingManager::kRuntimeClass =
    CreatableRuntimeClassFor<CatchingManager, CDockingManager>("CatchingManager");

class StateApp : public CWinAppEx {
public:
    StateApp() : CWinAppEx(L"Docking State Test")
    {
        // With the profile name below, the sections lie under Software\QvDockStateTests\Layouts of
        // the current user. TearDown deletes the tree by this same key name, so the two have to
        // agree.
        SetRegistryKey(L"QvDockStateTests");
        m_pszProfileName = L"Layouts";
    }
};

// One frame with the test's panes in their default places: two bars in rows of the top site,
// a pane at the left, one at the right (it floats in the saved arrangement), one at the bottom
// (auto-hidden there) and two more at the right (a tab pair there).
struct TestFrame {
    // Uses EXPECT because gtest's ASSERT returns from the function and cannot be used in a
    // constructor; after a failed step the building goes on. With `arranged` true the frame gets
    // the layout that is saved, otherwise the default one that a load has to change.
    explicit TestFrame(bool arranged)
    {
        frame = new CFrameWndEx;
        EXPECT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        EXPECT_TRUE(frame->EnableDocking(CBRS_ALIGN_ANY));
        manager = frame->GetDockingManager();
        // The arranged frame docks its bars the other way round.
        for (const UINT id : arranged ? std::vector<UINT>{kSecondBar, kFirstBar} : std::vector<UINT>{kFirstBar, kSecondBar}) {
            auto bar = std::make_unique<CPane>();
            EXPECT_TRUE(bar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT{0, 0, 150 + static_cast<int>(id % 10) * 20, 24},
                                    frame, id));
            bar->EnableDocking(CBRS_ALIGN_TOP);
            EXPECT_TRUE(frame->DockPane(bar.get()));
            // The map owns the pane object, while its window is a child of the frame.
            bars[id] = std::move(bar);
        }
        const std::pair<UINT, DWORD> dockables[] = {{kLeftPane, CBRS_ALIGN_LEFT},  {kFloatingPane, CBRS_ALIGN_RIGHT},
                                                    {kHiddenPane, CBRS_ALIGN_BOTTOM}, {kFirstTab, CBRS_ALIGN_RIGHT},
                                                    {kSecondTab, CBRS_ALIGN_RIGHT}};
        for (const auto& [id, edge] : dockables) {
            auto pane = std::make_unique<CDockablePane>();
            const std::wstring title = L"Pane " + std::to_wstring(id);
            EXPECT_TRUE(pane->Create(title.c_str(), frame, RECT{0, 0, 160, 120}, TRUE, id, WS_CHILD | WS_VISIBLE | edge));
            pane->EnableDocking(CBRS_ALIGN_ANY);
            EXPECT_TRUE(pane->DockToFrameWindow(edge));
            panes[id] = std::move(pane);
        }
        frame->RecalcLayout();
        if (!arranged)
            return;
        panes[kLeftPane]->GetDefaultPaneDivider()->Move(CPoint{40, 0});
        // Set for this one float and cleared right after it. A frame built with `arranged` false
        // does not set it, so a StoredMiniFrame found there after a load comes from the stored
        // class name.
        panes[kFloatingPane]->m_pMiniFrameRTC = RuntimeClassOf<StoredMiniFrame>();
        EXPECT_TRUE(panes[kFloatingPane]->FloatPane(CRect{300, 200, 520, 380}, DM_SHOW));
        panes[kFloatingPane]->m_pMiniFrameRTC = nullptr;
        EXPECT_NE(panes[kHiddenPane]->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM), nullptr);
        // The second pane joins the first, which gives the tab order first, second and leaves the
        // first one active.
        EXPECT_NE(panes[kSecondTab]->AttachToTabWnd(panes[kFirstTab].get(), DM_MOUSE, FALSE), nullptr);
        frame->RecalcLayout();
    }
    ~TestFrame()
    {
        // The destructor's body runs before the maps are destroyed, so the windows go while the
        // pane objects still exist.
        frame->DestroyWindow();
        DrainQueue();
    }
    // A copy would destroy the same frame window a second time.
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    // Where everything lies and how: one line per pane.
    struct PaneState {
        CRect rect;
        bool visible;
        bool floating;
        bool autoHide;
        bool tabbed;
        // Empty unless the pane floats.
        std::string frameClass;
        // Index of the bar's row in its site; -1 for a bar without a site and for the dockable
        // panes.
        int row;
        bool operator==(const PaneState&) const = default;
    };
    std::map<UINT, PaneState> Describe() const
    {
        std::map<UINT, PaneState> states;
        for (const auto& [id, bar] : bars) {
            CRect rect;
            bar->GetWindowRect(&rect);
            int row = -1;
            if (CDockSite* site = bar->GetParentDockSite()) {
                const auto& rows = site->GetDockSiteRowsList();
                for (std::size_t index = 0; index < rows.size(); ++index) {
                    if (rows[index].get() == bar->GetPaneRow())
                        row = static_cast<int>(index);
                }
            }
            states[id] = PaneState{rect, bar->IsVisible() != FALSE, false, false, false, "", row};
        }
        for (const auto& [id, pane] : panes) {
            CRect rect;
            // The order of the questions decides which rectangle is taken. A floating pane is
            // described by its frame and a tabbed one by its group, since the pane's own window is
            // only a part of those; a pane that is none of the three answers for itself.
            CPaneFrameWnd* floating = pane->GetParentMiniFrame(TRUE);
            if (floating != nullptr)
                floating->GetWindowRect(&rect);
            else if (CBaseTabbedPane* group = pane->GetParentTabbedPane())
                group->GetWindowRect(&rect);
            else if (pane->IsAutoHideMode())
                rect = pane->GetSlideRect(CDockablePane::m_nSlideSteps);   // where it slides in
            else
                pane->GetWindowRect(&rect);
            states[id] = PaneState{rect,
                                   pane->IsVisible() != FALSE,
                                   floating != nullptr,
                                   pane->IsAutoHideMode() != FALSE,
                                   pane->IsTabbed() != FALSE,
                                   floating != nullptr ? floating->GetRuntimeClass()->m_lpszClassName : "",
                                   -1};
        }
        return states;
    }
    // The control ids in tab order, followed by the index of the active tab, as in {804, 805, 0}.
    // Empty when the first tab's pane is in no group.
    std::vector<UINT> TabOrder() const
    {
        std::vector<UINT> order;
        if (CBaseTabbedPane* group = panes.at(kFirstTab)->GetParentTabbedPane()) {
            for (CDockablePane* pane : group->GetTabbedPanes())
                order.push_back(static_cast<UINT>(pane->GetDlgCtrlID()));
            order.push_back(static_cast<UINT>(group->GetUnderlyingWindow()->GetActiveTab()));
        }
        return order;
    }

    CFrameWndEx* frame = nullptr;
    CDockingManager* manager = nullptr;
    std::map<UINT, std::unique_ptr<CPane>> bars;
    std::map<UINT, std::unique_ptr<CDockablePane>> panes;
};

class DockingState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kStateRegistryReady);
        ASSERT_TRUE(kStoredMiniFrameRegistered);
        qvtest::UseLibraryDockingClasses();
        // Made before a frame is built, as the panes and managers reach the profile through the
        // application object.
        m_app = std::make_unique<StateApp>();
    }
    void TearDown() override
    {
        // One test puts its own manager class here, and the frames of later tests must get the
        // library's again.
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        HKEY software = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_ALL_ACCESS, &software) == ERROR_SUCCESS) {
            // Removes the whole tree, so that no test finds sections or layouts stored by the one
            // before.
            RegDeleteTreeW(software, L"QvDockStateTests");
            RegCloseKey(software);
        }
        m_app.reset();
    }
    // Saves the arranged frame and answers the stored layout's bytes.
    std::vector<BYTE> SaveArrangement(std::map<UINT, TestFrame::PaneState>* states = nullptr,
                                      std::vector<UINT>* tabs = nullptr)
    {
        // Destroyed on return, so the caller builds its own frame, with the same pane ids, after
        // these windows are gone.
        TestFrame arranged(true);
        // A null profile name leads to the "Workspace" section, as reading back from
        // `kLayoutSection` below confirms.
        EXPECT_TRUE(arranged.manager->SaveState(nullptr, kLayoutId));
        if (states != nullptr)
            *states = arranged.Describe();
        if (tabs != nullptr)
            *tabs = arranged.TabOrder();
        std::vector<BYTE> bytes;
        EXPECT_TRUE(m_app->GetProfileBinary(kLayoutSection, kLayoutValue, bytes));
        return bytes;
    }
    void StoreLayout(const std::vector<BYTE>& bytes)
    {
        // A failing ASSERT leaves this helper but not the calling test, which goes on with its
        // next line.
        ASSERT_TRUE(m_app->WriteProfileBinary(kLayoutSection, kLayoutValue, bytes.data(), static_cast<UINT>(bytes.size())));
    }

    std::unique_ptr<StateApp> m_app;
};

TEST_F(DockingState, ANewFrameLoadsAndAppliesTheSavedArrangement)
{
    std::map<UINT, TestFrame::PaneState> saved;
    std::vector<UINT> savedTabs;
    SaveArrangement(&saved, &savedTabs);
    ASSERT_EQ(savedTabs, (std::vector<UINT>{kFirstTab, kSecondTab, 0}));

    TestFrame restored(false);
    // Without this difference the comparison after the load would prove nothing.
    EXPECT_NE(restored.Describe(), saved);
    // The layout is read and held by the manager but not yet applied; SetDockState uses it up, and
    // HasLoadedLayout turns FALSE again.
    EXPECT_TRUE(restored.manager->LoadState(nullptr, kLayoutId));
    EXPECT_TRUE(restored.manager->HasLoadedLayout());
    restored.manager->SetDockState();
    EXPECT_FALSE(restored.manager->HasLoadedLayout());

    const std::map<UINT, TestFrame::PaneState> now = restored.Describe();
    for (const auto& [id, state] : saved) {
        ASSERT_EQ(now.count(id), 1u) << id;
        const TestFrame::PaneState& got = now.at(id);
        // Compared field by field with the pane's id, so a failure tells which pane differs and in
        // what.
        EXPECT_EQ(got.rect, state.rect) << id;
        EXPECT_EQ(got.visible, state.visible) << id;
        EXPECT_EQ(got.floating, state.floating) << id;
        EXPECT_EQ(got.autoHide, state.autoHide) << id;
        EXPECT_EQ(got.tabbed, state.tabbed) << id;
        EXPECT_EQ(got.frameClass, state.frameClass) << id;
        EXPECT_EQ(got.row, state.row) << id;
    }
    EXPECT_EQ(restored.TabOrder(), savedTabs);
    EXPECT_EQ(saved.at(kFloatingPane).frameClass, "StoredMiniFrame");
    EXPECT_EQ(saved.at(kSecondBar).row, 0);
    // A second arranged frame supplies the expected bounds. The lambda returns them by value, so
    // they outlive that frame, which is destroyed as the lambda ends.
    EXPECT_EQ(restored.manager->GetClientAreaBounds(), [&] {
        TestFrame again(true);
        return again.manager->GetClientAreaBounds();
    }());
}

TEST_F(DockingState, EachPaneSectionHoldsTypedValuesAndKeepsADerivedPanesOwn)
{
    TestFrame arranged(true);
    const std::wstring section = L"Workspace\\Panes\\Pane-" + std::to_wstring(kLeftPane);
    // Plays the part of a value a derived pane class keeps in its section: SaveState has to write
    // its own values beside it without dropping it.
    ASSERT_TRUE(m_app->WriteProfileInt(section.c_str(), L"IsRecentlyDockedInTB", 1));
    ASSERT_TRUE(arranged.manager->SaveState(nullptr, kLayoutId));

    struct Value {
        LPCWSTR name;
        DWORD type;
    };
    const Value values[] = {{L"IsFloating", REG_DWORD},       {L"IsVisible", REG_DWORD},
                            {L"RectRecentDocked", REG_BINARY}, {L"RectRecentFloat", REG_BINARY},
                            {L"RecentAlignment", REG_DWORD},   {L"RecentRow", REG_DWORD},
                            {L"RecentDockSiteID", REG_DWORD},  {L"IsRecentlyDockedInTB", REG_DWORD}};
    HKEY key = nullptr;
    const std::wstring path = L"Software\\QvDockStateTests\\Layouts\\" + section;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    for (const Value& value : values) {
        DWORD type = REG_NONE;
        DWORD size = 0;
        // No data buffer is passed, so the call reports just the type and the size.
        EXPECT_EQ(RegQueryValueExW(key, value.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS) << value.name;
        EXPECT_EQ(type, value.type);
    }
    RegCloseKey(key);
    EXPECT_EQ(m_app->GetProfileIntW(section.c_str(), L"IsRecentlyDockedInTB", 0), 1u);
    // The floating pane's section says so, with its recent floating rectangle.
    const std::wstring floating = L"Workspace\\Panes\\Pane-" + std::to_wstring(kFloatingPane);
    // The default of -1 cannot be mistaken for a stored 0 or 1.
    EXPECT_EQ(m_app->GetProfileIntW(floating.c_str(), L"IsFloating", -1), 1u);
}

TEST_F(DockingState, ValuesOfTheWrongTypeReadAsMissing)
{
    TestFrame frame(false);
    const std::wstring section = L"Workspace\\Panes\\Pane-" + std::to_wstring(kFirstBar);
    // The digit is right but the type is not. The next two values are a flag stored as two bytes
    // of binary and a number where a rectangle belongs. None of them may be converted, so
    // LoadState finds nothing.
    ASSERT_TRUE(m_app->WriteProfileStringW(section.c_str(), L"IsFloating", L"1"));
    const BYTE notADword[] = {1, 0};
    ASSERT_TRUE(m_app->WriteProfileBinary(section.c_str(), L"IsVisible", notADword, sizeof(notADword)));
    ASSERT_TRUE(m_app->WriteProfileInt(section.c_str(), L"RectRecentDocked", 5));
    CPane* bar = frame.bars.at(kFirstBar).get();
    EXPECT_FALSE(bar->LoadState());
    EXPECT_FALSE(bar->IsRestoredFromRegistry());
    // One right value among them is read alone.
    ASSERT_TRUE(m_app->WriteProfileInt(section.c_str(), L"IsVisible", 0));
    EXPECT_TRUE(bar->LoadState());
    EXPECT_TRUE(bar->IsRestoredFromRegistry());
    bar->SetDockState(frame.manager);
    EXPECT_FALSE(bar->IsVisible());
}

TEST_F(DockingState, WhileTheRelayoutFlagIsOffALayoutIsOnlyNoted)
{
    TestFrame frame(false);
    const CRect before = frame.manager->GetClientAreaBounds();
    EXPECT_FALSE(m_app->IsRelayoutAfterLoad());
    m_app->SetRelayoutAfterLoad(TRUE);
    EXPECT_TRUE(m_app->IsRelayoutAfterLoad());
    // Throws away a request left over from building the frame, so that the one taken below comes
    // from ShowPane. The request belongs to the class and not to one manager.
    static_cast<void>(CDockingManager::TakeRelayoutRequest());
    // Shared by all managers, so it has to be TRUE again before another frame is laid out.
    CDockingManager::m_bRelayoutEnabled = FALSE;
    // Would normally give the pane's strip to the client at once; with the flag off the bounds
    // stay and a request is noted.
    frame.panes.at(kLeftPane)->ShowPane(FALSE, FALSE, FALSE);
    EXPECT_EQ(frame.manager->GetClientAreaBounds(), before);
    CDockingManager::m_bRelayoutEnabled = TRUE;
    // Taking the request also clears it, hence TRUE once and FALSE directly after.
    EXPECT_TRUE(CDockingManager::TakeRelayoutRequest());
    EXPECT_FALSE(CDockingManager::TakeRelayoutRequest());
    // Does the layout that was put off: with the left pane hidden, the client starts at x = 0.
    frame.manager->AdjustDockingLayout();
    EXPECT_EQ(frame.manager->GetClientAreaBounds().left, 0);
}

// --- Damaged layouts ----------------------------------------------------------------------------------

// Not registered: no load may make it.
const CRuntimeClass kUnknownFrameClass{"NoSuchMiniFrame", RuntimeClassOf<CPaneFrameWnd>(), nullptr};

std::vector<BYTE> LayoutWithFrameClass(const CRuntimeClass* frameClass)
{
    // Built as a structure and written by StoreDockLayout, so the layout is in proper form and the
    // class it names is what a load has to object to.
    platform::DockLayout layout;
    platform::DockLayoutFloating frame;
    frame.frameClass = frameClass;
    frame.rect = CRect{10, 10, 200, 200};
    frame.panes.push_back(platform::DockLayoutPane{kFloatingPane, TRUE, {}});
    layout.floating.push_back(std::move(frame));
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    platform::StoreDockLayout(archive, layout);
    return file.Detach();
}

std::vector<BYTE> LayoutNestedDeeperThanTheLimit()
{
    platform::DockLayout layout;
    platform::DockLayoutDivider divider;
    divider.alignment = CBRS_ALIGN_LEFT;
    divider.dockedSize = 100;
    // Walks down the first children, making each one a split in turn, until there are four more
    // levels than CArchive::kMaxDepth. The second children stay as default nodes. `node` is not
    // used after the divider is moved into the layout.
    platform::DockLayoutNode* node = &divider.root;
    for (int depth = 0; depth < CArchive::kMaxDepth + 4; ++depth) {
        node->kind = platform::DockLayoutNode::Kind::Split;
        node->first = std::make_unique<platform::DockLayoutNode>();
        node->second = std::make_unique<platform::DockLayoutNode>();
        node = node->first.get();
    }
    layout.dividers.push_back(std::move(divider));
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    platform::StoreDockLayout(archive, layout);
    return file.Detach();
}

struct DamagedCase {
    std::string name;
    std::vector<BYTE> bytes;
};

std::vector<DamagedCase> DamagedLayouts(const std::vector<BYTE>& valid)
{
    // Each case alters a copy of the valid bytes in one way or writes a layout with one forbidden
    // property. `valid` must have at least 10 bytes, since indexes up to 9 are written.
    std::vector<DamagedCase> cases;
    cases.push_back({"empty", {}});
    std::vector<BYTE> magic = valid;
    // Flipping all bits gives a different byte whatever was there, which a fixed value would not.
    magic[0] ^= 0xFF;
    cases.push_back({"wrong magic", magic});
    std::vector<BYTE> version = valid;
    version[4] = 0x7F;
    cases.push_back({"wrong version", version});
    // The site count follows the magic (4 bytes) and the version (2 bytes).
    std::vector<BYTE> huge = valid;
    // Read in little-endian order, 00 00 00 80 is 0x80000000, a count far beyond what the bytes
    // after it can hold.
    huge[6] = 0x00;
    huge[7] = 0x00;
    huge[8] = 0x00;
    huge[9] = 0x80;
    cases.push_back({"a count of 2^31", huge});
    std::vector<BYTE> trailing = valid;
    trailing.push_back(0);
    cases.push_back({"a byte beyond the layout", trailing});
    cases.push_back({"an unknown class name", LayoutWithFrameClass(&kUnknownFrameClass)});
    // CMemFile is a real class but does not derive from CPaneFrameWnd, so finding a class by its
    // name is not enough.
    cases.push_back({"a class that is not a floating frame", LayoutWithFrameClass(RuntimeClassOf<CMemFile>())});
    cases.push_back({"nesting beyond the limit", LayoutNestedDeeperThanTheLimit()});
    // Cuts the layout at each possible length: 300 valid bytes would give 300 cases, from 0 to 299
    // bytes.
    for (std::size_t length = 0; length < valid.size(); ++length)
        cases.push_back({"truncated to " + std::to_string(length), std::vector<BYTE>(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length))});
    return cases;
}

TEST_F(DockingState, DamagedLayoutsAreRefusedAndLeaveTheDefaultLayout)
{
    const std::vector<BYTE> valid = SaveArrangement();
    // DamagedLayouts writes at fixed places near the start, so a layout too short for that stops
    // the test here.
    ASSERT_GT(valid.size(), 10u);
    TestFrame frame(false);
    // One frame goes through the whole list, so a change left behind by one case would show up in
    // the cases after it as well.
    const auto defaults = frame.Describe();
    const CRect client = frame.manager->GetClientAreaBounds();
    for (const DamagedCase& damaged : DamagedLayouts(valid)) {
        StoreLayout(damaged.bytes);
        EXPECT_FALSE(frame.manager->LoadState(nullptr, kLayoutId)) << damaged.name;
        EXPECT_FALSE(frame.manager->HasLoadedLayout()) << damaged.name;
        // With no layout loaded, this call has to leave the frame as it is.
        frame.manager->SetDockState();
        EXPECT_EQ(frame.Describe(), defaults) << damaged.name;
        EXPECT_EQ(frame.manager->GetClientAreaBounds(), client) << damaged.name;
    }
    // A missing value is refused the same way.
    ASSERT_TRUE(m_app->WriteProfileStringW(kLayoutSection, kLayoutValue, nullptr));
    // Writing a null string has deleted the value, so nothing is stored now; the "empty" case
    // stored a value of zero bytes.
    EXPECT_FALSE(frame.manager->LoadState(nullptr, kLayoutId));
}

TEST_F(DockingState, AProgramsLoadStateCatchesTheArchivesException)
{
    const std::vector<BYTE> valid = SaveArrangement();
    // Has to come before the frame is built, because the frame makes its manager from this class.
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CatchingManager>());
    TestFrame frame(false);
    auto* manager = dynamic_cast<CatchingManager*>(frame.manager);
    ASSERT_NE(manager, nullptr);
    const auto defaults = frame.Describe();
    int expected = 0;
    for (const DamagedCase& damaged : DamagedLayouts(valid)) {
        StoreLayout(damaged.bytes);
        EXPECT_FALSE(manager->LoadState(nullptr, kLayoutId)) << damaged.name;
        // Each case must raise exactly one exception, the empty one too: a value of zero bytes
        // counts as present and fails in the archive. EXPECT_EQ evaluates its arguments once, so
        // `expected` grows by one per case.
        EXPECT_EQ(manager->caught, ++expected) << damaged.name;
        EXPECT_FALSE(manager->HasLoadedLayout()) << damaged.name;
    }
    manager->SetDockState();
    EXPECT_EQ(frame.Describe(), defaults);
    // The valid layout goes through its own reading too.
    StoreLayout(valid);
    EXPECT_TRUE(manager->LoadState(nullptr, kLayoutId));
    // The count has not moved, so the valid bytes were read without an exception.
    EXPECT_EQ(manager->caught, expected);
}

TEST_F(DockingState, MutatedLayoutsNeverReadBeyondTheirBytes)
{
    const std::vector<BYTE> valid = SaveArrangement();
    TestFrame frame(false);
    StoreLayout(valid);
    ASSERT_TRUE(frame.manager->LoadState(nullptr, kLayoutId));
    frame.manager->SetDockState();
    // Described after a load into this same frame, so the last line of the test compares like with
    // like.
    const auto arranged = frame.Describe();
    // The fixed seed repeats the same edits from run to run as long as the valid bytes are the
    // same. Taking plain remainders avoids the standard distributions, whose results may differ
    // between libraries.
    std::mt19937 random(20261218);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<BYTE> bytes = valid;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int edit = 0; edit < edits && !bytes.empty(); ++edit) {
            // Below the current size, so it is a valid index for changing or removing a byte, and
            // an insertion lands in front of an existing byte, not at the end.
            const std::size_t at = random() % bytes.size();
            switch (random() % 3) {
            // May draw the value that is already there, which leaves the layout as it was.
            case 0: bytes[at] = static_cast<BYTE>(random()); break;
            case 1: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
            default: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<BYTE>(random())); break;
            }
        }
        StoreLayout(bytes);
        // An accepted layout is applied at once and the next round goes on from that state, so
        // effects can build up over the rounds. A refused one is skipped.
        if (frame.manager->LoadState(nullptr, kLayoutId)) {
            ++loaded;
            frame.manager->SetDockState();
        }
    }
    // A changed number inside a rectangle or a size still makes a layout, an inserted or dropped
    // byte mostly does not.
    EXPECT_GT(loaded, 0);
    // Together the two limits make sure that both outcomes occurred, accepting and refusing.
    EXPECT_LT(loaded, 300);
    // Whatever was accepted was applied without harm; the frame still lays out, and the valid
    // layout puts everything back.
    frame.frame->RecalcLayout();
    StoreLayout(valid);
    ASSERT_TRUE(frame.manager->LoadState(nullptr, kLayoutId));
    frame.manager->SetDockState();
    EXPECT_EQ(frame.Describe(), arranged);
}

}

