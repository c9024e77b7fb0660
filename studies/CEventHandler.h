#pragma once
// The progress interface of loading operations: whether to go on, a range with a position that
// steps through it, and a status text.
#include <cstdint>

class CEventHandler {
public:
    static constexpr std::int32_t kSuccess = 0;
    static constexpr std::int32_t kFailure = static_cast<std::int32_t>(0x80004005u);

    virtual ~CEventHandler() = default;

    // True while the operation may go on.
    virtual bool ShouldContinue() = 0;
    // kSuccess or kFailure.
    virtual std::int32_t SetRange(std::uint32_t start, std::uint32_t end, std::uint32_t step) = 0;
    virtual std::int32_t ResetPosition() = 0;
    virtual std::int32_t StepIt() = 0;
    // `text` is NUL-terminated, or null for none.
    virtual std::int32_t SetStatusText(const wchar_t* text) = 0;
};
