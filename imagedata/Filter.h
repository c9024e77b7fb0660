#pragma once
// Smooths or sharpens the frame with one entry of the two fixed kernel lists, chosen by the
// filter kind and level of the view's processing description.
#include "imagedata/ImageProcessingType.h"
#include "imagedata/Processing.h"

#include <atomic>
#include <cstdint>

namespace ImageData {

class Filter final : public Processing {
public:
    // Filter kinds in the processing description's flags.
    static constexpr std::uint32_t kSmoothing = 8;
    static constexpr std::uint32_t kSharpening = 16;

    Filter(Graph* graph, ViewDataProvider& provider);
    Filter(Graph* graph, const DataProperties& properties);
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;
    ~Filter() override;

    // The entry for a filter kind and level: smoothing when its bit is set (also with both bits),
    // else sharpening; null without a kind or below level 0; levels past the list's end take
    // its last entry.
    static const std::int16_t* SelectKernel(std::uint32_t kind, std::int32_t level);
    static std::uint32_t GetSharpenLevelCount();
    static std::uint32_t GetSmoothLevelCount();

    // The selected kernel list entry, or null.
    const std::int16_t* GetKernel() const noexcept { return m_kernel.load(); }

    // True (and the output dropped) when the view's filter kind or level changed.
    bool UpdateFromProvider(ViewDataProvider& provider) override;
    // The filtered frame. Without a kernel, or for frames the kit cannot filter (2 or more than
    // 4 samples, samples other than 8 or 16 bits), the input frame unchanged.
    FrameData ComputeFrame() override;
    void SaveState(DataProperties& properties) override;
    // The node's geometry, written only when it differs: threads that compute the frame again
    // after an eviction then leave an unchanged geometry alone while others read it.
    void CopyGeometry(const Data* other) override;

private:
    void SelectFromDescription();

    // Replaced only by UpdateFromProvider on the view's thread, while no frame is fetched.
    ImageProcessingType m_description;
    std::atomic<const std::int16_t*> m_kernel{nullptr};
};

}
