#pragma once
// Fakes behind the layout and hanging-protocol pickers: layouts of a name and a built-in flag, a
// layout manager with its three lists, screen area and applications, an embedded working area
// with its variants, and the two group windows: a grid of one item per row that runs an item's
// action straight from its storage when the left button goes up over it, and a header that runs
// its click callback. The working area of the frame holds one pane whose selected view is the
// world's active view.
#include "frames/neighbours/HangingProtocols.h"
#include "frames/neighbours/LayoutPickerParts.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/frames/FrameFakes.h"
#include "tests/frames/bars/WindowedWorkingAreas.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/main/HangingProtocolFakes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pickerfakes {

// The protocol fakes' protocol record (its layout flag standing for a preview) and cast.
using framestest::As;
using protocolfakes::Of;
using protocolfakes::Protocol;

struct Layout {
    std::wstring name;
    bool builtIn = false;
};

class FakeGrid;
class FakeHeader;

// What the fakes answer and what they were asked.
struct World {
    // The layout manager's lists: recent (index 0 the newest), favourites, others. An empty
    // name stands for an entry that names no layout.
    std::vector<Layout> lists[3];
    RECT screenArea{0, 0, 1280, 1024};
    bool hasScreenArea = true;
    int embeddedVariants = 0;
    IFrameView* activeView = nullptr; // set through Activate
    // The one pane of the frame's working area.
    framestest::FakePane pane;
    // "apply <name> auto <0|1> selection <none|view>", "recent <name>", "variant <i>".
    std::vector<std::string> calls;
    // Per grid made, in order: its row height.
    int rowHeight = 100;
    std::vector<FakeGrid*> grids; // alive ones, in order made
    std::vector<FakeHeader*> headers;
    // The protocols.
    std::vector<Protocol*> protocols;
    std::recursive_mutex lock;
    // Whether the lock was held by this thread every time the picker tested or previewed.
    bool lockedWhileFilling = true;
    // Whether a popup was still open when a layout was applied.
    bool popupOpenWhenApplied = false;
};

inline std::unique_ptr<World>& WorldSlot()
{
    static std::unique_ptr<World> world;
    return world;
}

inline World& TheWorld()
{
    return *WorldSlot();
}

// The view becomes the active view: the selected view of the frame's pane.
inline void Activate(IFrameView& view)
{
    TheWorld().activeView = &view;
    TheWorld().pane.views = {&view};
    TheWorld().pane.selected = 0;
}

inline std::shared_ptr<Layouts::LAYOUTINFO> MakeLayout(const Layout& layout)
{
    return {As<Layouts::LAYOUTINFO>(new Layout(layout)), [](Layouts::LAYOUTINFO* made) { delete As<Layout>(made); }};
}

inline const Layout& Of(const Layouts::LAYOUTINFO& layout)
{
    return *As<const Layout>(&layout);
}

// A grid of one item per row, 100 pixels wide.
class FakeGrid final : public CWnd, public frames::LayoutsGrid {
public:
    QV_DECLARE_MESSAGE_MAP()

    struct Item {
        std::wstring label;
        std::shared_ptr<Layouts::LAYOUTINFO> preview;
        std::function<void()> action;
    };

    FakeGrid() : rowHeight(TheWorld().rowHeight) { TheWorld().grids.push_back(this); }
    ~FakeGrid() override
    {
        if (WorldSlot())
            std::erase(TheWorld().grids, this);
    }

