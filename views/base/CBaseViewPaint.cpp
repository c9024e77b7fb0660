#include "views/base/CBaseView.h"

#include "frames/generic/DrawContextSwitch.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/access/ComResults.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CPaintDC.h"
#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralColourSettings.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "ui/dialogs/animate/IndicatorRect.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Measurements.h"
#include "views/render/CDirect3DViewRenderer.h"
#include "views/render/CDirectDrawViewRenderer.h"
#include "views/render/CMemDCViewRenderer.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <array>
#include <span>

namespace {

using views::kDrawStateFailed;
using views::kDrawStateLoading;
using views::kDrawStateReady;

constexpr int kBackgroundBlack = 2;
constexpr int kBackgroundWhite = 3;

void ReleaseInto(CViewRenderer*& renderer)
{
    if (renderer != nullptr) {
        renderer->Release();
        renderer = nullptr;
    }
}

// Keeps `current` when it is of the step's class and ready; else replaces it by a new renderer of
// that class bound to the window. False when the new one could not be bound: `current` is then
// kept for the later steps, so that a back-end that cannot be had (Direct3D 9 that will not
// attach) does not cost the view the one it has, nor the picture a memory DC retains.
template <class Renderer>
bool TakeRendererStep(CViewRenderer*& current, HWND window)
{
    if (dynamic_cast<Renderer*>(current) != nullptr && current->IsReady())
        return true;
    CViewRenderer* made = new Renderer();
    if (FAILED(made->Attach(window))) {
        made->Release();
        return false;
    }
    ReleaseInto(current);
    current = made;
    return true;
}

// The steps a requested kind tries, in order.
std::span<const int> StepsFor(int requested, std::array<int, 4>& storage)
{
    using namespace views;
    std::size_t count = 0;
    switch (requested) {
    case kRendererDirect3D:
        storage = {kRendererDirect3D, kRendererDirectDraw, kRendererMemoryDC, kRendererWindowDC};
        count = 4;
        break;
    case kRendererDirectDraw:
        storage = {kRendererDirectDraw, kRendererMemoryDC, kRendererWindowDC, 0};
        count = 3;
        break;
    case kRendererMemoryDC:
        storage = {kRendererMemoryDC, kRendererWindowDC, 0, 0};
        count = 2;
        break;
    case kRendererWindowDC:
        storage = {kRendererWindowDC, 0, 0, 0};
        count = 1;
        break;
    default:
        // Automatic; an unknown request is taken as automatic too.
        if (Settings::GetDirect3D() && IsDirect3DAvailable())
            storage[count++] = kRendererDirect3D;
        storage[count++] = kRendererDirectDraw;
        storage[count++] = kRendererMemoryDC;
        storage[count++] = kRendererWindowDC;
        break;
    }
    return {storage.data(), count};
}

// A copy of `rect` of `dc`; null when none could be made.
platform::GdiHandle<HBITMAP> CopyOut(CDC& dc, const CRect& rect)
{
    platform::GdiHandle<HBITMAP> copy(::CreateCompatibleBitmap(dc.GetSafeHdc(), rect.Width(), rect.Height()));
    CDC memory;
    if (!copy || !memory.CreateCompatibleDC(&dc))
        return {};
    const HGDIOBJ previous = memory.SelectObject(static_cast<HGDIOBJ>(copy.Get()));
    const bool copied = memory.BitBlt(0, 0, rect.Width(), rect.Height(), &dc, rect.left, rect.top, SRCCOPY) != FALSE;
    memory.SelectObject(previous);
    return copied ? std::move(copy) : platform::GdiHandle<HBITMAP>();
}

void CopyBitmapInto(CDC& dc, HBITMAP bitmap, const CRect& rect)
{
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    const HGDIOBJ previous = memory.SelectObject(static_cast<HGDIOBJ>(bitmap));
    dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
}
}

