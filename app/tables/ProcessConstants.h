#pragma once
// Names and planes that many parts of the program compare with or build from. The names are
// constant data; the planes are made on first use and live for the rest of the process.
#include "core/geometry/Plane.h"

#include <array>
#include <string_view>

// The reserved name of the layout the program starts with.
inline constexpr std::wstring_view StartingLayoutName = L"Starting_layout";
// The sub-section under which the quick-access toolbar keeps the state of its panes.
inline constexpr std::wstring_view QuickAccessPanesSection = L"Panes";
// The view-text line that shows the patient orientation.
inline constexpr std::wstring_view OrientationTextLine = L"1:%Patient_Orientation";

// A plane of one of the three standard orientations: 1 transversal, 2 sagittal, 3 coronal.
struct StandardPlane {
    int orientation = 0;
    zolib::Plane plane;
};

// The three standard planes through the origin of the patient coordinates: transversal with
// normal (0, 0, 1), sagittal with (1, 0, 0), coronal with (0, -1, 0), in that order.
const std::array<StandardPlane, 3>& StandardPlanes();
