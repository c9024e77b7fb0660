#pragma once
// Message maps: a static table of typed entries per class, chained to its base class's table.
//
//   class CMyWnd : public CWnd {
//       QV_DECLARE_MESSAGE_MAP()
//       ...
//   };
//
//   const MessageMap* CMyWnd::GetThisMessageMap()
//   {
//       static constexpr MessageMapEntry entries[] = {
//           WindowMessageEntry<WM_SIZE, &CMyWnd::OnSize>(),
//           MessageEntry<WM_USER + 36, &CMyWnd::OnQueryState>(),
//           CommandEntry<ID_FILE_OPEN, &CMyWnd::OnFileOpen>(),
//           UpdateCommandUIEntry<ID_FILE_OPEN, &CMyWnd::OnUpdateFileOpen>(),
//       };
//       static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
//       return &map;
//   }
//
// Each helper checks the handler's signature when the table is compiled; a handler of another
// signature is a compile error naming the entry kind.
#include "platform/base/Types.h"
#include "platform/resources/Accelerators.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Messages.h"

#include <span>
#include <type_traits>

class CCmdTarget;
class CCmdUI;
struct MessageMapEntry;

// The class library's own messages.
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;   // wParam TRUE: update the command states
inline constexpr UINT WM_KICKIDLE = 0x036A;          // wakes a modal loop's idle processing
// A control's own entries for what it tells its parent (notifications, commands, colours) are
// entered at WM_REFLECT_BASE + the message: the parent offers each to the control first.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Command codes of OnCmdMsg. Control notifications use their own code (BN_CLICKED, ...);
// WM_NOTIFY notifications come as MAKELONG(code, WM_NOTIFY).
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// OnCmdMsg's extra argument for a WM_NOTIFY notification.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg instead of calling the handler: the target that has one.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const MessageMapEntry* pEntry = nullptr;
};

// What a handler call gets: the message, and for commands the id and the extra argument
// (CCmdUI* for update requests, AFX_NOTIFY* for notifications, else null).
struct MessageMapArguments {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id;
    void* extra;
};

// Calls the entry's handler on `target`, which is of the entry's class. Answers whether the
// message was handled (false only from the handlers that return it).
using MessageMapCall = bool (*)(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result);

enum class MessageMapEntryKind : unsigned char {
    WindowMessage,   // a message to a window, by number or registered name
    ThreadMessage,   // a message posted to the thread, with no window
    Command,         // WM_COMMAND and WM_NOTIFY routed by control id and code through OnCmdMsg
};

struct MessageMapEntry {
    MessageMapEntryKind kind;
    UINT message;                    // WM_COMMAND or WM_NOTIFY for commands
    const UINT* registeredMessage;   // non-null: the number, known only at run time, is read here
    UINT code;                       // commands: the notification code (low word), or CN_UPDATE_COMMAND_UI
    UINT firstId;
    UINT lastId;
    MessageMapCall call;

    UINT Message() const { return registeredMessage != nullptr ? *registeredMessage : message; }
};

struct MessageMap {
    const MessageMap* (*pfnGetBaseMap)();   // null for the root
    std::span<const MessageMapEntry> entries;
};

// Declares the class's table and the override that answers it. The access is public after it.
#define QV_DECLARE_MESSAGE_MAP()                                          \
public:                                                                  \
    static const MessageMap* GetThisMessageMap();                        \
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

namespace platform::messagemap {

template <class F>
struct Member;
template <class C, class R, class... A>
struct Member<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
};
template <class C, class R, class... A>
struct Member<R (C::*)(A...) noexcept> : Member<R (C::*)(A...)> {};

template <auto Handler>
using ClassOf = typename Member<decltype(Handler)>::Class;

// The handler's signature with its class: Is<Handler, void(UINT)> checks `void (C::*)(UINT)`.
template <auto Handler, class Function>
struct SignatureOf;
template <auto Handler, class R, class... A>
struct SignatureOf<Handler, R(A...)> {
    using Type = R (ClassOf<Handler>::*)(A...);
};
template <auto Handler, class Function>
inline constexpr bool Is = std::is_same_v<decltype(Handler), typename SignatureOf<Handler, Function>::Type>;

template <auto Handler>
ClassOf<Handler>& Target(CCmdTarget& target)
{
    return static_cast<ClassOf<Handler>&>(target);
}

template <auto Handler>
bool CallRaw(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    result = (Target<Handler>(target).*Handler)(arguments.wParam, arguments.lParam);
    return true;
}

template <auto Handler>
bool CallThread(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    (Target<Handler>(target).*Handler)(arguments.wParam, arguments.lParam);
    result = 0;
    return true;
}

