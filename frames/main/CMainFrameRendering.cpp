// A working area drawn into a bitmap, pane by pane and view by view, and that bitmap fitted into
// a rectangle of another device context for the print worker.
#include "frames/main/CMainFrame.h"

#include "frames/main/ProportionalFit.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/base/BitmapInfo.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Used for each of the three backgrounds that a print request can switch to white; a background
// left off is passed as 0, which is black.
constexpr COLORREF kRenderWhite = 0xFFFFFF;

// A memory DC with a bitmap selected, both freed with it.
class RenderSurface {
public:
    RenderSurface() = default;
    // A copy would own the same DC and bitmap, and both destructors would free them.
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;
    ~RenderSurface()
    {
        // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
        // old object goes back in first, then the DC goes, then the bitmap.
        if (m_dc != nullptr) {
            if (m_previous != nullptr)
                ::SelectObject(m_dc, m_previous);
            ::DeleteDC(m_dc);
        }
        if (m_bitmap != nullptr)
            ::DeleteObject(m_bitmap);
    }

    // Takes the bitmap; false (nothing kept but the bitmap, freed with the surface) when no DC
    // could hold it.
    bool Hold(HBITMAP bitmap)
    {
        // Stored before anything can fail, so the destructor frees the bitmap on every false
        // return and callers can pass the result of a create call straight in.
        m_bitmap = bitmap;
        if (bitmap == nullptr)
            return false;
        m_dc = ::CreateCompatibleDC(nullptr);
        if (m_dc == nullptr)
            return false;
        // A null result means the bitmap could not be selected; m_previous then stays null and the
        // destructor has nothing to put back.
        m_previous = ::SelectObject(m_dc, bitmap);
        return m_previous != nullptr;
    }
    // Gives the bitmap to the caller: it outlives the surface, unselected.
    HBITMAP Release()
    {
        // The caller can select the bitmap into another DC or delete it only once this DC has let
        // go of it. The DC itself stays until the destructor.
        if (m_dc != nullptr && m_previous != nullptr)
            ::SelectObject(m_dc, m_previous);
        m_previous = nullptr;
        HBITMAP bitmap = m_bitmap;
        // Clearing the member hands over ownership; otherwise the destructor would delete the
        // bitmap the caller now holds.
        m_bitmap = nullptr;
        return bitmap;
    }
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    // Non-null exactly while m_bitmap is selected into m_dc.
    HGDIOBJ m_previous = nullptr;
};

// The window's rectangle in the coordinates of the rendered area (client coordinates of the
// area's window, shifted by the area's origin); none without a window.
std::optional<RECT> RectInArea(CWnd* window, HWND areaWindow, POINT origin)
{
    if (window == nullptr || ::IsWindow(window->GetSafeHwnd()) == FALSE)
        return std::nullopt;
    RECT rect{};
    ::GetWindowRect(window->GetSafeHwnd(), &rect);
    // Window rectangles come in screen coordinates, so both corners go through the area's client
    // coordinates. With the area's client corner at screen (100, 50) and an origin of (200, 0), a
    // window corner at screen (350, 250) becomes (250, 200) and then (50, 200).
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    for (POINT& corner : corners) {
        ::ScreenToClient(areaWindow, &corner);
        corner.x -= origin.x;
        corner.y -= origin.y;
    }
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// The strip the indicator takes beside the pane, on its side.
RECT IndicatorRect(const RECT& pane, const frames::FrameIndicator& indicator)
{
    // Starting from the pane keeps the two edges the switch does not touch, so the strip is as
    // long as the pane's side. A pane {0, 0, 400, 300} with a size of 20 on the right gives {400,
    // 0, 420, 300}.
    RECT strip = pane;
    switch (indicator.side) {
    case frames::FrameIndicatorSide::Right:
        strip.left = pane.right;
        strip.right = pane.right + indicator.size;
        break;
    case frames::FrameIndicatorSide::Bottom:
        strip.top = pane.bottom;
        strip.bottom = pane.bottom + indicator.size;
        break;
    case frames::FrameIndicatorSide::Left:
        strip.right = pane.left;
        strip.left = pane.left - indicator.size;
        break;
    case frames::FrameIndicatorSide::Top:
        strip.bottom = pane.top;
        strip.top = pane.top - indicator.size;
        break;
    case frames::FrameIndicatorSide::None:
    default:
        strip = RECT{};
        break;
    }
    return strip;
}

// The pane's rectangle widened by its indicator.
RECT WithIndicator(const RECT& pane, const frames::FrameIndicator& indicator)
{
    const RECT strip = IndicatorRect(pane, indicator);
    // Without a side the strip is all zeros, and the union below would stretch the pane to the
    // origin: {100, 100, 200, 200} would become {0, 0, 200, 200}.
    if (indicator.side == frames::FrameIndicatorSide::None)
        return pane;
    return RECT{std::min(pane.left, strip.left), std::min(pane.top, strip.top), std::max(pane.right, strip.right),
                std::max(pane.bottom, strip.bottom)};
}

// The view drawn by itself in the print mode into a bitmap of its size, copied into place.
bool RenderView(IFrameView& view, int printMode, HDC target, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // A view without room counts as drawn, because a false result makes RenderWorkingArea give up
    // the whole bitmap.
    if (width <= 0 || height <= 0)
        return true;
    RenderSurface cell;
    if (!cell.Hold(::CreateCompatibleBitmap(target, width, height)))
        return false;
    view.SetPrintMode(printMode);
    const bool rendered = view.RenderInto(cell.Dc(), width, height);
    // Reset before the result is looked at, so a failed drawing does not leave the view in the
    // print mode.
    view.SetPrintMode(0);
    if (!rendered)
        return false;
    return ::BitBlt(target, rect.left, rect.top, width, height, cell.Dc(), 0, 0, SRCCOPY) != FALSE;
}

}

