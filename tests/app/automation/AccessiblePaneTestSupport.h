#pragma once
// Stand-in facts of a dockable pane, and accessible windows made of them, for tests that drive
// the accessible objects over the automation channel.
#include "app/automation/AccessiblePaneFacts.h"
#include "app/automation/AccessiblePaneElements.h"
#include "app/automation/CAccessiblePaneWnd.h"
#include "app/automation/CAccessibleWnd.h"

#include <memory>
#include <string>
#include <vector>

namespace automationtest {

// Every fact a test sets by hand. The pane owns its caption buttons.
class StandInPaneFacts final : public IAccessiblePaneFacts {
public:
    StandInPaneFacts() { automation::MakeAccessibleCaptionButtons(buttons, *this); }
    StandInPaneFacts(const StandInPaneFacts&) = delete;
    StandInPaneFacts& operator=(const StandInPaneFacts&) = delete;

    bool IsPaneWindowVisible() const override { return windowVisible; }
    bool IsPaneVisible() const override { return paneVisible; }
    bool IsPaneFloating() const override { return floating; }
    DWORD GetPaneAlignment() const override { return alignment; }
    bool IsAutoHideMode() const override { return autoHide; }
    bool IsAutoHideHiding() const override { return hiding; }
    bool IsAutoHideSliding() const override { return sliding; }
    RECT GetPaneWindowRect() const override { return windowRect; }
    int GetPaneCaptionHeight() const override { return captionHeight; }
    std::optional<PaneMiniFrameFacts> GetPaneMiniFrame() const override { return miniFrame; }
    bool CanPaneClose() const override { return canClose; }
    const std::vector<std::unique_ptr<CMFCCaptionButton>>& GetPaneCaptionButtons() const override { return buttons; }
    SIZE GetCaptionButtonSize() const override { return buttonSize; }
    LONG GetLibraryChildCount() const override { return libraryChildren; }

    // The button of hit code `hit`.
    CMFCCaptionButton& Button(UINT hit)
    {
        for (const auto& button : buttons) {
            if (button->m_nHit == hit)
                return *button;
        }
        throw std::logic_error("no such button");
    }

    bool windowVisible = true;
    bool paneVisible = true;
    bool floating = false;
    DWORD alignment = 0x1000;   // left
    bool autoHide = false;
    bool hiding = false;
    bool sliding = false;
    RECT windowRect{100, 50, 300, 450};
    int captionHeight = 20;
    std::optional<PaneMiniFrameFacts> miniFrame;
    bool canClose = true;
    std::vector<std::unique_ptr<CMFCCaptionButton>> buttons;
    SIZE buttonSize{16, 14};
    LONG libraryChildren = 0;
};

// A pane window over stand-in facts.
class CStandInPane final : public CAccessiblePaneWnd<CWnd> {
public:
    CStandInPane(const StandInPaneFacts& facts, PaneNumbering numbering) : CAccessiblePaneWnd<CWnd>(facts, numbering) {}
};

}
