#pragma once
// The framing of the automation channel: a 4-byte little-endian length, then that many bytes
// of one UTF-8 JSON object. Reads and writes keep to a length range and a deadline, so that a
// peer can neither make the process allocate what it names nor hold a thread by stalling.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kFrameHeaderBytes = 4;
inline constexpr std::uint32_t kMaxRequestBytes = 1u << 20;
inline constexpr std::uint32_t kMaxReplyBytes = 16u << 20;

enum class FrameReadStatus {
    Ok,
    Closed,      // the peer closed before a frame began
    BadLength,   // the header named a length outside 1..limit: the body was neither read nor allocated
    TimedOut,    // a begun frame was not complete in time
    Cancelled,   // the cancel descriptor became readable
    Failed,      // the connection broke (reset, or closed inside a frame)
};

// The frame's bytes: header and body.
std::string EncodeFrame(std::string_view body);

// Reads one frame of `socket`. Waits for its first byte at most `startDeadlineMs` (-1: without
// limit) or until `cancelFd`, when not -1, becomes readable, then at most `frameDeadlineMs` for
// the rest. `length` receives the header's value also when it is refused.
FrameReadStatus ReadFrame(int socket, std::uint32_t maxLength, int frameDeadlineMs, int cancelFd, std::string& body,
                          std::uint32_t& length, int startDeadlineMs = -1);

// Writes `bytes` (a whole frame) within `deadlineMs`; false when the time ran out or the
// connection broke. Never raises SIGPIPE.
bool WriteAll(int socket, std::string_view bytes, int deadlineMs);

}
