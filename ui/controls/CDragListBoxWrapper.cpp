#include "ui/controls/CDragListBoxWrapper.h"

#include "platform/controls/ListBoxMessages.h"
#include "ui/controls/CDTDragListBox.h"

const CRuntimeClass CDragListBoxWrapper::kRuntimeClass =
    RuntimeClassFor<CDragListBoxWrapper, CScrolledControlWrapper>("CDragListBoxWrapper");

namespace {

const CScrolledControlWrapper::HostedKind kDragListBoxKind{
    L"ListBox", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LBS_NOTIFY | LBS_NOREDRAW | LBS_EXTENDEDSEL,
    CScrolledControlWrapper::CornerFill::ButtonFace, WM_CTLCOLORLISTBOX};

}

CDragListBoxWrapper::CDragListBoxWrapper(CDTDragListBox* list, bool* wrappedFlag)
    : CScrolledControlWrapper(list, kDragListBoxKind, wrappedFlag), m_list(list)
{
}

CDragListBoxWrapper::~CDragListBoxWrapper() = default;
