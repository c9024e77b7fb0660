#include "app/core/GuiThreadSlot.h"

#include "app/core/CGuiThread.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowFunctions.h"

void GuiThreadSlot::Put(CGuiThread* thread)
{
    CWnd* object = thread != nullptr ? thread->m_pMainWnd : nullptr;
    const HWND window = object != nullptr ? object->GetSafeHwnd() : nullptr;
    m_window.store(window, std::memory_order_release);
    m_windowObject.store(window != nullptr ? object : nullptr, std::memory_order_release);
    m_thread.store(thread, std::memory_order_release);
}

// The window stays as it was: it is read only while a thread is in the slot, and clearing it
// here could wipe the window of a thread put in meanwhile.
CGuiThread* GuiThreadSlot::Take()
{
    return m_thread.exchange(nullptr, std::memory_order_acq_rel);
}

void GuiThreadSlot::Forget(CGuiThread* thread)
{
    CGuiThread* expected = thread;
    if (thread != nullptr)
        m_thread.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

HWND GuiThreadSlot::GetMainWindow() const
{
    if (Peek() == nullptr)
        return nullptr;
    const HWND window = m_window.load(std::memory_order_acquire);
    return window != nullptr && ::IsWindow(window) != FALSE ? window : nullptr;
}

CWnd* GuiThreadSlot::GetMainWindowObject() const
{
    return GetMainWindow() != nullptr ? m_windowObject.load(std::memory_order_acquire) : nullptr;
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
