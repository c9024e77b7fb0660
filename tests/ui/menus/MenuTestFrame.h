#pragma once
// A frame for the menu tests: it handles every command the test menus carry (so the update pass
// leaves their items enabled) and records the commands it gets and the prompts it is asked to show.
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/frames/CFrameWndEx.h"

#include <vector>

namespace menutest {

class MenuTestFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CFrameWndEx::OnCommand(wParam, lParam);
    }
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM)
    {
        prompts.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    void OnAnyCommand(UINT) {}

    std::vector<UINT> commands;
    std::vector<UINT> prompts;
};

inline const MessageMap* MenuTestFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandRangeEntry<30000, 39999, &MenuTestFrame::OnAnyCommand>(),
        MessageEntry<WM_SETMESSAGESTRING, &MenuTestFrame::OnSetMessageString>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

} // namespace menutest
