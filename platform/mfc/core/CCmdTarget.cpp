#include "platform/mfc/core/CCmdTarget.h"

#include "platform/mfc/core/MessageMapCache.h"

const CRuntimeClass CCmdTarget::kRuntimeClass = RuntimeClassFor<CCmdTarget, CObject>("CCmdTarget");

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static constexpr MessageMap map{nullptr, {}};
    return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    UINT message = WM_COMMAND;
    auto entryCode = static_cast<UINT>(code);
    if (code != CN_UPDATE_COMMAND_UI) {
        message = HIWORD(static_cast<DWORD>(code));
        entryCode = LOWORD(static_cast<DWORD>(code));
        if (message == 0)
            message = WM_COMMAND;
    }
    const MessageMapEntry* entry = platform::CachedCommandEntry(GetMessageMap(), message, entryCode, id);
    if (entry == nullptr)
        return FALSE;
    if (handlerInfo != nullptr) {
        handlerInfo->pTarget = this;
        handlerInfo->pEntry = entry;
        return TRUE;
    }
    // Update requests and notifications are about their extra record: without one there is
    // nothing to hand the handler.
    if (extra == nullptr && (code == CN_UPDATE_COMMAND_UI || message == WM_NOTIFY))
        return FALSE;
    LRESULT result = 0;
    const MessageMapArguments arguments{message, 0, 0, id, extra};
    return entry->call(*this, arguments, result) ? TRUE : FALSE;
}

bool CCmdTarget::DispatchThreadMessage(const MSG& message)
{
    const MessageMapEntry* entry = FindMessageEntry(message.message, MessageMapEntryKind::ThreadMessage);
    if (entry == nullptr)
        return false;
    LRESULT result = 0;
    const MessageMapArguments arguments{message.message, message.wParam, message.lParam, 0, nullptr};
    return entry->call(*this, arguments, result);
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, MessageMapEntryKind kind) const
{
    const MessageMap* map = GetMessageMap();
    if (kind == MessageMapEntryKind::WindowMessage)
        return platform::CachedMessageEntry(map, message);
    return platform::SearchMessageEntry(map, message, kind);
}
