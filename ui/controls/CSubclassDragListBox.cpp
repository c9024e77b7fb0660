/*
 * Gives a list box window the skin behaviour of CClientEdgeSubclass, with SubclassOnce supplying
 * the object that is attached to it.
 */
#include "ui/controls/CSubclassDragListBox.h"

#include "ui/controls/SubclassFactory.h"

const CRuntimeClass CSubclassDragListBox::kRuntimeClass =
    RuntimeClassFor<CSubclassDragListBox, CClientEdgeSubclass>("CSubclassDragListBox");

CSubclassDragListBox::~CSubclassDragListBox() = default;

CSubclassDragListBox* CSubclassDragListBox::Subclass(HWND window)
{
    return SubclassOnce<CSubclassDragListBox>(window);
}
