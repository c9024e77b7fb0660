#include "platform/controls/DialogFunctions.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Control.h"

#include "platform/base/LastError.h"
#include "platform/display/CenterWindow.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/resources/Accelerators.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr DWORD kDialogStyleSetFont = 0x0040;    // DS_SETFONT
constexpr DWORD kDialogStyleModalFrame = 0x0080; // DS_MODALFRAME
constexpr DWORD kDialogStyleAbsoluteAlign = 0x0001; // DS_ABSALIGN
constexpr DWORD kDialogStyleCenter = 0x0800;     // DS_CENTER
constexpr DWORD kDialogStyleControl = 0x0400;    // DS_CONTROL
constexpr DWORD kTabStop = 0x00010000;           // WS_TABSTOP
constexpr DWORD kGroup = 0x00020000;             // WS_GROUP
constexpr UINT kSelectText = 0x00B1;             // EM_SETSEL

// What the dialog manager keeps of each dialog beside its window.
struct DialogState {
    int baseX = 0;                  // the font's base units: 4 and 8 dialog units
    int baseY = 0;
    HFONT font = nullptr;           // what WM_GETFONT answers
    HFONT ownedFont = nullptr;      // made from the template; deleted with the dialog
    bool hasDefaultId = false;
    WORD defaultId = 0;
    HWND savedFocus = nullptr;      // the child that had the focus when the dialog was deactivated
    bool ended = false;
    INT_PTR result = 0;
};

// Dialogs of every thread; each entry is used by the thread that owns its window.
std::mutex g_dialogsLock;   // Guards g_dialogs.
std::unordered_map<HWND, DialogState> g_dialogs;

template <typename Change>
bool ChangeDialog(HWND dialog, Change change)
{
    std::lock_guard guard(g_dialogsLock);
    const auto found = g_dialogs.find(dialog);
    if (found == g_dialogs.end())
        return false;
    change(found->second);
    return true;
}

std::optional<DialogState> DialogOf(HWND dialog)
{
    std::lock_guard guard(g_dialogsLock);
    const auto found = g_dialogs.find(dialog);
    if (found == g_dialogs.end())
        return std::nullopt;
    return found->second;
}

// value * numerator / denominator, rounded half away from zero.
int ScaleRounded(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

struct BaseUnits {
    int x = 0;
    int y = 0;
};

// The average width of the Latin letters and the cell height of the font.
BaseUnits MeasureBaseUnits(HFONT font)
{
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    BaseUnits units{8, 16};
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return units;
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    SIZE extent{};
    if (GetTextMetricsW(dc, &metrics) && GetTextExtentPoint32W(dc, kLetters, 52, &extent)) {
        units.x = static_cast<int>((extent.cx / 26 + 1) / 2);
        units.y = static_cast<int>(metrics.tmHeight);
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    if (units.x <= 0 || units.y <= 0)
        units = BaseUnits{8, 16};
    return units;
}

HFONT CreateTemplateFont(const platform::DialogTemplate& dialog)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc != nullptr)
        DeleteDC(dc);
    LOGFONTW description{};
    description.lfHeight = -ScaleRounded(dialog.pointSize, dpi > 0 ? dpi : 96, 72);
    description.lfWeight = dialog.weight != 0 ? dialog.weight : FW_NORMAL;
    description.lfItalic = dialog.italic != 0 ? 1 : 0;
    description.lfCharSet = dialog.charset;
    // Face names are stored as UTF-16; the template's text is one code point per unit here.
    std::size_t length = 0;
    for (const wchar_t c : dialog.faceName) {
        if (length + 1 >= LF_FACESIZE || static_cast<std::uint32_t>(c) > 0xFFFF)
            break;
        description.lfFaceName[length++] = static_cast<char16_t>(c);
    }
    return CreateFontIndirectW(&description);
}

LPCWSTR PredefinedClassName(WORD atom)
{
    switch (atom) {
    case 0x0080:
        return L"Button";
    case 0x0081:
        return L"Edit";
    case 0x0082:
        return L"Static";
    case 0x0083:
        return L"ListBox";
    case 0x0084:
        return L"ScrollBar";
    case 0x0085:
        return L"ComboBox";
    default:
        return nullptr;
    }
}

void RegisterDialogClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DefDlgProcW;
        windowClass.cbWndExtra = DLGWINDOWEXTRA;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        windowClass.lpszClassName = kDialogClassName;
        RegisterClassW(&windowClass);
    });
}

HWND TopLevelOf(HWND window)
{
    while (window != nullptr && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0)
        window = GetParent(window);
    return window;
}

// The direct child of `dialog` that holds `window`; null when it lies outside.
HWND DirectChildOf(HWND dialog, HWND window)
{
    while (window != nullptr && window != dialog) {
        const HWND parent = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(window) : nullptr;
        if (parent == dialog)
            return window;
        window = parent;
    }
    return nullptr;
}

bool IsVisibleAndEnabled(HWND window)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    return (style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// Tab passes over what only labels or frames others (DLGC_STATIC), whatever its style says.
bool IsTabStop(HWND window)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    return (style & kTabStop) != 0 && IsVisibleAndEnabled(window)
           && (SendMessageW(window, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) == 0;
}

std::vector<HWND> ChildrenOf(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

bool IsControlParent(HWND window)
{
    return (static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)) & WS_EX_CONTROLPARENT) != 0;
}

// The dialog's Tab order: its children in Z order, where a visible, enabled control parent
// (a child dialog, a tab page) stands for its own children in their order, at any depth.
void AppendTabOrder(HWND parent, std::vector<HWND>& order)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsControlParent(child) && IsVisibleAndEnabled(child))
            AppendTabOrder(child, order);
        else
            order.push_back(child);
    }
}

HWND ParentOf(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(window) : nullptr;
}

// The item of the dialog's Tab order that is `window` or holds it: the outermost window between
// them that does not lend its children to the Tab order, else the window itself. Null when the
// window is not inside the dialog.
HWND TabItemOf(HWND dialog, HWND window)
{
    if (window == nullptr || window == dialog)
        return nullptr;
    HWND item = window;
    for (HWND above = ParentOf(window); above != dialog; above = ParentOf(above)) {
        if (above == nullptr)
            return nullptr;
        if (!IsControlParent(above) || !IsVisibleAndEnabled(above))
            item = above;
    }
    return item;
}

bool IsPushButtonCode(UINT code)
{
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The character a control's text marks as its access key ("&x"); 0 for none.
wchar_t AccessKeyOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return 0;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i + 1])));
        ++i;
    }
    return 0;
}

