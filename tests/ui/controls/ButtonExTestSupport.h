#pragma once
// The skinned button's tests: a dialog made from a template on the headless screen, whose BUTTON
// children are taken over by CButtonEx objects, a procedure that records what the buttons tell
// the dialog, and injected mouse and keyboard input.
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlInput.h"
#include "ui/controls/CButtonEx.h"

#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <vector>

namespace buttontest {

// One thing the dialog heard from a button.
struct Heard {
    UINT message; // WM_COMMAND or WM_NOTIFY
    WORD id;
    UINT code;
    bool numericStep; // CButtonEx::IsNumericStep while it was told
    double value;     // the button's numeric value then
};

inline std::vector<Heard>& Log()
{
    static std::vector<Heard> log;
    return log;
}

// What the dialog does, beyond recording, when it hears a command; none by default.
inline std::function<void(WORD id, UINT code)>& OnCommandHeard()
{
    static std::function<void(WORD, UINT)> react;
    return react;
}

inline INT_PTR RecordingDialogProcedure(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND: {
        Heard heard{WM_COMMAND, LOWORD(static_cast<DWORD_PTR>(wParam)), HIWORD(static_cast<DWORD_PTR>(wParam)), false,
                    0.0};
        CWnd* from = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        if (from != nullptr && from->IsKindOf(&CButtonEx::kRuntimeClass)) {
            const auto* button = static_cast<const CButtonEx*>(from);
            heard.numericStep = button->IsNumericStep();
            heard.value = button->GetNumericValue();
        }
        Log().push_back(heard);
        if (OnCommandHeard())
            OnCommandHeard()(heard.id, heard.code);
        return TRUE;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        Log().push_back({WM_NOTIFY, static_cast<WORD>(header->idFrom), header->code, false, 0.0});
        return TRUE;
    }
    default:
        return FALSE;
    }
}

inline int Count(WORD id, UINT code)
{
    int count = 0;
    for (const Heard& heard : Log())
        count += heard.message == WM_COMMAND && heard.id == id && heard.code == code ? 1 : 0;
    return count;
}

inline int NotifyCount(WORD id, UINT code)
{
    int count = 0;
    for (const Heard& heard : Log())
        count += heard.message == WM_NOTIFY && heard.id == id && heard.code == code ? 1 : 0;
    return count;
}

// The numeric values the button reported, in order.
inline std::vector<double> ReportedSteps(WORD id)
{
    std::vector<double> values;
    for (const Heard& heard : Log()) {
        if (heard.message == WM_COMMAND && heard.id == id && heard.numericStep)
            values.push_back(heard.value);
    }
    return values;
}

// A template of a 240 x 160 pixel pop-up dialog (no frame, so that its client area is the
// window), in the 8-point shell font.
inline qvtest::DialogTemplateBuilder Template()
{
    return qvtest::DialogTemplateBuilder(WS_POPUP | WS_VISIBLE, 0, 0, 160, 100, L"Buttons", 8, L"MS Shell Dlg");
}

// A BUTTON item of the template, in dialog units.
inline qvtest::DialogTemplateBuilder::Item ButtonItem(WORD id, DWORD style, short x, short y, short cx, short cy,
                                                      const wchar_t* text = L"")
{
    return {qvtest::DialogTemplateBuilder::ClassAtom(0x0080),
            text,
            id,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
            x,
            y,
            cx,
            cy};
}

class ButtonExTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        Log().clear();
    }
    void TearDown() override
    {
        for (const HWND window : m_dialogs) {
            if (IsWindow(window))
                DestroyWindow(window);
        }
        Pump();
        m_buttons.clear();
        Log().clear();
        HeadlessDialogTest::TearDown();
    }

    // A shown, active dialog of the template; every BUTTON child named in `take` becomes a
    // CButtonEx. The focus goes to the first tab stop as the dialog gives it.
    HWND Dialog(const qvtest::DialogTemplateBuilder& builder, std::initializer_list<WORD> take)
    {
        const std::vector<std::uint32_t> bytes = builder.Build();
        const HWND dialog = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                                       nullptr, &RecordingDialogProcedure, 0);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return nullptr;
        m_dialogs.push_back(dialog);
        for (const WORD id : take) {
            auto button = std::make_unique<CButtonEx>();
            EXPECT_TRUE(button->SubclassDlgItem(id, CWnd::FromHandle(dialog))) << "item " << id;
            m_buttons.push_back(std::move(button));
        }
        m_dialog = dialog;
        SetActiveWindow(dialog);
        UpdateWindow(dialog);
        Pump();
        Log().clear();
        return dialog;
    }

    CButtonEx& Button(WORD id)
    {
        for (const auto& button : m_buttons) {
            if (button->GetDlgCtrlID() == id)
                return *button;
        }
        ADD_FAILURE() << "no button " << id;
        return *m_buttons.front();
    }

    // Handles the waiting messages as a modal loop does: the windows' pre-translation first,
    // then the dialog's keys.
    void Pump() const
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(nullptr, &message))
                continue;
            if (m_dialog != nullptr && IsWindow(m_dialog) && IsDialogMessageW(m_dialog, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void Mouse(platform::InputKind kind, HWND window, POINT client, DWORD time = 100) const
    {
        ClientToScreen(window, &client);
        uitest::DeliverMouse(kind, client, time);
        Pump();
    }
    void MouseDown(HWND window, POINT client, DWORD time = 100) const
    {
        Mouse(platform::InputKind::ButtonDown, window, client, time);
    }
    void MouseUp(HWND window, POINT client, DWORD time = 100) const
    {
        Mouse(platform::InputKind::ButtonUp, window, client, time);
    }
    void MouseMove(HWND window, POINT client) const { Mouse(platform::InputKind::MouseMove, window, client); }
    void Click(HWND window, POINT client, DWORD time = 100) const
    {
        MouseDown(window, client, time);
        MouseUp(window, client, time);
    }
    static POINT Centre(HWND window)
    {
        RECT client{};
        GetClientRect(window, &client);
        return POINT{client.right / 2, client.bottom / 2};
    }
    void Key(platform::InputKind kind, UINT key, const wchar_t* characters = L"") const
    {
        qvtest::QueueKey(kind, key, characters);
        Pump();
    }
    void PressKey(UINT key, const wchar_t* characters = L"") const
    {
        Key(platform::InputKind::KeyDown, key, characters);
        Key(platform::InputKind::KeyUp, key);
    }
    // One tick of the button's repeat timer, as the message loop hands it over.
    void Tick(HWND button) const
    {
        PostMessageW(button, WM_TIMER, kButtonRepeatTimer, 0);
        Pump();
    }

    HWND m_dialog = nullptr;
    std::vector<HWND> m_dialogs;
    std::vector<std::unique_ptr<CButtonEx>> m_buttons;
};

}
