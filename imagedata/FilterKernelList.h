#pragma once
// The filter stage's two fixed lists of integer convolution kernels, smoothing and sharpening.
// Each list is one constant sequence of 16-bit numbers: per entry the kernel size n, the
// divisor, then n x n coefficients row by row; the number -1 ends the list. The coefficients of
// every entry sum to its divisor, so a uniform frame stays unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

struct FilterKernel;

namespace ImageData {

class FilterKernelList {
public:
    // The lists are indexed on first use; the index is built once even when several threads ask
    // at the same time.
    static const FilterKernelList& Smoothing();
    static const FilterKernelList& Sharpening();

    std::uint32_t GetCount() const noexcept { return static_cast<std::uint32_t>(m_entries.size()); }
    // Entry `index` (size, divisor, coefficients), or null past the end.
    const std::int16_t* GetEntry(std::size_t index) const noexcept
    {
        return index < m_entries.size() ? m_entries[index] : nullptr;
    }

    // The imaging kit's description of an entry.
    static FilterKernel ToKernel(const std::int16_t* entry) noexcept;

private:
    explicit FilterKernelList(const std::int16_t* sequence);

    std::vector<const std::int16_t*> m_entries;   // into the constant sequence
};

}