// Returns a 24-bit DIB section that the caller must delete, or null when the area has no window or
// no size, or when a bitmap or a single view fails. The bits belong to that bitmap and die with
// it; they are set only on success.
HBITMAP CMainFrame::RenderWorkingArea(IFrameWorkingArea& area, BITMAPINFOHEADER& header, void** bits, int viewPrintMode,
                                      COLORREF pageColour, COLORREF paneColour, COLORREF emptyCellColour, bool printAll)
{
    CWnd* areaWnd = area.GetAreaWindow();
    if (areaWnd == nullptr || ::IsWindow(areaWnd->GetSafeHwnd()) == FALSE)
        return nullptr;
    const HWND areaWindow = areaWnd->GetSafeHwnd();

    // The client rectangle without the scroll bar that takes less room.
    RECT bounds{};
    ::GetClientRect(areaWindow, &bounds);
    const SIZE bars = area.GetScrollBarSizes();
    if (bars.cy < bars.cx)
        bounds.bottom -= bars.cy;
    else
        bounds.right -= bars.cx;
    std::vector<IFramePane*> panes;
    IFramePane* enlarged = area.GetMaximizedPane();
    if (enlarged != nullptr) {
        const std::optional<RECT> paneRect = RectInArea(enlarged->GetPaneWindow(), areaWindow, POINT{0, 0});
        if (!paneRect)
            return nullptr;
        // With an enlarged pane the bitmap covers just that pane and its indicator, and these
        // bounds also supply the origin that moves them to the bitmap's corner.
        bounds = WithIndicator(*paneRect, enlarged->GetFrameIndicator());
        panes.push_back(enlarged);
    } else {
        area.GetPanes(panes);
    }
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0)
        return nullptr;

    BITMAPINFO info = platform::DibInfo(width, height, 24);
    // DIB rows are padded to a multiple of four bytes: a width of 101 needs 303 bytes, rounded up
    // to 304, so 50 rows take 15200.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(((width * 3 + 3) & ~3) * height);
    header = info.bmiHeader;
    void* pixels = nullptr;
    RenderSurface surface;
    if (!surface.Hold(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0)) || pixels == nullptr)
        return nullptr;
    const HDC dc = surface.Dc();
    const RECT whole{0, 0, width, height};
    // Whatever no pane paints over, such as gaps or panes without a window, keeps the page colour.
    platform::FillSolid(dc, whole, pageColour);

    // Every later rectangle is shifted by this corner, from the area's client coordinates to those
    // of the bitmap.
    const POINT origin{bounds.left, bounds.top};
    const bool hideIndicators = area.HidesFrameIndicators();
    const bool paneFrames = area.DrawsPaneFrames();
    for (IFramePane* pane : panes) {
        if (pane == nullptr)
            continue;
        const std::optional<RECT> paneRect = RectInArea(pane->GetPaneWindow(), areaWindow, origin);
        if (!paneRect)
            continue;
        // Looked up only for an enlarged pane; null means that no cell is singled out and all of
        // them take part.
        IFrameView* enlargedView = enlarged != nullptr ? pane->GetEnlargedView() : nullptr;
        const std::vector<IFrameView*> cells = pane->GetCellViews();
        const auto printsView = [&](IFrameView& view) {
            return (enlargedView == nullptr || &view == enlargedView) && !view.IsEmpty();
        };
        // One printable view is enough for the pane to be painted cell by cell.
        bool printable = false;
        for (IFrameView* view : cells) {
            if (view == nullptr)
                continue;
            // The curved-reformation views print even while they show no series of their own.
            const std::uint32_t type = view->GetViewType();
            printable = printable || frames::ToViewType(type) == frames::ViewType::CurvedReformation ||
                        frames::ToViewType(type) == frames::ViewType::CprTransversal || printsView(*view);
        }
        const frames::FrameIndicator indicator = pane->GetFrameIndicator();
        // A pane with nothing to print becomes one block, its indicator strip included, unless
        // printAll asks for empty views too.
        if (!printable && !printAll) {
            platform::FillSolid(dc, WithIndicator(*paneRect, indicator), emptyCellColour);
            continue;
        }
        if (paneFrames)
            pane->PaintPaneFrame(dc, *paneRect);
        else
            platform::FillSolid(dc, *paneRect, paneColour);
        if (indicator.side != frames::FrameIndicatorSide::None && !hideIndicators) {
            pane->PaintFrameIndicator(dc, IndicatorRect(*paneRect, indicator),
                                      printAll ? indicator.printColour : emptyCellColour);
        }
        for (IFrameView* view : cells) {
            if (view == nullptr || (enlargedView != nullptr && view != enlargedView))
                continue;
            const std::optional<RECT> viewRect = RectInArea(view->GetWnd(), areaWindow, origin);
            if (!viewRect)
                continue;
            if (printAll || !view->IsEmpty()) {
                // Leaving here frees the unfinished bitmap through the surface's destructor.
                if (!RenderView(*view, viewPrintMode, dc, *viewRect))
                    return nullptr;
            } else {
                platform::FillSolid(dc, *viewRect, emptyCellColour);
            }
        }
    }
    if (bits != nullptr)
        *bits = pixels;
    return surface.Release();
}

