/*
 * Makes the shutters that draw themselves and hands each one over as an owning pointer to its
 * object model base, so callers need not know the drawing classes.
 */
#include "measurements/objects/CShutterFactory.h"

#include "measurements/objects/CBitmapShutter.h"
#include "measurements/objects/CCircularShutter.h"
#include "measurements/objects/CPolygonalShutter.h"
#include "measurements/objects/CRectangularShutter.h"

std::unique_ptr<odm::CRectangularShutter> CShutterFactory::CreateRectangular()
{
    // The leading :: names the global class, which derives from the odm class of the same name.
    return std::make_unique<::CRectangularShutter>();
}

std::unique_ptr<odm::CPolygonalShutter> CShutterFactory::CreatePolygonal()
{
    return std::make_unique<::CPolygonalShutter>();
}

std::unique_ptr<odm::CCircularShutter> CShutterFactory::CreateCircular()
{
    return std::make_unique<::CCircularShutter>();
}

std::unique_ptr<odm::CBitmapShutter> CShutterFactory::CreateBitmap()
{
    return std::make_unique<::CBitmapShutter>();
}

std::unique_ptr<odm::shutter::factory::Interface> CShutterFactory::Make()
{
    return std::make_unique<CShutterFactory>();
}
