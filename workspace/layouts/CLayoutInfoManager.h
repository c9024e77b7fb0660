#pragma once
// The one layout store of the program, a member of the application-wide state: every layout the
// user can choose (the defaults the program carries, the user's own, the starting layout saved on
// close) with the recent, favourite and other name lists and the defaults the user deleted, all
// kept in "Layouts" of the profile; its table of
// monitors (which column every display stands in and whether layouts may use it), applying a
// layout to the frames over the monitors or to one working area, filling the applied panes with
// the open series and capturing the present arrangement as a layout. Everything runs on the
// interface thread that owns the main frame; the store has no lock of its own.
#include "app/state/StateMembers.h"
#include "platform/base/Types.h"
#include "workspace/layouts/CMonitorScreensConfig.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class IFrameView;
class CMainFrame;
class CWorkingAreaWnd;

// Inside the class and its member definitions "Layouts" names the state member base: the
// layout records are spelled ::Layouts:: there.
class CLayoutInfoManager : public state::Layouts {
public:
    // One monitor of the table.
    struct LayoutMonitor {
        RECT workArea{};          // the full rectangle while the table is built, then the work area
        std::int32_t number = -1; // column, counted from 1 from the left
        std::int32_t row = -1;    // always 1
        std::int32_t skipped = 0; // 1: layouts may not use it
    };
    // Called once per captured frame with its window rectangle (before clipping) and the index
    // of its screen in capture order.
    using CaptureCallback = std::function<void(const RECT& frameRect, std::int32_t screenIndex)>;
    // The question asked when a screen finds no used monitor of its own: true puts the
    // remaining screens on the last used monitor, false leaves them out.
    using ScreenQuestion = std::function<bool()>;

    CLayoutInfoManager();
    ~CLayoutInfoManager() override;
    CLayoutInfoManager(const CLayoutInfoManager&) = delete;
    CLayoutInfoManager& operator=(const CLayoutInfoManager&) = delete;

    // --- The monitor table
    // Rebuilds the table from the displays and the monitor list; the number of entries that are
    // not skipped.
    std::int32_t RefreshMonitors();
    const std::vector<std::unique_ptr<LayoutMonitor>>& GetMonitors() const { return m_monitors; }
    // The entry whose work area holds the rectangle's centre; true when it is not skipped.
    // -1 and -1 when none holds it.
    bool MonitorOfRect(const RECT& rect, std::int32_t& number, std::int32_t& row) const;
    // The work area of monitor (number, row); when not exact a skipped monitor is replaced by
    // the next usable one not among the exclusions (else the nearest before it). False and the
    // rectangle untouched when none fits.
    bool GetMonitorRect(std::int32_t number, std::int32_t row, RECT& rect, const std::vector<std::int32_t>* exclusions,
                        bool exact) const;
    // The highest (rightmost) or lowest number among the usable monitors; false when none.
    bool PickMonitorNumber(bool rightmost, std::int32_t& number, std::int32_t& row) const;
    // The work area of the first usable monitor that no frame of the program stands on.
    bool FindFreeMonitorRect(RECT& rect);
    // Moves the frames off monitors that layouts may no longer use.
    void RehomeFrames();
    // Gives each screen of a captured layout its monitor position and adds placeholder screens
    // (kind 2) for the monitors without one.
    void NumberScreensByMonitor(::Layouts::LAYOUTINFO& layout);

