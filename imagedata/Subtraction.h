#pragma once
// Digital subtraction of a multi-frame image against itself: the current entry of a mask group
// names the live frame (shown by the chain's frame selector) and the mask frames, which the
// stage reads through its own frame selector, averages, shifts and subtracts the live frame
// from, around a zero level, optionally through the image's two intensity curves.
#include "imagedata/IntensityCurve.h"
#include "imagedata/Processing.h"
#include "imagedata/SubtractionMask.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/Token.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ImageData {
class FrameSelector;

class Subtraction final : public Processing {
public:
    // Reads the background flag, the mask group, the entry of the view's frame and the image's
    // curves from the view.
    Subtraction(Graph* graph, ViewDataProvider& provider);
    Subtraction(Graph* graph, const DataProperties& properties);
    Subtraction(const Subtraction&) = delete;
    Subtraction& operator=(const Subtraction&) = delete;
    ~Subtraction() override;

    // False when `index` is already the entry; otherwise selects it and drops the output.
    bool SetEntry(std::int32_t index);
    std::int32_t GetEntry() const noexcept { return m_entryIndex.load(); }
    // The 0-based frame the chain's frame selector shows for an entry; 0 without one.
    std::uint32_t GetLiveFrame(std::int32_t entryIndex) const;
    // Replaces the group by a copy of `group` (null: none); the mask is prepared anew.
    void SetMasksGroup(const SubtractionMasksGroup* group);
    const SubtractionMasksGroup* GetMasksGroup() const noexcept { return m_masksGroup.get(); }
    void SetAnatomicBackground(bool on);
    bool GetAnatomicBackground() const noexcept { return m_anatomicBackground.load(); }
    // Computes the frame when needed, then the largest value of the result.
    std::int32_t GetMaxValue();
    // The smallest value of the last result, without computing.
    std::int32_t GetMinValue() const noexcept { return m_minValue.load(); }
    // The frame selector over the chain's source that reads the mask frames; the graph hands
    // over a copy of the chain's own selector.
    void SetMaskSelector(std::unique_ptr<FrameSelector> selector);
    FrameSelector* GetMaskSelector() const noexcept { return m_maskSelector.get(); }

    // Subtracted values have no intercept of their own.
    virtual double GetSubtractionIntercept() const { return 0.0; }
    virtual std::uint32_t GetWidth() const { return geometry.width; }
    virtual std::uint32_t GetHeight() const { return geometry.height; }
    virtual const IntensityCurve* GetForwardCurve() const { return m_forwardCurve ? &*m_forwardCurve : nullptr; }
    virtual const IntensityCurve* GetInverseCurve() const { return m_inverseCurve ? &*m_inverseCurve : nullptr; }

    // Eviction: the curve tables and the mask selector's and own frames go; the prepared mask
    // stays, so that returning to the entry does not average the mask frames again.
    void Release() override;
    bool UpdateFromProvider(ViewDataProvider& provider) override;
    FrameData ComputeFrame() override;
    void SaveState(DataProperties& properties) override;

    // For tests and statistics: how often the mask was prepared (averaged and shifted).
    std::uint32_t GetMaskPreparationCount() const noexcept { return m_maskPreparations.load(); }
    bool HasTables();

private:
    // The group and entry of the view's current frame (on construction).
    void ReadGroupAndFrame(ViewDataProvider& provider);
    // Installs `group` as the entries shown; the kept mask is made again.
    void TakeMasksGroup(std::unique_ptr<SubtractionMasksGroup> group);
    // Makes m_maskImage the averaged and shifted mask of entry `entry`; false when there is
    // none. Needs m_maskLock.
    bool PrepareMask(std::int32_t entry);
    // Table tokens filled from the curves when either is missing, installed unless another
    // computation installed them first; returns holding m_tableLock, so that an eviction cannot
    // take the tables before the pass has read them. Tokens not installed are left in `forward`
    // and `inverse`, to be released after the lock. Needs m_maskLock (the curves build their
    // own tables on first use).
    [[nodiscard]] std::unique_lock<std::mutex> LockTables(ManagedMemory::Token& forward, ManagedMemory::Token& inverse);

    // Owned by the view's thread: the graph replaces group and selector only while no frame
    // is fetched.
    std::unique_ptr<SubtractionMasksGroup> m_masksGroup;
    std::unique_ptr<FrameSelector> m_maskSelector;
    std::optional<IntensityCurve> m_forwardCurve;
    std::optional<IntensityCurve> m_inverseCurve;

    std::atomic<std::int32_t> m_entryIndex{-1};
    std::atomic<std::int32_t> m_minValue{32767};
    std::atomic<std::int32_t> m_maxValue{0};
    std::atomic<bool> m_anatomicBackground{false};
    std::atomic<std::uint32_t> m_maskPreparations{0};

    // Held for a whole computation, so that two threads computing this stage never prepare or
    // read the mask, fill the curves' tables or copy the input's geometry at once. It is taken
    // before the memory lock (computing allocates) and never by Release, which the pools call
    // under the memory lock.
    std::mutex m_maskLock;
    std::optional<SubtractionMask> m_maskKey;
    std::vector<std::uint8_t> m_maskImage;   // rowStride × height bytes

    // Guards the two table tokens. Taken inside m_maskLock and inside the memory lock (by
    // Release); nothing is allocated or released while it is held.
    std::mutex m_tableLock;
    ManagedMemory::Token m_forwardTable;   // 65,536 signed 32-bit entries
    ManagedMemory::Token m_inverseTable;
};

}
