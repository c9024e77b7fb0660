#pragma once
// What the docking tests share: the message pump they run between steps and the library's own
// replaceable classes they start from.
#include "platform/mfc/CDockingManager.h"
#include "platform/mfc/CFrameImpl.h"
#include "platform/mfc/CPaneDivider.h"
#include "platform/mfc/CSmartDockingManager.h"
#include "platform/mfc/ReplaceableClasses.h"
#include "platform/window/MessageFunctions.h"

namespace qvtest {

// Handles every message the thread's queue holds now.
inline void DrainQueue()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The frame implementation, docking manager, divider and smart-docking classes of the library
// itself.
inline void UseLibraryDockingClasses()
{
    SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
    SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
    SetReplaceableClass(ReplaceableClass::SmartDocking, RuntimeClassOf<CSmartDockingManager>());
}

}
