#pragma once
// Regions a test makes at free addresses below 4 GiB, found by walking the address space: a
// 1 MiB reservation without access, then, 1 MiB past its end, one committed 4 KiB page. Both
// lie inside one free gap with free space around them, so the kernel merges them with nothing.
#include "platform/base/VirtualMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace qvtest {

class LowAddressRegions {
public:
    static constexpr std::uint64_t kReservationBytes = 1 << 20;
    static constexpr std::uint64_t kPageBytes = 4096;

    LowAddressRegions()
    {
        // Aligned to 1 MiB so that pictures of 16 KiB per pixel start the regions on a pixel.
        constexpr std::uint64_t kAlign = 1 << 20;
        constexpr std::uint64_t kNeeded = 4 * kAlign;
        std::uint64_t address = 0x10000;
        while (address < (std::uint64_t{1} << 32)) {
            MEMORY_BASIC_INFORMATION info{};
            if (VirtualQuery(reinterpret_cast<LPCVOID>(address), &info, sizeof info) == 0)
                return;
            const auto base = reinterpret_cast<std::uint64_t>(info.BaseAddress);
            const std::uint64_t end = base + info.RegionSize;
            const std::uint64_t first = (base + kAlign) & ~(kAlign - 1);
            if (info.State == MEM_FREE && end > first && end - first >= kNeeded &&
                first + kNeeded <= (std::uint64_t{1} << 32)) {
                Place(first);
                return;
            }
            address = end;
        }
    }
    LowAddressRegions(const LowAddressRegions&) = delete;
    LowAddressRegions& operator=(const LowAddressRegions&) = delete;
    ~LowAddressRegions()
    {
        if (m_reservation != nullptr)
            ::munmap(m_reservation, kReservationBytes);
        if (m_page != nullptr)
            ::munmap(m_page, kPageBytes);
    }

    bool IsPlaced() const { return m_reservation != nullptr && m_page != nullptr; }
    std::uint64_t Reservation() const { return reinterpret_cast<std::uint64_t>(m_reservation); }
    std::uint64_t Page() const { return reinterpret_cast<std::uint64_t>(m_page); }

private:
    void Place(std::uint64_t first)
    {
        m_reservation = MapAt(first + (1 << 20), kReservationBytes, PROT_NONE);
        m_page = MapAt(first + (3 << 20), kPageBytes, PROT_READ | PROT_WRITE);
        if (m_page != nullptr)
            *static_cast<volatile char*>(m_page) = 1;
    }

    static void* MapAt(std::uint64_t address, std::uint64_t bytes, int protection)
    {
        void* wanted = reinterpret_cast<void*>(address);
        void* got = ::mmap(wanted, bytes, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (got == MAP_FAILED)
            return nullptr;
        if (got != wanted) {
            ::munmap(got, bytes);
            return nullptr;
        }
        return got;
    }

    void* m_reservation = nullptr;
    void* m_page = nullptr;
};

}