CViewRenderer* CBaseView::ChooseRenderer(bool create)
{
    if (!create)
        return m_renderer;
    const HWND window = GetSafeHwnd();
    std::array<int, 4> storage{};
    for (const int step : StepsFor(m_requestedRendererKind, storage)) {
        bool chosen = false;
        switch (step) {
        case views::kRendererDirect3D:
            if (!IsDirect3DAvailable())
                continue;
            chosen = TakeRendererStep<CDirect3DViewRenderer>(m_renderer, window);
            break;
        case views::kRendererDirectDraw:
            if (!Settings::GetDirectDraw())
                continue;
            chosen = TakeRendererStep<CDirectDrawViewRenderer>(m_renderer, window);
            break;
        case views::kRendererMemoryDC:
            if (!Settings::GetMemoryDC())
                continue;
            chosen = TakeRendererStep<CMemDCViewRenderer>(m_renderer, window);
            break;
        default:
            // Every back-end but Direct3D draws through the window's DC and serves this step
            // (a DirectDraw or memory-DC renderer the view has is kept).
            chosen = TakeRendererStep<CWndDCViewRenderer>(m_renderer, window);
            break;
        }
        if (chosen) {
            m_rendererKind = step;
            return m_renderer;
        }
    }
    // Not even a window-DC renderer could be bound: the view draws nothing until it chooses again.
    ReleaseInto(m_renderer);
    m_rendererKind = views::kRendererNone;
    return m_renderer;
}

void CBaseView::ReleaseRenderer()
{
    ReleaseInto(m_renderer);
    m_rendererKind = views::kRendererNone;
}

void CBaseView::DiscardRendererBuffers()
{
    if (m_renderer != nullptr)
        m_renderer->DiscardBuffers();
}

void CBaseView::OnPaint()
{
    if (m_inPaint) {
        // A paint started from inside the running one: the running one draws the window, this
        // one only takes its region away.
        CPaintDC validate(this);
        return;
    }
    struct InPaint {
        bool& flag;
        explicit InPaint(bool& f) : flag(f) { flag = true; }
        ~InPaint() { flag = false; }
    } inPaint(m_inPaint);

    ++m_paintCount;
    // A paint that draws nothing still takes the update region away: left in place, it would
    // bring WM_PAINT back at once, forever, and starve the window's timers. The next
    // invalidation paints again.
    const auto validateWithoutDrawing = [this] { ::ValidateRect(GetSafeHwnd(), nullptr); };
    if (ChooseRenderer(true) == nullptr) {
        validateWithoutDrawing();
        return;
    }
    // The view holds its own reference for the paint: content drawn below may release the
    // view's renderer (a failed load, a display change).
    CViewRenderer* renderer = m_renderer;
    renderer->AddRef();
    struct Held {
        CViewRenderer* renderer;
        ~Held() { renderer->Release(); }
    } held{renderer};

    m_preservedPaint = false;
    const int drawState = GetDrawState();
    CDC* dc = nullptr;
    PAINTSTRUCT* paint = nullptr;
    if (!IsWaitingForData() && drawState == kDrawStateLoading && CanPreserveContent() &&
        SUCCEEDED(renderer->BeginPaintPreserved(&dc, &paint))) {
        m_preservedPaint = true;
    } else if (FAILED(renderer->BeginPaint(&dc, &paint))) {
        ReleaseRenderer();
        validateWithoutDrawing();
        return;
    }
    if (dc == nullptr) {
        validateWithoutDrawing();
        return;
    }
    if (paint != nullptr && CRect(paint->rcPaint).IsRectEmpty()) {
        renderer->EndDraw();
        return;
    }

    m_currentPaint = paint;
    const bool recording = frames::IsDrawContextEnabled();
    m_viewJson.removeMember("drawContext");
    if (recording) {
        Json::Value& context = GetDrawContextJson();
        context["drawTime"] = Json::UInt(GetTickCount());
        context["numberOfDraws"] = Json::UInt(m_paintCount);
        context["preserved"] = m_preservedPaint;
    }

    // The retained picture is that of a full paint, indicator included: the indicator's square is
    // kept clean beside it and put back before a repaint from it draws the indicator again.
    if (!m_preservedPaint) {
        DrawContent(dc, drawState);
        m_underIndicator.Reset();
        m_underIndicatorRect = CRect();
    } else if (m_underIndicator) {
        CopyBitmapInto(*dc, m_underIndicator.Get(), m_underIndicatorRect);
    }
    // The 3D view and the quantitative-analysis view draw their own waiting marks.
    const frames::ViewType viewType = frames::ToViewType(GetViewType());
    if (drawState != kDrawStateReady && viewType != frames::ViewType::ThreeD &&
        viewType != frames::ViewType::Analysis) {
        const CRect indicator = Animate::GetIndicatorRect(*this);
        if (!m_preservedPaint && drawState == kDrawStateLoading && CanPreserveContent() && !indicator.IsRectEmpty()) {
            m_underIndicator = CopyOut(*dc, indicator);
            if (m_underIndicator)
                m_underIndicatorRect = indicator;
        }
        DrawStateImage(dc, drawState, indicator);
    }

    if (m_probeChangedPending != 0 || m_measurementsChangedPending != 0) {
        const bool probeChanged = m_probeChangedPending != 0;
        const bool measurementsChanged = m_measurementsChangedPending != 0;
        m_probeChangedPending = 0;
        m_measurementsChangedPending = 0;
        OnAfterPaint(probeChanged, measurementsChanged);
    }

    if (recording) {
        Json::Value& context = GetDrawContextJson();
        context.removeMember("probeTool");
        if (views::GetMeasurementServices().IsProbeToolActive(*this))
            views::GetMeasurementServices().WriteProbeToolState(*this, context["probeTool"]);
    }

    // The pane's overlay stays on top of whatever the view drew; the pane keeps the fresh picture
    // under it.
    if (m_pane != nullptr && m_pane->IsOverlayShown() && paint != nullptr)
        m_pane->PaintViewThroughOverlay(this, dc, paint->rcPaint);

    m_currentPaint = nullptr;
    renderer->EndDraw();
    m_lastPaintTime = std::chrono::steady_clock::now();
    if (drawState == kDrawStateFailed)
        DiscardRendererBuffers();
}

