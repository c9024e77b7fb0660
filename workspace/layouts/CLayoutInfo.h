#pragma once
// The layout record under the name the frames hand it around by: the frames keep layouts as
// opaque objects, the layout code reads them as the records they are.
#include "workspace/layouts/Layouts.h"

class CLayoutInfo : public Layouts::LAYOUTINFO {
public:
    CLayoutInfo() = default;
};

inline Layouts::LAYOUTINFO& AsLayoutRecord(CLayoutInfo& layout)
{
    return layout;
}
