#pragma once
// A frame without a window, of the kind given: what a palette's frame answers when the thumbnails
// ask which frame they lie in.
#include "frames/generic/CGenericFrameWnd.h"

namespace thumbnailstest {

class FrameOfKind final : public CGenericFrameWnd {
public:
    explicit FrameOfKind(int kind) : CGenericFrameWnd(0, 0), m_kind(kind) {}
    int GetFrameKind() const override { return m_kind; }

private:
    int m_kind;
};

}
