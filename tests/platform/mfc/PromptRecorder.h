#pragma once
// A window that owns a menu or a bar and records the prompts it is sent (WM_SETMESSAGESTRING):
// the string ids, in order.
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/docking/CBasePane.h"

#include <vector>

namespace mfctest {

class PromptRecorder : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM)
    {
        prompts.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    std::vector<UINT> prompts;
};

inline const MessageMap* PromptRecorder::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MessageEntry<WM_SETMESSAGESTRING, &PromptRecorder::OnSetMessageString>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

}
