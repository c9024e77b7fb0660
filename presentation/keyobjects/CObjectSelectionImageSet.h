#pragma once
// The image set a segment shows for a key object selection: the selected images of one study,
// built by the frames' filler, and the selection they came from, so that views and thumbnails
// can tell which selection a segment shows.
//
// Locks: the set's own lock guards the entries and the selection pointer. ContainsSeries reads
// the first image under it and asks the selection for its slices only after releasing it, so the
// set's lock is never held together with the selection's.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/ObjectSelection.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/IObjectSelectionImageSet.h"

#include <memory>

namespace presentation {

class CObjectSelectionImageSet final : public CImageSet, public IObjectSelectionImageSet {
public:
    using SelectionPtr = utility::intrusive_ptr<kos::ObjectSelection>;

    // Builds the entries with the filler, then keeps the selection.
    CObjectSelectionImageSet(SelectionPtr selection, Filler filler);
    // The entries, counters, settings and filler as the plain set copies them; the same
    // selection.
    CObjectSelectionImageSet(const CObjectSelectionImageSet& other);
    CObjectSelectionImageSet& operator=(const CObjectSelectionImageSet&) = delete;
    ~CObjectSelectionImageSet() override;

    std::unique_ptr<CImageSet> Clone() const override;
    // Whether the selection shows anything of the series in the study of this set's images: an
    // image of it, or one of its images still to be loaded. False for a set without images.
    bool ContainsSeries(const odm::Series* series) const override;

    // The selection the set shows (counted).
    SelectionPtr GetSelection() const;
    // The same selection as the segments compare it.
    const void* GetObjectSelection() const override;

private:
    SelectionPtr m_selection;
};

}
