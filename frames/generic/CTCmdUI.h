#pragma once
// The command-state probe: an update request routed through the frame's command targets leaves
// here the state the update handler gave the command, starting out enabled and unchecked.
#include "platform/mfc/core/CCmdUI.h"

#include <optional>
#include <string>

class CTCmdUI : public CCmdUI {
public:
    CTCmdUI() = default;

    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetText(LPCWSTR text) override;

    bool IsEnabled() const { return m_enabled; }
    // 0 clear, 1 checked, 2 indeterminate.
    int GetCheck() const { return m_check; }
    // The text a handler set, if one did.
    const std::optional<std::wstring>& GetText() const { return m_text; }

private:
    bool m_enabled = true;
    int m_check = 0;
    std::optional<std::wstring> m_text;
};