    // --- Applying
    // Applies the layout: a built-in one to the working area of the selected pane with the
    // content, any other over the monitors. False when nothing was applied.
    // The run-time links the working areas write (working area, pane) land in a built-in layout
    // itself; every other layout is applied through a copy.
    bool ApplyLayout(::Layouts::LAYOUTINFO* layout, bool autoPlacement, const LayoutContent& content);
    // Places and fills every assigned screen; the copy is owned and destroyed by the call.
    // `byHangingProtocol` keeps the layout's display modes.
    bool ApplyLayoutToFrames(std::unique_ptr<::Layouts::LAYOUTINFO> layout, CMonitorScreensConfig assignment,
                             bool autoPlacement, bool byHangingProtocol);
    // Asks every embedded working area whether it may close, then closes them all (kept for
    // later); false, closing nothing, when one refuses.
    static bool CloseAllEmbeddedWorkingAreas(CMainFrame& mainFrame);
    // Moves the main frame to the screen's place on the monitor work area.
    static void PlaceMainFrameInMonitor(CMainFrame* mainFrame, const RECT& monitor, const ::Layouts::SCREEN* screen);
    // Links the panes whose segments name another segment's id in `groupExtra`.
    static void LinkLayoutPanes(CMainFrame& mainFrame, const ::Layouts::LAYOUTINFO& layout);

    // --- Filling
    // Puts the open series into the empty views of all working areas; false only without a main
    // frame.
    static bool FillLayoutWithSeries();
    // The content a built-in layout applied from this view keeps showing (purpose 19).
    static LayoutContent& BuildLayoutSelection(LayoutContent& content, IFrameView& view, std::int32_t purpose);

    // --- Capturing
    // The present arrangement as a new layout (named "Starting_layout" when `asStarting`);
    // null without a main frame.
    std::unique_ptr<::Layouts::LAYOUTINFO> CaptureLayout(const std::wstring& name, bool asStarting, bool linkViews,
                                                         const CaptureCallback& callback);

    // The state's layout store; null before the state made it.
    static CLayoutInfoManager* Get();

    // --- The stored layouts (CLayoutInfoManagerStore*.cpp)
    // The name lists by kind.
    static constexpr std::int32_t kRecentList = 0;
    static constexpr std::int32_t kFavouriteList = 1;
    static constexpr std::int32_t kOtherList = 2;
    static constexpr std::int32_t kAllLists = -1;
    // The recent list keeps at most this many names.
    static constexpr std::size_t kRecentLimit = 7;

    // Reads the stored layouts and the starting layout, applies the starting layout (or a single
    // pane), loads the name lists and drops the shortcuts of layouts that are gone.
    void LoadLayouts();
    // The next LoadLayouts or list lookup reads the recent list again.
    void ClearRecentLoaded() { m_recentLoaded = false; }

    // Lookups; none changes anything.
    std::int32_t GetCount(bool all) const;
    ::Layouts::LAYOUTINFO* GetAt(std::int32_t index) const;
    ::Layouts::LAYOUTINFO* FindByName(const std::wstring& name) const;
    bool Exists(const std::wstring& name) const { return FindByName(name) != nullptr; }
    ::Layouts::LAYOUTINFO* FindByUid(const char* uid) const;
    bool IsUidFree(const std::string& uid) const;
    // Loads the favourite and recent lists first when they were not read yet.
    std::int32_t GetListCount(std::int32_t kind);
    // Kind 0 counts from the newest recent name, kinds 1 and 2 from the start of their list.
    ::Layouts::LAYOUTINFO* GetListLayout(std::int32_t kind, std::int32_t index);
    bool IsFavourite(const ::Layouts::LAYOUTINFO& layout) const;
    // The starting layout read at load or captured on close; may be null.
    const ::Layouts::LAYOUTINFO* GetStartingLayout() const { return m_startingLayout.get(); }
    const std::vector<std::wstring>& GetDeletedDefaults() const { return m_deletedDefaults; }

