#pragma once
// Mouse input for the palette tests, injected through the one entry point as the host hands it
// over and handled as the thread's message loop handles it: the windows' pre-translation first
// (the palette sees its mouse moves there), then the dispatch.
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"

namespace paletteinputtest {

// Handles every message the thread's queue holds now, as the message loop does.
inline void PumpWithPreTranslation()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (CWnd::WalkPreTranslateTree(nullptr, &message) != FALSE)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// One left-button or move record at a screen point, handled at once. Presses far apart in time
// (the default times) never make a double click.
class Mouse {
public:
    void Move(POINT screen) { Deliver(platform::InputKind::MouseMove, platform::MouseButton::None, screen); }
    void Press(POINT screen) { Deliver(platform::InputKind::ButtonDown, platform::MouseButton::Left, screen); }
    void Release(POINT screen) { Deliver(platform::InputKind::ButtonUp, platform::MouseButton::Left, screen); }
    void RightClick(POINT screen)
    {
        Deliver(platform::InputKind::ButtonDown, platform::MouseButton::Right, screen);
        Deliver(platform::InputKind::ButtonUp, platform::MouseButton::Right, screen);
    }
    void Click(POINT screen)
    {
        Press(screen);
        Release(screen);
    }
    // Two clicks within the double-click time: press, release, double click, release.
    void DoubleClick(POINT screen)
    {
        Deliver(platform::InputKind::ButtonDown, platform::MouseButton::Left, screen);
        Deliver(platform::InputKind::ButtonUp, platform::MouseButton::Left, screen, 10);
        Deliver(platform::InputKind::ButtonDown, platform::MouseButton::Left, screen, 10);
        Deliver(platform::InputKind::ButtonUp, platform::MouseButton::Left, screen, 10);
    }

private:
    // By default far enough apart from the last record that two presses never make a double
    // click.
    void Deliver(platform::InputKind kind, platform::MouseButton button, POINT screen, DWORD after = 10'000)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.button = button;
        record.point = screen;
        m_time += after;
        record.time = m_time;
        platform::DeliverInput(record);
        PumpWithPreTranslation();
    }

    DWORD m_time = 1'000'000;
};

}
