#pragma once
// Recognises the kind of an MPEG-2 stream from its first bytes, so that the player can choose
// its splitter: transport packets, a program stream or bare video.
#include "platform/base/Guid.h"

#include <cstdint>
#include <optional>
#include <span>

namespace ImageData {

// Where transport packets start and how long they are (188, or 192 with a time-code prefix).
struct TransportPacketStart {
    std::uint32_t skip = 0; // bytes before the first packet's sync byte (0 to 191)
    std::uint32_t packetSize = 0;
};

// The first position in the first 192 bytes whose sync byte (0x47) repeats every 188 bytes over
// the next 3008 bytes (or to the end), else every 192 bytes over the next 3072; nothing when no
// position qualifies or fewer than 192 bytes follow it.
std::optional<TransportPacketStart> FindTransportPacketStart(std::span<const std::uint8_t> bytes);

// The kind of an MPEG-2 item from its first bytes, and how many of them precede the stream.
struct MpegStreamProbe {
    GUID subtype;
    std::uint32_t skip = 0;
};

// Transport packets give MEDIASUBTYPE_MPEG2_TRANSPORT with their skip; otherwise the first
// sequence header (00 00 01 B3) or pack header (00 00 01 BA) decides between
// MEDIASUBTYPE_MPEG2_VIDEO and MEDIASUBTYPE_MPEG2_PROGRAM; without either the generic subtype.
MpegStreamProbe ProbeMpeg2Stream(std::span<const std::uint8_t> bytes);
}
