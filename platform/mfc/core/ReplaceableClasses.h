#pragma once
// The classes the class library makes on the program's behalf, which the program may replace by
// classes of its own, and the switches it sets at start-up. Process-wide.
#include "platform/mfc/core/CObject.h"

#include <memory>
#include <string>

enum class ReplaceableClass {
    PopupMenu,              // popup menus (base "CMFCPopupMenu")
    FrameImplementation,    // the implementation object of every frame (base "CFrameImpl")
    DockingManager,         // base "CDockingManager"
    SmartDocking,           // the smart-docking guides (base "CSmartDockingManager")
    PaneDivider,            // base "CPaneDivider"
    PaneScrollBar,          // the scroll bars of panes (base "CScrollBar")
    ContextMenuPopup,       // the context-menu manager's popup menus (base "CMFCPopupMenu")
};

// The name of the class every replacement of `slot` must derive from.
const char* ReplaceableClassBaseName(ReplaceableClass slot);

// Makes `runtimeClass` the class of `slot`; null puts the slot back to none, so that the base
// class is made again. A class that does not derive from the slot's base (compared by class name
// along its chain of bases) throws std::invalid_argument and keeps the class the slot had.
void SetReplaceableClass(ReplaceableClass slot, const CRuntimeClass* runtimeClass);
// The class set for `slot`; null while none was set (the base class is then used).
const CRuntimeClass* GetReplaceableClass(ReplaceableClass slot);

// A new object of the class set for `slot`, else of `T` itself. Throws std::invalid_argument
// (naming `what`) when that class cannot be made or does not derive from `T`.
template <class T>
std::unique_ptr<T> CreateReplaceableObject(ReplaceableClass slot, const char* what)
{
    const CRuntimeClass* chosen = GetReplaceableClass(slot);
    if (chosen == nullptr)
        chosen = RuntimeClassOf<T>();
    return CreateObjectOrThrow<T>(chosen, std::string(what) + " class");
}

// The toolbar-image store locks around its shared drawing context when switched to
// multi-threaded use.
void SetMultiThreadedToolbarImages(bool multiThreaded);
bool GetMultiThreadedToolbarImages();
// Whether toolbar and menu images are scaled by the display's DPI factor (on by default).
void SetAutomaticImageScaling(bool scale);
bool GetAutomaticImageScaling();
