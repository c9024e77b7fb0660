#pragma once
// The up-down control's object: its range, position, buddy and accelerations through the up-down
// messages.
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/core/CWnd.h"

class CSpinButtonCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child up-down control of `parent` (UDS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
    // Each answers the previous position.
    int SetPos(int position);
    int SetPos32(int position);
    // The position; the high word is not 0 when the buddy's text is no number.
    DWORD GetPos() const;
    // The position; `error`, when given, is told whether the buddy's text is no number.
    int GetPos32(BOOL* error = nullptr) const;
    // The previous buddy, as a temporary object; null when there was none.
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    BOOL SetAccel(int count, UDACCEL* accelerations);
    UINT GetAccel(int count, UDACCEL* accelerations) const;
};
