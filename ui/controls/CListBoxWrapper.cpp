#include "ui/controls/CListBoxWrapper.h"

#include "platform/controls/ListBoxMessages.h"
#include "platform/mfc/controls/CListBox.h"

const CRuntimeClass CListBoxWrapper::kRuntimeClass =
    RuntimeClassFor<CListBoxWrapper, CScrolledControlWrapper>("CListBoxWrapper");

namespace {

const CScrolledControlWrapper::HostedKind kListBoxKind{
    L"ListBox", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LBS_NOTIFY | LBS_NOREDRAW | LBS_EXTENDEDSEL,
    CScrolledControlWrapper::CornerFill::WindowBackground, WM_CTLCOLORLISTBOX};

}

CListBoxWrapper::CListBoxWrapper(CListBox* list, bool* wrappedFlag)
    : CScrolledControlWrapper(list, kListBoxKind, wrappedFlag)
{
}

CListBoxWrapper::~CListBoxWrapper() = default;
