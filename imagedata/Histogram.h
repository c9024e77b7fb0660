#pragma once
// The histogram stage's value counts: how often each sample value occurs in a frame. The
// window/level stages build histogram-equalised tables from them.
#include "core/events/counted_base.h"
#include "imagedata/Token.h"

#include <cstdint>

namespace ImageData {

class Histogram {
public:
    class ValueCounts {
    public:
        // One frame's counts, shared by the stage and the LUT descriptors built from them.
        class Instance : public counted_base<Instance> {
        public:
            // `counts` holds `binCount` 32-bit counters (256 for frames of at most 8 bits,
            // else 65536) and accounts their bytes; an empty token gives a bin count of 0.
            Instance(std::uint64_t binCount, ManagedMemory::Token counts);
            ~Instance() override;

            std::uint64_t GetBinCount() const { return m_binCount; }
            const std::uint32_t* GetCounts() const { return static_cast<const std::uint32_t*>(m_token.Data()); }

        private:
            const std::uint64_t m_binCount;
            ManagedMemory::Token m_token;
        };
    };
};

}
