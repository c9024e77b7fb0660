#pragma once
// The description of one grid of a study block to find: this very grid, the series grid of a
// series, the grid of an object of a given kind, the key-object grid of a selection, a grid whose
// record equals a given one, or the grid of a window. The first field that is set decides.
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"

#include <cstdint>

class CThumbGrid;
class CThumbGridInfo;
class Study_C;

namespace kos {
class ObjectSelection;
}

namespace odm {
class SeriesBase_C;
}

struct GridMatch {
    // Nothing set: matches no grid.
    GridMatch() = default;
    // A grid whose record equals `record`; a null record matches nothing.
    explicit GridMatch(utility::intrusive_ptr<CThumbGridInfo> record);
    // The key-object grid of `selection`.
    explicit GridMatch(utility::intrusive_ptr<kos::ObjectSelection> selection);
    // The series grid of `series` with sub-kind `subKind`.
    GridMatch(utility::intrusive_ptr<odm::SeriesBase_C> series, std::int32_t subKind);
    ~GridMatch();
    GridMatch(const GridMatch&);
    GridMatch& operator=(const GridMatch&);

    // A null grid never matches; neither does a closed grid (no record) any test but the grid
    // and window ones. The fields decide in the order grid, series, object, keyObjects, record,
    // window.
    bool Matches(const CThumbGrid* candidate) const;

    utility::intrusive_ptr<CThumbGrid> grid;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    utility::intrusive_ptr<CThumbGridInfo> record;
    utility::intrusive_ptr<Study_C> object;
    utility::intrusive_ptr<kos::ObjectSelection> keyObjects;
    HWND window = nullptr;
    std::int32_t sub = -1;
    std::int32_t kind = 0;
};
