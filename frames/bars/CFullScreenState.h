#pragma once
// A frame's full-screen state: while it is on, the frame has neither caption nor border and its
// client area covers the whole of the monitor nearest to it; switched off, the frame gets back
// the style, the placement and the rectangle it had before. The display host shows a window
// that covers its monitor as a full-screen window of its own.
#include "settings/GenericFrame.h"

class CFrameWnd;
struct MINMAXINFO;

class CFullScreenState : public Settings::IFullScreenState {
public:
    // The state of `frame`, whose window may not exist yet; the frame outlives the state.
    explicit CFullScreenState(CFrameWnd& frame);
    ~CFullScreenState() override = default;
    CFullScreenState(const CFullScreenState&) = delete;
    CFullScreenState& operator=(const CFullScreenState&) = delete;

    // On: saves the rectangle, the placement and the style, keeps only the system menu and the
    // minimise box and puts the client area on the nearest monitor's top-left corner. Off:
    // restores style, placement and rectangle. Switching to the state the frame is in, or
    // without a window, does nothing.
    void SetFullScreen(bool on);
    bool IsFullScreen() const override;
    // The placement the frame had when full screen was entered, all of it.
    void GetSavedPlacement(WINDOWPLACEMENT& placement) const override;
    // The window rectangle the frame had when full screen was entered (screen coordinates).
    RECT GetSavedWindowRect() const { return m_savedWindowRect; }
    // While full screen, the largest and the tracking size are the full-screen rectangle's, so
    // that the system neither shrinks nor clips the frame.
    void OnGetMinMaxInfo(MINMAXINFO* info) const;
    // The rectangle the frame covers while full screen (screen coordinates); empty otherwise.
    RECT GetFullScreenRect() const { return m_fullScreenRect; }

protected:
    // The calling thread's frame demotes the shell taskbars from topmost (restore false) or
    // puts them back on top; frames that are no generic frame have no taskbars to mind.
    virtual void SetTaskbarTopmost(bool restore);

private:
    void Enter(HWND window);
    void Leave(HWND window);
    void RecalcAndRedraw(HWND window);

    CFrameWnd& m_frame;
    bool m_active = false;
    RECT m_fullScreenRect{};
    WINDOWPLACEMENT m_savedPlacement{};
    RECT m_savedWindowRect{};
    DWORD m_savedStyle = 0;
};
