#pragma once
// The progress bar's object: its range, position, marquee and state through the progress
// messages.
#include "platform/controls/ProgressMessages.h"
#include "platform/mfc/core/CWnd.h"

class CProgressCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child bar of `parent` (PBS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Each answers the previous position.
    int SetPos(int position);
    int OffsetPos(int delta);
    int GetPos() const;
    // `interval` in milliseconds between the segment's steps, 0 for the default.
    BOOL SetMarquee(BOOL on, int interval);
    // The previous PBST_* state.
    int SetState(int state);
    int GetState() const;
};
