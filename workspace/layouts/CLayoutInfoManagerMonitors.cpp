#include "workspace/layouts/CLayoutInfoManager.h"

#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"
#include "settings/LayoutStoreValues.h"
#include "settings/ViewToolSettings.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/layouts/LayoutMonitorList.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace {

BOOL CollectMonitorRect(HMONITOR, HDC, RECT* monitorRect, LPARAM data)
{
    if (monitorRect != nullptr)
        reinterpret_cast<std::vector<RECT>*>(data)->push_back(*monitorRect);
    return TRUE;
}

CMainFrame* ApplicationMainFrame()
{
    auto* mainFrame = FindApplicationMainFrame();
    return mainFrame != nullptr && mainFrame->GetSafeHwnd() != nullptr ? mainFrame : nullptr;
}

// The rectangle a frame stands on: its normal rectangle while it is minimised.
RECT FramePlaceRect(HWND frame)
{
    RECT rect{};
    if (IsIconic(frame)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (GetWindowPlacement(frame, &placement))
            return placement.rcNormalPosition;
    }
    GetWindowRect(frame, &rect);
    return rect;
}

// The monitor rectangles of the displays; the desktop window's rectangle once the enumeration
// has failed, now or before, or when the host has no monitor at all.
std::vector<RECT> CollectMonitorRects()
{
    std::vector<RECT> rects;
    Global_C& global = Global_C::Instance();
    if (!global.IsDisplayEnumerationFailed() &&
        !EnumDisplayMonitors(nullptr, nullptr, &CollectMonitorRect, reinterpret_cast<LPARAM>(&rects)))
        global.SetDisplayEnumerationFailed(true);
    if (global.IsDisplayEnumerationFailed() || rects.empty()) {
        rects.clear();
        RECT desktop{};
        GetWindowRect(GetDesktopWindow(), &desktop);
        rects.push_back(desktop);
    }
    return rects;
}

// Column numbers by left edge; monitors that overlap horizontally then share a column.
std::vector<std::int32_t> NumberByLeftEdge(const std::vector<RECT>& rects)
{
    const std::size_t n = rects.size();
    std::vector<std::int32_t> numbers(n, 1);
    if (n <= 1)
        return numbers;
    std::vector<LONG> lefts(n, std::numeric_limits<LONG>::max());
    lefts[0] = rects[0].left;
    for (std::size_t j = 1; j < n; ++j) {
        if (rects[j].left != lefts[j - 1])
            lefts[j] = rects[j].left;
    }
    std::sort(lefts.begin(), lefts.end());
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t slot = n; slot-- > 0;) {
            if (lefts[slot] == rects[i].left) {
                numbers[i] = static_cast<std::int32_t>(slot) + 1;
                break;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (numbers[i] == 1)
            continue;
        for (std::size_t k = 0; k < n; ++k) {
            if (numbers[k] == numbers[i] - 1 && rects[k].right > rects[i].left) {
                numbers[i] = numbers[k];
                break;
            }
        }
    }
    return numbers;
}

// The list of the application state when it knows the displays, refreshed first so that it
// does; else the host's list.
state::Monitors& RefreshedMonitorList()
{
    state::Monitors* own = Global_C::Instance().GetMonitors();
    if (own != nullptr)
        own->Refresh();
    state::Monitors& list = GetLayoutMonitorList();
    if (&list != own)
        list.Refresh();
    return list;
}

std::vector<state::MonitorRecord> ReadMonitorRecords(state::Monitors& list)
{
    std::vector<state::MonitorRecord> records;
    const std::int32_t count = list.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        state::MonitorRecord record;
        if (list.GetMonitor(i, record))
            records.push_back(std::move(record));
    }
    return records;
}

}

