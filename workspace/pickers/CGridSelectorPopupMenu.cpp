#include "workspace/pickers/CGridSelectorPopupMenu.h"

const CRuntimeClass CGridSelectorPopupMenu::kRuntimeClass =
    CreatableRuntimeClassFor<CGridSelectorPopupMenu, CMFCPopupMenu>("CGridSelectorPopupMenu");

namespace {
const bool g_gridSelectorPopupMenuRegistered = AfxClassInit(&CGridSelectorPopupMenu::kRuntimeClass);
}

// The popup's own creation makes the bar GetMenuBar answers, fills it and lays the popup out; a
// bar that cannot be made fails the creation.
CGridSelectorPopupMenu::CGridSelectorPopupMenu() = default;

CGridSelectorPopupMenu::~CGridSelectorPopupMenu() = default;
