#include "platform/window/PaintFunctions.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/window/CaretFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintSet.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowScrollBars.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

using platform::WindowRecord;
using Record = std::shared_ptr<WindowRecord>;

// The highest system colour index a class brush may name as COLOR_x + 1.
constexpr std::uintptr_t kLastSystemColorBrush = 31;

struct RegionDelete {
    void operator()(HRGN region) const noexcept { DeleteObject(region); }
};
using OwnedRegion = std::unique_ptr<std::remove_pointer_t<HRGN>, RegionDelete>;

OwnedRegion RegionOf(const RECT& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return OwnedRegion(CreateRectRgn(0, 0, 0, 0));
    return OwnedRegion(CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom));
}

OwnedRegion EmptyRegion()
{
    return RegionOf(RECT{});
}

OwnedRegion CopyOf(HRGN region)
{
    OwnedRegion copy = EmptyRegion();
    if (region != nullptr)
        CombineRgn(copy.get(), region, nullptr, RGN_COPY);
    return copy;
}

bool IsEmpty(HRGN region)
{
    RECT box;
    return region == nullptr || GetRgnBox(region, &box) <= NULLREGION;
}

RECT BoxOf(HRGN region)
{
    RECT box{};
    if (region != nullptr)
        GetRgnBox(region, &box);
    return box;
}

// A copy of a region handle the caller gave, or null when the handle names no region.
OwnedRegion PixelsOf(HRGN handle)
{
    OwnedRegion copy = EmptyRegion();
    if (CombineRgn(copy.get(), handle, nullptr, RGN_COPY) == ERROR)
        return nullptr;
    return copy;
}

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// The client area within the window, window coordinates.
RECT ClientRectInWindowUnlocked(const WindowRecord& window)
{
    return window.client;
}

RECT ClientSizeUnlocked(const WindowRecord& window)
{
    const RECT client = ClientRectInWindowUnlocked(window);
    return RECT{0, 0, Width(client), Height(client)};
}

// Where a window's top-left corner lies in its top-level window, whose back buffer it shares.
POINT WindowOriginInRootUnlocked(const WindowRecord& window)
{
    POINT origin{0, 0};
    const WindowRecord* current = &window;
    while (current->parent != nullptr) {
        const Record parent = platform::LookUpWindowUnlocked(current->parent);
        if (!parent)
            break;
        const RECT client = ClientRectInWindowUnlocked(*parent);
        origin.x += current->rect.left + client.left;
        origin.y += current->rect.top + client.top;
        current = parent.get();
    }
    return origin;
}

