#pragma once
// A frame's full-screen state: while it is on, the frame has neither caption nor border and
// covers the whole of the monitor nearest to it; switched off, the frame gets back the styles
// and the placement it had before. The display host shows a window that covers its monitor as
// a full-screen window of its own.
#include "settings/GenericFrame.h"

class CWnd;
struct MINMAXINFO;

class CFullScreenState : public Settings::IFullScreenState {
public:
    // The state of `frame`, whose window may not exist yet; the frame outlives the state.
    explicit CFullScreenState(CWnd& frame);
    ~CFullScreenState() override = default;
    CFullScreenState(const CFullScreenState&) = delete;
    CFullScreenState& operator=(const CFullScreenState&) = delete;

    // On: saves the placement and the styles, takes off caption and border and fills the
    // nearest monitor. Off: restores the styles and the placement. Switching to the state the
    // frame is in, or without a window, does nothing.
    void SetFullScreen(bool on);
    [[nodiscard]] bool IsFullScreen() const override;
    // The placement the frame had when full screen was entered.
    void GetSavedPlacement(WINDOWPLACEMENT& placement) const override;
    // While full screen, the largest and the tracking size are the monitor's, so that the system
    // neither shrinks nor clips the frame.
    void OnGetMinMaxInfo(MINMAXINFO* info) const;

private:
    CWnd& m_frame;
    bool m_on = false;
    WINDOWPLACEMENT m_savedPlacement{};
    DWORD m_savedStyle = 0;
    DWORD m_savedExStyle = 0;
    RECT m_fullScreenRect{}; // the monitor rectangle the frame fills while it is on
};
