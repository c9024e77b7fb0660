#pragma once
// A shutter factory for tests whose shapes only exist (the application's would draw
// themselves); circles can be refused, as a factory that cannot make a shape does.
#include "objectmodel/CShutter.h"

#include <memory>

namespace shuttertest {

class PlainShutterFactory : public odm::shutter::factory::Interface {
public:
    explicit PlainShutterFactory(bool refuseCircles = false) : m_refuseCircles(refuseCircles) {}
    std::unique_ptr<odm::CRectangularShutter> CreateRectangular() override
    {
        return std::make_unique<odm::CRectangularShutter>();
    }
    std::unique_ptr<odm::CPolygonalShutter> CreatePolygonal() override
    {
        return std::make_unique<odm::CPolygonalShutter>();
    }
    std::unique_ptr<odm::CCircularShutter> CreateCircular() override
    {
        return m_refuseCircles ? nullptr : std::make_unique<odm::CCircularShutter>();
    }
    std::unique_ptr<odm::CBitmapShutter> CreateBitmap() override { return std::make_unique<odm::CBitmapShutter>(); }

private:
    bool m_refuseCircles;
};

}
