/*
 * Attaches the skin from PreSubclassWindow or OnCreate, whichever first finds a window;
 * AttachSubclass then ignores the other call.
 */
#include "ui/controls/CSkinnedComboBox.h"

#include "ui/controls/CSubclassComboBox.h"

const CRuntimeClass CSkinnedComboBox::kRuntimeClass = RuntimeClassFor<CSkinnedComboBox, CComboBox>("CSkinnedComboBox");

const MessageMap* CSkinnedComboBox::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CSkinnedComboBox::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CSkinnedComboBox::OnDestroy>(),
    };
    static constexpr MessageMap map{&CComboBox::GetThisMessageMap, entries};
    return &map;
}

CSkinnedComboBox::~CSkinnedComboBox() = default;

void CSkinnedComboBox::AttachSubclass()
{
    if (m_subclass == nullptr && m_hWnd != nullptr)
        m_subclass = CSubclassComboBox::Subclass(m_hWnd);
}

void CSkinnedComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    AttachSubclass();
}

int CSkinnedComboBox::OnCreate(CREATESTRUCTW*)
{
    // The default handling comes first, so a failed creation returns -1 before OnCreate attaches
    // anything.
    if (Default() == -1)
        return -1;
    AttachSubclass();
    return 0;
}

void CSkinnedComboBox::OnDestroy()
{
    // Cleared before the default handling, so GetSubclass gives no dying object and a later window
    // can be skinned afresh.
    m_subclass = nullptr;
    Default();
}
