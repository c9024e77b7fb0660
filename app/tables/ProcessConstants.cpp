#include "app/tables/ProcessConstants.h"

const std::array<StandardPlane, 3>& StandardPlanes()
{
    // Never destroyed: readers on other threads may outlive the program's static objects.
    static const auto* planes = new std::array<StandardPlane, 3>{{
        {1, zolib::Plane(zolib::Point3{0.0, 0.0, 0.0}, zolib::Point3{0.0, 0.0, 1.0})},
        {2, zolib::Plane(zolib::Point3{0.0, 0.0, 0.0}, zolib::Point3{1.0, 0.0, 0.0})},
        {3, zolib::Plane(zolib::Point3{0.0, 0.0, 0.0}, zolib::Point3{0.0, -1.0, 0.0})},
    }};
    return *planes;
}
