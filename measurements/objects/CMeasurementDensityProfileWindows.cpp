// The density profile's graph windows: opened beside the line's end, one per view, kept current
// as the views change, moved with the profile's copies, and destroyed on the interface thread that
// owns each of them.
#include "measurements/objects/CMeasurementDensityProfile.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/ShownValueConverter.h"
#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/MessageFunctions.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

bool IsWindowShown(const CMeasurementDensityProfileWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr && window->IsWindowVisible() != FALSE;
}

// The window goes on the interface thread that owns it: a window is destroyed by its own thread,
// so a caller on another one waits while that thread's frame runs the destruction or, without a
// frame there, while the window answers the message that destroys it. The window tells its profile
// nothing on the way: the caller may hold the store's lock that the window's notices would wait
// for. True when the window is gone, and only then may its object be deleted.
bool DestroyOnOwningThread(CMeasurementDensityProfileWnd& window)
{
    const HWND handle = window.GetSafeHwnd();
    if (handle == nullptr || ::IsWindow(handle) == FALSE)
        return true;
    window.MarkDestroyedByProfile();
    if (::GetWindowThreadProcessId(handle, nullptr) == ::GetCurrentThreadId()) {
        window.DestroyWindow();
        return ::IsWindow(handle) == FALSE;
    }
    CGenericFrameWnd* frame = CGenericFrameWnd::GetFrameOfWindowThread(handle);
    if (frame == nullptr || !frame->RunInFrameThread([&window] { window.DestroyWindow(); }, false) ||
        ::IsWindow(handle) != FALSE)
        ::SendMessageW(handle, CMeasurementDensityProfileWnd::GetDestroyMessage(), 0, 0);
    return ::IsWindow(handle) == FALSE;
}

// The largest view coordinate of a graph window's corner: beyond it the line's ends are no place
// on the screen, and converting them to pixels would overflow.
constexpr double kLargestViewCoordinate = 1e9;

bool IsUsableViewPoint(const zolib::Point2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::abs(point.x) < kLargestViewCoordinate &&
           std::abs(point.y) < kLargestViewCoordinate;
}
}

void CMeasurementDensityProfile::DestroyEntries(std::vector<GraphWindowEntry>& removed)
{
    for (GraphWindowEntry& entry : removed) {
        // A window its thread did not destroy (that thread no longer serves its messages) keeps
        // its object: freeing it would leave that thread's handle pointing at freed memory.
        if (entry.window && !DestroyOnOwningThread(*entry.window))
            static_cast<void>(entry.window.release());
        entry.window.reset();
    }
    removed.clear();
}

void CMeasurementDensityProfile::DropClosedEntries()
{
    // The window is already gone: deleting its object is all that is left to do.
    std::erase_if(m_graphWindows, [](const GraphWindowEntry& entry) { return !IsEntryLive(entry); });
}

HRESULT CMeasurementDensityProfile::OpenGraphWindow(CBaseView* view, std::int32_t flags)
{
    zolib::Point3 start;
    zolib::Point3 end;
    auto* transformation = dynamic_cast<CViewTransformation*>(view);
    if (!GetPointByIndex(1, view, end, flags) || !GetPointByIndex(0, view, start, flags) || transformation == nullptr)
        return E_FAIL;

    // The window's size in the view's image coordinates.
    const zolib::Point2 origin = transformation->ToImagePoint(POINT{0, 0});
    const zolib::Point2 corner = transformation->ToImagePoint(POINT{kGraphWidth, kGraphHeight});
    const double width = corner.x - origin.x;
    const double height = corner.y - origin.y;
    // Stored ends may be anything: nothing that is no place on the view becomes a pixel.
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y) ||
        !std::isfinite(width) || !std::isfinite(height))
        return E_FAIL;
    // From the line's end away from its start.
    const bool rightwards = end.x > start.x;
    const bool upwards = end.y < start.y;
    const zolib::Point2 first{rightwards ? end.x : end.x - width, upwards ? end.y - height : end.y};
    const zolib::Point2 second{rightwards ? end.x + width : end.x, upwards ? end.y : end.y + height};
    const zolib::Point2 firstInView = transformation->NormalizedToView(first, 0);
    const zolib::Point2 secondInView = transformation->NormalizedToView(second, 0);
    if (!IsUsableViewPoint(firstInView) || !IsUsableViewPoint(secondInView))
        return E_FAIL;
    POINT a = firstInView.ToPOINT();
    POINT b = secondInView.ToPOINT();
    // Off the line by a few pixels of the interface scale.
    const int offset = static_cast<int>(kGraphOffset * GetGlobalData().GetInterfaceScale());
    const int dx = rightwards ? offset : -offset;
    const int dy = start.y > end.y ? -offset : offset;
    a.x += dx;
    b.x += dx;
    a.y += dy;
    b.y += dy;
    RECT rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    view->ClientToScreen(&rect);

    auto window = std::make_unique<CMeasurementDensityProfileWnd>(*this);
    if (window->Create(GetLabelText(), rect, view->GetPane()) == FALSE || window->GetSafeHwnd() == nullptr)
        return E_FAIL;
    // One window per view: the one open there already gives way to the new one.
    DropClosedEntries();
    CloseGraphWindows(view);
    CMeasurementDensityProfileWnd* opened = window.get();
    m_graphWindows.push_back(GraphWindowEntry{view, std::move(window), 1});

    ComputeProfileForView(view, 0, flags);
    if (view->GetSuvConverter() != nullptr)
        opened->SetUnitText(measurements::GetShownUnitText(*view));
    opened->ShowWindow(SW_SHOW);
    view->SetFocus();
    return S_OK;
}

