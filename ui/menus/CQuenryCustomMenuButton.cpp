#include "ui/menus/CQuenryCustomMenuButton.h"

const CRuntimeClass CQuenryCustomMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryCustomMenuButton, CQuenryToolBarMenuButton>("CQuenryCustomMenuButton");

namespace {
const bool g_customMenuButtonRegistered = AfxClassInit(&CQuenryCustomMenuButton::kRuntimeClass);
}

void CQuenryCustomMenuButton::OnItemMouseMove(UINT, CPoint) {}

void CQuenryCustomMenuButton::OnItemMouseLeave(WPARAM, LPARAM) {}

BOOL CQuenryCustomMenuButton::OnBeforeSendCommand()
{
    return FALSE;
}

BOOL CQuenryCustomMenuButton::OnItemKey(UINT)
{
    return FALSE;
}

BOOL CQuenryCustomMenuButton::CanSendCommand() const
{
    return TRUE;
}
