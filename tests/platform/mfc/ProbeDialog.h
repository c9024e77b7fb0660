#pragma once
// A dialog of the class library that runs a step of the test once it is up (a posted message,
// so the modal loop runs), and counts its data exchanges.
#include "platform/mfc/dialogs/CDialog.h"

#include <functional>

namespace qvtest {

class ProbeDialog : public CDialog {
public:
    std::function<void(ProbeDialog&)> whenShown;
    int dataExchanges = 0;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_APP);
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            if (whenShown)
                whenShown(*this);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    void DoDataExchange(CDataExchange*) override { ++dataExchanges; }
};

}
