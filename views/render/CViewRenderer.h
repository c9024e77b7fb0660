#pragma once
// The paint back-end of a view: a reference-counted object that lends the view a device context
// for one drawing and puts the result on the screen (the window-DC and memory-DC back-ends have
// headers of their own).
#include "platform/access/Unknown.h"
#include "platform/base/Types.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/PaintFunctions.h"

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
    virtual bool IsReady() = 0;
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