void CBaseView::DrawDrawers(CDC* dc)
{
    // By index: a drawer may add another while it paints.
    for (std::size_t i = 0; i < m_drawers.size(); ++i)
        if (views::CDrawer* drawer = m_drawers[i].get())
            drawer->Draw(dc);
}

HRESULT CBaseView::DrawContent(CDC* dc, int)
{
    if (dc == nullptr)
        return E_POINTER;
    // A view of no class but the base's own fills its client area itself.
    if (frames::ToViewType(GetViewType()) == frames::ViewType::Base) {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, GetBackgroundColor());
    }
    DrawDrawers(dc);
    return S_OK;
}

void CBaseView::DrawStateImage(CDC* dc, int drawState, const CRect& rect)
{
    if (drawState == kDrawStateFailed) {
        if (m_failureImage) {
            const Animate::Progress whole{1, 1};
            m_failureImage->Draw(dc, rect, &whole);
        }
        return;
    }
    if (drawState != kDrawStateLoading || !m_loadingImage)
        return;
    Animate::Progress progress{1, 1};
    if (!IsWaitingForData())
        GetLoadProgress(progress.done, progress.total);
    m_loadingImage->Draw(dc, rect, &progress);
}

bool CBaseView::CanPreserveContent()
{
    return false;
}

void CBaseView::OnAfterPaint(bool, bool) {}

bool CBaseView::PaintMagnifier(CDC*, CMagnifierInfo*)
{
    return false;
}

void CBaseView::OnPaintReserved() {}

void CBaseView::SetBackgroundMode(int mode)
{
    m_backgroundMode = mode;
}

COLORREF CBaseView::GetBackgroundColor()
{
    switch (m_backgroundMode) {
    case kBackgroundBlack:
        return RGB(0, 0, 0);
    case kBackgroundWhite:
        return RGB(255, 255, 255);
    default:
        return Settings::GetBackgroundColor();
    }
}
