#pragma once
// The slices a reprojection is computed through: frame 0 of every accepted image of the list
// (held, so that their pixels stay valid for the whole run), each slice's position along the
// stacking axis relative to the volume centre, and the geometry of the first accepted image,
// which every other accepted image shares.
#include "core/geometry/Point3.h"
#include "imagedata/FrameData.h"
#include "objectmodel/PatientOrientation.h"

#include <cstdint>
#include <vector>

class CWorkerThread;

namespace odm {
class ImageList_C;
}

namespace toolspanel {

struct DrrSliceStack {
    std::vector<ImageData::FrameData> frames;
    std::vector<double> positions;  // mm, parallel to frames
    std::int32_t bitsPerSample = 0; // 8 or 16 for samples that are read; others read as 0
    std::int32_t width = 0;         // columns
    std::int32_t height = 0;        // rows
    double columnSpacing = 0.0;     // mm
    double rowSpacing = 0.0;        // mm
    PatientOrientation orientation;

    std::size_t size() const { return frames.size(); }
    bool empty() const { return frames.empty(); }
    // Appends a slice; the caller has checked that its frame holds width x height samples.
    void Add(ImageData::FrameData frame, double position)
    {
        frames.push_back(std::move(frame));
        positions.push_back(position);
    }
};

enum class DrrCollection {
    Collected, // the stack holds every usable slice (possibly none)
    NotLoaded, // an image of the list is not loaded (or its replacement is missing)
    Cancelled, // the worker was cancelled
};

// Walks the list in order, the worker's position advanced once per image examined. Localizers,
// images without plane geometry or without a valid orientation record, plane kinds other than
// transverse, coronal and sagittal, frames without the pixels their size asks for, and images
// whose size or sample size differs from the first accepted one are left out.
DrrCollection CollectDrrSlices(const odm::ImageList_C& list, const zolib::Point3& centre, CWorkerThread& worker,
                               DrrSliceStack& stack);

}
