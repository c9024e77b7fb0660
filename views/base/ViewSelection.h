#pragma once
// Image selections and the views that can show them. A selection is a series subset: a series,
// narrowed or not to one position of the series' splitting dimensions; the empty selection has no
// series and no key, and every producer here answers it when nothing fits.
//
// Which selections a view can show depends only on its view type, the bit code of its class
// (frames::ViewType): image, exported-image and print views show any series; a reprojection view
// needs two images with plane geometry; 3D, section, curved-reformation and CPR transversal views
// need a volume with valid bounds; fusion image and fusion section views need in addition a
// stored registration; every other type (bitmap, analysis, waveform and unknown ones) none.
//
// Everything runs on the thread of the calling window. Series are kept alive by the counted
// references taken while a listing walks the open studies.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesSubset.h"

#include <cstdint>
#include <vector>

class CBaseView;

namespace odm {
class SeriesBase_C;
}

namespace views {

using SeriesRef = utility::intrusive_ptr<odm::SeriesBase_C>;
using SeriesRefList = std::vector<SeriesRef>;

// Whether a view of the type can show the selection; false for the empty selection.
bool CanShowSelectionInViewMode(std::uint32_t viewType, const odm::SeriesSubset& selection);

// The first selection of the series that a view of the type accepts: the position of each
// splitting dimension that matches `partial` (the dimension left open), then the first position
// of each, then the whole series. A series without splitting dimensions is taken whole, whatever
// the partial key. Empty for a null series or when nothing is accepted.
odm::SeriesSubset BuildImageSelection(std::uint32_t viewType, const SeriesRef& series,
                                      const std::vector<std::int32_t>& partial = {});

// Whether a view of the type can show some position of the selection's series, or the whole
// series; the selection's own key plays no part.
bool CanShowSeriesInViewMode(std::uint32_t viewType, const odm::SeriesSubset& selection);

// Whether `other` can be fused onto the selection: another series with a registration to the
// selection's series, the selection showable in a section view.
bool CanFuseWithSeries(const SeriesRef& other, const odm::SeriesSubset& selection);

// Whether two selections of different series can be fused: both showable in a section view, a
// registration from `second`'s series to `first`'s, and the first volume images of both alike in
// samples per pixel and allocated bits.
bool CanFuseSelections(const odm::SeriesSubset& first, const odm::SeriesSubset& second);

// The series the view shows (with `source` the series of its current image), else with
// `askSegment` its segment's series; null when neither gives one.
SeriesRef GetViewSeriesObject(CBaseView& view, bool source, bool askSegment);
// As GetViewSeriesObject, else the series of the slice the view shows.
SeriesRef GetViewSeriesObjectOrSlice(CBaseView& view, bool source, bool askSegment);

// The selection the view shows: with `resolveMarked`, a shown series of derived images stands
// for the selection its images were made from; else the segment's selection; else the shown
// series whole (empty when there is none).
odm::SeriesSubset GetViewImageSelection(CBaseView& view, bool resolveMarked);

// The selection a volume tool of the view type works on for the view (null: the active view of
// the calling thread's main frame); empty when the view gives none that the type accepts.
odm::SeriesSubset GetVolumeSelectionForView(std::uint32_t viewType, CBaseView* view);

// Listings over the open studies (series of derived images left out), in the studies' order.
// Each clears `out` first and answers whether it holds a series.
// The other open series registered with `series` that a section view can show.
bool ListFusableSeries(const SeriesRef& series, SeriesRefList& out);
// The test ListFusableSeries puts each open series to (after leaving out series of derived
// images); false for null.
bool IsFusableWith(const SeriesRef& series, const SeriesRef& candidate);
// The open series that a view of the type can show, or that still wait for images.
bool ListSeriesForViewType(std::uint32_t viewType, SeriesRefList& out);
// The series correlated with `series` that can be fused with it.
bool ListFusionPartners(const SeriesRef& series, SeriesRefList& out);
// The test ListFusionPartners puts each series correlated with `series` to, the correlation
// included; false for null.
bool IsFusionPartnerOf(const SeriesRef& series, const SeriesRef& candidate);
}
