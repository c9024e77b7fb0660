#include "frames/docking/CGenericPaneFrameWnd.h"

const CRuntimeClass CGenericPaneFrameWnd::kRuntimeClass =
    CreatableRuntimeClassFor<CGenericPaneFrameWnd, CPaneFrameWnd>("CGenericPaneFrameWnd");

namespace {

// A stored layout names the class to make it again.
const bool g_genericPaneFrameRegistered = AfxClassInit(&CGenericPaneFrameWnd::kRuntimeClass);

}

CGenericPaneFrameWnd::CGenericPaneFrameWnd() = default;

CGenericPaneFrameWnd::~CGenericPaneFrameWnd() = default;
