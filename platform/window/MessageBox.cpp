#include "platform/window/MessageBox.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>

namespace {

std::atomic<platform::MessageBoxFunction> g_messageBox{&platform::DefaultMessageBox};

struct CallRecord {
    std::mutex lock; // Guards calls.
    std::deque<platform::MessageBoxCall> calls;
};

CallRecord& Record()
{
    // Never destroyed: a box may still be reported by a thread that outlives static destruction.
    static auto* record = new CallRecord;
    return *record;
}

// The buttons of each set, left to right; 0 ends a set.
constexpr std::array<std::array<int, 3>, 8> kButtonSets{{
    {IDOK, 0, 0},                       // MB_OK
    {IDOK, IDCANCEL, 0},                // MB_OKCANCEL
    {IDABORT, IDRETRY, IDIGNORE},       // MB_ABORTRETRYIGNORE
    {IDYES, IDNO, IDCANCEL},            // MB_YESNOCANCEL
    {IDYES, IDNO, 0},                   // MB_YESNO
    {IDRETRY, IDCANCEL, 0},             // MB_RETRYCANCEL
    {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, // MB_CANCELTRYCONTINUE
    {IDOK, 0, 0},                       // 7 has no name and shows OK alone
}};

int DefaultButton(UINT style)
{
    const UINT set = style & MB_TYPEMASK;
    if (set >= kButtonSets.size())
        return 0;
    const std::array<int, 3>& buttons = kButtonSets[set];
    const UINT index = (style >> 8) & 0x0F;
    if (index >= buttons.size() || buttons[index] == 0)
        return buttons[0];
    return buttons[index];
}

}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style)
{
    return g_messageBox.load()(owner, text, caption, style, 0);
}

int MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId)
{
    return g_messageBox.load()(owner, text, caption, style, languageId);
}

namespace platform {

MessageBoxFunction RegisterMessageBoxReplacement(MessageBoxFunction replacement)
{
    if (replacement == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return g_messageBox.exchange(replacement);
}

void RemoveMessageBoxReplacement()
{
    g_messageBox = &DefaultMessageBox;
}

int DefaultMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId)
{
    MessageBoxCall call;
    call.owner = owner;
    call.text = text != nullptr ? text : L"";
    call.caption = caption != nullptr ? caption : L"";
    call.style = style;
    call.languageId = languageId;
    call.answer = DefaultButton(style);

    // No box can be drawn without the program's replacement; the error stream keeps what the
    // user would have been told.
    const std::string line = call.caption.empty()
        ? WideToUtf8(call.text) + "\n"
        : WideToUtf8(call.caption) + ": " + WideToUtf8(call.text) + "\n";
    std::fputs(line.c_str(), stderr);

    const int answer = call.answer;
    {
        CallRecord& record = Record();
        const std::lock_guard guard(record.lock);
        if (record.calls.size() == kMessageBoxRecordSize)
            record.calls.pop_front();
        record.calls.push_back(std::move(call));
    }
    if (answer == 0)
        SetLastError(ERROR_INVALID_PARAMETER);
    return answer;
}

std::vector<MessageBoxCall> RecordedMessageBoxCalls()
{
    CallRecord& record = Record();
    const std::lock_guard guard(record.lock);
    return {record.calls.begin(), record.calls.end()};
}

void ClearRecordedMessageBoxCalls()
{
    CallRecord& record = Record();
    const std::lock_guard guard(record.lock);
    record.calls.clear();
}

}
