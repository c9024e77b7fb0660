#pragma once
#include "objectmodel/CShutter.h"

#include <memory>

// The object model's shutter factory of the application: every shape it makes also draws itself
// (CRectangularShutter, CCircularShutter, CPolygonalShutter, CBitmapShutter).
class CShutterFactory : public odm::shutter::factory::Interface {
public:
    std::unique_ptr<odm::CRectangularShutter> CreateRectangular() override;
    std::unique_ptr<odm::CPolygonalShutter> CreatePolygonal() override;
    std::unique_ptr<odm::CCircularShutter> CreateCircular() override;
    std::unique_ptr<odm::CBitmapShutter> CreateBitmap() override;

    // A new factory, in the form the application's start-up registers.
    static std::unique_ptr<odm::shutter::factory::Interface> Make();
};
