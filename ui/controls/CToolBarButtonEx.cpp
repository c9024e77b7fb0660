#include "ui/controls/CToolBarButtonEx.h"

#include "platform/resources/StringTable.h"

const CRuntimeClass CToolBarButtonEx::kRuntimeClass =
    CreatableRuntimeClassFor<CToolBarButtonEx, CMFCToolBarButton>("CToolBarButtonEx");

namespace {
const bool g_toolBarButtonExRegistered = AfxClassInit(&CToolBarButtonEx::kRuntimeClass);
}

CToolBarButtonEx::CToolBarButtonEx(UINT command, int image, LPCWSTR text, LPCWSTR toolTip, BOOL userImage, BOOL locked)
    : CMFCToolBarButton(command, image, text, userImage, locked)
{
    // Callers may pass a string identifier cast to a pointer, as resource names go.
    const auto value = reinterpret_cast<ULONG_PTR>(toolTip);
    if (value != 0 && value < 0x10000)
        m_toolTip = LoadStringText(static_cast<UINT>(value));
    else if (toolTip != nullptr)
        m_toolTip = toolTip;
}

CToolBarButtonEx::CToolBarButtonEx(UINT command, int image, LPCWSTR text, UINT toolTipId, BOOL userImage, BOOL locked)
    : CMFCToolBarButton(command, image, text, userImage, locked), m_toolTip(LoadStringText(toolTipId))
{
}

CToolBarButtonEx::~CToolBarButtonEx() = default;

void CToolBarButtonEx::CopyFrom(const CMFCToolBarButton& source)
{
    if (const auto* own = dynamic_cast<const CToolBarButtonEx*>(&source))
        m_toolTip = own->m_toolTip;
    CMFCToolBarButton::CopyFrom(source);
}

BOOL CToolBarButtonEx::OnGetCustomToolTipText(std::wstring& toolTip)
{
    toolTip = m_toolTip;
    return TRUE;
}

BOOL CToolBarButtonEx::OnUpdateToolTip(CWnd*, int, std::wstring& toolTip)
{
    toolTip = m_toolTip;
    return TRUE;
}
