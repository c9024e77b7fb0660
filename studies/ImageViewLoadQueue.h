#pragma once
// The load queues of image views: the object of the image shown, the series whose value range a
// percentage grey scale needs, the images of the view's image-set entry, the presentation
// states and annotation sources of the image, and during cine the whole loop; behind them the
// rest of a displayed series, one object at a time. A fusion image view adds the volume lists
// of its fused and third series.
#include "objectmodel/SeriesBase_C.h"
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadSources.h"

namespace OnDemandLoad::Queue {

class ForImageView : public Elements::WithElements {
public:
    explicit ForImageView(ImageView& view, LoaderAccess loader = {});
    ~ForImageView() override;

    Status GetStatus(bool forView) override;
    void Update(bool force) override;
    void UpdateCine() override;
    Progress GetProgress() override;

protected:
    // Requests the first object of the shown series, other than the shown image's, that still
    // waits; its completion asks for the next one.
    void Prefetch();

    ImageView& m_view;
    Elements::Slice m_slice;                          // the current image
    Elements::MultiImageLists m_rangeLists;           // lists whose value range the view needs
    Elements::ImageLoadables m_entryImages;           // the images of the view's image-set entry
    Elements::ObjectLoadables m_presentationStates;
    Elements::ObjectLoadables m_annotationSources;
    Elements::ImageLoadables m_cineImages;

private:
    void UpdateStill(const ImagePtr& current);
    void UpdatePlaying(const ImagePtr& current);
    // With `viewTests`, also the view's own reasons not to need the range.
    bool NeedsRangeList(const detail::SeriesPtr& series, const odm::SeriesBase_C::PositionKey& key, bool viewTests);
};

class ForFusionImageView final : public ForImageView {
public:
    explicit ForFusionImageView(FusionImageView& view, LoaderAccess loader = {});
    ~ForFusionImageView() override;

    Status GetStatus(bool forView) override;
    void Reset() override;
    void Update(bool force) override;
    Progress GetProgress() override;
    void LoadNext() override;

private:
    FusionImageView& m_fusionView;
    detail::SeriesPtr m_fusedSeries;
    detail::SeriesPtr m_thirdSeries;
    // Asked after the image view's elements.
    Elements::ImageList m_fusedList;
    Elements::ImageList m_thirdList;
};

// Resolves a UID of an annotation source through the reports of the open studies: the stored
// object of the first report found, or null when there is none, it has none, or it is loaded.
ObjectPtr ResolveAnnotationSource(const std::string& uid);
}
