#pragma once
// A fixture for dialogs shown on a headless screen of 800 x 600, with the answerer removed and
// the standard screen restored afterwards; and input delivered as the display host delivers it.
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/CommonDialogAnswer.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace qvtest {

class HeadlessDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
    }
    void TearDown() override
    {
        platform::RemoveCommonDialogAnswerer();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }
    std::shared_ptr<platform::DisplayHeadless> m_host;
};

// Handles the queued messages as a modal loop does (the dialog manager's keys through the
// thread's pre-translation).
inline void PumpDialogInput()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Queues a key record as the host hands it over; the caller pumps in its own way.
inline void QueueKey(platform::InputKind kind, UINT key, const wchar_t* characters = L"", DWORD time = 100)
{
    platform::InputRecord record;
    record.kind = kind;
    record.virtualKey = key;
    record.time = time;
    record.characters = characters;
    platform::DeliverInput(record);
}

inline void DeliverKey(platform::InputKind kind, UINT key, const wchar_t* characters = L"", DWORD time = 100)
{
    QueueKey(kind, key, characters, time);
    PumpDialogInput();
}

// A key pressed and let go, making `characters`.
inline void PressKey(UINT key, const wchar_t* characters = L"", DWORD time = 100)
{
    DeliverKey(platform::InputKind::KeyDown, key, characters, time);
    DeliverKey(platform::InputKind::KeyUp, key, L"", time);
}

// A left click at a point of the screen.
inline void ClickOnScreen(POINT point, DWORD time = 100)
{
    platform::InputRecord record;
    record.point = point;
    record.button = platform::MouseButton::Left;
    record.time = time;
    for (const platform::InputKind kind : {platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
        record.kind = kind;
        platform::DeliverInput(record);
        PumpDialogInput();
    }
}

// A left click in the middle of a window.
inline void ClickWindow(HWND window, DWORD time = 100)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    ClickOnScreen(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, time);
}

}
