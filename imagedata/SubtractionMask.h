#pragma once
// One subtraction entry: the live frame shown, the mask frames subtracted from it and the
// sub-pixel shift between them. Frame numbers are 1-based.
#include <cstdint>
#include <string_view>
#include <vector>

namespace ImageData {
struct SubtractionItem;

class SubtractionMask {
public:
    static constexpr std::int32_t kAverageSubtraction = 0;   // "AVG_SUB"
    static constexpr std::int32_t kTimeIntervalDifferencing = 1;   // "TID"
    static constexpr std::int32_t kViewingSubtracted = 0;   // "SUB"
    static constexpr std::int32_t kViewingNative = 1;       // "NAT"

    SubtractionMask() = default;
    explicit SubtractionMask(const SubtractionItem& item);
    SubtractionMask(const SubtractionMask&) = default;
    SubtractionMask& operator=(const SubtractionMask&) = default;
    virtual ~SubtractionMask() = default;

    // "TID" selects time interval differencing, any other text average subtraction.
    bool SetOperation(std::string_view text);
    static bool IsKnownOperation(std::string_view text);
    // "SUB" or "NAT"; any other text leaves the mode.
    bool SetViewingMode(std::string_view text);
    void SetLiveFrame(std::int32_t frame) { liveFrame = frame; }
    // Refused for a null list (or an empty vector) and for a TID entry, whose mask follows
    // from its offset.
    bool SetMaskFrames(const std::uint16_t* values, std::size_t count);
    bool SetAveragingFrames(const std::uint16_t* values, std::size_t count);
    bool SetMaskFrames(std::vector<std::int32_t> frames);
    bool SetAveragingFrames(std::vector<std::int32_t> frames);
    void SetColumnShift(double x) { columnShift = x; }
    void SetRowShift(double y) { rowShift = y; }
    void AddColumnShift(double dx) { columnShift += dx; }
    void AddRowShift(double dy) { rowShift += dy; }
    // For a TID entry the mask becomes the frame `offset` before the live frame.
    void SetTidOffset(std::int32_t offset);

    // Every field but the TID offset; shifts compared exactly.
    bool operator==(const SubtractionMask& other) const;

    std::int32_t operation = kAverageSubtraction;
    std::int32_t viewingMode = kViewingNative;
    std::vector<std::int32_t> maskFrames;
    std::int32_t liveFrame = 0;
    std::vector<std::int32_t> averagingFrames;
    double columnShift = 0;
    double rowShift = 0;
    std::int32_t tidOffset = 0;
};

}
