#pragma once
// Which views an overlay drawer takes: a view is taken when its type holds every bit of one of
// the drawer's view types.
#include "frames/neighbours/ViewTypes.h"

#include <cstdint>
#include <initializer_list>

class CBaseView;

namespace views {

// The 2D image views (fused, exported and print views among them) and the section views: the
// views of the cut lines, the reference lines and the ruler.
inline constexpr std::initializer_list<frames::ViewType> kImageAndSectionViewTypes{frames::ViewType::Image,
                                                                                   frames::ViewType::Section};

// The views that show a section: the section views and the views across a curved reformation's
// path (whose type lacks the section bits).
inline constexpr std::initializer_list<frames::ViewType> kSectionViewTypes{frames::ViewType::Section,
                                                                           frames::ViewType::CprTransversal};

// Whether the view type `kind` is of one of `types`.
bool IsOfViewTypes(std::uint32_t kind, std::initializer_list<frames::ViewType> types);

// A view whose window exists; false for null.
bool HasViewWindow(CBaseView* view);

// A view whose window exists and whose type is of one of `types`; false for null.
bool IsWindowOfViewTypes(CBaseView* view, std::initializer_list<frames::ViewType> types);

}
