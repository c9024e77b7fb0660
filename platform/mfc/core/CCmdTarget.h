#pragma once
// An object that receives messages and commands through its class's message map.
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/MessageMap.h"

class CCmdTarget : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The root table has no entries.
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }

    // Routes a command (CN_COMMAND, a control's code, or MAKELONG(code, WM_NOTIFY) with an
    // AFX_NOTIFY* as `extra`) or an update request (CN_UPDATE_COMMAND_UI with a CCmdUI* as
    // `extra`) to this object's handler. With `handlerInfo` the handler is only looked up and
    // named there. Answers whether a handler took it; the first entry that matches decides. An
    // update handler that calls ContinueRouting leaves the request to the next targets (FALSE);
    // an update request or notification without its extra record is not handled.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    // Hands `message`, a message posted to the thread, to this object's thread-message
    // entries; false when none matches.
    bool DispatchThreadMessage(const MSG& message);

    // The entry of this object's tables for `message` of `kind` (window or thread messages),
    // searched from the object's class up to the root; null when no class handles it. Window
    // messages are looked up through a per-thread cache.
    const MessageMapEntry* FindMessageEntry(UINT message, MessageMapEntryKind kind) const;
};
