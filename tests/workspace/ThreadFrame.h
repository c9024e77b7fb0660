#pragma once
// The test thread's frame as segments ask for it: a frame of a chosen kind, never given a
// window of its own, made the main window of the test thread while a guard lives.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/core/CWinThread.h"

namespace workspacetest {

// A frame of one kind, never given a window: what the segments ask of the thread's frame.
class KindFrame final : public CGenericFrameWnd {
public:
    explicit KindFrame(int kind) : CGenericFrameWnd(1, 0), m_kind(kind) {}
    int GetFrameKind() const override { return m_kind; }

private:
    const int m_kind;
};

// Makes the frame (or none) the main window of the test thread while it lives.
class ThreadFrame {
public:
    explicit ThreadFrame(CWnd* frame) : m_previous(AfxGetThread())
    {
        m_thread.m_pMainWnd = frame;
        platform::SetCurrentThreadObject(&m_thread);
    }
    ~ThreadFrame()
    {
        m_thread.m_pMainWnd = nullptr;
        platform::SetCurrentThreadObject(m_previous);
    }
    ThreadFrame(const ThreadFrame&) = delete;
    ThreadFrame& operator=(const ThreadFrame&) = delete;

private:
    CWinThread m_thread;
    CWinThread* m_previous;
};

}
