#pragma once
// What closing studies asks of the main frame and of its study loader. The main frame registers
// both with the application state once its window and its queue manager exist; without them a
// close prepares no frame and waits for no loader.
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"

#include <string>

class Study_C;

namespace state {

class ClosingFrame {
public:
    virtual ~ClosingFrame() = default;
    // The frame's window, owner of the wait window; null when it has none.
    [[nodiscard]] virtual HWND GetWindow() = 0;
    // Prepares the frame for closing the study (empty: every study).
    virtual void PrepareToClose(const std::string& studyInstanceUid) = 0;
    // Whether a correlation definition window of the frame is open and visible: studies are
    // not closed under it.
    [[nodiscard]] virtual bool IsCorrelationDialogVisible() = 0;
};

class StudyLoaderControl {
public:
    virtual ~StudyLoaderControl() = default;
    // The loader starts no further study until every Suspend is matched by a Resume; the last
    // Resume wakes it.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // Stops the current loader and waits for it.
    virtual void StopLoader() = 0;
    // Withdraws the study from the loader.
    virtual void CancelStudy(const utility::intrusive_ptr<Study_C>& study) = 0;
    [[nodiscard]] virtual bool IsLoading() = 0;
};

}