std::int32_t CLayoutInfoManager::RefreshMonitors()
{
    m_monitors.clear();
    const std::vector<RECT> rects = CollectMonitorRects();
    const std::vector<std::int32_t> numbers = NumberByLeftEdge(rects);
    std::vector<LayoutMonitor> found(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        found[i].workArea = rects[i];
        found[i].number = numbers[i];
        found[i].row = 1;
    }
    const auto firstWithNumber = [&](std::int32_t number) -> const LayoutMonitor* {
        const auto it =
            std::find_if(found.begin(), found.end(), [&](const LayoutMonitor& m) { return m.number == number; });
        return it != found.end() ? &*it : nullptr;
    };
    const auto firstAtCorner = [&](const state::MonitorRecord& record) -> const LayoutMonitor* {
        const auto it = std::find_if(found.begin(), found.end(), [&](const LayoutMonitor& m) {
            return m.workArea.left == record.x && m.workArea.top == record.y;
        });
        return it != found.end() ? &*it : nullptr;
    };

    state::Monitors& list = RefreshedMonitorList();
    std::vector<int> skipNumbers;
    Settings::GetSkipLayoutMonitors(skipNumbers);
    if (!skipNumbers.empty()) {
        bool cleared = false;
        for (const int number : skipNumbers) {
            const LayoutMonitor* entry = firstWithNumber(number);
            if (entry == nullptr)
                continue;
            for (const state::MonitorRecord& record : ReadMonitorRecords(list)) {
                if (record.active && record.used && record.x == entry->workArea.left &&
                    record.y == entry->workArea.top) {
                    list.SetUsed(record.adapterKey, record.monitorName, false);
                    cleared = true;
                    break;
                }
            }
        }
        if (cleared) {
            list.Save();
            list.EnsureOneUsed();
        }
        Settings::DeleteSkipLayoutMonitors();
    }

    std::vector<std::int32_t> excluded;
    for (const state::MonitorRecord& record : ReadMonitorRecords(list)) {
        if (!record.active || record.used)
            continue;
        if (const LayoutMonitor* entry = firstAtCorner(record))
            excluded.push_back(entry->number);
    }

    // Ordered by number; equal numbers keep the order the displays were listed in.
    std::stable_sort(found.begin(), found.end(),
                     [](const LayoutMonitor& a, const LayoutMonitor& b) { return a.number < b.number; });
    std::int32_t usable = 0;
    for (LayoutMonitor& entry : found) {
        entry.skipped = std::find(excluded.begin(), excluded.end(), entry.number) != excluded.end() ? 1 : 0;
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(MonitorFromPoint(POINT{entry.workArea.left, entry.workArea.top}, MONITOR_DEFAULTTONEAREST),
                            &info))
            entry.workArea = info.rcWork;
        if (entry.skipped == 0)
            ++usable;
        m_monitors.push_back(std::make_unique<LayoutMonitor>(entry));
    }
    return usable;
}

bool CLayoutInfoManager::MonitorOfRect(const RECT& rect, std::int32_t& number, std::int32_t& row) const
{
    const POINT centre = CRect(rect).CenterPoint();
    for (const auto& entry : m_monitors) {
        if (CRect(entry->workArea).PtInRect(centre)) {
            number = entry->number;
            row = entry->row;
            return entry->skipped == 0;
        }
    }
    number = -1;
    row = -1;
    return false;
}

bool CLayoutInfoManager::GetMonitorRect(std::int32_t number, std::int32_t row, RECT& rect,
                                        const std::vector<std::int32_t>* exclusions, bool exact) const
{
    const auto wanted = std::find_if(m_monitors.begin(), m_monitors.end(),
                                     [&](const auto& entry) { return entry->number == number && entry->row == row; });
    if (wanted == m_monitors.end())
        return false;
    if (exact || (*wanted)->skipped == 0) {
        rect = (*wanted)->workArea;
        return true;
    }
    const auto fits = [&](const std::unique_ptr<LayoutMonitor>& entry) {
        return entry->skipped == 0 && (exclusions == nullptr || std::find(exclusions->begin(), exclusions->end(),
                                                                          entry->number) == exclusions->end());
    };
    const auto after = std::find_if(std::next(wanted), m_monitors.end(), fits);
    if (after != m_monitors.end()) {
        rect = (*after)->workArea;
        return true;
    }
    for (auto before = wanted; before != m_monitors.begin();) {
        --before;
        if (fits(*before)) {
            rect = (*before)->workArea;
            return true;
        }
    }
    return false;
}