POINT ClientOriginInRootUnlocked(const WindowRecord& window)
{
    const POINT origin = WindowOriginInRootUnlocked(window);
    const RECT client = ClientRectInWindowUnlocked(window);
    return POINT{origin.x + client.left, origin.y + client.top};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Shifted(RECT rect, POINT by)
{
    return RECT{rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

bool HasStyle(const WindowRecord& window, DWORD style)
{
    std::shared_lock guard(platform::WindowLock());
    return (window.style & style) != 0;
}

bool IsShownUnlocked(const WindowRecord& window)
{
    if (window.messageOnly)
        return false;
    for (const WindowRecord* current = &window;;) {
        if ((current->style & WS_VISIBLE) == 0 || current->redrawOff)
            return false;
        if (current->parent == nullptr)
            return true;
        const Record parent = platform::LookUpWindowUnlocked(current->parent);
        if (!parent)
            return false;
        current = parent.get();
    }
}

// The window rectangle of a child in its top-level window's coordinates.
RECT WindowRectInRootUnlocked(const WindowRecord& window)
{
    const POINT origin = WindowOriginInRootUnlocked(window);
    return RECT{origin.x, origin.y, origin.x + Width(window.rect), origin.y + Height(window.rect)};
}

void Subtract(HRGN region, const RECT& rect)
{
    const OwnedRegion cut = RegionOf(rect);
    CombineRgn(region, region, cut.get(), RGN_DIFF);
}

void Intersect(HRGN region, const RECT& rect)
{
    const OwnedRegion keep = RegionOf(rect);
    CombineRgn(region, region, keep.get(), RGN_AND);
}

// The part of a window that shows, in its top-level window's coordinates: its client area (or
// the whole window) within every parent's client area, minus overlapping siblings above it
// for each level with WS_CLIPSIBLINGS, and minus its children with `clipChildren`.
OwnedRegion VisibleRegionInRootUnlocked(const WindowRecord& window, bool wholeWindow, bool clipChildren,
                                         bool clipSiblings)
{
    if (!IsShownUnlocked(window))
        return EmptyRegion();
    const RECT own = wholeWindow ? WindowRectInRootUnlocked(window)
                                 : Shifted(ClientSizeUnlocked(window), ClientOriginInRootUnlocked(window));
    OwnedRegion visible = RegionOf(own);
    // Every window up the chain keeps to its shape.
    for (const WindowRecord* shaped = &window; shaped != nullptr;) {
        if (shaped->windowRegion != nullptr) {
            const OwnedRegion shape = CopyOf(shaped->windowRegion);
            const POINT origin = WindowOriginInRootUnlocked(*shaped);
            OffsetRgn(shape.get(), origin.x, origin.y);
            CombineRgn(visible.get(), visible.get(), shape.get(), RGN_AND);
        }
        const Record up = shaped->parent != nullptr ? platform::LookUpWindowUnlocked(shaped->parent) : nullptr;
        shaped = up.get();
    }
    const WindowRecord* current = &window;
    bool siblings = clipSiblings;
    while (current->parent != nullptr) {
        const Record parent = platform::LookUpWindowUnlocked(current->parent);
        if (!parent)
            break;
        Intersect(visible.get(), Shifted(ClientSizeUnlocked(*parent), ClientOriginInRootUnlocked(*parent)));
        if (siblings) {
            for (HWND sibling : parent->children) {
                if (sibling == current->handle)
                    break;
                const Record above = platform::LookUpWindowUnlocked(sibling);
                if (above && (above->style & WS_VISIBLE) != 0)
                    Subtract(visible.get(), WindowRectInRootUnlocked(*above));
            }
        }
        current = parent.get();
        siblings = (current->style & WS_CLIPSIBLINGS) != 0;
    }
    if (clipChildren) {
        for (HWND child : window.children) {
            const Record below = platform::LookUpWindowUnlocked(child);
            if (below && (below->style & WS_VISIBLE) != 0)
                Subtract(visible.get(), WindowRectInRootUnlocked(*below));
        }
    }
    return visible;
}

// The top-level window's back buffer at its current size, made or remade as needed. A remade
// buffer starts black; the size change that caused it invalidates the window anyway.
HBITMAP BackBufferUnlocked(WindowRecord& root)
{
    const int width = std::max<int>(Width(root.rect), 1);
    const int height = std::max<int>(Height(root.rect), 1);
    if (root.backBuffer != nullptr) {
        BITMAP description{};
        if (GetObjectW(root.backBuffer, sizeof description, &description) != 0 && description.bmWidth == width
            && description.bmHeight == height)
            return root.backBuffer;
        DeleteObject(root.backBuffer);
        root.backBuffer = nullptr;
    }
    const BITMAPINFO info = platform::DibInfo(width, -height, 32);
    void* bits = nullptr;
    root.backBuffer = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    return root.backBuffer;
}

// The DCs given out on windows, so that ReleaseDC knows its own.
struct GivenDc {
    HWND window;
    HWND root;
    bool screen;
};

struct GivenDcs {
    std::mutex lock;   // Guards dcs.
    std::unordered_map<HDC, GivenDc> dcs;
};

GivenDcs& TheGivenDcs()
{
    static GivenDcs& given = *new GivenDcs;
    return given;
}

// Fails, with the error set, for windows that cannot be painted by this thread.
Record PaintableWindow(HWND window)
{
    Record record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (record->messageOnly || record->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return record;
}

// A DC on the window's back buffer. `limit`, when given, is in the DC's own coordinates.
HDC MakeWindowDc(const Record& window, bool wholeWindow, bool clipChildren, bool clipSiblings,
                 HRGN limit)
{
    HDC dc = nullptr;
    HWND root = nullptr;
    {
        std::unique_lock guard(platform::WindowLock());
        const Record top = platform::RootOfUnlocked(window);
        if (!top)
            return nullptr;
        root = top->handle;
        const HBITMAP buffer = BackBufferUnlocked(*top);
        if (buffer == nullptr)
            return nullptr;
        const POINT origin = wholeWindow ? WindowOriginInRootUnlocked(*window) : ClientOriginInRootUnlocked(*window);
        OwnedRegion clip = VisibleRegionInRootUnlocked(*window, wholeWindow, clipChildren, clipSiblings);
        OffsetRgn(clip.get(), -origin.x, -origin.y);
        if (limit != nullptr)
            CombineRgn(clip.get(), clip.get(), limit, RGN_AND);
        dc = platform::CreateWindowSurfaceDC(buffer, origin, clip.get());
    }
    if (dc == nullptr)
        return nullptr;
    std::lock_guard guard(TheGivenDcs().lock);
    TheGivenDcs().dcs[dc] = GivenDc{window->handle, root, false};
    return dc;
}

// Wakes the owner of a window that now needs painting.
void NotifyOwner(DWORD threadId)
{
    if (const auto queue = platform::QueueOfThread(threadId))
        queue->NotifyPaint();
}

bool IncludesChildren(const WindowRecord& window, UINT flags)
{
    if ((flags & RDW_ALLCHILDREN) != 0)
        return true;
    if ((flags & RDW_NOCHILDREN) != 0)
        return false;
    return (window.style & WS_CLIPCHILDREN) == 0;
}

// Adds `area` (client coordinates; null: the whole client area) to the update region of the
// window and, as the flags say, of its children. Collects the threads to wake.
void InvalidateUnlocked(WindowRecord& window, HRGN area, UINT flags, std::vector<DWORD>& owners)
{
    if (window.messageOnly || window.redrawOff)
        return;
    // A window whose whole client area already waits for its paint, asked to paint all of it
    // again: nothing changes, and its thread knows already. Windows that redraw on every new
    // value (graphs fed while they wait to paint) ask this often.
    if (area == nullptr && (flags & RDW_FRAME) == 0 && window.update != nullptr &&
        ((flags & RDW_ERASE) == 0 || window.updateErase) &&
        (window.children.empty() || !IncludesChildren(window, flags))) {
        RECT box{};
        const RECT client = ClientSizeUnlocked(window);
        if (GetRgnBox(window.update, &box) == SIMPLEREGION && box.left == client.left && box.top == client.top &&
            box.right == client.right && box.bottom == client.bottom)
            return;
    }
    OwnedRegion added = area != nullptr ? CopyOf(area) : RegionOf(ClientSizeUnlocked(window));
    Intersect(added.get(), ClientSizeUnlocked(window));
    const bool frame = (flags & RDW_FRAME) != 0;
    if (!IsEmpty(added.get()) || frame) {
        if (window.update == nullptr)
            window.update = EmptyRegion().release();
        CombineRgn(window.update, window.update, added.get(), RGN_OR);
        if ((flags & RDW_ERASE) != 0)
            window.updateErase = true;
        if (frame)
            window.updateFrame = true;
        platform::NotePaintStateUnlocked(window);
        owners.push_back(window.threadId);
    }
    if (!IncludesChildren(window, flags))
        return;
    // Children take what falls on them; the frame is theirs only with RDW_ALLCHILDREN.
    const UINT childFlags = (flags & RDW_ALLCHILDREN) != 0 ? flags : flags & ~RDW_FRAME;
    for (HWND handle : window.children) {
        const Record child = platform::LookUpWindowUnlocked(handle);
        if (!child)
            continue;
        OwnedRegion inChild = CopyOf(added.get());
        OffsetRgn(inChild.get(), -(child->rect.left + ClientRectInWindowUnlocked(*child).left),
                               -(child->rect.top + ClientRectInWindowUnlocked(*child).top));
        InvalidateUnlocked(*child, inChild.get(), childFlags, owners);
    }
}

void ValidateUnlocked(WindowRecord& window, HRGN area, UINT flags)
{
    if (area == nullptr) {
        DeleteObject(window.update);
        window.update = nullptr;
        window.updateErase = false;
        if ((flags & RDW_NOFRAME) != 0)
            window.updateFrame = false;
    } else if (window.update != nullptr) {
        CombineRgn(window.update, window.update, area, RGN_DIFF);
        if (IsEmpty(window.update)) {
            DeleteObject(window.update);
            window.update = nullptr;
            window.updateErase = false;
        }
    }
    if ((flags & RDW_NOERASE) != 0)
        window.updateErase = false;
    platform::NotePaintStateUnlocked(window);
    if (!IncludesChildren(window, flags))
        return;
    for (HWND handle : window.children) {
        const Record child = platform::LookUpWindowUnlocked(handle);
        if (!child)
            continue;
        if (area == nullptr) {
            ValidateUnlocked(*child, nullptr, flags);
            continue;
        }
        OwnedRegion inChild = CopyOf(area);
        OffsetRgn(inChild.get(), -(child->rect.left + ClientRectInWindowUnlocked(*child).left),
                               -(child->rect.top + ClientRectInWindowUnlocked(*child).top));
        ValidateUnlocked(*child, inChild.get(), flags);
    }
}

// Whether the window or a window above it has its redrawing off.
bool RedrawOffUnlocked(const WindowRecord& window)
{
    for (Record current = platform::LookUpWindowUnlocked(window.handle); current;) {
        if (current->redrawOff)
            return true;
        current = current->parent != nullptr ? platform::LookUpWindowUnlocked(current->parent) : nullptr;
    }
    return false;
}

void Invalidate(const Record& window, HRGN area, UINT flags)
{
    std::vector<DWORD> owners;
    {
        std::unique_lock guard(platform::WindowLock());
        if (!RedrawOffUnlocked(*window))
            InvalidateUnlocked(*window, area, flags, owners);
    }
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (DWORD owner : owners)
        NotifyOwner(owner);
}

// The children of a window, top of the z-order first.
std::vector<HWND> ChildrenOf(const WindowRecord& window)
{
    std::shared_lock guard(platform::WindowLock());
    return window.children;
}

// WM_NCPAINT with the frame's region on screen: the window less its client area. The region
// stays the window manager's.
void SendNonClientPaint(const Record& window)
{
    RECT screen{};
    if (!GetWindowRect(window->handle, &screen))
        return;
    RECT client;
    {
        std::shared_lock guard(platform::WindowLock());
        client = window->client;
    }
    const OwnedRegion frame = RegionOf(screen);
    Subtract(frame.get(), Shifted(client, POINT{screen.left, screen.top}));
    SendMessageW(window->handle, WM_NCPAINT, reinterpret_cast<WPARAM>(frame.get()), 0);
}

// WM_NCPAINT for a pending frame, then WM_ERASEBKGND for a pending erase: what RDW_ERASENOW and
// BeginPaint send first. The update region stays.
void SendFrameAndErase(const Record& window, HDC paintDc, bool& erased)
{
    bool frame;
    {
        std::unique_lock guard(platform::WindowLock());
        frame = window->updateFrame;
        window->updateFrame = false;
        platform::NotePaintStateUnlocked(*window);
    }
    if (frame)
        SendNonClientPaint(window);
    bool erase;
    OwnedRegion area;
    {
        std::unique_lock guard(platform::WindowLock());
        erase = window->updateErase;
        window->updateErase = false;
        area = CopyOf(window->update);
    }
    erased = false;
    if (!erase)
        return;
    HDC dc = paintDc;
    if (dc == nullptr) {
        dc = MakeWindowDc(window, false, HasStyle(*window, WS_CLIPCHILDREN), HasStyle(*window, WS_CLIPSIBLINGS),
                          area.get());
        if (dc == nullptr)
            return;
    }
    erased = SendMessageW(window->handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
    if (paintDc == nullptr)
        ReleaseDC(window->handle, dc);
}

bool NeedsPaint(const Record& window)
{
    std::shared_lock guard(platform::WindowLock());
    return IsShownUnlocked(*window) && (!IsEmpty(window->update) || window->updateFrame);
}

// Paints at once: the window when it needs it, then its children as the flags say.
void PaintNow(const Record& window, UINT flags, bool eraseOnly)
{
    if (window->threadId != GetCurrentThreadId())
        return;
    if (eraseOnly) {
        bool erased = false;
        SendFrameAndErase(window, nullptr, erased);
    } else if (NeedsPaint(window)) {
        SendMessageW(window->handle, WM_PAINT, 0, 0);
    }
    if ((flags & RDW_NOCHILDREN) != 0)
        return;
    for (HWND handle : ChildrenOf(*window)) {
        if (const Record child = platform::LookUpWindow(handle))
            PaintNow(child, flags, eraseOnly);
    }
}

// The windows of the thread that wait for WM_PAINT and show, in the order a walk of the whole
// tree would meet them: top-level windows in z-order from the top, each followed by its
// children, depth first, each level in z-order. Only the branches that lead to a waiting
// window are walked, so the cost follows the waiting windows and not the size of the tree.
std::vector<HWND> PaintOrderUnlocked(DWORD threadId)
{
    std::vector<HWND> waiting = platform::WaitingForPaintUnlocked(threadId);
    std::erase_if(waiting, [](HWND handle) {
        const Record record = platform::LookUpWindowUnlocked(handle);
        return !record || !IsShownUnlocked(*record);
    });
    if (waiting.size() <= 1)
        return waiting;
    const std::unordered_set<HWND> wanted(waiting.begin(), waiting.end());
    // The waiting windows and every window above one of them.
    std::unordered_set<HWND> onTheWay;
    for (HWND handle : waiting) {
        for (Record current = platform::LookUpWindowUnlocked(handle); current && onTheWay.insert(current->handle).second;)
            current = current->parent != nullptr ? platform::LookUpWindowUnlocked(current->parent) : nullptr;
    }
    std::vector<HWND> ordered;
    ordered.reserve(waiting.size());
    const auto walk = [&](const auto& self, HWND handle) -> void {
        const Record record = platform::LookUpWindowUnlocked(handle);
        if (!record)
            return;
        if (wanted.contains(handle))
            ordered.push_back(handle);
        for (HWND child : record->children) {
            if (onTheWay.contains(child))
                self(self, child);
        }
    };
    for (HWND top : platform::TopLevelOrder()) {
        if (onTheWay.contains(top))
            walk(walk, top);
    }
    return ordered;
}

// The plain frame of windows that do not paint their own: the frame in the button face with a
// shadow line around it, the window's text in the caption row, the client edge and the scroll
// bars.
void PaintDefaultFrame(HWND window, HRGN region)
{
    const Record record = platform::LookUpWindow(window);
    if (!record)
        return;
    RECT client;
    RECT whole;
    DWORD style;
    DWORD exStyle;
    bool active;
    std::wstring text;
    {
        std::unique_lock guard(platform::WindowLock());
        client = record->client;
        whole = RECT{0, 0, Width(record->rect), Height(record->rect)};
        style = record->style;
        exStyle = record->exStyle;
        active = record->frameActive;
        text = record->text;
        if (SameRect(client, whole))
            return;
        record->defaultFrame = true;
    }
    HDC dc = GetDCEx(window, region, DCX_WINDOW | DCX_INTERSECTRGN);
    if (dc == nullptr)
        return;
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillRect(dc, &whole, GetSysColorBrush(COLOR_BTNFACE));
    if ((style & WS_CAPTION) == WS_CAPTION) {
        // The band above the client area shows whether the window is active.
        const RECT band{1, 1, whole.right - 1, client.top};
        FillRect(dc, &band, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
    // A shadow line outlines a frame; a window with only an edge or scroll bars has none.
    if ((style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
        const RECT lines[] = {{0, 0, whole.right, 1},
                              {0, whole.bottom - 1, whole.right, whole.bottom},
                              {0, 0, 1, whole.bottom},
                              {whole.right - 1, 0, whole.right, whole.bottom}};
        for (const RECT& line : lines)
            FillRect(dc, &line, shadow);
    }
    platform::PaintClientEdge(dc, exStyle, platform::ClientWithScrollBars(window));
    platform::PaintWindowScrollBars(window, dc);
    if ((style & WS_CAPTION) == WS_CAPTION && !text.empty()) {
        RECT caption{client.left + 4, 1, client.right - 4, client.top};
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ReleaseDC(window, dc);
}

// DefWindowProc of WM_NCACTIVATE: the new look is kept for later frames, and a frame that the
// default drew before is redrawn in it at once, through the window DC, with no message sent.
void ActivateDefaultFrame(HWND window, bool active)
{
    const Record record = platform::LookUpWindow(window);
    if (!record)
        return;
    bool redraw = false;
    {
        std::unique_lock guard(platform::WindowLock());
        redraw = record->defaultFrame && record->frameActive != active;
        record->frameActive = active;
    }
    if (redraw)
        PaintDefaultFrame(window, reinterpret_cast<HRGN>(std::uintptr_t{1}));
}

}

bool platform::FindWindowToPaint(DWORD threadId, const MessageFilter& filter, MSG& out)
{
    std::vector<HWND> candidates;
    {
        std::shared_lock guard(WindowLock());
        candidates = PaintOrderUnlocked(threadId);
    }
    // The filter looks windows up itself, so it runs outside the lock.
    for (HWND candidate : candidates) {
        MSG message{candidate, WM_PAINT, 0, 0, GetTickCount(), POINT{}};
        if (filter.Matches(message)) {
            GetCursorPos(&message.pt);
            out = message;
            return true;
        }
    }
    return false;
}

void platform::InvalidateForChange(HWND window, const RECT& before, const RECT& after, bool wasVisible,
                                   bool visible, bool changedPlace)
{
    if (!changedPlace && wasVisible == visible)
        return;
    HWND parent;
    {
        std::shared_lock guard(WindowLock());
        const Record record = LookUpWindowUnlocked(window);
        if (!record || record->messageOnly)
            return;
        parent = record->parent;
    }
    if (visible)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // A top-level window uncovers nothing of its own: the host composes what lies below it.
    if (parent == nullptr || !wasVisible)
        return;
    const OwnedRegion uncovered = RegionOf(before);
    if (visible)
        Subtract(uncovered.get(), after);
    RedrawWindow(parent, nullptr, uncovered.get(), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool platform::ShapeHoldsUnlocked(const WindowRecord& window, POINT point)
{
    if (window.windowRegion == nullptr)
        return true;
    const OwnedRegion probe = RegionOf(RECT{point.x, point.y, point.x + 1, point.y + 1});
    return CombineRgn(probe.get(), probe.get(), window.windowRegion, RGN_AND) > NULLREGION;
}

bool platform::HasWindowToPaint(DWORD threadId)
{
    std::shared_lock guard(WindowLock());
    for (HWND handle : WaitingForPaintUnlocked(threadId)) {
        if (const Record record = LookUpWindowUnlocked(handle); record && IsShownUnlocked(*record))
            return true;
    }
    return false;
}

bool platform::ReadBackBufferPixel(HWND window, POINT point, COLORREF& color)
{
    std::shared_lock guard(WindowLock());
    const Record record = LookUpWindowUnlocked(window);
    BITMAP buffer{};
    if (!record || record->backBuffer == nullptr || GetObjectW(record->backBuffer, sizeof buffer, &buffer) == 0
        || buffer.bmBits == nullptr)
        return false;
    if (point.x < 0 || point.y < 0 || point.x >= buffer.bmWidth || point.y >= buffer.bmHeight)
        return false;
    // Top-down rows of 32-bit pixels, 0x00RRGGBB.
    const auto* row = static_cast<const BYTE*>(buffer.bmBits) + static_cast<std::size_t>(point.y) * buffer.bmWidthBytes;
    const BYTE* pixel = row + static_cast<std::size_t>(point.x) * 4;
    color = RGB(pixel[2], pixel[1], pixel[0]);
    return true;
}

bool platform::DefaultPaintProcedure(HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_SETREDRAW: {
        // Turning it on again invalidates nothing: what the window still had to paint paints.
        if (const Record record = LookUpWindow(window)) {
            std::unique_lock guard(WindowLock());
            record->redrawOff = wParam == FALSE;
        }
        result = 0;
        return true;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        if (BeginPaint(window, &paint) != nullptr)
            EndPaint(window, &paint);
        result = 0;
        return true;
    }
    case WM_ERASEBKGND: {
        const Record record = LookUpWindow(window);
        result = 0;
        if (!record || !record->windowClass)
            return true;
        auto brush = record->windowClass->background;
        if (brush == nullptr)
            return true;
        const auto value = reinterpret_cast<std::uintptr_t>(brush);
        if (value <= kLastSystemColorBrush + 1)
            brush = GetSysColorBrush(static_cast<int>(value) - 1);
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        result = 1;
        return true;
    }
    case WM_NCPAINT:
        PaintDefaultFrame(window, reinterpret_cast<HRGN>(wParam));
        result = 0;
        return true;
    case WM_NCACTIVATE:
        ActivateDefaultFrame(window, wParam != FALSE);
        result = TRUE;
        return true;
    default:
        return false;
    }
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    const Record record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const OwnedRegion area = rect != nullptr ? RegionOf(*rect) : nullptr;
    Invalidate(record, area.get(), RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    return TRUE;
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase)
{
    const Record record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const OwnedRegion area = region != nullptr ? PixelsOf(region) : nullptr;
    if (region != nullptr && !area) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Invalidate(record, area.get(), RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    return RedrawWindow(window, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND window, HRGN region)
{
    return RedrawWindow(window, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase)
{
    const Record record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (erase && record->threadId == GetCurrentThreadId()) {
        bool erased = false;
        SendFrameAndErase(record, nullptr, erased);
    }
    std::shared_lock guard(platform::WindowLock());
    const RECT box = BoxOf(record->update);
    if (rect != nullptr)
        *rect = box;
    return !IsEmpty(record->update);
}

BOOL UpdateWindow(HWND window)
{
    const Record record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    PaintNow(record, RDW_ALLCHILDREN, false);
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags)
{
    const Record record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    OwnedRegion area;
    if (region != nullptr) {
        area = PixelsOf(region);
        if (!area) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    } else if (rect != nullptr) {
        area = RegionOf(*rect);
    }
    if ((flags & RDW_INVALIDATE) != 0) {
        Invalidate(record, area.get(), flags);
    } else if ((flags & RDW_VALIDATE) != 0) {
        bool frameLeft = false;
        {
            std::unique_lock guard(platform::WindowLock());
            ValidateUnlocked(*record, area.get(), flags);
            frameLeft = record->updateFrame && IsEmpty(record->update);
        }
        // A window that validates everything instead of painting (ValidateRect with no
        // rectangle in its WM_PAINT) would otherwise keep a pending frame, and with it a
        // WM_PAINT that never ends. The frame is drawn now, as BeginPaint would have drawn it.
        if (frameLeft && record->threadId == GetCurrentThreadId()) {
            bool erased = false;
            SendFrameAndErase(record, nullptr, erased);
        }
    }
    if ((flags & RDW_NOERASE) != 0 && (flags & RDW_INVALIDATE) == 0) {
        std::unique_lock guard(platform::WindowLock());
        record->updateErase = false;
    }
    if ((flags & RDW_UPDATENOW) != 0)
        PaintNow(record, flags, false);
    else if ((flags & RDW_ERASENOW) != 0)
        PaintNow(record, flags, true);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (paint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const Record record = PaintableWindow(window);
    if (!record)
        return nullptr;
    // The frame first, then the erase over what was invalid; the region is taken (validated)
    // before the erase, so whatever the window invalidates from here on paints again.
    bool frame;
    {
        std::unique_lock guard(platform::WindowLock());
        frame = record->updateFrame;
        record->updateFrame = false;
        platform::NotePaintStateUnlocked(*record);
    }
    if (frame)
        SendNonClientPaint(record);
    OwnedRegion area;
    bool erase;
    {
        std::unique_lock guard(platform::WindowLock());
        area = CopyOf(record->update);
        erase = record->updateErase;
        DeleteObject(record->update);
        record->update = nullptr;
        record->updateErase = false;
        platform::NotePaintStateUnlocked(*record);
    }
    platform::HideCaretForPaint(window);
    HDC dc = MakeWindowDc(record, false, HasStyle(*record, WS_CLIPCHILDREN), HasStyle(*record, WS_CLIPSIBLINGS),
                          area.get());
    if (dc == nullptr)
        return nullptr;
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = BoxOf(area.get());
    paint->fErase = TRUE;
    if (erase)
        paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0 ? FALSE : TRUE;
    else
        paint->fErase = FALSE;
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (paint != nullptr && paint->hdc != nullptr)
        ReleaseDC(window, paint->hdc);
    platform::ShowCaretAfterPaint(window);
    return TRUE;
}

HDC GetDC(HWND window)
{
    return GetDCEx(window, nullptr, DCX_USESTYLE);
}

HDC GetWindowDC(HWND window)
{
    return GetDCEx(window, nullptr, DCX_WINDOW | DCX_USESTYLE);
}

HDC GetDCEx(HWND window, HRGN region, DWORD flags)
{
    if (window == nullptr) {
        HDC dc = CreateCompatibleDC(nullptr);
        if (dc != nullptr) {
            std::lock_guard guard(TheGivenDcs().lock);
            TheGivenDcs().dcs[dc] = GivenDc{nullptr, nullptr, true};
        }
        return dc;
    }
    const Record record = PaintableWindow(window);
    if (!record)
        return nullptr;
    const bool wholeWindow = (flags & DCX_WINDOW) != 0;
    bool clipChildren = (flags & DCX_CLIPCHILDREN) != 0;
    bool clipSiblings = (flags & DCX_CLIPSIBLINGS) != 0;
    if ((flags & DCX_USESTYLE) != 0) {
        std::shared_lock guard(platform::WindowLock());
        clipChildren = clipChildren || (record->style & WS_CLIPCHILDREN) != 0;
        clipSiblings = clipSiblings || (record->style & WS_CLIPSIBLINGS) != 0;
    }
    OwnedRegion limit;
    // The region value 1 stands for the whole window, as WM_NCPAINT passes it.
    if ((flags & DCX_INTERSECTRGN) != 0 && region != reinterpret_cast<HRGN>(1)) {
        limit = region != nullptr ? PixelsOf(region) : EmptyRegion();
        if (!limit) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // Screen coordinates to the DC's own.
        RECT screen{};
        GetWindowRect(window, &screen);
        POINT origin{screen.left, screen.top};
        if (!wholeWindow) {
            std::shared_lock guard(platform::WindowLock());
            const RECT client = ClientRectInWindowUnlocked(*record);
            origin.x += client.left;
            origin.y += client.top;
        }
        OffsetRgn(limit.get(), -origin.x, -origin.y);
    }
    return MakeWindowDc(record, wholeWindow, clipChildren, clipSiblings, limit.get());
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw)
{
    const Record record = platform::LookUpWindow(window);
    if (!record || record->messageOnly) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (region != nullptr) {
        RECT box;
        if (GetRgnBox(region, &box) == ERROR) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
    }
    HRGN previous;
    {
        std::unique_lock guard(platform::WindowLock());
        previous = std::exchange(record->windowRegion, region);
    }
    if (previous != nullptr && previous != region)
        DeleteObject(previous);
    if (platform::IsPresentedWindow(window)) {
        if (const auto presenter = platform::GetWindowPresenter())
            presenter->WindowLayerChanged(window);
    }
    if (redraw)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 1;
}

int GetWindowRgn(HWND window, HRGN region)
{
    const Record record = platform::LookUpWindow(window);
    if (!record || region == nullptr)
        return ERROR;
    std::shared_lock guard(platform::WindowLock());
    if (record->windowRegion == nullptr)
        return ERROR;
    return CombineRgn(region, record->windowRegion, nullptr, RGN_COPY);
}

HWND WindowFromDC(HDC dc)
{
    std::lock_guard guard(TheGivenDcs().lock);
    const auto found = TheGivenDcs().dcs.find(dc);
    return found != TheGivenDcs().dcs.end() ? found->second.window : nullptr;
}

int ReleaseDC(HWND, HDC dc)
{
    GivenDc given{};
    {
        std::lock_guard guard(TheGivenDcs().lock);
        const auto found = TheGivenDcs().dcs.find(dc);
        if (found == TheGivenDcs().dcs.end())
            return 0;
        given = found->second;
        TheGivenDcs().dcs.erase(found);
    }
    DeleteDC(dc);
    // What was drawn reaches the host now, whether in a paint or outside one.
    if (given.root != nullptr) {
        if (const auto presenter = platform::GetWindowPresenter()) {
            RECT area{};
            if (const Record root = platform::LookUpWindow(given.root)) {
                std::shared_lock guard(platform::WindowLock());
                area = RECT{0, 0, Width(root->rect), Height(root->rect)};
            }
            presenter->WindowDamaged(given.root, area);
        }
    }
    return 1;
}
