#include "imagedata/MpegStreamProbe.h"

#include "platform/base/MediaType.h"

#include <algorithm>
#include <cstddef>

namespace ImageData {

namespace {

constexpr std::uint8_t kSyncByte = 0x47;
constexpr std::size_t kSearchedStarts = 192;
// Sixteen packets are enough to tell a packet rhythm from chance.
constexpr std::size_t kCheckedPackets = 16;

// Whether every `packetSize`-th byte after `start` within sixteen packets (or up to the end)
// is a sync byte.
bool SyncRepeats(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t packetSize)
{
    const std::size_t end = std::min(bytes.size(), start + kCheckedPackets * packetSize);
    for (std::size_t at = start + packetSize; at < end; at += packetSize) {
        if (bytes[at] != kSyncByte)
            return false;
    }
    return true;
}

}

std::optional<TransportPacketStart> FindTransportPacketStart(std::span<const std::uint8_t> bytes)
{
    for (std::size_t start = 0; start < kSearchedStarts && bytes.size() - start >= kSearchedStarts; ++start) {
        if (bytes[start] != kSyncByte)
            continue;
        if (SyncRepeats(bytes, start, 188))
            return TransportPacketStart{static_cast<std::uint32_t>(start), 188};
        if (SyncRepeats(bytes, start, 192))
            return TransportPacketStart{static_cast<std::uint32_t>(start), 192};
    }
    return std::nullopt;
}

MpegStreamProbe ProbeMpeg2Stream(std::span<const std::uint8_t> bytes)
{
    if (const auto packets = FindTransportPacketStart(bytes))
        return {MEDIASUBTYPE_MPEG2_TRANSPORT, packets->skip};
    // A start code needs its four bytes and one after it.
    for (std::size_t at = 0; at + 5 <= bytes.size(); ++at) {
        if (bytes[at] != 0 || bytes[at + 1] != 0 || bytes[at + 2] != 1)
            continue;
        // The earliest header of either kind decides.
        if (bytes[at + 3] == 0xB3)
            return {MEDIASUBTYPE_MPEG2_VIDEO, 0};
        if (bytes[at + 3] == 0xBA)
            return {MEDIASUBTYPE_MPEG2_PROGRAM, 0};
    }
    return {kGenericStreamSubtype, 0};
}

}
