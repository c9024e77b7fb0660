/*
 * Supplies the shared wrapper base with what is particular to a tree: the window class, the styles
 * for a hosted tree and the corner fill; the base constructor receives these with the wrapped
 * flag.
 */
#include "ui/controls/CTreeCtrlWrapper.h"

#include "platform/mfc/controls/CTreeCtrl.h"

const CRuntimeClass CTreeCtrlWrapper::kRuntimeClass =
    RuntimeClassFor<CTreeCtrlWrapper, CScrolledControlWrapper>("CTreeCtrlWrapper");

namespace {

const CScrolledControlWrapper::HostedKind kTreeKind{
    L"SysTreeView32", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_INFOTIP,
    CScrolledControlWrapper::CornerFill::WindowBackground};

}

CTreeCtrlWrapper::CTreeCtrlWrapper(CTreeCtrl* tree, bool* wrappedFlag)
    : CScrolledControlWrapper(tree, kTreeKind, wrappedFlag)
{
}

CTreeCtrlWrapper::~CTreeCtrlWrapper() = default;
