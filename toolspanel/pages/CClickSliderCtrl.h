#pragma once
// The filter page's slider: the skinned slider that also tells its parent of a double click,
// which the track bar itself does not report. Two presses count as one double click when the
// second comes within the double-click time of the first and no farther from it than the
// double-click rectangle allows; the parent then gets WM_COMMAND with kDoubleClickCode, and the
// second press does not reach the track bar.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "ui/controls/CSliderCtrlEx.h"

struct MSG;

class CClickSliderCtrl : public CSliderCtrlEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The notification code of a double click, in the high word of WM_COMMAND's wParam.
    static constexpr WORD kDoubleClickCode = 5;

    // Presses are timed in milliseconds by GetTickCount, or by a clock a test sets, given here.
    using TickSource = DWORD (*)();
    explicit CClickSliderCtrl(TickSource ticks = nullptr);

    // Times a left-button press on the slider itself; TRUE (the press swallowed) for the second
    // press of a double click.
    BOOL PreTranslateMessage(MSG* message) override;

    // The tick of the last press that did not end a double click; 0 before the first press and
    // after a double click, so that the next press starts a new pair.
    DWORD GetLastPressTick() const { return m_lastPressTick; }
    // Centred on (0, 0): SM_CXDOUBLECLK wide and SM_CYDOUBLECLK high, taken at construction.
    const CRect& GetDoubleClickRect() const { return m_doubleClickRect; }

private:
    TickSource m_ticks;
    DWORD m_lastPressTick = 0;
    // The client point of the last press, each coordinate as the message's unsigned 16 bits.
    int m_lastX = 0;
    int m_lastY = 0;
    CRect m_doubleClickRect;
};
