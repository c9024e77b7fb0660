/*
 * Gives the edit tests a parent window and a global log through which its window procedure and the
 * test bodies talk. Input helpers drive whichever edit has the focus, the edit notifies the
 * parent, and the procedure appends the codes that a test then compares. In the other direction a
 * test stores brushes in the log and the procedure hands them back when the edit asks for its
 * colours. SetUp and TearDown both reset the log, so nothing carries over between tests.
 */
#pragma once
// The edit tests' fixture: a parent window that records the edit's notifications and answers the
// colour messages, and focused edits made on it with typing and selection helpers.
#include "ControlTestSupport.h"

#include "platform/controls/ControlClasses.h"
#include "platform/controls/EditMessages.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/resources/Accelerators.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <utility>
#include <vector>

namespace edittest {

inline constexpr WORD kEditId = 77;

// The casts keep the low 16 bits, so a negative coordinate survives if it is read back as a SHORT:
// -1 is packed as 0xFFFF.
inline LPARAM MakePoint(int x, int y)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// What the edit's parent heard.
struct EditParentLog {
    std::vector<UINT> commands;   // EN_* codes in order
    HBRUSH editColour = nullptr;  // the answer to WM_CTLCOLOREDIT
    HBRUSH staticColour = nullptr;   // the answer to WM_CTLCOLORSTATIC
};

// Global because the window procedure is a plain function with no pointer to the fixture.
inline EditParentLog g_editParent;

inline LRESULT EditParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // Commands from a control with another id are swallowed without being recorded.
        if (LOWORD(wParam) == kEditId)
            g_editParent.commands.push_back(HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
        // While no brush is set, the message goes on to DefWindowProcW for the default colours.
        if (g_editParent.editColour != nullptr)
            return reinterpret_cast<LRESULT>(g_editParent.editColour);
        break;
    case WM_CTLCOLORSTATIC:
        if (g_editParent.staticColour != nullptr)
            return reinterpret_cast<LRESULT>(g_editParent.staticColour);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class EditTest : public controltest::ControlTest {
public:
    using ControlTest::Key;
    using ControlTest::KeyDown;
    using ControlTest::KeyUp;

    // A focused edit child of the parent at 10, 10 holding `text`, its notifications cleared.
    HWND Edit(DWORD style, const wchar_t* text = L"", int width = 160, int height = 24)
    {
        const HWND edit = CreateWindowExW(0, L"Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height,
                                          m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr,
                                          nullptr);
        EXPECT_NE(edit, nullptr);
        SetFocus(edit);
        UpdateWindow(m_parent);
        Pump(nullptr);
        // Cleared last, because taking the focus notifies the parent too and would put extra codes
        // ahead of those a test expects.
        g_editParent.commands.clear();
        return edit;
    }
    void Type(const wchar_t* text)
    {
        for (const wchar_t* at = text; *at != L'\0'; ++at) {
            const wchar_t one[2] = {*at, L'\0'};
            // For letters and digits the upper-case character equals the virtual key code, so "a"
            // is sent as key 0x41 with the character "a".
            Key(static_cast<UINT>(std::towupper(static_cast<wint_t>(*at))), one);
        }
    }
    void KeyWith(UINT modifier, UINT key, const wchar_t* characters = L"")
    {
        KeyDown(modifier);
        Key(key, characters);
        KeyUp(modifier);
    }
    static std::wstring TextOf(HWND edit)
    {
        wchar_t buffer[256] = {};
        GetWindowTextW(edit, buffer, 256);
        return buffer;
    }
    static std::pair<int, int> Selection(HWND edit)
    {
        DWORD start = 0;
        DWORD end = 0;
        const auto packed = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                                            reinterpret_cast<LPARAM>(&end)));
        // EM_GETSEL reports the range twice, through the pointers and packed in its result, and
        // both must agree. The packed halves hold 16 bits each, so this suits short texts.
        EXPECT_EQ(LOWORD(packed), start);
        EXPECT_EQ(HIWORD(packed), end);
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    void Save(const char* name) const
    {
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(m_parent, qvtest::BesideThisProgram(name), error)) << error;
    }

protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        platform::RegisterControlClasses();
        g_editParent = EditParentLog{};
        m_parent = PopupParent(L"QvEditParent", EditParentProcedure);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        // Brushes that a test stored in the log are owned by the fixture. They go after the base
        // TearDown, and the reset below then drops the dead handles.
        for (HBRUSH brush : {g_editParent.editColour, g_editParent.staticColour}) {
            if (brush != nullptr)
                DeleteObject(brush);
        }
        g_editParent = EditParentLog{};
    }

    HWND m_parent = nullptr;
};

}