    CWnd& GetWindow() override { return *this; }
    bool Create(CWnd& parent, DWORD style, UINT id) override
    {
        createStyle = style;
        return CWnd::Create(nullptr, L"grid", style, RECT{0, 0, 0, 0}, &parent, id) != FALSE;
    }
    void AddItem(const std::wstring& label, std::shared_ptr<Layouts::LAYOUTINFO> preview,
                 std::function<void()> action) override
    {
        items.push_back({label, std::move(preview), std::move(action)});
    }
    int SetMaxWidth(int width) override
    {
        maxWidth = width;
        return std::min(width, kWidth);
    }
    int GetRowHeight() override { return rowHeight; }
    int GetRowCount() override { return static_cast<int>(items.size()); }
    void SetVisibleRows(int rows) override
    {
        if (rows != visibleRows && !items.empty())
            firstRow = 0;
        visibleRows = rows;
    }
    int GetVisibleHeight() override { return visibleRows * rowHeight; }
    int ScrollBy(int rows) override
    {
        const int target = firstRow + rows;
        if (target < 0 || target > GetRowCount() - visibleRows || target == firstRow)
            return -1;
        firstRow = target;
        return target;
    }
    void ScrollTo(int row) override { firstRow = row; }
    void MoveTo(POINT topLeft) override
    {
        if (GetSafeHwnd() != nullptr)
            MoveWindow(topLeft.x, topLeft.y, kWidth, GetVisibleHeight());
    }

    std::vector<std::wstring> Labels() const
    {
        std::vector<std::wstring> labels;
        for (const Item& item : items)
            labels.push_back(item.label);
        return labels;
    }

    static constexpr int kWidth = 100;
    const int rowHeight;
    std::vector<Item> items;
    int maxWidth = 0;
    int visibleRows = 0;
    int firstRow = 0;
    DWORD createStyle = 0;

private:
    // The item's action runs from the grid's own storage: the grid may be gone when it returns.
    void OnLButtonUp(UINT, CPoint point)
    {
        const int index = firstRow + point.y / rowHeight;
        if (index >= 0 && index < GetRowCount() && items[static_cast<std::size_t>(index)].action)
            items[static_cast<std::size_t>(index)].action();
    }
};

inline const MessageMap* FakeGrid::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_LBUTTONUP, &FakeGrid::OnLButtonUp>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

class FakeHeader final : public CWnd, public frames::GridExpandButton {
public:
    QV_DECLARE_MESSAGE_MAP()

    explicit FakeHeader(std::function<void()> onClick) : m_onClick(std::move(onClick))
    {
        TheWorld().headers.push_back(this);
    }
    ~FakeHeader() override
    {
        if (WorldSlot())
            std::erase(TheWorld().headers, this);
    }
    CWnd& GetWindow() override { return *this; }
    bool Create(CWnd& parent, const std::wstring& text, DWORD style, const RECT& rect, UINT id) override
    {
        title = text;
        return CWnd::Create(nullptr, text.c_str(), style, rect, &parent, id) != FALSE;
    }
    bool IsExpanded() override { return expanded; }
    void SetExpanded(bool value) override { expanded = value; }

    std::wstring title;
    bool expanded = true;

private:
    void OnLButtonUp(UINT, CPoint)
    {
        if (m_onClick)
            m_onClick();
    }
    std::function<void()> m_onClick;
};

inline const MessageMap* FakeHeader::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_LBUTTONUP, &FakeHeader::OnLButtonUp>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

// The frame's working area (one pane whose selected view is the world's active view) and the
// pickers' services.
class FakePickerAreas final : public WindowedWorkingAreas {
public:
    FakePickerAreas() { panes = {&TheWorld().pane}; }