    // Changes. Each change of a layout is stored at once; the lists are written on close.
    // Captures the present arrangement as a new layout, stores it and appends its name to the
    // list of `kind` (no list for another kind); `asStarting` replaces the starting layout.
    void AddLayout(const std::wstring& name, std::int32_t kind, bool asStarting);
    // Writes the layout to "Layouts\List"; a layout that cannot be written leaves the stored
    // value as it was. False when nothing was written.
    bool SaveLayout(::Layouts::LAYOUTINFO& layout);
    // Whether the name was in one of the three lists.
    bool RemoveLayout(const std::wstring& name, bool fromLists, bool deleteStored, bool rememberDefault);
    bool RenameLayout(::Layouts::LAYOUTINFO& layout, const std::wstring& newName);
    // Moves the layout's name to the end of the recent list (dropping the oldest past seven).
    void AddRecent(const ::Layouts::LAYOUTINFO& layout);
    void AddToList(std::int32_t kind, const ::Layouts::LAYOUTINFO& layout);
    void RemoveFromList(std::int32_t kind, const std::wstring& name);
    void RemoveLayoutFromList(std::int32_t kind, const ::Layouts::LAYOUTINFO& layout);
    // Reads the layouts stored back to back; a layout replaces the one of its name (after the
    // question when `askOnDuplicate`). False at the first block that cannot be read; those
    // before it stay.
    bool ImportLayouts(std::span<const std::uint8_t> bytes, bool save, std::uint8_t isDefault, bool askOnDuplicate,
                       bool resetAspects);
    // Shows the deleted defaults again and brings every default back as the program carries it.
    void RestoreDefaults();
    // The main frame closes: the starting layout (not in touch-screen mode) and the lists.
    bool SaveOnClose();
    // A list is written only once it was read, so that a run that never loaded it (no main frame
    // shown) keeps the user's list.
    void SaveRecent() const;
    void SaveFavourites() const;
    void SaveDeletedDefaults() const;

protected:
    // The layout's blob appended to `bytes`; false (nothing appended) when it cannot be built.
    virtual bool SerialiseLayout(const ::Layouts::LAYOUTINFO& layout, std::vector<std::uint8_t>& bytes) const;

private:
    // Copies what the older registry locations hold, once, before "Layouts\List" exists.
    static void MigrateOldKeys();
    void LoadRecent();
    void LoadFavourites();
    void BuildOtherList();
    void LoadDeletedDefaults();
    static void WriteNameList(const std::vector<std::wstring>& names, const wchar_t* valueName);
    // The shortcuts bound to a layout that is no longer there go.
    void PurgeLayoutHotKeys() const;
    // Writes the blob under the layout's number, giving it the next one (and moving the value it
    // was read from) when it has none; false when no number is left.
    bool StoreUnderNumber(::Layouts::LAYOUTINFO& layout, const std::vector<std::uint8_t>& bytes);
    // The value a layout is stored under when it has no number of its own.
    std::wstring UnnumberedValueName(const ::Layouts::LAYOUTINFO& layout) const;
    std::vector<std::wstring>* ListOfKind(std::int32_t kind);

    std::vector<std::unique_ptr<::Layouts::LAYOUTINFO>> m_layouts;
    std::unique_ptr<::Layouts::LAYOUTINFO> m_startingLayout;
    std::vector<std::wstring> m_recent;
    std::vector<std::wstring> m_favourites;
    std::vector<std::wstring> m_others;
    std::vector<std::wstring> m_deletedDefaults;
    std::vector<std::unique_ptr<LayoutMonitor>> m_monitors;
    std::int32_t m_maxNumber = 0;
    bool m_recentLoaded = false;
    bool m_favouritesLoaded = false;
    // Stored layouts without a number of their own, by the value name they were read from.
    std::map<const ::Layouts::LAYOUTINFO*, std::wstring> m_valueNames;
};

// The screen assignment of the layout for the monitors connected now.
CMonitorScreensConfig& BuildScreenAssignment(const Layouts::LAYOUTINFO& layout, CMonitorScreensConfig& assignment,
                                             CLayoutInfoManager::ScreenQuestion question);
// A screen of kind 1 over the whole work area with one pane of one cell; owned by the caller.
std::unique_ptr<Layouts::SCREEN> MakeDefaultScreen();
// Reading order of two working areas by their window rectangles.
bool CompareWorkingAreaPosition(const CWorkingAreaWnd* a, const CWorkingAreaWnd* b);

// Makes the state's layout store with its other members; the program calls it at start-up.
void RegisterLayoutInfoManagerMaker();
