#pragma once
// The workspace's segment services registered while the scope lives: the frames' scope and
// segment managers are made by them, and deleted by them when their frame goes, so the scope
// must outlive the frame.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

namespace viewstest {

struct SegmentServicesScope {
    SegmentServicesScope() { RegisterScreenSegmentServices(); }
    ~SegmentServicesScope() { SetScreenSegmentServices(nullptr); }
    SegmentServicesScope(const SegmentServicesScope&) = delete;
    SegmentServicesScope& operator=(const SegmentServicesScope&) = delete;
};

}
