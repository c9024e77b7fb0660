#pragma once
// The key objects' answer to the frames: the virtual slices of a selection for the study of the
// image a drop carried, or of every study linked to the selection, and the linking of the
// application's selections once the open studies changed.
#include "frames/neighbours/PresentationStates.h"
#include "objectmodel/Image.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"

namespace kos {

// One slice as the frames hold it: a counted hold on the slice value.
class KeyObjectSlice final : public ::VirtualSlice {
public:
    explicit KeyObjectSlice(odm::VirtualSlice slice) : m_slice(std::move(slice)) {}
    utility::intrusive_ptr<odm::Image> GetImage() const override { return m_slice.GetImage(); }
    utility::intrusive_ptr<odm::VirtualImage_C> GetVirtualImage() const override { return m_slice.GetVirtualImage(); }

private:
    const odm::VirtualSlice m_slice;
};

class KeyObjectFrameServices : public PresentationStateStandIn {
public:
    // The study of the key image's series; a null key gives the slices of every study linked to
    // the selection, one study after the other in opening order. Nothing for a selection that is
    // not a key object selection.
    std::vector<SlicePtr> GetKeyObjectVirtualSlices(const SelectionPtr& owner, const ImagePtr& key) override;
    // Links the application's selections to the matching images of the studies; nothing while
    // the application state has no selections.
    void UpdateKeyObjectIndex(const std::vector<utility::intrusive_ptr<Study_C>>& studies) override;
};

}