// Acts on the control whose access key is `character`, searching after the focused item of the
// Tab order so that repeated presses go round the controls that share a key: a label or group
// box hands the focus to the control after it, a push button is pressed, any other button takes
// the focus and is clicked, anything else takes the focus. False when no visible, enabled
// control has the key.
bool ActOnAccessKey(HWND dialog, HWND focusChild, wchar_t character)
{
    const wchar_t wanted = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character)));
    if (wanted == 0 || wanted == L' ')
        return false;
    // The controls a child dialog lends take part in their places of the Tab order.
    std::vector<HWND> children;
    AppendTabOrder(dialog, children);
    const auto focused = std::find(children.begin(), children.end(), focusChild);
    std::rotate(children.begin(), focused == children.end() ? children.begin() : focused + 1, children.end());
    for (const HWND child : children) {
        if (!IsVisibleAndEnabled(child) || AccessKeyOf(child) != wanted)
            continue;
        const auto code = static_cast<UINT>(SendMessageW(child, WM_GETDLGCODE, 0, 0));
        if ((code & DLGC_STATIC) != 0) {
            if (const HWND next = GetNextDlgTabItem(dialog, child, FALSE); next != nullptr && next != child)
                SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
        } else if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            SendMessageW(child, BM_CLICK, 0, 0);
        } else {
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(child), TRUE);
            // A radio button reached by the keyboard chooses itself already.
            const bool chosen = (code & DLGC_RADIOBUTTON) != 0 && SendMessageW(child, BM_GETCHECK, 0, 0) != 0;
            if ((code & DLGC_BUTTON) != 0 && IsWindow(child) && !chosen)
                SendMessageW(child, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

// The focus that lands on a radio button goes to the checked one of its group, if any: a radio
// button that takes the focus from the keyboard chooses itself, which must not undo the choice
// the group holds.
HWND CheckedRadioOrSelf(HWND control)
{
    if (control == nullptr || (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0)
        return control;
    // A control lent by a child dialog groups with its siblings there.
    for (const HWND member : platform::DialogGroupOf(GetParent(control), control)) {
        if (IsVisibleAndEnabled(member) && (SendMessageW(member, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0
            && SendMessageW(member, BM_GETCHECK, 0, 0) != 0)
            return member;
    }
    return control;
}

// The keyboard is in use: focus cues show from now on.
void ShowFocusCues(HWND dialog)
{
    SendMessageW(dialog, WM_CHANGEUISTATE, MAKELONG(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

// Gives the focus back to the child that had it, else to the first tab stop, else to the
// dialog, unless a child has it already.
void RestoreFocus(HWND dialog)
{
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(dialog, focus))
        return;
    const std::optional<DialogState> state = DialogOf(dialog);
    HWND target = state ? state->savedFocus : nullptr;
    if (target == nullptr || !IsWindow(target) || !IsChild(dialog, target) || !IsWindowEnabled(target))
        target = CheckedRadioOrSelf(GetNextDlgTabItem(dialog, nullptr, FALSE));
    // Without a control to take it the dialog keeps the focus itself, so that its keys (Esc)
    // still reach it.
    SetFocus(target != nullptr ? target : dialog);
}

void RememberFocus(HWND dialog, HWND focus)
{
    ChangeDialog(dialog, [focus](DialogState& state) { state.savedFocus = focus; });
}

bool AnswersDirectly(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG
           || message == 0x0039    // WM_COMPAREITEM
           || message == 0x002E    // WM_VKEYTOITEM
           || message == 0x002F    // WM_CHARTOITEM
           || message == 0x0037;   // WM_QUERYDRAGICON
}

void EraseBackground(HWND dialog, HDC dc)
{
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(dialog)));
    if (brush == nullptr)
        brush = GetSysColorBrush(COLOR_BTNFACE);
    RECT client{};
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush);
}

// Creates the dialog and its children; nothing is left behind on failure.
HWND CreateFromTemplate(HINSTANCE instance, const platform::DialogTemplate& dialog, HWND parent, DLGPROC procedure,
                        LPARAM parameter)
{
    RegisterDialogClass();
    LPCWSTR className = kDialogClassName;
    if (dialog.className.IsOrdinal())
        className = MAKEINTATOM(dialog.className.ordinal);
    else if (!dialog.className.text.empty())
        className = dialog.className.text.c_str();
    // Every child class must exist before anything is created.
    std::vector<LPCWSTR> itemClasses;
    itemClasses.reserve(dialog.items.size());
    for (const platform::DialogItemTemplate& item : dialog.items) {
        LPCWSTR name = item.className.IsOrdinal() ? PredefinedClassName(item.className.ordinal)
                                                  : item.className.text.c_str();
        WNDCLASSEXW probe{};
        probe.cbSize = sizeof probe;
        if (name == nullptr || !GetClassInfoExW(instance, name, &probe)) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        itemClasses.push_back(name);
    }

    HFONT ownedFont = nullptr;
    HFONT font = nullptr;
    if (dialog.hasFont) {
        ownedFont = CreateTemplateFont(dialog);
        font = ownedFont;
    }
    if (font == nullptr)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const BaseUnits units = MeasureBaseUnits(font);
    const auto toX = [&units](int value) { return ScaleRounded(value, units.x, 4); };
    const auto toY = [&units](int value) { return ScaleRounded(value, units.y, 8); };

    const bool child = (dialog.style & WS_CHILD) != 0;
    const DWORD style = dialog.style & ~WS_VISIBLE;
    DWORD exStyle = dialog.exStyle;
    if ((dialog.style & kDialogStyleModalFrame) != 0)
        exStyle |= WS_EX_DLGMODALFRAME;
    // A dialog made to sit inside another lends its controls to that one's Tab order.
    if ((dialog.style & kDialogStyleControl) != 0)
        exStyle |= WS_EX_CONTROLPARENT;
    // The template gives the client area; the frame is added around it.
    constexpr RECT kProbe{0, 0, 1000, 1000};
    const RECT probeClient = platform::DefaultClientRect(style, exStyle, kProbe);
    const int width = toX(dialog.cx) + (1000 - (probeClient.right - probeClient.left));
    const int height = toY(dialog.cy) + (1000 - (probeClient.bottom - probeClient.top));
    POINT origin{toX(dialog.x), toY(dialog.y)};
    const HWND owner = child ? parent : TopLevelOf(parent);
    if (!child && owner != nullptr && (dialog.style & kDialogStyleAbsoluteAlign) == 0)
        ClientToScreen(owner, &origin);

    const HWND window = CreateWindowExW(exStyle, className, dialog.caption.c_str(), style, origin.x, origin.y, width,
                                        height, owner, nullptr, instance, nullptr);
    if (window == nullptr) {
        if (ownedFont != nullptr)
            DeleteObject(ownedFont);
        return nullptr;
    }
    {
        DialogState state;
        state.baseX = units.x;
        state.baseY = units.y;
        state.font = font;
        state.ownedFont = ownedFont;
        std::lock_guard guard(g_dialogsLock);
        g_dialogs[window] = state;
    }
    SetWindowLongPtrW(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (dialog.hasFont)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (std::size_t i = 0; i < dialog.items.size(); ++i) {
        const platform::DialogItemTemplate& item = dialog.items[i];
        const LPCWSTR title = item.title.IsOrdinal() ? L"" : item.title.text.c_str();
        const HWND control = CreateWindowExW(
            item.exStyle | WS_EX_NOPARENTNOTIFY, itemClasses[i], title, (item.style | WS_CHILD) & ~WS_POPUP,
            toX(item.x), toY(item.y), toX(item.cx), toY(item.cy), window,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
            item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data()));
        if (control == nullptr) {
            // Destroying the dialog takes the children made so far with it.
            DestroyWindow(window);
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        // New children go on top of their siblings; the template's order is the tab order.
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The template's first default push button gives the dialog its default id.
        if ((SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) {
            ChangeDialog(window, [&item](DialogState& state) {
                if (!state.hasDefaultId) {
                    state.hasDefaultId = true;
                    state.defaultId = static_cast<WORD>(item.id);
                }
            });
        }
    }

    if (!child && (dialog.style & kDialogStyleCenter) != 0)
        platform::CenterWindow(window);
    const LRESULT focusFirst = SendMessageW(window, WM_INITDIALOG,
                                            reinterpret_cast<WPARAM>(GetNextDlgTabItem(window, nullptr, FALSE)),
                                            parameter);
    if (!IsWindow(window))
        return nullptr;
    if (focusFirst != 0) {
        const HWND first = CheckedRadioOrSelf(GetNextDlgTabItem(window, nullptr, FALSE));
        // A hidden dialog takes the focus when it is shown and activated.
        if (IsWindowVisible(window) && first != nullptr)
            SetFocus(first);
        else
            RememberFocus(window, first);
    }
    if ((dialog.style & WS_VISIBLE) != 0 && !IsWindowVisible(window))
        ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

// The template of `name` in `instance`, as the resource filters hand it out.
HWND CreateDialogByName(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC procedure, LPARAM parameter)
{
    const HRSRC resource = FindResourceW(instance, name, RT_DIALOG);
    if (resource == nullptr)
        return nullptr;
    const HGLOBAL loaded = LoadResource(instance, resource);
    const void* bytes = LockResource(loaded);
    if (bytes == nullptr)
        return nullptr;
    // Bytes from a pack are checked against their resource's end; a copy a filter made is read
    // as its header describes, like a template built in memory.
    std::optional<std::size_t> size;
    if (const auto span = platform::ResourceBytesFrom(bytes))
        size = span->size();
    return platform::CreateDialogFromBytes(instance, bytes, size, parent, procedure, parameter);
}

INT_PTR RunDialogBox(HWND dialog, HWND owner)
{
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    INT_PTR result = -1;
    if (!platform::IsDialogEnded(dialog) && !IsWindowVisible(dialog))
        ShowWindow(dialog, SW_SHOWNORMAL);
    while (IsWindow(dialog) && !platform::IsDialogEnded(dialog, &result)) {
        MSG message{};
        if (!GetMessageW(&message, nullptr, 0, 0)) {
            // The loop of the thread must see the quit request too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The owner is enabled before the dialog goes, so that the activation returns to it.
    if (disableOwner)
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

}

bool platform::IsDialogEnded(HWND dialog, INT_PTR* result)
{
    const std::optional<DialogState> state = DialogOf(dialog);
    if (!state || !state->ended)
        return false;
    if (result != nullptr)
        *result = state->result;
    return true;
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC procedure,
                                LPARAM parameter)
{
    if (dialogTemplate == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return platform::CreateDialogFromBytes(instance, dialogTemplate, std::nullopt, parent, procedure, parameter);
}

HWND platform::CreateDialogFromBytes(HINSTANCE instance, const void* bytes, std::optional<std::size_t> size,
                                     HWND parent, DLGPROC procedure, LPARAM parameter)
{
    const auto dialog = ParseDialogTemplate(bytes, size);
    if (!dialog) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return CreateFromTemplate(instance, *dialog, parent, procedure, parameter);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure, LPARAM parameter)
{
    return CreateDialogByName(instance, templateName, parent, procedure, parameter);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC procedure,
                                LPARAM parameter)
{
    const HWND owner = TopLevelOf(parent);
    const HWND dialog = CreateDialogIndirectParamW(instance, dialogTemplate, owner, procedure, parameter);
    return dialog != nullptr ? RunDialogBox(dialog, owner) : -1;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure, LPARAM parameter)
{
    const HWND owner = TopLevelOf(parent);
    const HWND dialog = CreateDialogParamW(instance, templateName, owner, procedure, parameter);
    return dialog != nullptr ? RunDialogBox(dialog, owner) : -1;
}

LRESULT DefDlgProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(window, DWLP_DLGPROC))) {
        SetWindowLongPtrW(window, DWLP_MSGRESULT, 0);
        const INT_PTR handled = procedure(window, message, wParam, lParam);
        if (handled != 0 || !IsWindow(window))
            return AnswersDirectly(message) || !IsWindow(window) ? handled : GetWindowLongPtrW(window, DWLP_MSGRESULT);
    }
    switch (message) {
    case WM_ERASEBKGND:
        EraseBackground(window, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_SETFONT:
        ChangeDialog(window, [wParam](DialogState& state) { state.font = reinterpret_cast<HFONT>(wParam); });
        return 0;
    case WM_GETFONT: {
        const std::optional<DialogState> state = DialogOf(window);
        return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    }
    case DM_GETDEFID: {
        const std::optional<DialogState> state = DialogOf(window);
        return state && state->hasDefaultId ? static_cast<LRESULT>(MAKELONG(state->defaultId, DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID: {
        const bool known = ChangeDialog(window, [wParam](DialogState& state) {
            state.hasDefaultId = true;
            state.defaultId = LOWORD(wParam);
        });
        if (known)
            platform::UpdateDefaultButtonForFocus(window, GetFocus());
        return known ? TRUE : FALSE;
    }
    case WM_NEXTDLGCTL: {
        HWND target;
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            target = reinterpret_cast<HWND>(wParam);
        else
            target = GetNextDlgTabItem(window, TabItemOf(window, GetFocus()), wParam != 0 ? TRUE : FALSE);
        if (target != nullptr && IsChild(window, target)) {
            SetFocus(target);
            RememberFocus(window, target);
            // A text field reached this way has its whole text selected, ready to be typed over.
            if (GetFocus() == target && (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
                SendMessageW(target, kSelectText, 0, -1);
        }
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus))
                RememberFocus(window, focus);
        } else if (HIWORD(wParam) == 0) {
            RestoreFocus(window);
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(window);
        return 0;
    case WM_CLOSE:
        PostMessageW(window, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
        return 0;
    case WM_NCDESTROY: {
        HFONT owned = nullptr;
        {
            std::lock_guard guard(g_dialogsLock);
            if (const auto found = g_dialogs.find(window); found != g_dialogs.end()) {
                owned = found->second.ownedFont;
                g_dialogs.erase(found);
            }
        }
        if (owned != nullptr)
            DeleteObject(owned);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

BOOL IsDialogMessageW(HWND dialog, MSG* message)
{
    if (dialog == nullptr || message == nullptr || message->hwnd == nullptr)
        return FALSE;
    const HWND target = message->hwnd;
    if (target != dialog && !IsChild(dialog, target))
        return FALSE;
    const auto key = static_cast<int>(message->wParam);
    const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
    if (message->message == WM_KEYDOWN && arrow) {
        const auto code = static_cast<UINT>(
            SendMessageW(target, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message)));
        if ((code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) == 0) {
            // The arrows move through the group of the focused control, wrapping within it; a
            // radio button reached this way chooses itself. A control lent by a child dialog
            // groups with its siblings there.
            ShowFocusCues(dialog);
            const HWND current = TabItemOf(dialog, GetFocus());
            const HWND next = GetNextDlgGroupItem(current != nullptr ? GetParent(current) : dialog, current,
                                                  key == VK_LEFT || key == VK_UP ? TRUE : FALSE);
            if (next != nullptr && next != current)
                SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
            return TRUE;
        }
    }
    if (message->message == WM_SYSCHAR || message->message == WM_CHAR) {
        // A character the focused control does not take names a control by its access key;
        // with Alt it always does.
        bool forTheDialog = message->message == WM_SYSCHAR;
        if (!forTheDialog) {
            const auto code = static_cast<UINT>(
                SendMessageW(target, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message)));
            forTheDialog = (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) == 0;
        }
        if (forTheDialog && ActOnAccessKey(dialog, TabItemOf(dialog, GetFocus()), static_cast<wchar_t>(key))) {
            SendMessageW(dialog, WM_CHANGEUISTATE, MAKELONG(UIS_CLEAR, UISF_HIDEACCEL), 0);
            return TRUE;
        }
    }
    if (message->message == WM_KEYDOWN && (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)) {
        const auto code = static_cast<UINT>(
            SendMessageW(target, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message)));
        const bool wanted = (code & DLGC_WANTALLKEYS) != 0 || (key == VK_TAB && (code & DLGC_WANTTAB) != 0);
        if (!wanted) {
            if (key == VK_TAB) {
                ShowFocusCues(dialog);
                const bool back = platform::KeyHeld(VK_SHIFT);
                const HWND next = CheckedRadioOrSelf(
                    GetNextDlgTabItem(dialog, TabItemOf(dialog, GetFocus()), back ? TRUE : FALSE));
                if (next != nullptr)
                    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
                return TRUE;
            }
            if (key == VK_RETURN) {
                UINT id;
                HWND button;
                if ((code & DLGC_DEFPUSHBUTTON) != 0 && target != dialog) {
                    button = target;
                    id = static_cast<UINT>(GetDlgCtrlID(target));
                } else {
                    const auto answer = static_cast<DWORD_PTR>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
                    id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
                    button = GetDlgItem(dialog, static_cast<int>(id));
                }
                // A disabled default button cannot be pressed, not even by Enter.
                if (button == nullptr || IsWindowEnabled(button))
                    SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(button));
                return TRUE;
            }
            SendMessageW(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return TRUE;
        }
    }
    TranslateMessage(message);
    DispatchMessageW(message);
    return TRUE;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    const bool known = ChangeDialog(dialog, [result](DialogState& state) {
        state.ended = true;
        state.result = result;
    });
    if (!known) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (static_cast<int>(GetWindowLongPtrW(child, GWLP_ID)) == id)
            return child;
    }
    return nullptr;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    const HWND button = GetDlgItem(dialog, id);
    if (button == nullptr)
        return FALSE;
    SendMessageW(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    const HWND button = GetDlgItem(dialog, id);
    return button != nullptr ? static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

int GetDlgCtrlID(HWND window)
{
    return static_cast<int>(GetWindowLongPtrW(window, GWLP_ID));
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> children;
    AppendTabOrder(dialog, children);
    if (children.empty())
        return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(children.size());
    const std::ptrdiff_t step = previous ? -1 : 1;
    std::ptrdiff_t start = previous ? count : -1;
    if (control != nullptr) {
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            if (children[static_cast<std::size_t>(i)] == control)
                start = i;
        }
    }
    for (std::ptrdiff_t n = 1; n <= count; ++n) {
        const std::ptrdiff_t index = ((start + step * n) % count + count) % count;
        const HWND candidate = children[static_cast<std::size_t>(index)];
        if (candidate != control && IsTabStop(candidate))
            return candidate;
    }
    return control != nullptr && IsTabStop(control) ? control : nullptr;
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    const std::optional<DialogState> state = DialogOf(dialog);
    if (!state || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    rect->left = ScaleRounded(rect->left, state->baseX, 4);
    rect->right = ScaleRounded(rect->right, state->baseX, 4);
    rect->top = ScaleRounded(rect->top, state->baseY, 8);
    rect->bottom = ScaleRounded(rect->bottom, state->baseY, 8);
    return TRUE;
}

std::vector<HWND> platform::DialogGroupOf(HWND parent, HWND control)
{
    const std::vector<HWND> children = ChildrenOf(parent);
    const auto found = std::find(children.begin(), children.end(), control);
    if (found == children.end())
        return {};
    auto first = found;
    while (first != children.begin() && (GetWindowLongPtrW(*first, GWL_STYLE) & kGroup) == 0)
        --first;
    auto last = found + 1;
    while (last != children.end() && (GetWindowLongPtrW(*last, GWL_STYLE) & kGroup) == 0)
        ++last;
    return std::vector<HWND>(first, last);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (control == nullptr)
        control = GetWindow(dialog, GW_CHILD);
    else
        control = DirectChildOf(dialog, control);
    const std::vector<HWND> group = platform::DialogGroupOf(dialog, control);
    if (group.empty())
        return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t start = std::find(group.begin(), group.end(), control) - group.begin();
    const std::ptrdiff_t step = previous ? -1 : 1;
    for (std::ptrdiff_t n = 1; n < count; ++n) {
        const HWND candidate = group[static_cast<std::size_t>(((start + step * n) % count + count) % count)];
        if (IsVisibleAndEnabled(candidate))
            return candidate;
    }
    return control;
}

void platform::UpdateDefaultButtonForFocus(HWND dialog, HWND focus)
{
    if (!DialogOf(dialog))
        return;
    HWND shown = nullptr;
    if (focus != nullptr && GetParent(focus) == dialog
        && IsPushButtonCode(static_cast<UINT>(SendMessageW(focus, WM_GETDLGCODE, 0, 0)))) {
        shown = focus;
    } else {
        const auto answer = static_cast<DWORD_PTR>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
        if (HIWORD(answer) == DC_HASDEFID)
            shown = GetDlgItem(dialog, LOWORD(answer));
    }
    for (const HWND child : ChildrenOf(dialog)) {
        const auto code = static_cast<UINT>(SendMessageW(child, WM_GETDLGCODE, 0, 0));
        if (child != shown && (code & DLGC_DEFPUSHBUTTON) != 0)
            SendMessageW(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        else if (child == shown && (code & DLGC_UNDEFPUSHBUTTON) != 0)
            SendMessageW(child, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}
