#pragma once
// A tools page made from its template in a popup host that stands for the tools panel, and its
// release, as the page scenes do it.
#include "platform/base/Types.h"
#include "platform/mfc/core/CWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace toolstest {

// The page, made with `arguments`, created from template `templateId` in `host` and shown; the
// host, a popup of `size` beside the frame, is made first when it has no window yet. A failure
// when either window is not made.
template <class Page, class... Arguments>
::testing::AssertionResult MakePageInHost(CWnd& host, std::unique_ptr<Page>& page, UINT templateId,
                                          const wchar_t* title, SIZE size, Arguments&&... arguments)
{
    if (host.GetSafeHwnd() == nullptr &&
        !host.CreateEx(0, AfxRegisterWndClass(0), title, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 700, 100, size.cx,
                       size.cy, nullptr, nullptr))
        return ::testing::AssertionFailure() << "no host";
    page = std::make_unique<Page>(std::forward<Arguments>(arguments)...);
    if (page->Create(templateId, &host) == FALSE)
        return ::testing::AssertionFailure() << "the page's window is not made from its template";
    page->ShowWindow(SW_SHOW);
    return ::testing::AssertionSuccess();
}

// The page's window and the host's destroyed, the page let go of.
template <class Page>
void DestroyPageInHost(std::unique_ptr<Page>& page, CWnd& host)
{
    if (page && page->GetSafeHwnd() != nullptr)
        page->DestroyWindow();
    page.reset();
    if (host.GetSafeHwnd() != nullptr)
        host.DestroyWindow();
}

}
