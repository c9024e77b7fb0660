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
    // Starts writing down the activations of `tooltip`, from none. One window at a time: the
    // window spied on before gets its own procedure back first, so that spying on one window
    // twice does not make the spy call itself.
    static void SpyOn(CToolTipCtrl& tooltip)
    {
        Release();
        activations.clear();
        spied = tooltip.m_hWnd;
        previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(spied, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ActivationSpy::Procedure)));
    }
    // Gives the window spied on its own procedure back, while it still has the spy's.
    static void Release()
    {
        if (spied != nullptr && IsWindow(spied) &&
            GetWindowLongPtrW(spied, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ActivationSpy::Procedure))
            SetWindowLongPtrW(spied, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        spied = nullptr;
    }
    static inline HWND spied = nullptr;
    static inline WNDPROC previous = nullptr;
    static inline std::vector<bool> activations;
};

}