template <auto Handler>
bool CallCommand(CCmdTarget& target, const MessageMapArguments&, LRESULT& result)
{
    (Target<Handler>(target).*Handler)();
    result = 0;
    return true;
}

template <auto Handler>
bool CallCommandWithId(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    (Target<Handler>(target).*Handler)(arguments.id);
    result = 0;
    return true;
}

template <auto Handler>
bool CallCommandEx(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    result = 0;
    return static_cast<bool>((Target<Handler>(target).*Handler)(arguments.id));
}

// Whether the update handler just called answered for good: false when it asked for the next
// command targets too (ContinueRouting), which request then goes on to.
bool UpdateAnswered(CCmdUI* commandUI);

template <auto Handler>
bool CallUpdate(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    auto* commandUI = static_cast<CCmdUI*>(arguments.extra);
    (Target<Handler>(target).*Handler)(commandUI);
    result = 0;
    return UpdateAnswered(commandUI);
}

template <auto Handler>
bool CallNotify(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    auto* notify = static_cast<AFX_NOTIFY*>(arguments.extra);
    (Target<Handler>(target).*Handler)(notify->pNMHDR, notify->pResult);
    result = 0;
    return true;
}

template <auto Handler>
bool CallNotifyRange(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    auto* notify = static_cast<AFX_NOTIFY*>(arguments.extra);
    (Target<Handler>(target).*Handler)(arguments.id, notify->pNMHDR, notify->pResult);
    result = 0;
    return true;
}

template <auto Handler>
bool CallNotifyEx(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    auto* notify = static_cast<AFX_NOTIFY*>(arguments.extra);
    result = 0;
    return static_cast<bool>((Target<Handler>(target).*Handler)(arguments.id, notify->pNMHDR, notify->pResult));
}

template <auto Handler>
bool CallBoolCommand(CCmdTarget& target, const MessageMapArguments&, LRESULT& result)
{
    result = 0;
    return static_cast<bool>((Target<Handler>(target).*Handler)());
}

template <auto Handler>
bool CallNotifyReflectEx(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    auto* notify = static_cast<AFX_NOTIFY*>(arguments.extra);
    result = 0;
    return static_cast<bool>((Target<Handler>(target).*Handler)(notify->pNMHDR, notify->pResult));
}

constexpr MessageMapEntry MakeCommandEntry(UINT message, UINT code, UINT firstId, UINT lastId, MessageMapCall call)
{
    return MessageMapEntry{MessageMapEntryKind::Command, message, nullptr, code, firstId, lastId, call};
}

constexpr UINT NotifyCode(int code)
{
    return static_cast<WORD>(code);
}

}

// A message by number, with its raw arguments: LRESULT Handler(WPARAM, LPARAM). For private
// messages (WM_USER + n) and any message without an unpacking helper.
template <UINT Message, auto Handler>
constexpr MessageMapEntry MessageEntry()
{
    static_assert(platform::messagemap::Is<Handler, LRESULT(WPARAM, LPARAM)>,
                  "MessageEntry needs LRESULT Handler(WPARAM, LPARAM)");
    return MessageMapEntry{MessageMapEntryKind::WindowMessage, Message, nullptr, 0, 0, 0,
                           &platform::messagemap::CallRaw<Handler>};
}

// A registered message, whose number `number` (a variable of static storage) holds once
// RegisterWindowMessageW has run: LRESULT Handler(WPARAM, LPARAM).
template <auto Handler>
constexpr MessageMapEntry RegisteredMessageEntry(const UINT& number)
{
    static_assert(platform::messagemap::Is<Handler, LRESULT(WPARAM, LPARAM)>,
                  "RegisteredMessageEntry needs LRESULT Handler(WPARAM, LPARAM)");
    return MessageMapEntry{MessageMapEntryKind::WindowMessage, 0, &number, 0, 0, 0,
                           &platform::messagemap::CallRaw<Handler>};
}

// A message posted to the thread (no window): void Handler(WPARAM, LPARAM).
template <UINT Message, auto Handler>
constexpr MessageMapEntry ThreadMessageEntry()
{
    static_assert(platform::messagemap::Is<Handler, void(WPARAM, LPARAM)>,
                  "ThreadMessageEntry needs void Handler(WPARAM, LPARAM)");
    return MessageMapEntry{MessageMapEntryKind::ThreadMessage, Message, nullptr, 0, 0, 0,
                           &platform::messagemap::CallThread<Handler>};
}