bool CMeasurementDensityProfile::HasProfileForView(CBaseView* view) const
{
    return std::any_of(m_graphWindows.begin(), m_graphWindows.end(),
                       [view](const GraphWindowEntry& entry) { return entry.view == view && IsEntryLive(entry); });
}

CMeasurementDensityProfileWnd* CMeasurementDensityProfile::FindGraphWindow(CBaseView* view) const
{
    for (const GraphWindowEntry& entry : m_graphWindows) {
        if (entry.view == view && IsEntryLive(entry))
            return entry.window.get();
    }
    return nullptr;
}

void CMeasurementDensityProfile::CloseGraphWindows(CBaseView* view)
{
    std::vector<GraphWindowEntry> removed;
    for (auto entry = m_graphWindows.end(); entry != m_graphWindows.begin();) {
        --entry;
        if (view != nullptr && entry->view != view)
            continue;
        removed.push_back(std::move(*entry));
        entry = m_graphWindows.erase(entry);
    }
    DestroyEntries(removed);
}

std::unique_ptr<CMeasurementDensityProfileWnd> CMeasurementDensityProfile::RemoveGraphWindow(
    CMeasurementDensityProfileWnd* window)
{
    std::unique_ptr<CMeasurementDensityProfileWnd> owned;
    for (auto entry = m_graphWindows.begin(); entry != m_graphWindows.end();) {
        if (window == nullptr || entry->window.get() != window) {
            ++entry;
            continue;
        }
        owned = std::move(entry->window);
        entry = m_graphWindows.erase(entry);
    }
    return owned;
}

void CMeasurementDensityProfile::MoveGraphWindowsOfView(CMeasurementDensityProfile& other, CBaseView* view)
{
    if (&other == this)
        return;
    for (auto entry = m_graphWindows.begin(); entry != m_graphWindows.end();) {
        if (entry->view != view) {
            ++entry;
            continue;
        }
        if (entry->window)
            entry->window->SetProfile(other);
        other.m_graphWindows.push_back(std::move(*entry));
        entry = m_graphWindows.erase(entry);
    }
}

void CMeasurementDensityProfile::MoveAllGraphWindows(CMeasurementDensityProfile& other)
{
    if (&other == this)
        return;
    std::move(m_graphWindows.begin(), m_graphWindows.end(), std::back_inserter(other.m_graphWindows));
    m_graphWindows.clear();
    for (GraphWindowEntry& entry : other.m_graphWindows) {
        if (entry.window)
            entry.window->SetProfile(other);
    }
}

void CMeasurementDensityProfile::ReplaceView(CBaseView* oldView, CBaseView* newView)
{
    for (GraphWindowEntry& entry : m_graphWindows) {
        if (entry.view == oldView)
            entry.view = newView;
    }
}

bool CMeasurementDensityProfile::HoldsGraphWindow(const CMeasurementDensityProfileWnd* window) const
{
    return window != nullptr &&
           std::any_of(m_graphWindows.begin(), m_graphWindows.end(),
                       [window](const GraphWindowEntry& entry) { return entry.window.get() == window; });
}

void CMeasurementDensityProfile::RedrawViewOfWindow(CMeasurementDensityProfileWnd* window)
{
    DropClosedEntries();
    for (const GraphWindowEntry& entry : m_graphWindows) {
        if (window != nullptr && entry.window.get() == window && entry.view != nullptr) {
            entry.view->Invalidate(FALSE);
            return;
        }
    }
}

