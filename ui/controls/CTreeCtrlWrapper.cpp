#include "ui/controls/CTreeCtrlWrapper.h"

#include "platform/mfc/controls/CTreeCtrl.h"

const CRuntimeClass CTreeCtrlWrapper::kRuntimeClass = RuntimeClassFor<CTreeCtrlWrapper, CWnd>("CTreeCtrlWrapper");

CTreeCtrlWrapper::CTreeCtrlWrapper(CTreeCtrl* tree, bool* wrappedFlag) : m_tree(tree), m_wrappedFlag(wrappedFlag) {}

CTreeCtrlWrapper::~CTreeCtrlWrapper() = default;

void CTreeCtrlWrapper::Wrap() {}

void CTreeCtrlWrapper::Layout() {}

void CTreeCtrlWrapper::SyncScrollBars() {}
