#pragma once
// A modeless dialog made from a template built in memory, one of whose controls the test takes
// over with its own object, as a program's dialog class does; shown active on the headless
// screen and destroyed at the end.
#include "platform/controls/DialogFunctions.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace uitest {

// Makes `dialog` from `builder`'s template and takes its child `id` over with `control`, then
// makes the dialog active and handles what is queued. `templateRect`, when given, receives the
// child's place as the template made it (dialog client coordinates), before the takeover.
// Call it under ASSERT_NO_FATAL_FAILURE.
inline void OpenTemplateDialog(CDialog& dialog, const qvtest::DialogTemplateBuilder& builder, UINT id, CWnd& control,
                               RECT* templateRect = nullptr)
{
    const std::vector<std::uint32_t> bytes = builder.Build();
    ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
    const HWND child = ::GetDlgItem(dialog.GetSafeHwnd(), static_cast<int>(id));
    ASSERT_NE(child, nullptr);
    if (templateRect != nullptr) {
        ::GetWindowRect(child, templateRect);
        ::MapWindowPoints(nullptr, dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(templateRect), 2);
    }
    ASSERT_TRUE(control.SubclassDlgItem(id, &dialog));
    SetActiveWindow(dialog.GetSafeHwnd());
    qvtest::PumpDialogInput();
}

// Destroys the dialog unless a test already did, and handles what that queued.
inline void CloseTemplateDialog(CDialog& dialog)
{
    if (dialog.GetSafeHwnd() != nullptr)
        dialog.DestroyWindow();
    qvtest::PumpDialogInput();
}

}