// The same for a registered thread message.
template <auto Handler>
constexpr MessageMapEntry RegisteredThreadMessageEntry(const UINT& number)
{
    static_assert(platform::messagemap::Is<Handler, void(WPARAM, LPARAM)>,
                  "RegisteredThreadMessageEntry needs void Handler(WPARAM, LPARAM)");
    return MessageMapEntry{MessageMapEntryKind::ThreadMessage, 0, &number, 0, 0, 0,
                           &platform::messagemap::CallThread<Handler>};
}

// A command (menu, accelerator or control with code 0): void Handler().
template <UINT Id, auto Handler>
constexpr MessageMapEntry CommandEntry()
{
    static_assert(platform::messagemap::Is<Handler, void()>, "CommandEntry needs void Handler()");
    return platform::messagemap::MakeCommandEntry(WM_COMMAND, CN_COMMAND, Id, Id,
                                              &platform::messagemap::CallCommand<Handler>);
}

// A command whose handler says whether it handled it: BOOL or bool Handler(UINT id). False
// passes the command on to the next command target.
template <UINT Id, auto Handler>
constexpr MessageMapEntry CommandExEntry()
{
    static_assert(platform::messagemap::Is<Handler, BOOL(UINT)> || platform::messagemap::Is<Handler, bool(UINT)>,
                  "CommandExEntry needs BOOL Handler(UINT)");
    return platform::messagemap::MakeCommandEntry(WM_COMMAND, CN_COMMAND, Id, Id,
                                              &platform::messagemap::CallCommandEx<Handler>);
}

// Commands FirstId to LastId (inclusive): void Handler(UINT id).
template <UINT FirstId, UINT LastId, auto Handler>
constexpr MessageMapEntry CommandRangeEntry()
{
    static_assert(FirstId <= LastId);
    static_assert(platform::messagemap::Is<Handler, void(UINT)>, "CommandRangeEntry needs void Handler(UINT)");
    return platform::messagemap::MakeCommandEntry(WM_COMMAND, CN_COMMAND, FirstId, LastId,
                                              &platform::messagemap::CallCommandWithId<Handler>);
}

// The bool form over a range: BOOL or bool Handler(UINT id).
template <UINT FirstId, UINT LastId, auto Handler>
constexpr MessageMapEntry CommandRangeExEntry()
{
    static_assert(FirstId <= LastId);
    static_assert(platform::messagemap::Is<Handler, BOOL(UINT)> || platform::messagemap::Is<Handler, bool(UINT)>,
                  "CommandRangeExEntry needs BOOL Handler(UINT)");
    return platform::messagemap::MakeCommandEntry(WM_COMMAND, CN_COMMAND, FirstId, LastId,
                                              &platform::messagemap::CallCommandEx<Handler>);
}

// The update handler of a command: void Handler(CCmdUI*).
template <UINT Id, auto Handler>
constexpr MessageMapEntry UpdateCommandUIEntry()
{
    static_assert(platform::messagemap::Is<Handler, void(CCmdUI*)>, "UpdateCommandUIEntry needs void Handler(CCmdUI*)");
    return platform::messagemap::MakeCommandEntry(WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), Id, Id,
                                              &platform::messagemap::CallUpdate<Handler>);
}

template <UINT FirstId, UINT LastId, auto Handler>
constexpr MessageMapEntry UpdateCommandUIRangeEntry()
{
    static_assert(FirstId <= LastId);
    static_assert(platform::messagemap::Is<Handler, void(CCmdUI*)>,
                  "UpdateCommandUIRangeEntry needs void Handler(CCmdUI*)");
    return platform::messagemap::MakeCommandEntry(WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), FirstId, LastId,
                                              &platform::messagemap::CallUpdate<Handler>);
}

// A control's notification in WM_COMMAND (BN_CLICKED, ...): void Handler().
template <UINT Code, UINT Id, auto Handler>
constexpr MessageMapEntry ControlEntry()
{
    static_assert(platform::messagemap::Is<Handler, void()>, "ControlEntry needs void Handler()");
    return platform::messagemap::MakeCommandEntry(WM_COMMAND, static_cast<WORD>(Code), Id, Id,
                                              &platform::messagemap::CallCommand<Handler>);
}

template <UINT Code, UINT FirstId, UINT LastId, auto Handler>
constexpr MessageMapEntry ControlRangeEntry()
{
    static_assert(FirstId <= LastId);
    static_assert(platform::messagemap::Is<Handler, void(UINT)>, "ControlRangeEntry needs void Handler(UINT)");
    return platform::messagemap::MakeCommandEntry(WM_COMMAND, static_cast<WORD>(Code), FirstId, LastId,
                                              &platform::messagemap::CallCommandWithId<Handler>);
}