// The request is read through the pointer in lParam, so it and all it refers to must stay alive
// until the handler returns.
LRESULT CMainFrame::OnPrintWorkingArea(WPARAM, LPARAM lParam)
{
    const auto* request = reinterpret_cast<const frames::WorkingAreaPrintRequest*>(lParam);
    if (request == nullptr || request->settings == nullptr || request->area == nullptr || request->dc == nullptr)
        return frames::kPrintNoBitmap;
    const frames::WorkingAreaPrintSettings& settings = *request->settings;
    // Modes 0 to 2 of the settings become 1 to 3 for the views, as 0 is the value RenderView
    // resets them to. So 2 gives 3, while -1 or 5 gives 0.
    const int mode = settings.viewPrintMode >= 0 && settings.viewPrintMode <= 2 ? settings.viewPrintMode + 1 : 0;
    BITMAPINFOHEADER header{};
    void* bits = nullptr;
    const HBITMAP bitmap = RenderWorkingArea(
        *request->area, header, &bits, mode, settings.whitePageBackground ? kRenderWhite : 0,
        settings.whitePaneBackground ? kRenderWhite : 0, settings.whiteEmptyCells ? kRenderWhite : 0, false);
    if (bitmap == nullptr)
        return frames::kPrintNoBitmap;
    RECT client{};
    if (CWnd* window = request->area->GetAreaWindow(); window != nullptr)
        ::GetClientRect(window->GetSafeHwnd(), &client);
    const RECT target = frames::FitKeepingProportions(request->destination, client);
    BITMAPINFO info{};
    // The header describes the bits to StretchDIBits, which has to run before the bitmap is
    // deleted because the bits are the bitmap's own memory.
    info.bmiHeader = header;
    ::StretchDIBits(request->dc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, 0,
                    header.biWidth, header.biHeight, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    ::DeleteObject(bitmap);
    return 0;
}
