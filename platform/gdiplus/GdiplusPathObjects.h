#pragma once
// What a path and a region hold, for the module's own code (and its tests).
#include "platform/gdiplus/PathShape.h"

#include <vector>

class GpPath final : public platform::gdiplus::ObjectBase {
public:
    GpPath() : ObjectBase(platform::gdiplus::ObjectKind::Path) {}
    static bool Accepts(platform::gdiplus::ObjectKind kind) { return kind == platform::gdiplus::ObjectKind::Path; }

    platform::gdiplus::PathShape shape;
};

namespace platform::gdiplus {

struct RegionStep {
    PathShape shape;
    Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace;
};

}

// A region is what its steps make of its start, evaluated only when it is filled.
class GpRegion final : public platform::gdiplus::ObjectBase {
public:
    GpRegion() : ObjectBase(platform::gdiplus::ObjectKind::Region) {}
    static bool Accepts(platform::gdiplus::ObjectKind kind) { return kind == platform::gdiplus::ObjectKind::Region; }

    bool startsInfinite = true;
    std::vector<platform::gdiplus::RegionStep> steps;
};
