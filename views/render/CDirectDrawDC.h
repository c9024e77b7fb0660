#pragma once
// The drawing DC of the DirectDraw back-end, made for one draw over the window DC: drawing goes
// into the off-screen surface of the window's display, which is put on the screen in one step
// when the object is destroyed. Where no display surface serves (always here: DirectDraw does not
// load), it draws through a GDI memory DC over the window DC instead, copied to the window when
// the object is destroyed; where even that cannot be made, straight into the window DC. Over a
// printer it draws on the printer directly.
#include "core/events/intrusive_ptr.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"

#include <memory>

class CMemoryDC;
class DirectDrawMonitor;

class CDirectDrawDC : public CDC {
public:
    // `target` outlives the object; `window` is the view's window, whose client coordinates the
    // caller draws in.
    CDirectDrawDC(CDC* target, HWND window);
    ~CDirectDrawDC() override;
    CDirectDrawDC(const CDirectDrawDC&) = delete;
    CDirectDrawDC& operator=(const CDirectDrawDC&) = delete;

    // Whether drawing goes into a display's off-screen surface.
    bool IsDirectDrawActive() const { return m_directDrawActive; }
    // Whether drawing goes into the GDI memory DC that stands in for the surface.
    bool IsDrawingThroughMemoryDC() const { return m_memoryDC != nullptr; }

private:
    // Finds the display surface for the target's clip box; false when none serves.
    [[nodiscard]] bool InitDirectDraw();

    CDC* m_target; // The window DC of the renderer's draw; it outlives this object.
    HWND m_window;
    // The target's clip box, in client coordinates, at construction.
    CRect m_clipBox;
    std::unique_ptr<CMemoryDC> m_memoryDC;
    utility::intrusive_ptr<DirectDrawMonitor> m_display;
    bool m_directDrawActive = false;
};
