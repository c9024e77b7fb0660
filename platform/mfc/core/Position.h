#pragma once
// The opaque place of an iteration over a collection or a control's items: null when there is
// no (further) element.
struct POSITION__ {
    int unused;
};
using POSITION = POSITION__*;
