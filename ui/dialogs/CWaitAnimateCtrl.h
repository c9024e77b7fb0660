#pragma once
// The turning clock of the wait dialog. It paints one state of the "WAIT_CLOCK_ANIMATION" style,
// sized to the smaller side of its client area, and steps to the next state on its own timer.
// The states run through once and then the second half repeats, so the clock first fills and
// then turns.
#include "platform/base/Types.h"
#include "platform/mfc/core/CWnd.h"

#include <array>
#include <memory>

class CSkinnedControlRenderer;

class CWaitAnimateCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT_PTR kAnimationTimerId = 4736;
    static constexpr UINT kAnimationPeriod = 100; // ms
    static constexpr wchar_t kStyleName[] = L"WAIT_CLOCK_ANIMATION";
    // The window class dialog templates name for the clock.
    static constexpr wchar_t kWindowClassName[] = L"WaitAnimateCtrl";

    // The clock size, the dot size and the style's user variables 1-7 for a client area.
    struct ClockVariables {
        int size = 0;
        int dot = 0;
        std::array<int, 7> variables{};
    };
    static ClockVariables ComputeClockVariables(int width, int height);
    // The state a frame counter shows: the states run through once, then their second half
    // repeats.
    static int NextShownState(int counter, int states);
    // Registers the clock's window class once per process; false when that fails.
    static bool RegisterWindowClass();

    CWaitAnimateCtrl();
    ~CWaitAnimateCtrl() override;
    CWaitAnimateCtrl(const CWaitAnimateCtrl&) = delete;
    CWaitAnimateCtrl& operator=(const CWaitAnimateCtrl&) = delete;

    // Back to the first state, with the animation timer started again.
    void StartAnimation();

    // What the clock was last built and drawn with, for its dialog and for tests.
    int GetClockSize() const { return m_clockSize; }
    int GetFrame() const { return m_frame; }
    UINT_PTR GetAnimationTimer() const { return m_animationTimer; }
    // Null until the first paint, and when the style did not load.
    const CSkinnedControlRenderer* GetRenderer() const { return m_renderer.get(); }

private:
    void OnTimer(UINT_PTR id);
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    // Builds the renderer again when the clock size changed; false when the style does not load.
    [[nodiscard]] bool PrepareRenderer(const ClockVariables& clock);

    std::unique_ptr<CSkinnedControlRenderer> m_renderer;
    int m_clockSize = -1;
    UINT_PTR m_animationTimer = 0;
    int m_frame = 0;
};
