#pragma once
// The series menus: popup menus whose entries are series of the open studies, grouped by study
// when they come from more than one, with the chosen ones checked and the series still loading
// replaced by one animated waiting entry per group. The series selection button shows them, and
// the views, dialogs and tool pages use the same operations with their own command identifiers.
// Every operation runs on the thread that shows the menu.
#include "core/events/SplicedList.h"
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <functional>
#include <string>
#include <vector>

class CMenu;
class CMFCPopupMenu;
class CWnd;
class Study_C;

namespace odm {
class SeriesBase_C;
}

namespace browser {

using SeriesRef = utility::intrusive_ptr<odm::SeriesBase_C>;
using SeriesRefs = std::vector<SeriesRef>;
using SeriesRefList = SplicedList<SeriesRef>;
// The picture of a waiting entry; may be empty (no waiting entries then).
using WaitingPicture = std::function<utility::intrusive_ptr<Animate::Bitmap>()>;
// Whether a fully loaded series is offered; may be empty (every series is).
using SeriesFilter = std::function<bool(const SeriesRef&)>;
// The series a button can offer.
using SeriesProvider = std::function<SeriesRefList()>;

// The order of the entries of a series menu: a null series first, then the series by the order
// of their studies in the thumbnail palette, within one study by the series display order. The
// result holds every series once.
SeriesRefs OrderSeriesForMenu(const SeriesRefs& series);

// Appends one entry per series to `menu` (a null series is the entry "none"), each carrying
// `command`: directly when they come from fewer than two studies, else in one popup per study,
// whose entry is checked when a series of `selected` belongs to it. The series of `selected` are
// checked, with the menu dot unless `noCheckBitmaps`; a loading series that is not selected is
// left out and its group ends with one waiting entry drawing `waitingPicture`'s bitmap. False
// (nothing appended) for a null menu. `waitingPicture` is released in both cases.
bool BuildSeriesMenu(const SeriesRefs& series, CMenu* menu, UINT command, const SeriesRefs& selected,
                     bool noCheckBitmaps, WaitingPicture waitingPicture);

// Shows a series menu of `series` at the screen point for `owner` and waits for it to close.
// True when a series entry (or "none") was chosen: `chosen` then holds it (null for "none").
// False, `chosen` unchanged, when the menu closed otherwise or `owner` is null.
bool TrackSeriesMenu(SeriesRef& chosen, const SeriesRefs& series, const SeriesRefs& selected, int x, int y,
                     CWnd* owner, bool rightAlign, bool noCheckBitmaps, WaitingPicture waitingPicture);

// The series of the series entry clicked last on this thread, with a new reference; null for
// "none" and when the latest series menu closed without a choice. Valid while the menu's caller
// still holds the series it offered (the entries do not own them).
SeriesRef GetSeriesMenuChoice();

// Brings an open series popup up to date with `series`: adds, in menu order and before its
// waiting entry, the entries of series that finished loading, and removes the waiting entry
// once nothing in its scope loads (the highlighted study of the parent popup, else every open
// study); the popup is repainted.
void RefreshSeriesMenu(CMFCPopupMenu* popup, const SeriesRefList& series, const SeriesFilter& filter);

// The first loading series of the range (of `study`; of the study with `study`'s UID), or the
// range's end. A series is loading while it holds placeholders of images not loaded yet.
SeriesRefList::const_iterator FindLoadingSeries(const SeriesRefList& range);
SeriesRefList::const_iterator FindLoadingSeriesOfStudy(const SeriesRefList& range, const Study_C* study);
SeriesRefList::const_iterator FindLoadingSeriesWithStudyUID(const SeriesRefList& range, const Study_C* study);

}
