#pragma once
// The paint back-ends of a view: reference-counted objects that lend the view a device context
// for one drawing and put the result on the screen. The window-DC back-end draws straight into
// the window; the memory-DC back-end draws into a retained 24-bit DIB section and copies it to the
// window, which also lets a loading view repaint from the retained picture.
#include "platform/access/Unknown.h"
#include "platform/base/Types.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/PaintFunctions.h"

#include <atomic>
#include <memory>
#include <mutex>

class CMemDC;
class CMemoryDC;

// The kinds of back-end as a view records them (a requested kind of 0 means automatic).
namespace views {
inline constexpr int kRendererNone = -1;
inline constexpr int kRendererAutomatic = 0;
inline constexpr int kRendererWindowDC = 1;
inline constexpr int kRendererMemoryDC = 2;
inline constexpr int kRendererDirectDraw = 3;
inline constexpr int kRendererDirect3D = 4;
}

class CViewRenderer {
public:
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    // Deletes the renderer at a count of 0.
    virtual ULONG Release() = 0;
    // E_FAIL when a window is bound already.
    virtual HRESULT Attach(HWND window) = 0;
    [[nodiscard]] virtual bool IsReady() = 0;
    // A drawing outside WM_PAINT; `clip` may be null.
    virtual HRESULT BeginDraw(const RECT* clip, CDC** out) = 0;
    // A drawing inside WM_PAINT.
    virtual HRESULT BeginPaint(CDC** out, PAINTSTRUCT** outPaint) = 0;
    // A WM_PAINT drawing whose target still holds the previous picture; E_NOTIMPL unless the
    // back-end keeps one.
    virtual HRESULT BeginPaintPreserved(CDC** out, PAINTSTRUCT** outPaint) = 0;
    // Ends what a begin operation began and puts the drawing on the screen.
    virtual HRESULT EndDraw() = 0;
    virtual HRESULT GetDC(CDC** out) = 0;
    virtual HRESULT ReleaseDC() = 0;
    // Re-initialises the back-end after a size or display change.
    virtual HRESULT Reset(bool force) = 0;
    // Drops retained drawing buffers.
    virtual HRESULT DiscardBuffers() = 0;
    virtual ~CViewRenderer() = default;

protected:
    CViewRenderer() = default;
    CViewRenderer(const CViewRenderer&) = delete;
    CViewRenderer& operator=(const CViewRenderer&) = delete;
};

class CWndDCViewRenderer : public CViewRenderer {
public:
    CWndDCViewRenderer();
    ~CWndDCViewRenderer() override;

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Attach(HWND window) override;
    bool IsReady() override;
    HRESULT BeginDraw(const RECT* clip, CDC** out) override;
    HRESULT BeginPaint(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT BeginPaintPreserved(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT EndDraw() override;
    HRESULT GetDC(CDC** out) override;
    HRESULT ReleaseDC() override;
    HRESULT Reset(bool force) override;
    HRESULT DiscardBuffers() override;

    [[nodiscard]] HWND GetWindow() const { return m_window; }

protected:
    // Taken by every drawing operation.
    std::recursive_mutex m_lock;
    std::atomic<LONG> m_references{1};
    HWND m_window = nullptr;
    // Set while the drawing was begun with BeginPaint (EndDraw calls EndPaint, not ReleaseDC).
    bool m_painting = false;
    PAINTSTRUCT m_paint{};
    // The update rectangle of a paint, the clip of a BeginDraw, or empty.
    CRect m_currentRect;
    // The HDC of the current drawing is attached to it; none between drawings.
    CDC m_dc;
};

class CMemDCViewRenderer : public CWndDCViewRenderer {
public:
    CMemDCViewRenderer();
    ~CMemDCViewRenderer() override;

    HRESULT BeginDraw(const RECT* clip, CDC** out) override;
    HRESULT BeginPaint(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT BeginPaintPreserved(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT EndDraw() override;
    HRESULT GetDC(CDC** out) override;
    HRESULT DiscardBuffers() override;

    // The retained DIB section (null when none) and the client rectangle it was made for.
    [[nodiscard]] HBITMAP GetDibSection() const { return static_cast<HBITMAP>(m_dibSection); }
    [[nodiscard]] const CRect& GetLastRect() const { return m_lastRect; }

private:
    CBitmap m_dibSection;
    // Header size 40, the client size when the section was made, 1 plane, 24 bits, BI_RGB.
    BITMAPINFO m_bitmapInfo{};
    // Over the DIB section, kept between drawings: the retained picture.
    std::unique_ptr<CMemoryDC> m_backBuffer;
    // Exists only during a preserved paint.
    std::unique_ptr<CMemDC> m_doubleBuffer;
    CRect m_lastRect;
    // Makes the back-buffer DC over the DIB section, keeping the section while it still fits the
    // client area; E_FAIL without a drawing's DC or for an empty client area.
    [[nodiscard]] HRESULT MakeBackBuffer();
    // Lends a new back buffer over the drawing the window-DC side has just begun; ends that
    // drawing when none can be made.
    [[nodiscard]] HRESULT LendBackBuffer(CDC** out);
};
