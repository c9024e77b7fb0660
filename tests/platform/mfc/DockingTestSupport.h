#pragma once
// What the docking tests share: the message pump they run between steps and the library's own
// replaceable classes they start from.
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CSmartDockingManager.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "tests/MessageQueue.h"

namespace qvtest {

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
