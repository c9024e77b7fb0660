#include "ControlTestSupport.h"

#include "platform/resources/Accelerators.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"

#include <string>

namespace controltest {

INT_PTR LoggingDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogLog& log = Log();
    switch (message) {
    case WM_INITDIALOG:
        if (log.onInit)
            log.onInit(dialog);
        return FALSE;
    case WM_COMMAND:
        log.notices.push_back({WM_COMMAND, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam), {}, 0, 0, 0});
        if (log.endOnCommand)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        Notice notice{WM_NOTIFY, static_cast<WORD>(header->idFrom), header->code, header->hwndFrom, {}, 0, 0, 0};
        if (header->code == BCN_DROPDOWN)
            notice.rect = reinterpret_cast<const NMBCDROPDOWN*>(lParam)->rcButton;
        log.notices.push_back(notice);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        log.notices.push_back({WM_DRAWITEM, static_cast<WORD>(item->CtlID), 0, item->hwndItem, item->rcItem,
                               item->itemAction, item->itemState, item->CtlType});
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        log.clicks.push_back(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (log.staticBrush != nullptr)
            return reinterpret_cast<INT_PTR>(log.staticBrush);
        return FALSE;
    default:
        return FALSE;
    }
}

namespace {

POINT ToScreen(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

void Mouse(platform::InputKind kind, HWND window, POINT client)
{
    platform::InputRecord record;
    record.kind = kind;
    record.point = ToScreen(window, client);
    record.button = kind == platform::InputKind::MouseMove ? platform::MouseButton::None : platform::MouseButton::Left;
    record.time = 100;
    platform::DeliverInput(record);
}

}

DialogLog& Log()
{
    static DialogLog log;
    return log;
}

void ControlTest::SetUp()
{
    m_host = qvtest::UseHeadlessScreen();
    ASSERT_TRUE(m_host);
    Log() = DialogLog{};
}

HWND ControlTest::PopupParent(LPCWSTR className, WNDPROC procedure, int top, HBRUSH background)
{
    const HWND parent = CreateWindowExW(0, qvtest::WindowClassOnce(className, procedure, 0, background), L"",
                                        WS_POPUP | WS_VISIBLE, 50, top, 400, 300, nullptr, nullptr, nullptr, nullptr);
    if (parent != nullptr) {
        m_windows.push_back(parent);
        SetActiveWindow(parent);
    }
    return parent;
}

void ControlTest::AddItems(HWND control, UINT addMessage, int first, int end)
{
    for (int i = first; i < end; ++i) {
        const std::wstring text = L"Item " + std::to_wstring(i);
        SendMessageW(control, addMessage, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void ControlTest::TearDown()
{
    for (const HWND window : m_windows) {
        if (IsWindow(window))
            DestroyWindow(window);
    }
    Pump(nullptr);
    platform::ResetInputState();
    Log() = DialogLog{};
    qvtest::UseStandardHeadlessDisplay();
}

qvtest::DialogTemplateBuilder ControlTest::Template()
{
    return qvtest::DialogTemplateBuilder(WS_POPUP | WS_VISIBLE, 10, 10, 200, 120, L"Controls", 8, L"MS Shell Dlg");
}

HWND ControlTest::Dialog(const qvtest::DialogTemplateBuilder& builder)
{
    const std::vector<std::uint32_t> bytes = builder.Build();
    const HWND dialog = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                                   &LoggingDialogProcedure, 0);
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr)
        return nullptr;
    m_windows.push_back(dialog);
    m_lastDialog = dialog;
    SetActiveWindow(dialog);
    UpdateWindow(dialog);
    Pump(dialog);
    Log() = DialogLog{};
    return dialog;
}

void ControlTest::Pump(HWND dialog)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog == nullptr || !IsWindow(dialog) || !IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void ControlTest::MouseDown(HWND window, POINT client)
{
    Mouse(platform::InputKind::ButtonDown, window, client);
    Pump(m_lastDialog);
}

void ControlTest::MouseUp(HWND window, POINT client)
{
    Mouse(platform::InputKind::ButtonUp, window, client);
    Pump(m_lastDialog);
}

void ControlTest::MouseMove(HWND window, POINT client)
{
    Mouse(platform::InputKind::MouseMove, window, client);
    Pump(m_lastDialog);
}

void ControlTest::Click(HWND window, POINT client)
{
    MouseDown(window, client);
    MouseUp(window, client);
}

void ControlTest::Click(HWND window)
{
    Click(window, Centre(window));
}

POINT ControlTest::Centre(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return POINT{client.right / 2, client.bottom / 2};
}

void ControlTest::KeyDown(UINT key, const wchar_t* characters)
{
    platform::InputRecord record;
    record.kind = platform::InputKind::KeyDown;
    record.virtualKey = key;
    record.time = 100;
    record.characters = characters;
    platform::DeliverInput(record);
    Pump(m_lastDialog);
}

void ControlTest::KeyUp(UINT key)
{
    platform::InputRecord record;
    record.kind = platform::InputKind::KeyUp;
    record.virtualKey = key;
    record.time = 100;
    platform::DeliverInput(record);
    Pump(m_lastDialog);
}

void ControlTest::Key(UINT key, const wchar_t* characters)
{
    KeyDown(key, characters);
    KeyUp(key);
}

int ControlTest::Count(WORD id, UINT code)
{
    int count = 0;
    for (const Notice& notice : Log().notices)
        count += notice.message == WM_COMMAND && notice.id == id && notice.code == code ? 1 : 0;
    return count;
}

std::vector<Notice> ControlTest::NoticesOf(UINT message)
{
    std::vector<Notice> found;
    for (const Notice& notice : Log().notices) {
        if (notice.message == message)
            found.push_back(notice);
    }
    return found;
}

COLORREF ControlTest::Pixel(HWND window, POINT client) const
{
    // Read from the top-level window's back buffer: composing the whole screen per pixel is slow.
    HWND top = window;
    while ((GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) != 0)
        top = GetParent(top);
    RECT frame{};
    GetWindowRect(top, &frame);
    const POINT screen = ToScreen(window, client);
    COLORREF color = 0xFFFFFFFF;
    EXPECT_TRUE(m_host->ReadWindowPixel(top, POINT{screen.x - frame.left, screen.y - frame.top}, color));
    return color;
}

void ControlTest::SaveScreen(const char* name) const
{
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_lastDialog, qvtest::BesideThisProgram(name), error)) << error;
}

}
