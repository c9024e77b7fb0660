#pragma once
// The look of the system's own controls. The program only asks whether a thread's manager is of
// this class; it draws as the plain look does.
#include "platform/mfc/looks/CMFCVisualManager.h"

class CMFCVisualManagerWindows : public CMFCVisualManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCVisualManagerWindows() = default;
};