    int GetLayoutListCount(int kind) override
    {
        return kind >= 0 && kind < 3 ? static_cast<int>(TheWorld().lists[kind].size()) : 0;
    }
    std::shared_ptr<Layouts::LAYOUTINFO> CopyLayoutListEntry(int kind, int index) override
    {
        if (kind < 0 || kind >= 3 || index < 0 || index >= GetLayoutListCount(kind))
            return nullptr;
        const Layout& layout = TheWorld().lists[kind][static_cast<std::size_t>(index)];
        return layout.name.empty() ? nullptr : MakeLayout(layout);
    }
    std::wstring GetLayoutName(const Layouts::LAYOUTINFO& layout) override { return Of(layout).name; }
    bool IsBuiltInLayout(const Layouts::LAYOUTINFO& layout) override { return Of(layout).builtIn; }
    void ApplyLayoutToScreens(const Layouts::LAYOUTINFO& layout, bool allowAutoPlace,
                              const std::shared_ptr<CImageSelection>& selection) override
    {
        TheWorld().popupOpenWhenApplied = CMFCPopupMenu::GetActiveMenu() != nullptr;
        TheWorld().calls.push_back("apply " + Narrow(Of(layout).name) + " auto " + (allowAutoPlace ? "1" : "0") +
                                   " selection " + (selection ? "view" : "none"));
    }
    void AddRecentLayout(const Layouts::LAYOUTINFO& layout) override
    {
        TheWorld().calls.push_back("recent " + Narrow(Of(layout).name));
    }
    bool GetScreenAreaOfRect(const RECT&, RECT& area) override
    {
        area = TheWorld().screenArea;
        return TheWorld().hasScreenArea;
    }
    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView&) override
    {
        return TheWorld().embeddedVariants > 0 ? As<CEmbeddedWorkingAreaWnd>(&m_embeddedToken) : nullptr;
    }
    std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> GetLayoutVariants(CEmbeddedWorkingAreaWnd&) override
    {
        std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> variants;
        for (int i = 0; i < TheWorld().embeddedVariants; ++i)
            variants.push_back(MakeLayout({L"variant " + std::to_wstring(i), false}));
        return variants;
    }
    std::wstring GetEmbeddedAreaTitle(CEmbeddedWorkingAreaWnd&) override { return L"Curved MPR"; }
    void ShowSelectionContent(CEmbeddedWorkingAreaWnd&, int index,
                              const std::shared_ptr<CImageSelection>& selection) override
    {
        TheWorld().calls.push_back("variant " + std::to_string(index) + (selection ? " with selection" : ""));
    }
    std::shared_ptr<CImageSelection> BuildLayoutSelection(IFrameView& view, int viewType) override
    {
        TheWorld().calls.push_back("selection " + std::to_string(viewType) +
                                   (&view == TheWorld().activeView ? " of the active view" : " of another view"));
        return {As<CImageSelection>(&m_selectionToken), [](CImageSelection*) {}};
    }
    std::unique_ptr<frames::LayoutsGrid> CreateLayoutsGrid() override { return std::make_unique<FakeGrid>(); }
    std::unique_ptr<frames::GridExpandButton> CreateGridExpandButton(std::function<void()> onClick) override
    {
        return std::make_unique<FakeHeader>(std::move(onClick));
    }

    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

private:
    int m_embeddedToken = 0;
    int m_selectionToken = 0;
};

// The application state's protocol manager, whose lock is the world's.
class FakePickerManager final : public state::HangingProtocols {
public:
    void MigrateSettings() override {}
    void InvalidateApplicability() override {}
    std::recursive_mutex& GetLock() override { return TheWorld().lock; }
};

class FakePickerProtocols final : public HangingProtocolStandIn {
public:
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
        NoteLock();
        return !studies.empty() && Of(protocol).applicable;
    }
    bool IsEnabled(CHangingProtocol& protocol) override { return Of(protocol).enabled; }
    std::string GetName(CHangingProtocol& protocol) override { return Of(protocol).name; }
    std::string GetUID(CHangingProtocol& protocol) override { return Of(protocol).uid; }
    std::shared_ptr<Layouts::LAYOUTINFO> CopyPreviewLayout(state::HangingProtocols&,
                                                           CHangingProtocol& protocol) override
    {
        NoteLock();
        const Protocol& of = Of(protocol);
        return of.hasLayout ? MakeLayout({std::wstring(of.name.begin(), of.name.end()), false}) : nullptr;
    }

private:
    // Held by the caller when another thread cannot take it.
    static void NoteLock()
    {
        bool free = false;
        std::thread probe([&free] {
            free = TheWorld().lock.try_lock();
            if (free)
                TheWorld().lock.unlock();
        });
        probe.join();
        if (free)
            TheWorld().lockedWhileFilling = false;
    }
};

}
