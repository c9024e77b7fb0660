#pragma once
// The empty child window the stand-ins put where a subsystem's window (a palette, a panel) will
// be: it shows the window colour, as those windows do with nothing to show.
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/WindowMessageEntries.h"

namespace frames {

class StandInEmptyWindow : public CWnd {
public:
    // Takes the whole client area of its parent, the pane it stands in; nothing while it has no
    // window.
    void FillParent() const
    {
        const CWnd* parent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
        if (parent == nullptr)
            return;
        CRect client;
        parent->GetClientRect(&client);
        MoveWindow(client);
    }

    QV_DECLARE_MESSAGE_MAP()

protected:
    BOOL OnEraseBkgnd(HDC dc)
    {
        CRect client;
        GetClientRect(&client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        return TRUE;
    }
};

inline const MessageMap* StandInEmptyWindow::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_ERASEBKGND, &StandInEmptyWindow::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

}
