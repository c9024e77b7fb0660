#pragma once
// The trackbar's object: its range, position, sizes and rectangles through the trackbar
// messages.
#include "platform/controls/TrackbarMessages.h"
#include "platform/mfc/core/CWnd.h"

class CSliderCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child trackbar of `parent` (TBS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    void GetRange(int& minimum, int& maximum) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int position);
    int GetPos() const;
    // Each answers the previous size.
    int SetPageSize(int size);
    int GetPageSize() const;
    int SetLineSize(int size);
    int GetLineSize() const;
    void SetThumbLength(int length);
    int GetThumbLength() const;
    void GetThumbRect(RECT* rect) const;
    void GetChannelRect(RECT* rect) const;
};