bool CLayoutInfoManager::PickMonitorNumber(bool rightmost, std::int32_t& number, std::int32_t& row) const
{
    bool any = false;
    std::int32_t picked = 0;
    for (const auto& entry : m_monitors) {
        if (entry->skipped != 0)
            continue;
        if (!any || (rightmost ? entry->number > picked : entry->number < picked))
            picked = entry->number;
        any = true;
    }
    if (!any)
        return false;
    number = picked;
    row = 1;
    return true;
}

bool CLayoutInfoManager::FindFreeMonitorRect(RECT& rect)
{
    CMainFrame* mainFrame = ApplicationMainFrame();
    if (mainFrame == nullptr)
        return false;
    std::vector<RECT> frames;
    RECT frameRect{};
    if (GetWindowRect(mainFrame->GetSafeHwnd(), &frameRect))
        frames.push_back(frameRect);
    for (CWorkingAreaFrameWnd* extra : mainFrame->GetExtraScreenFrames()) {
        if (extra != nullptr && extra->GetSafeHwnd() != nullptr && GetWindowRect(extra->GetSafeHwnd(), &frameRect))
            frames.push_back(frameRect);
    }
    RefreshMonitors();
    const std::size_t size = m_monitors.size();
    std::vector<bool> marked(size + 1, false);
    const auto mark = [&](std::int32_t number) {
        if (number >= 1 && static_cast<std::size_t>(number) <= size)
            marked[static_cast<std::size_t>(number)] = true;
    };
    for (const auto& entry : m_monitors) {
        if (entry->skipped != 0)
            mark(entry->number);
    }
    for (const RECT& frame : frames) {
        std::int32_t number = -1;
        std::int32_t row = -1;
        if (MonitorOfRect(frame, number, row))
            mark(number);
    }
    for (std::size_t number = 1; number <= size; ++number) {
        if (!marked[number])
            return GetMonitorRect(static_cast<std::int32_t>(number), 1, rect, nullptr, false);
    }
    return false;
}

void CLayoutInfoManager::RehomeFrames()
{
    CMainFrame* mainFrame = ApplicationMainFrame();
    if (mainFrame == nullptr)
        return;
    const int fullScreenMode = mainFrame->GetFullScreenMode();
    if (fullScreenMode != 0)
        mainFrame->SetFullScreenMode(0);
    RefreshMonitors();
    // A copy: moving the frames may change the frame's own lists.
    std::vector<IFrameWorkingArea*> frameAreas;
    mainFrame->GetWorkingAreas(frameAreas, true);
    const std::vector<CWorkingAreaWnd*> areas = ToWorkingAreaWnds(frameAreas);
    const auto frameOf = [](CWorkingAreaWnd* area) -> HWND {
        CFrameWnd* frame = area != nullptr ? area->GetParentFrame() : nullptr;
        return frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    };
    const HWND mainWindow = mainFrame->GetSafeHwnd();
    std::int32_t mainNumber = -1;
    std::int32_t mainRow = -1;
    bool moved = false;
    bool stopped = false;
    for (CWorkingAreaWnd* area : areas) {
        const HWND frame = frameOf(area);
        if (frame == nullptr)
            continue;
        std::int32_t number = -1;
        std::int32_t row = -1;
        const bool stays = MonitorOfRect(FramePlaceRect(frame), number, row);
        if (frame == mainWindow) {
            mainNumber = number;
            mainRow = row;
        }
        if (stays)
            continue;
        moved = true;
        if (IsIconic(frame))
            ShowWindow(frame, SW_RESTORE);
        if (IsZoomed(frame))
            ShowWindow(frame, SW_RESTORE);
        RECT target{};
        bool picked = false;
        std::int32_t pickedNumber = -1;
        std::int32_t pickedRow = -1;
        if (!FindFreeMonitorRect(target)) {
            picked = PickMonitorNumber(true, pickedNumber, pickedRow) &&
                     GetMonitorRect(pickedNumber, 1, target, nullptr, false);
            if (!picked) {
                stopped = true;
                break;
            }
        }
        SetWindowPos(frame, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                     SWP_NOZORDER | SWP_FRAMECHANGED);
        ShowWindow(frame, SW_SHOWMAXIMIZED);
        if (frame == mainWindow && picked) {
            mainNumber = pickedNumber;
            mainRow = 1;
        }
    }
    if (fullScreenMode != 0) {
        mainFrame->SetFullScreenMode(fullScreenMode);
        return;
    }
    if (!moved || stopped)
        return;
    int offset = 0;
    for (CWorkingAreaWnd* area : areas) {
        const HWND frame = frameOf(area);
        if (frame == nullptr || frame == mainWindow)
            continue;
        RECT rect{};
        GetWindowRect(frame, &rect);
        std::int32_t number = -1;
        std::int32_t row = -1;
        MonitorOfRect(rect, number, row);
        if (number != mainNumber || row != mainRow)
            continue;
        offset += GetSystemMetrics(SM_CYCAPTION);
        RECT workArea{};
        if (!GetMonitorRect(mainNumber, mainRow, workArea, nullptr, true))
            continue;
        if (IsZoomed(frame))
            ShowWindow(frame, SW_RESTORE);
        SetWindowPos(frame, nullptr, workArea.left + offset, workArea.top + offset, 400, 400,
                     SWP_NOZORDER | SWP_SHOWWINDOW);
    }
}

