#include "app/core/GuiThreadSlot.h"

#include "app/core/CGuiThread.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowFunctions.h"

void GuiThreadSlot::Put(CGuiThread* thread)
{
    const HWND window =
        thread != nullptr && thread->m_pMainWnd != nullptr ? thread->m_pMainWnd->GetSafeHwnd() : nullptr;
    m_window.store(window, std::memory_order_release);
    m_thread.store(thread, std::memory_order_release);
}

CGuiThread* GuiThreadSlot::Take()
{
    CGuiThread* thread = m_thread.exchange(nullptr, std::memory_order_acq_rel);
    if (thread != nullptr)
        m_window.store(nullptr, std::memory_order_release);
    return thread;
}

void GuiThreadSlot::Forget(CGuiThread* thread)
{
    CGuiThread* expected = thread;
    if (thread != nullptr && m_thread.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel))
        m_window.store(nullptr, std::memory_order_release);
}

HWND GuiThreadSlot::GetMainWindow() const
{
    if (Peek() == nullptr)
        return nullptr;
    const HWND window = m_window.load(std::memory_order_acquire);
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
