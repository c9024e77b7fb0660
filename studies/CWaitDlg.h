#pragma once
// The wait window: the progress window's indeterminate form. It polls the same fields of its
// CWorkerThread (done, indeterminate, position and maximum) and answers the same messages, but
// shows a busy animation and offers no cancel. The dialog framework supplies its drawn form; the
// declaration here is what the background computations are written against.
#include "studies/CProgressDlg.h"

class CWaitDlg : public CProgressDlg {
public:
    CWaitDlg(const std::wstring& text, CWorkerThread& worker, HWND parent)
        : CProgressDlg(text, worker, false, parent)
    {
    }
};
