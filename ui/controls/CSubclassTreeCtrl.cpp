#include "ui/controls/CSubclassTreeCtrl.h"

#include "ui/controls/SubclassFactory.h"

const CRuntimeClass CSubclassTreeCtrl::kRuntimeClass =
    RuntimeClassFor<CSubclassTreeCtrl, CClientEdgeSubclass>("CSubclassTreeCtrl");

CSubclassTreeCtrl::~CSubclassTreeCtrl() = default;

CSubclassTreeCtrl* CSubclassTreeCtrl::Subclass(HWND window)
{
    return SubclassOnce<CSubclassTreeCtrl>(window);
}
