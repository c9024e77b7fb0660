#pragma once
// Shows the halved difference between the section of its own chain and the section of a second
// chain through a registered volume, around a zero level, where both sections have data. Each
// input is first rescaled from its reference value range to its target range, so that the
// user can bring the two series' values onto one scale.
#include "imagedata/Processing.h"
#include "imagedata/WindowLevelPreset.h"

#include <cstdint>
#include <mutex>

namespace ImageData {
class Section;

// The zero level the halved difference is placed at: the middle of the stored range, 127 for
// 8-bit samples and 32767 for 16-bit ones; 0 for any other sample size, which has no such level.
constexpr std::int32_t MiddleOfSampleRange(std::int32_t bytesPerSample)
{
    return bytesPerSample == 1 ? 127 : bytesPerSample == 2 ? 32767 : 0;
}

class SubFusion final : public Processing {
public:
    // A value range of stored pixel values, low below high.
    struct Pair {
        std::int32_t low = 0;
        std::int32_t high = 0;
        bool operator==(const Pair&) const = default;
    };

    // Ranges, the second chain and the proposed window from the record.
    SubFusion(Graph* graph, const DataProperties& properties);
    ~SubFusion() override;

    // The target range of the own or the second input; a change drops the output.
    void SetMainRange(std::int32_t low, std::int32_t high);
    void SetSecondRange(std::int32_t low, std::int32_t high);
    Pair GetMainTarget();
    Pair GetSecondTarget();
    // The target ranges last used to rescale each input.
    Pair GetMainApplied();
    Pair GetSecondApplied();
    // The window the stage proposes for its output: centred on the zero level, 15 % of the
    // span of both target ranges wide.
    WindowLevelPreset GetPreset();
    // The last node of the second chain before its window/level stages; not owned.
    Data* GetSecond() const noexcept { return m_second; }

    // The stage exists only in graphs built from a record: nothing to read, nothing to save.
    bool UpdateFromProvider(ViewDataProvider& provider) override;
    void SaveState(DataProperties& properties) override;
    FrameData ComputeFrame() override;

private:
    // The section at the start of the chain that ends at `node`, or null.
    static Section* ChainSection(Data* node);
    void RebuildPreset();

    Data* m_second = nullptr;   // Owned by the second graph, which outlives this one's frames.

    // Guards the pairs and the preset: the view sets ranges while frames are computed.
    std::mutex m_rangeLock;
    Pair m_mainReference;
    Pair m_mainTarget;
    Pair m_mainApplied;
    Pair m_secondReference;
    Pair m_secondTarget;
    Pair m_secondApplied;
    WindowLevelPreset m_preset;
};

}
