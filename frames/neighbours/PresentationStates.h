#pragma once
// What the frames use of the presentation states and key objects: the virtual slices of a key
// object selection and the image each stands for. Until presentation/ registers the subsystem's
// services at start-up, a selection has no virtual slices.
#include "app/core/ServiceSlot.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <memory>
#include <vector>

class Study_C;

namespace kos {
class ObjectSelection;
}

namespace odm {
class Image;
class VirtualImage_C;
}

// One slice of a key object selection: it stands for the whole selection, for an image or for
// an image still to be loaded. Made by the key-object subsystem.
class VirtualSlice : public counted_base<VirtualSlice> {
public:
    // The image the slice stands for; null while it is not available.
    virtual utility::intrusive_ptr<odm::Image> GetImage() const = 0;
    // Whether the slice stands for its whole key object selection.
    virtual bool StandsForSelection() const { return false; }
    // The placeholder of the image still to be loaded that the slice stands for, or null.
    virtual utility::intrusive_ptr<odm::VirtualImage_C> GetVirtualImage() const;

protected:
    VirtualSlice() noexcept = default;
    ~VirtualSlice() override = default;
};

class PresentationStateServices {
public:
    using SelectionPtr = utility::intrusive_ptr<kos::ObjectSelection>;
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using SlicePtr = utility::intrusive_ptr<VirtualSlice>;

    virtual ~PresentationStateServices() = default;

    // The virtual slices of the selection that `key` (the image reference a drop carried; null:
    // the whole selection) chooses, in the selection's order; built once per key and kept by
    // the selection.
    virtual std::vector<SlicePtr> GetKeyObjectVirtualSlices(const SelectionPtr& owner, const ImagePtr& key) = 0;
    // --- Loading completion
    // Rebuilds the application's index of key object selections from these open studies.
    virtual void UpdateKeyObjectIndex(const std::vector<utility::intrusive_ptr<Study_C>>& studies) = 0;
};

// The subsystem's answers before it registers: no virtual slices.
class PresentationStateStandIn : public PresentationStateServices {
public:
    std::vector<SlicePtr> GetKeyObjectVirtualSlices(const SelectionPtr&, const ImagePtr&) override { return {}; }
    // Loading completion.
    void UpdateKeyObjectIndex(const std::vector<utility::intrusive_ptr<Study_C>>&) override {}
};

// Null returns to the stand-in.
void SetPresentationStateServices(std::unique_ptr<PresentationStateServices> services);
PresentationStateServices& GetPresentationStateServices();
// A test's answers while the override lives.
app::ServiceOverride<PresentationStateServices> OverridePresentationStateServices(PresentationStateServices& services);
