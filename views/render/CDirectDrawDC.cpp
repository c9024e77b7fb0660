#include "views/render/CDirectDrawDC.h"

#include "platform/gdi/ScreenFormat.h"
#include "platform/window/InputFunctions.h"
#include "ui/controls/drawing/CMemoryDC.h"
#include "views/render/DirectDrawMonitorList.h"

CDirectDrawDC::CDirectDrawDC(CDC* target, HWND window) : m_target(target), m_window(window)
{
    target->GetClipBox(&m_clipBox);
    if (target->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER) {
        // A printer page is drawn once, on the printer itself.
        m_hDC = target->GetSafeHdc();
        return;
    }
    if (InitDirectDraw())
        return;
    auto memory = std::make_unique<CMemoryDC>(target);
    if (memory->IsMemoryDC()) {
        m_hDC = memory->GetSafeHdc();
        m_memoryDC = std::move(memory);
        return;
    }
    // Not even a memory DC: the drawing shows as it is made.
    m_hDC = target->GetSafeHdc();
}

CDirectDrawDC::~CDirectDrawDC()
{
    // The handle is the memory DC's or the target's, never this object's own.
    m_hDC = nullptr;
    // The memory DC copies its picture to the target as it goes.
    m_memoryDC.reset();
    m_display = nullptr;
}

bool CDirectDrawDC::InitDirectDraw()
{
    DirectDrawMonitorList& displays = DirectDrawMonitorList::Instance();
    if (!displays.IsEnumerated() && !displays.Enumerate())
        return false;
    POINT topLeft{m_clipBox.left, m_clipBox.top};
    POINT bottomRight{m_clipBox.right, m_clipBox.bottom};
    if (!::ClientToScreen(m_window, &topLeft) || !::ClientToScreen(m_window, &bottomRight))
        return false;
    m_display = displays.Acquire(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
    if (m_display == nullptr || !m_display->HasOffscreenSurface()) {
        m_display = nullptr;
        return false;
    }
    // The surface's DC would be taken here; no record ever has a surface in this layer.
    return false;
}
