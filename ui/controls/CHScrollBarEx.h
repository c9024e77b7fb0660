#pragma once
// The skinned scroll bar under a window class of its own, "HRZSCRLLBR", registered on first use
// as a copy of the scroll-bar class (same procedure and class data, another name).
#include "ui/controls/CScrollBarEx.h"

class CHScrollBarEx : public CScrollBarEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr const wchar_t* kClassName = L"HRZSCRLLBR";

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
};
