#include "ui/dialogs/CFlatWindowBase.h"

#include "platform/window/MessageFunctions.h"
#include "settings/CachedGetters.h"
#include "ui/dialogs/CFlatCaptionPainter.h"
#include "ui/dialogs/CFlatWindowCaptionDrawer.h"
#include "ui/dialogs/CSkinnedDialog.h"

UINT FlatWindowInitialUpdateMessage()
{
    static const UINT message = RegisterWindowMessageW(L"WM_FLATWINDOWINITIALUPDATE");
    return message;
}

UINT ChangeVisualManagerMessage()
{
    static const UINT message = RegisterWindowMessageW(L"AFX_WM_CHANGEVISUALMANAGER");
    return message;
}

template <class T>
CFlatWindowBase<T>::CFlatWindowBase(CWnd* parentWnd)
{
    Construct(parentWnd);
}

template <class T>
CFlatWindowBase<T>::CFlatWindowBase(UINT templateId, CWnd* parentWnd)
    requires std::is_base_of_v<CDialog, T>
    : T(templateId, parentWnd)
{
    Construct(parentWnd);
}

template <class T>
CFlatWindowBase<T>::CFlatWindowBase(LPCWSTR templateName, CWnd* parentWnd)
    requires std::is_base_of_v<CDialog, T>
    : T(templateName, parentWnd)
{
    Construct(parentWnd);
}

template <class T>
void CFlatWindowBase<T>::Construct(CWnd* parentWnd)
{
    m_parentWindow = parentWnd;
    m_flatWanted = Settings::GetFlatWindow();
    m_painter = std::make_unique<CFlatCaptionPainter>();
}

template <class T>
CFlatWindowBase<T>::~CFlatWindowBase() = default;

template <class T>
bool CFlatWindowBase<T>::IsFlat()
{
    return Settings::GetFlatWindow() && m_flatWanted;
}

template <class T>
void CFlatWindowBase<T>::UpdateWindowRegion(SIZE)
{
}

template <class T>
void CFlatWindowBase<T>::ApplyFlatSettings()
{
    if (!Settings::GetFlatWindow())
        m_flatWanted = false;
}

template <class T>
FlatCaptionLayout CFlatWindowBase<T>::GetCurrentCaptionLayout()
{
    return {};
}

template <class T>
LRESULT CFlatWindowBase<T>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return T::WindowProc(message, wParam, lParam);
}

template <class T>
bool CFlatWindowBase<T>::IsCloseDisabled()
{
    return false;
}

template class CFlatWindowBase<CSkinnedDialog>;
template class CFlatWindowBase<CWnd>;
