#include "app/automation/InvokeJSONHandler.h"

#include "platform/mfc/core/CWnd.h"

namespace InvokeJSON {

bool Handler::IsEnabled(const std::wstring&)
{
    const auto* window = dynamic_cast<const CWnd*>(this);
    if (window == nullptr)
        return false;
    if (window->IsFrameWnd())
        return window->IsWindowEnabled() != FALSE;
    for (const CWnd* parent = window->GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (parent->IsFrameWnd())
            return parent->IsWindowEnabled() != FALSE;
    }
    return window->IsWindowEnabled() != FALSE;
}

}