void CLayoutInfoManager::NumberScreensByMonitor(::Layouts::LAYOUTINFO& layout)
{
    RefreshMonitors();
    std::int32_t largestRow = 0;
    std::int32_t largestColumn = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> taken;
    for (const auto& screen : layout.screens) {
        MonitorOfRect(screen->monitorRect, screen->monitorColumn, screen->monitorRow);
        largestRow = std::max(largestRow, screen->monitorRow);
        largestColumn = std::max(largestColumn, screen->monitorColumn);
        taken.emplace_back(screen->monitorColumn, screen->monitorRow);
    }
    std::vector<std::int32_t> freeColumns;
    std::vector<std::int32_t> freeRows;
    for (const auto& entry : m_monitors) {
        const std::pair<std::int32_t, std::int32_t> position{entry->number, entry->row};
        if (std::find(taken.begin(), taken.end(), position) != taken.end())
            continue;
        auto placeholder = std::make_unique<::Layouts::SCREEN>(::Layouts::SCREEN::kNoWorkingAreaKind, entry->number,
                                                               entry->row, 1.0, 1.0, nullptr);
        placeholder->monitorRect = entry->workArea;
        layout.screens.push_back(std::move(placeholder));
        freeColumns.push_back(entry->number);
        freeRows.push_back(entry->row);
    }
    const auto takeFreePosition = [&](::Layouts::SCREEN& screen) {
        screen.monitorColumn = freeColumns.back();
        screen.monitorRow = freeRows.back();
        freeColumns.pop_back();
        freeRows.pop_back();
    };
    const auto takeNewColumn = [&](::Layouts::SCREEN& screen) {
        screen.monitorColumn = ++largestColumn;
        screen.monitorRow = largestRow;
    };
    // Every pass that finds a shared position moves one screen to a free position (finitely
    // many) or to a column of its own, so the passes end.
    for (bool separated = true; separated;) {
        separated = false;
        for (const auto& s : layout.screens) {
            if (s->kind == ::Layouts::SCREEN::kNoWorkingAreaKind)
                continue;
            const auto t = std::find_if(layout.screens.begin(), layout.screens.end(), [&](const auto& other) {
                return other != s && other->monitorColumn == s->monitorColumn && other->monitorRow == s->monitorRow;
            });
            if (t == layout.screens.end())
                continue;
            const bool freeLeft = !freeColumns.empty();
            if (s->kind == ::Layouts::SCREEN::kMainFrameKind) {
                if (freeLeft)
                    takeFreePosition(**t);
                else
                    takeNewColumn(**t);
            } else if (freeLeft) {
                takeFreePosition(*s);
            } else {
                const bool sMoves = (*t)->kind == ::Layouts::SCREEN::kMainFrameKind || (*t)->width > s->width;
                takeNewColumn(sMoves ? *s : **t);
            }
            separated = true;
            break;
        }
    }
}
