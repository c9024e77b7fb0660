#pragma once
// What study loading needs of the program's frame windows and of the studies explorer. The frame
// windows come later in the program than the study model, so they implement these interfaces and
// the application registers its frames at start-up. Without a registration there is no main
// frame and no frame of any thread: interface work then runs on the calling thread.
#include "platform/base/Types.h"

#include <functional>
#include <memory>
#include <string>

class CQueueManager;

// A frame window as study loading sees it.
class IFrameWindow {
public:
    virtual ~IFrameWindow() = default;

    // Runs `work` on the frame's interface thread and returns once it has run: directly when
    // called on that thread, otherwise marshalled there while the calling thread keeps
    // delivering the messages sent to it.
    virtual void RunInFrameThread(const std::function<void()>& work) = 0;
    // The frame's window; null before it exists.
    virtual HWND GetSafeHwnd() = 0;
};

// The main frame: it owns the queue manager and applies what background loads bring. A main
// frame is a frame window of its own kind too; the frame interface is a virtual base so that it
// holds one frame interface, which a plain cast finds.
class IMainFrame : public virtual IFrameWindow {
public:
    // Marshalled to the main frame's thread: unless a background load is active, records the
    // series that are open, so that the series a load adds can be recognised.
    virtual void RememberOpenSeries() = 0;
    // Marshalled: unless the frame's background-loading flag is set, records the open studies'
    // series.
    virtual void RememberOpenSeriesInBackground() = 0;
    // Marshalled: stores the background-loading flag; clearing it lets the frame apply what the
    // load brought.
    virtual void SetBackgroundLoading(bool loading) = 0;
    // Prepares the frame for closing the study (empty: all studies): leaves what works on it
    // and closes the task working areas that show it.
    virtual void PrepareToCloseStudy(const std::string& studyInstanceUid) = 0;
    // The frame's queue manager.
    virtual CQueueManager& GetQueueManager() = 0;
    // Whether a correlation definition window of the frame is open and visible: studies are not
    // closed under it. A frame that has none answers false.
    virtual bool IsCorrelationDialogVisible() { return false; }
    // Brings the frame's study panels up to date before studies open; `reload` reads the
    // studies lists again. A frame without panels does nothing.
    virtual void RefreshStudyPanels(bool reload) { (void)reload; }
    // Finishes opening the studies a load brought, on the frame's thread, and brings the frame
    // to the foreground; `requester` is the frame of the thread that asked (may be null). A
    // frame without such work does nothing.
    virtual void FinishStudyOpening(IFrameWindow* requester) { (void)requester; }
};

class ApplicationFrames {
public:
    virtual ~ApplicationFrames() = default;

    // The frame of the calling thread, or null.
    virtual IFrameWindow* GetThreadFrameWnd() = 0;
    // The main frame, or null before it exists and after it closed.
    virtual IMainFrame* GetMainFrame() = 0;
    // Opens the studies explorer modally for the frame (not re-entrantly) and carries out the
    // command chosen in it. `page` and `flag` are the explorer's own arguments.
    virtual void ShowStudiesExplorer(IFrameWindow* frame, std::int32_t page, std::int32_t flag) = 0;

    // Installs the application's frames (null removes them).
    static void Register(std::shared_ptr<ApplicationFrames> frames);
    // The registered frames, or null.
    static std::shared_ptr<ApplicationFrames> Get();

    // Shortcuts over the registered frames; null or nothing without a registration.
    static IMainFrame* MainFrame();
    static IFrameWindow* ThreadFrame();
};
