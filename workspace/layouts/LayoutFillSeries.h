#pragma once
// The steps of filling an applied layout with the open series, apart from finding the main
// frame's working areas: the queue of series a fill takes in turn, the reading order of working
// areas, and the fill of a list of panes from the queue.
#include "core/events/intrusive_ptr.h"

#include <deque>
#include <vector>

class CMultipleViewPane;
class CWorkingAreaWnd;

namespace odm {
class SeriesBase_C;
}

using FillSeriesQueue = std::deque<utility::intrusive_ptr<odm::SeriesBase_C>>;

// The series of every open study, studies in the thumbnail order, each study's series in display
// order; series that hold derived images are left out. Series no view shows (no images, or the
// program's own screen captures) stay in the queue: the fill passes over them. Empty when no
// study is open.
FillSeriesQueue CollectSeriesForFill();

// Sorts the working areas into reading order by their window rectangles. The order is not a
// strict weak one for every arrangement, so a stable insertion sort does it: it stays in bounds
// for any answer and keeps the given order of areas it cannot tell apart.
void SortWorkingAreasForFill(std::vector<CWorkingAreaWnd*>& areas);

// Shows the queue's series in the empty views of the panes, one series per view, pane by pane
// and cell by cell; what is left of the queue is released.
void FillPanesWithSeries(const std::vector<CMultipleViewPane*>& panes, FillSeriesQueue queue);
