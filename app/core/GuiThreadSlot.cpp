#include "app/core/GuiThreadSlot.h"

#include "app/core/CGuiThread.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowFunctions.h"

void GuiThreadSlot::Forget(CGuiThread* thread)
{
    CGuiThread* expected = thread;
    (void)m_thread.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

HWND GuiThreadSlot::GetMainWindow() const
{
    CGuiThread* thread = Peek();
    if (thread == nullptr || thread->m_pMainWnd == nullptr)
        return nullptr;
    const HWND window = thread->m_pMainWnd->GetSafeHwnd();
    return window != nullptr && ::IsWindow(window) != FALSE ? window : nullptr;
}

GuiThreadSlot& GetDicomPrintThreadSlot()
{
    static GuiThreadSlot slot;
    return slot;
}

GuiThreadSlot& GetTouchModeThreadSlot()
{
    static GuiThreadSlot slot;
    return slot;
}
