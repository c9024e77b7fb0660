#pragma once
// The owner of embedded working areas: a window whose working area another, task-specific
// working area may cover (the main frame and the frames of extra monitors). It keeps the
// embedded area shown over its working area; what the working-area layer does with an owner
// (opening and closing an embedded area, placing it over the host window) goes through the
// working-area services, because that layer comes later in the program than the frames.
class CEmbeddedWorkingAreaWnd;
class CFrameWnd;
class CWnd;
class IFrameWorkingArea;

class CEmbeddedWorkingAreaGenericOwner {
public:
    CEmbeddedWorkingAreaGenericOwner() = default;
    // The whole owner object goes, whichever base it is deleted through.
    virtual ~CEmbeddedWorkingAreaGenericOwner() = default;
    CEmbeddedWorkingAreaGenericOwner(const CEmbeddedWorkingAreaGenericOwner&) = delete;
    CEmbeddedWorkingAreaGenericOwner& operator=(const CEmbeddedWorkingAreaGenericOwner&) = delete;

    // The window an embedded area covers.
    virtual CWnd* GetHostWindow() = 0;
    // The frame window itself: every pane of the embedded area takes it as the pane's frame.
    virtual CFrameWnd* GetFrame() = 0;
    // The embedded area shown over this owner was closed.
    virtual void OnEmbeddedWorkingAreaClosed() = 0;
    // The owner's own working area, the one an embedded area covers.
    virtual IFrameWorkingArea* GetMainWorkingArea() = 0;

    // The embedded working area shown now, or null.
    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingArea() const { return m_embeddedWorkingArea; }
    void SetEmbeddedWorkingArea(CEmbeddedWorkingAreaWnd* area) { m_embeddedWorkingArea = area; }
    // The embedded working area while its window is shown, else null.
    CEmbeddedWorkingAreaWnd* GetShownEmbeddedWorkingArea() const;
    // Moves the embedded area's window over the host window when both exist and their window
    // rectangles differ, without activating it or changing its place in the z-order.
    void FitEmbeddedWorkingArea();

protected:
    CEmbeddedWorkingAreaWnd* m_embeddedWorkingArea = nullptr; // not owned
};
