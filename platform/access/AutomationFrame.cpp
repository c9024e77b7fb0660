/*
 * Moves length-prefixed frames over a stream socket under time limits: four length bytes, lowest
 * first, then the body. EncodeFrame builds a frame and WriteAll sends it, while ReadFrame reads
 * the header and the body through ReadExactly. Socket calls here do not block; waiting happens in
 * WaitReady, which can also watch a descriptor for cancelling. A read has two limits, one for the
 * first byte to come and one for the whole frame, counted from that byte.
 */
#include "platform/access/AutomationFrame.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A passed deadline has to give 0, as poll takes a negative time as no limit.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until `socket` is ready for `events` or `cancelFd` is readable; -1 ms: no limit.
// 1 ready, 0 time out, -1 cancelled, -2 failure.
int WaitReady(int socket, short events, int cancelFd, int timeoutMs)
{
    pollfd fds[2] = {{socket, events, 0}, {cancelFd, POLLIN, 0}};
    const nfds_t count = cancelFd >= 0 ? 2 : 1;
    for (;;) {
        const int ready = poll(fds, count, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return -2;
        if (ready == 0)
            return 0;
        // Cancelling wins when both descriptors are ready.
        if (count == 2 && (fds[1].revents & POLLIN) != 0)
            return -1;
        // An error or hang-up on the socket also counts as ready; the recv or send that follows
        // reports it.
        return 1;
    }
}

// Reads exactly `size` bytes before `deadline` (`startDeadlineMs` while `untilFirstByte` and
// nothing was read yet).
FrameReadStatus ReadExactly(int socket, char* into, std::size_t size, Clock::time_point deadline, int cancelFd,
                            bool untilFirstByte, int startDeadlineMs, int frameDeadlineMs, Clock::time_point& started)
{
    std::size_t done = 0;
    while (done < size) {
        const bool waitingForStart = untilFirstByte && done == 0;
        const int wait = WaitReady(socket, POLLIN, cancelFd, waitingForStart ? startDeadlineMs : RemainingMs(deadline));
        if (wait == -1)
            return FrameReadStatus::Cancelled;
        if (wait == -2)
            return FrameReadStatus::Failed;
        if (wait == 0)
            return FrameReadStatus::TimedOut;
        const ssize_t got = recv(socket, into + done, size - done, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // An end of stream before the first byte of a frame is a normal close; in the middle of a
        // frame it is a failure.
        if (got <= 0)
            return got == 0 && waitingForStart ? FrameReadStatus::Closed : FrameReadStatus::Failed;
        if (waitingForStart) {
            // The frame's time starts now: with a first byte after 8000 ms and a frame limit of
            // 10000, the frame has until 18000. `deadline` is this function's own copy, so the
            // caller learns the start through `started`.
            started = Clock::now();
            deadline = started + std::chrono::milliseconds(frameDeadlineMs);
        }
        done += static_cast<std::size_t>(got);
    }
    return FrameReadStatus::Ok;
}

}

std::string EncodeFrame(std::string_view body)
{
    const auto length = static_cast<std::uint32_t>(body.size());
    std::string frame;
    frame.reserve(kFrameHeaderBytes + body.size());
    // A body of 300 bytes (0x12C) gets the header 2C 01 00 00. The length must fit in 32 bits.
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(static_cast<char>((length >> shift) & 0xFF));
    frame.append(body);
    return frame;
}

FrameReadStatus ReadFrame(int socket, std::uint32_t maxLength, int frameDeadlineMs, int cancelFd, std::string& body,
                          std::uint32_t& length, int startDeadlineMs)
{
    body.clear();
    length = 0;
    unsigned char header[kFrameHeaderBytes];
    Clock::time_point started = Clock::now();
    Clock::time_point deadline = started + std::chrono::milliseconds(frameDeadlineMs);
    FrameReadStatus status = ReadExactly(socket, reinterpret_cast<char*>(header), sizeof header, deadline, cancelFd,
                                         true, startDeadlineMs, frameDeadlineMs, started);
    if (status != FrameReadStatus::Ok)
        return status;
    // The body shares the header's time limit instead of getting a new one.
    deadline = started + std::chrono::milliseconds(frameDeadlineMs);
    length = static_cast<std::uint32_t>(header[0]) | (static_cast<std::uint32_t>(header[1]) << 8) |
             (static_cast<std::uint32_t>(header[2]) << 16) | (static_cast<std::uint32_t>(header[3]) << 24);
    // Checked before the resize, so a header cannot ask for more memory than maxLength. The body
    // stays unread in the stream, so the next read would take its bytes for a header; `length`
    // keeps the refused value for the caller.
    if (length == 0 || length > maxLength)
        return FrameReadStatus::BadLength;
    body.resize(length);
    status = ReadExactly(socket, body.data(), length, deadline, cancelFd, false, -1, frameDeadlineMs, started);
    if (status != FrameReadStatus::Ok)
        body.clear();
    return status;
}

// On false, part of the bytes may already be sent, so the connection cannot carry another frame.
// The deadline counts only when the socket's buffer is full.
bool WriteAll(int socket, std::string_view bytes, int deadlineMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; without it SIGPIPE would by
        // default end the process.
        const ssize_t sent = send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            done += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (WaitReady(socket, POLLOUT, -1, RemainingMs(deadline)) != 1)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

}