bool CMeasurementDensityProfile::RecomputeEntryOfView(CBaseView* view, std::int32_t flags)
{
    for (GraphWindowEntry& entry : m_graphWindows) {
        if (entry.view == view)
            entry.dirty = 1;
    }
    return ComputeProfileForView(view, 1, flags);
}

void CMeasurementDensityProfile::RefreshView(CBaseView* view, std::int32_t flags)
{
    DropClosedEntries();
    if (!HasProfileForView(view))
        return;
    if (GetVisiblePoints(view, flags) > 0 && IsWindowShown(FindGraphWindow(view))) {
        RecomputeEntryOfView(view, flags);
        return;
    }
    CloseGraphWindows(view);
}

void CMeasurementDensityProfile::OnLinkedViewUpdate(CBaseView* view, std::intptr_t /*argument*/)
{
    if (view == nullptr || HasProfileForView(view))
        CloseGraphWindows(view);
}

void CMeasurementDensityProfile::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    if (view == nullptr)
        return;
    DropClosedEntries();
    const bool viewShown = view->GetSafeHwnd() != nullptr && view->IsWindowVisible() != FALSE;
    const bool profileShown = GetVisiblePoints(view, flags) > 0;
    if (!viewShown || !profileShown)
        CloseGraphWindows(view);
    if (viewShown && profileShown) {
        RecomputeValues(view, flags);
        UpdateValueLabel(view, flags);
        if (HasProfileForView(view))
            RecomputeEntryOfView(view, flags);
    }
}

bool CMeasurementDensityProfile::UpdateValueLabel(CBaseView* view, std::int32_t flags)
{
    if (view == nullptr || view->GetSuvConverter() == nullptr)
        return false;
    DropClosedEntries();
    const std::wstring unit = measurements::GetShownUnitText(*view);
    const bool shown = GetVisiblePoints(view, flags) > 0;
    for (std::size_t k = m_graphWindows.size(); k-- > 0;) {
        if (shown) {
            m_graphWindows[k].dirty = 1;
            ComputeProfileForView(view, 1, flags);
        }
        if (k < m_graphWindows.size() && m_graphWindows[k].window)
            m_graphWindows[k].window->SetUnitText(unit);
    }
    return true;
}

bool CMeasurementDensityProfile::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    CMeasurement2DLine::UpdateValues(view, force, flags);
    if (GetPointCount() != 2)
        return false;
    if (CMeasurementPointGroup* group = GetGroup(0)) {
        const bool creating = (flags & measurements::kHitCreating) != 0;
        group->SetExtraLabelText(creating ? std::wstring() : L"S", 0);
        group->SetExtraLabelText(creating ? std::wstring() : L"E", 1);
    }
    DropClosedEntries();
    if (m_graphWindows.empty())
        return true;
    for (GraphWindowEntry& entry : m_graphWindows)
        entry.dirty = 1;
    // Each entry is computed at most once: a computation that fails (no points or no image size
    // on its view) leaves its flag set, and asking again would only fail again.
    std::vector<CBaseView*> computed;
    bool all = true;
    const auto computeEntry = [&](std::size_t index) {
        CBaseView* entryView = m_graphWindows[index].view;
        computed.push_back(entryView);
        if (!ComputeProfileForView(entryView, 1, flags)) {
            all = false;
            for (GraphWindowEntry& entry : m_graphWindows) {
                if (entry.view == entryView)
                    entry.dirty = 0;
            }
        }
    };
    std::size_t first = 0;
    for (std::size_t k = 0; k < m_graphWindows.size(); ++k) {
        if (m_graphWindows[k].view == view) {
            first = k;
            break;
        }
    }
    computeEntry(first);
    for (;;) {
        const auto dirty = std::find_if(m_graphWindows.begin(), m_graphWindows.end(), [&](const GraphWindowEntry& e) {
            return e.dirty != 0 && std::find(computed.begin(), computed.end(), e.view) == computed.end();
        });
        if (dirty == m_graphWindows.end())
            break;
        computeEntry(static_cast<std::size_t>(dirty - m_graphWindows.begin()));
    }
    return all;
}

bool CMeasurementDensityProfile::IsEntryLive(const GraphWindowEntry& entry)
{
    return entry.window != nullptr && entry.window->GetSafeHwnd() != nullptr &&
           ::IsWindow(entry.window->GetSafeHwnd()) != FALSE;
}
