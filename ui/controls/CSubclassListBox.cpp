/*
 * Only the runtime class and the once-per-window creation are set up here; all message handling is
 * inherited from CClientEdgeSubclass.
 */
#include "ui/controls/CSubclassListBox.h"

#include "ui/controls/SubclassFactory.h"

const CRuntimeClass CSubclassListBox::kRuntimeClass =
    RuntimeClassFor<CSubclassListBox, CClientEdgeSubclass>("CSubclassListBox");

CSubclassListBox::~CSubclassListBox() = default;

CSubclassListBox* CSubclassListBox::Subclass(HWND window)
{
    return SubclassOnce<CSubclassListBox>(window);
}
