#pragma once
// Turns and mirrors the frame by one of the eight orientation codes: code 2k is k quarter turns
// clockwise, code 2k + 1 a flip top to bottom followed by k quarter turns. The stage's geometry
// is always that of its output: codes 2, 3, 6 and 7 exchange width and height.
#include "imagedata/Processing.h"

#include <atomic>
#include <cstdint>

namespace ImageData {

class Rotate final : public Processing {
public:
    Rotate(Graph* graph, ViewDataProvider& provider);
    Rotate(Graph* graph, const DataProperties& properties);
    Rotate(const Rotate&) = delete;
    Rotate& operator=(const Rotate&) = delete;
    ~Rotate() override;

    std::int32_t GetOrientation() const noexcept { return m_orientation.load(); }
    // Whether a code exchanges width and height.
    static bool IsQuarterTurn(std::int32_t code) noexcept { return (code & 2) != 0; }

    // True (and the output dropped) when the view's orientation code changed.
    bool UpdateFromProvider(ViewDataProvider& provider) override;
    // The turned frame. A code outside 0 to 7, or a pixel of other than 1, 2, 3, 4 or 6 bytes
    // under a code other than 0 and 1, shows the input unchanged, with the input's geometry.
    FrameData ComputeFrame() override;
    void SaveState(DataProperties& properties) override;
    // With a node: its geometry, width and height exchanged for codes 2, 3, 6 and 7, rows
    // rounded up to 16 bytes. Without: nothing changes.
    void CopyGeometry(const Data* other) override;

private:
    void CopyGeometryFromView(ViewDataProvider& provider);

    std::atomic<std::int32_t> m_orientation{0};
};

}