// A WM_NOTIFY notification: void Handler(NMHDR*, LRESULT*).
template <int Code, UINT Id, auto Handler>
constexpr MessageMapEntry NotifyEntry()
{
    static_assert(platform::messagemap::Is<Handler, void(NMHDR*, LRESULT*)>,
                  "NotifyEntry needs void Handler(NMHDR*, LRESULT*)");
    return platform::messagemap::MakeCommandEntry(WM_NOTIFY, platform::messagemap::NotifyCode(Code), Id, Id,
                                              &platform::messagemap::CallNotify<Handler>);
}

template <int Code, UINT FirstId, UINT LastId, auto Handler>
constexpr MessageMapEntry NotifyRangeEntry()
{
    static_assert(FirstId <= LastId);
    static_assert(platform::messagemap::Is<Handler, void(UINT, NMHDR*, LRESULT*)>,
                  "NotifyRangeEntry needs void Handler(UINT, NMHDR*, LRESULT*)");
    return platform::messagemap::MakeCommandEntry(WM_NOTIFY, platform::messagemap::NotifyCode(Code), FirstId, LastId,
                                              &platform::messagemap::CallNotifyRange<Handler>);
}

// The bool form (false passes the notification on) over a range of ids, as tooltip requests
// for any control use it: BOOL or bool Handler(UINT id, NMHDR*, LRESULT*).
template <int Code, UINT FirstId, UINT LastId, auto Handler>
constexpr MessageMapEntry NotifyRangeExEntry()
{
    static_assert(FirstId <= LastId);
    static_assert(platform::messagemap::Is<Handler, BOOL(UINT, NMHDR*, LRESULT*)> ||
                      platform::messagemap::Is<Handler, bool(UINT, NMHDR*, LRESULT*)>,
                  "NotifyRangeExEntry needs BOOL Handler(UINT, NMHDR*, LRESULT*)");
    return platform::messagemap::MakeCommandEntry(WM_NOTIFY, platform::messagemap::NotifyCode(Code), FirstId, LastId,
                                              &platform::messagemap::CallNotifyEx<Handler>);
}

// A control's entry for a notification it sent to its parent, which the parent reflects back:
// void Handler(NMHDR*, LRESULT*). The parent then handles it no more.
template <int Code, auto Handler>
constexpr MessageMapEntry NotifyReflectEntry()
{
    static_assert(platform::messagemap::Is<Handler, void(NMHDR*, LRESULT*)>,
                  "NotifyReflectEntry needs void Handler(NMHDR*, LRESULT*)");
    return platform::messagemap::MakeCommandEntry(WM_REFLECT_BASE + WM_NOTIFY, platform::messagemap::NotifyCode(Code),
                                                  0, 0, &platform::messagemap::CallNotify<Handler>);
}

// The same, where FALSE lets the parent handle the notification too: BOOL Handler(NMHDR*, LRESULT*).
template <int Code, auto Handler>
constexpr MessageMapEntry NotifyReflectExEntry()
{
    static_assert(platform::messagemap::Is<Handler, BOOL(NMHDR*, LRESULT*)> ||
                      platform::messagemap::Is<Handler, bool(NMHDR*, LRESULT*)>,
                  "NotifyReflectExEntry needs BOOL Handler(NMHDR*, LRESULT*)");
    return platform::messagemap::MakeCommandEntry(WM_REFLECT_BASE + WM_NOTIFY, platform::messagemap::NotifyCode(Code),
                                                  0, 0, &platform::messagemap::CallNotifyReflectEx<Handler>);
}

// A control's entry for a notification code it sent in WM_COMMAND: void Handler().
template <UINT Code, auto Handler>
constexpr MessageMapEntry ControlReflectEntry()
{
    static_assert(platform::messagemap::Is<Handler, void()>, "ControlReflectEntry needs void Handler()");
    return platform::messagemap::MakeCommandEntry(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(Code), 0, 0,
                                                  &platform::messagemap::CallCommand<Handler>);
}

// The same, where FALSE lets the parent handle it too: BOOL Handler().
template <UINT Code, auto Handler>
constexpr MessageMapEntry ControlReflectExEntry()
{
    static_assert(platform::messagemap::Is<Handler, BOOL()> || platform::messagemap::Is<Handler, bool()>,
                  "ControlReflectExEntry needs BOOL Handler()");
    return platform::messagemap::MakeCommandEntry(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(Code), 0, 0,
                                                  &platform::messagemap::CallBoolCommand<Handler>);
}
