#pragma once
// Where the application keeps a running extra interface thread of one kind (the DICOM print
// thread, the touch-mode thread): the command that starts the thread puts it in once its frame
// exists, the main frame's shut-down takes it out before it stops it, and a thread that ends on
// its own is forgotten before its object is deleted. Any thread may read the slot.
#include "platform/base/Types.h"

#include <atomic>

class CGuiThread;
class CWnd;

class GuiThreadSlot {
public:
    // Published with its frame, whose window the slot keeps from now on: readers on other
    // threads never look into the thread object, which its own thread changes.
    void Put(CGuiThread* thread);
    // The thread, leaving the slot empty; of two callers only one gets it.
    [[nodiscard]] CGuiThread* Take();
    CGuiThread* Peek() const { return m_thread.load(std::memory_order_acquire); }
    // Empties the slot when it holds `thread`; another thread put in meanwhile stays.
    void Forget(CGuiThread* thread);
    // The main window the thread had when it was put in, while it is a window; else null.
    HWND GetMainWindow() const;
    // The object of that main window, kept with it, while its window is a window; else null.
    // It lets another thread name the frame (as the owner of a dialog, or to run work on its
    // thread) without looking into the thread object.
    CWnd* GetMainWindowObject() const;

private:
    std::atomic<CGuiThread*> m_thread{nullptr};
    std::atomic<HWND> m_window{nullptr};
    std::atomic<CWnd*> m_windowObject{nullptr};
};

GuiThreadSlot& GetDicomPrintThreadSlot();
GuiThreadSlot& GetTouchModeThreadSlot();
