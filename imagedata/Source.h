#pragma once
// Base of every counted source node: DICOM frames, normalized values, combinations, sections.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "imagedata/Data.h"
#include "imagedata/FrameData.h"

namespace ImageData {

class Source : public counted_base<Source>, public Data {
public:
    explicit Source(ManagedMemory::PoolReference pool = ManagedMemory::PoolReference::Sources) : Data(pool) {}
    ~Source() override = default;

    // Lends frame `frameIndex` (0-based); an empty frame when it cannot be produced.
    virtual FrameData GetFrame(unsigned frameIndex) = 0;
    // True while the data behind the source is still arriving.
    virtual bool IsLoading() = 0;
    // A new, independent source over the same data, or null where the kind has none.
    virtual utility::intrusive_ptr<Source> Clone() = 0;
    virtual void Refresh() {}
};

}
