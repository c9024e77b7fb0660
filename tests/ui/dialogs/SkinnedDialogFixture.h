#pragma once
// Skinned dialogs made from templates in memory on the headless screen: a dialog that records
// what the base calls on it, the children it had before the base's walk (by id), and templates
// built in pixels of the dialog's 8-point font.
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "ui/controls/CSubclassWnd.h"
#include "ui/controls/CSubclassWndMap.h"
#include "ui/dialogs/CSkinnedDialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace skinneddialogtest {

using Builder = qvtest::DialogTemplateBuilder;

inline Builder Template(DWORD style = WS_POPUP | WS_VISIBLE, short cx = 300, short cy = 200)
{
    return Builder(style, 0, 0, cx, cy, L"Skinned", 8, L"MS Shell Dlg");
}

// The colour of a brush; CLR_INVALID for none.
inline COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH description{};
    if (brush == nullptr || GetObjectW(brush, sizeof(description), &description) != sizeof(description))
        return CLR_INVALID;
    return description.lbColor;
}

// Whether `window` carries a subclass of kind `Kind`.
template <class Kind>
bool HasSubclass(HWND window)
{
    for (CSubclassWnd* subclass = FindSubclassWnd(window); subclass != nullptr;
         subclass = subclass->GetNextSubclass()) {
        if (dynamic_cast<Kind*>(subclass) != nullptr)
            return true;
    }
    return false;
}

// The child's rectangle in the client coordinates of `dialog`.
inline CRect PlaceOf(HWND child, HWND dialog)
{
    CRect rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class RecordingDialog : public CSkinnedDialog {
public:
    RecordingDialog() = default;
    explicit RecordingDialog(UINT templateId) : CSkinnedDialog(templateId) {}

    void DoDataExchange(CDataExchange* exchange) override
    {
        // Runs inside the base's initialisation, before its walk over the children.
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
            children[::GetDlgCtrlID(child)] = child;
        if (exchange != nullptr && onExchange)
            onExchange(exchange);
    }
    BOOL OnInitDialog() override
    {
        const BOOL result = CSkinnedDialog::OnInitDialog();
        initialised = true;
        if (onInitialised)
            onInitialised(*this);
        return result;
    }
    void Subscribe() override
    {
        ++subscriptions;
        subscribedAfterInitialisation = initialised;
        CSkinnedDialog::Subscribe();
    }
    bool OnIdleUpdate(UINT) override { return idleAnswer; }
    void OnApplicationLookChanged(UINT) override { ++lookChanges; }

    HWND Child(int id) const
    {
        const auto found = children.find(id);
        return found != children.end() ? found->second : nullptr;
    }

    std::map<int, HWND> children;
    std::function<void(CDataExchange*)> onExchange;
    std::function<void(RecordingDialog&)> onInitialised;
    bool initialised = false;
    int subscriptions = 0;
    bool subscribedAfterInitialisation = false;
    bool idleAnswer = false;
    int lookChanges = 0;
};

class SkinnedDialogTest : public qvtest::HeadlessDialogTest {
protected:
    void TearDown() override
    {
        qvtest::DrainQueue();
        HeadlessDialogTest::TearDown();
    }

    // A modeless dialog from `builder`; false when it could not be made.
    static bool Make(CSkinnedDialog& dialog, const Builder& builder, CWnd* parent = nullptr)
    {
        const std::vector<std::uint32_t> bytes = builder.Build();
        return dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), parent) != FALSE;
    }
};

}
