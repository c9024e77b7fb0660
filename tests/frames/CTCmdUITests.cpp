/*
 * Sends update commands through a message map into a CTCmdUI probe and checks what the probe
 * recorded of enabling, check mark and text.
 */
#include "frames/generic/CTCmdUI.h"

#include "platform/mfc/core/CCmdTarget.h"
#include "platform/mfc/core/MessageMap.h"

#include <gtest/gtest.h>

namespace ctcmdui_tests {

constexpr UINT kDisabledChecked = 33001;
constexpr UINT kRenamed = 33002;
constexpr UINT kUnhandled = 33003;

// A command target whose update handlers set each state the probe records.
class StateTarget : public CCmdTarget {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnUpdateDisabledChecked(CCmdUI* item)
    {
        item->Enable(FALSE);
        item->SetCheck(1);
    }
    void OnUpdateRenamed(CCmdUI* item)
    {
        // The probe has no radio state of its own here: the test expects a radio mark to read back
        // as check 1.
        item->SetRadio(TRUE);
        item->SetText(L"Other");
    }
};

const MessageMap* StateTarget::GetThisMessageMap()
{
    // kUnhandled has no entry on purpose, so its update finds no handler here or in the base map
    // chained below.
    static constexpr MessageMapEntry entries[] = {
        UpdateCommandUIEntry<kDisabledChecked, &StateTarget::OnUpdateDisabledChecked>(),
        UpdateCommandUIEntry<kRenamed, &StateTarget::OnUpdateRenamed>(),
    };
    static constexpr MessageMap map{&CCmdTarget::GetThisMessageMap, entries};
    return &map;
}

TEST(CTCmdUI, RecordsWhatTheUpdateHandlerSet)
{
    struct Case {
        UINT command;
        bool handled;
        bool enabled;
        int check;
        const wchar_t* text;
    };
    const Case cases[] = {
        {kDisabledChecked, true, false, 1, nullptr},
        {kRenamed, true, true, 1, L"Other"},
        // Without a handler the probe keeps its starting state: enabled, unchecked.
        {kUnhandled, false, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new target and probe for each row keep one command's recorded state out of the next.
        StateTarget target;
        CTCmdUI probe;
        probe.m_nID = c.command;
        // FALSE asks that a command without a handler is not disabled, which the kUnhandled row
        // relies on.
        EXPECT_EQ(probe.DoUpdate(&target, FALSE) != FALSE, c.handled);
        EXPECT_EQ(probe.IsEnabled(), c.enabled);
        EXPECT_EQ(probe.GetCheck(), c.check);
        if (c.text == nullptr)
            EXPECT_FALSE(probe.GetText().has_value());
        else
            EXPECT_EQ(probe.GetText().value_or(L""), c.text);
    }
}

}
