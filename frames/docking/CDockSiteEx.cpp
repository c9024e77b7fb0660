#include "frames/docking/CDockSiteEx.h"

#include "frames/docking/CDockSiteExOwner.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "ui/dialogs/CFlatDialog.h"

const CRuntimeClass CDockSiteEx::kRuntimeClass = CreatableRuntimeClassFor<CDockSiteEx, CDockSite>("CDockSiteEx");

const MessageMap* CDockSiteEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CDockSiteEx::OnSizeEx>(),
    };
    static constexpr MessageMap map{&CDockSite::GetThisMessageMap, entries};
    return &map;
}

CDockSiteEx::CDockSiteEx(UINT dockSiteId, std::int32_t value) : m_value(value)
{
    m_nDockBarID = dockSiteId;
}

CDockSiteEx::~CDockSiteEx()
{
    if (m_pOwnerManager != nullptr)
        m_pOwnerManager->ForgetOwnDockSite(this);
}

bool CDockSiteEx::IsInFlatDialog() const
{
    return m_hWnd != nullptr && dynamic_cast<CFlatDialog*>(GetParent()) != nullptr;
}

CWnd* CDockSiteEx::GetDockSiteFrameWnd() const
{
    if (CWnd* frame = CDockSite::GetDockSiteFrameWnd())
        return frame;
    if (IsInFlatDialog())
        return GetParentFrame();
    return nullptr;
}

void CDockSiteEx::AdjustDockingLayout()
{
    if (IsInFlatDialog())
        return;
    CDockSite::AdjustDockingLayout();
}

BOOL CDockSiteEx::Create(DWORD style, const RECT& rect, CWnd* parent, DWORD barStyle, UINT id, CCreateContext* context)
{
    return CreateEx(0, style, rect, parent, barStyle, id, context);
}

BOOL CDockSiteEx::CreateEx(DWORD, DWORD style, const RECT& rect, CWnd* parent, DWORD barStyle, UINT,
                           CCreateContext* context)
{
    return CDockSite::CreateEx(0, style, rect, parent, barStyle, m_nDockBarID, context);
}

void CDockSiteEx::OnSizeEx(UINT, int, int)
{
    Default();
    if (auto* owner = dynamic_cast<CDockSiteExOwner*>(GetParent()))
        owner->OnDockSiteLayoutChanged();
}
