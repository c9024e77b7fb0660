#pragma once
// The class library's interface image scale while the object lives; the scale before is given
// back when it goes.
#include "platform/mfc/core/CGlobalData.h"

namespace qvtest {

class ImageScaleScope {
public:
    explicit ImageScaleScope(double scale) : m_previous(GetGlobalData().GetImageScale())
    {
        GetGlobalData().SetImageScale(scale);
    }
    ~ImageScaleScope() { GetGlobalData().SetImageScale(m_previous); }
    ImageScaleScope(const ImageScaleScope&) = delete;
    ImageScaleScope& operator=(const ImageScaleScope&) = delete;

private:
    double m_previous;
};

}
