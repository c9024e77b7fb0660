#pragma once
// A parent's answers to the control-colour messages of its edits and combo boxes, attached to
// the parent window of a test: a brush for WM_CTLCOLOREDIT and one for WM_CTLCOLORSTATIC, each
// left to the parent while unset.
#include "platform/gdi/GdiHandle.h"
#include "platform/window/ControlMessages.h"
#include "ui/controls/CSubclassWnd.h"

namespace skintest {

class ControlColourAnswers : public CSubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CTLCOLOREDIT && edit)
            return reinterpret_cast<LRESULT>(edit.Get());
        if (message == WM_CTLCOLORSTATIC && readOnly)
            return reinterpret_cast<LRESULT>(readOnly.Get());
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
    platform::GdiHandle<HBRUSH> edit;
    platform::GdiHandle<HBRUSH> readOnly;
};

}
