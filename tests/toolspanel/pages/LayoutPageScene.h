#pragma once
// The Layout page's sub-dialogs in the tests: each made from its template in the English pack as
// the panel makes it, a shown child of the main frame at a place the test gives.
#include "platform/mfc/core/CWnd.h"
#include "tests/MessageQueue.h"
#include "platform/controls/DialogFunctions.h"

#include <gtest/gtest.h>

#include <memory>

namespace layoutpagetest {

template <class Page>
std::unique_ptr<Page> ShowPage(CWnd& parent, POINT at = POINT{20, 60})
{
    auto page = std::make_unique<Page>();
    if (page->Create(page->GetTemplateId(), &parent) == FALSE) {
        ADD_FAILURE() << "the sub-dialog's template does not make a window";
        return nullptr;
    }
    page->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    page->ShowWindow(SW_SHOW);
    qvtest::DrainQueue();
    return page;
}

// A click of the button as its parent hears it.
inline void ClickButton(CWnd& page, int id)
{
    page.SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(id), 0 /* BN_CLICKED */),
                     reinterpret_cast<LPARAM>(::GetDlgItem(page.GetSafeHwnd(), id)));
}

}
