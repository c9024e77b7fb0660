#pragma once
// A popup-menu entry that shows a hanging protocol's layout and applies the protocol when chosen.
// Its item text is written by FormatHPPreviewEntryText: the name, the marker and the number of
// the protocol in the thread's menu-payload table.
#include "workspace/pickers/CLayoutPreviewMenuButton.h"

class CHangingProtocol;

class CHPPreviewMenuButton : public CLayoutPreviewMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CHPPreviewMenuButton();
    ~CHPPreviewMenuButton() override;

    // Copies the replaced item, keeps the name before the last marker as its text and takes
    // the protocol of the number after it; the preview shows a copy of the protocol's layout,
    // made under the main protocol manager's lock (none when the protocol has no layout).
    void CopyFrom(const CMFCToolBarButton& source) override;
    // Closes the menus and asks the thread's main frame to apply the protocol by its name
    // (synchronously); FALSE without a protocol or a main frame.
    BOOL OnBeforeSendCommand() override;

    CHangingProtocol* GetProtocol() const { return m_protocol; }

private:
    CHangingProtocol* m_protocol = nullptr; // not owned
};
