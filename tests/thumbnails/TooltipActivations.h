#pragma once
// Every TTM_ACTIVATE a tooltip control gets, written down on the way through.
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <vector>

namespace thumbnailstest {

struct ActivationSpy {
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == TTM_ACTIVATE)
            activations.push_back(wParam != 0);
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    // Starts writing down the activations of `tooltip`, from none.
    static void SpyOn(CToolTipCtrl& tooltip)
    {
        activations.clear();
        previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(tooltip.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ActivationSpy::Procedure)));
    }
    static inline WNDPROC previous = nullptr;
    static inline std::vector<bool> activations;
};

}
