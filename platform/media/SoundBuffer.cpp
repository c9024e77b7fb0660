/*
 * Streams a ring of PCM samples to a sound output from a thread of its own. Play opens the output
 * and starts the thread, which copies one period at a time, scales the copy by the volume, writes
 * it, works out how much has been heard, then moves the cursors and sets the events passed. Stop
 * and the destructor both end it through Halt. Cursors, volume and the playing flag are atomics
 * shared with the callers; the stop flag is under m_lock, and the notification list is replaced
 * only while nothing plays.
 */
#include "platform/media/SoundBuffer.h"

#include "platform/threads/Synchronization.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How much the player hands over at a time, and how far it may run ahead of the clock.
constexpr int kPeriodsPerSecond = 100;
// Two periods of a hundredth of a second let the player run about 20 ms ahead of the clock.
constexpr int kLeadPeriods = 2;

// The samples of a period at the volume: hundredths of a decibel, so the gain is
// 10^(volume / 2000).
void ApplyVolume(unsigned char* samples, std::size_t bytes, int bits, LONG volume)
{
    if (volume >= 0)
        return;
    // A volume of -2000 gives 10^-1, a tenth of the amplitude.
    const float gain = std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
    if (bits == 8) {
        for (std::size_t i = 0; i < bytes; ++i) {
            // 8-bit samples are unsigned with silence at 128, so they are scaled around that: 228
            // at a gain of 0.1 becomes 100 * 0.1 + 128 = 138.
            const float centred = (static_cast<float>(samples[i]) - 128.0f) * gain;
            samples[i] = static_cast<unsigned char>(std::clamp(std::lround(centred) + 128L, 0L, 255L));
        }
        return;
    }
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, samples + i, 2);
        const long scaled = std::clamp(std::lround(static_cast<float>(sample) * gain), -32768L, 32767L);
        sample = static_cast<std::int16_t>(scaled);
        std::memcpy(samples + i, &sample, 2);
    }
}

}

// Silence is 0x80 for 8-bit samples and zero for 16-bit ones, so a buffer played before it is
// written makes no sound.
SoundBuffer::SoundBuffer(const WAVEFORMATEX& format, DWORD bytes)
    : m_format(format), m_size(bytes), m_blockAlign(format.nBlockAlign),
      m_data(bytes, format.wBitsPerSample == 8 ? 0x80 : 0x00)
{
}

SoundBuffer::~SoundBuffer()
{
    // The thread uses this object's members, so it must be joined before they go; destroying a
    // joinable std::thread would also end the program.
    Halt();
}

HRESULT SoundBuffer::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return DSERR_INVALIDPARAM;
    *object = nullptr;
    // Both bases derive from IUnknown; answering IID_IUnknown through the same one each time keeps
    // the identity pointer equal, whichever interface was asked.
    if (iid == IID_IUnknown || iid == IID_IDirectSoundBuffer)
        *object = static_cast<IDirectSoundBuffer*>(this);
    else if (iid == IID_IDirectSoundNotify)
        *object = static_cast<IDirectSoundNotify*>(this);
    else
        return DSERR_NOINTERFACE;
    AddRef();
    return DS_OK;
}

ULONG SoundBuffer::AddRef()
{
    return ++m_references;
}

ULONG SoundBuffer::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT SoundBuffer::GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor)
{
    if (playCursor != nullptr)
        *playCursor = m_playCursor;
    if (writeCursor != nullptr)
        *writeCursor = m_writeCursor;
    return DS_OK;
}

HRESULT SoundBuffer::SetVolume(LONG volume)
{
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
        return DSERR_INVALIDPARAM;
    // The player reads this once per period, so a change is heard from the next period handed
    // over.
    m_volume = volume;
    return DS_OK;
}

HRESULT SoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* size1, void** part2, DWORD* size2,
                          DWORD flags)
{
    if (flags != 0 || offset >= m_size || bytes == 0 || bytes > m_size || part1 == nullptr || size1 == nullptr)
        return DSERR_INVALIDPARAM;
    // With 1000 bytes in the buffer, 300 from offset 900 give a first part of 100 bytes and a
    // second of 200 from the buffer's start.
    const DWORD first = std::min(bytes, m_size - offset);
    *part1 = m_data.data() + offset;
    *size1 = first;
    const DWORD rest = bytes - first;
    if (rest != 0 && (part2 == nullptr || size2 == nullptr))
        return DSERR_INVALIDPARAM;
    if (part2 != nullptr)
        *part2 = rest != 0 ? m_data.data() : nullptr;
    if (size2 != nullptr)
        *size2 = rest;
    return DS_OK;
}

HRESULT SoundBuffer::Unlock(void* part1, DWORD size1, void* part2, DWORD size2)
{
    // The program writes into the buffer itself: nothing is copied back.
    const auto inside = [&](const void* part, DWORD size) {
        // A part that was not used comes back as null and must then have size 0.
        if (part == nullptr)
            return size == 0;
        const auto* at = static_cast<const unsigned char*>(part);
        return at >= m_data.data() && at + size <= m_data.data() + m_size;
    };
    return inside(part1, size1) && inside(part2, size2) ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT SoundBuffer::SetNotificationPositions(DWORD count, LPCDSBPOSITIONNOTIFY positions)
{
    if (m_playing)
        return DSERR_INVALIDCALL;
    if (count > 0 && positions == nullptr)
        return DSERR_INVALIDPARAM;
    // Checked as a copy, so one bad entry leaves the earlier list in force. A count of 0 clears
    // the list.
    std::vector<DSBPOSITIONNOTIFY> checked(positions, positions + count);
    for (const DSBPOSITIONNOTIFY& position : checked) {
        if (position.hEventNotify == nullptr || (position.dwOffset >= m_size && position.dwOffset != DSBPN_OFFSETSTOP))
            return DSERR_INVALIDPARAM;
    }
    m_notifications = std::move(checked);
    return DS_OK;
}

HRESULT SoundBuffer::Play(DWORD reserved, DWORD priority, DWORD flags)
{
    if (reserved != 0 || priority != 0)
        return DSERR_INVALIDPARAM;
    if (flags != DSBPLAY_LOOPING)
        return DSERR_UNSUPPORTED;
    if (m_playing)
        return DS_OK;
    // A player that ended on a failed device has returned but is still to be joined, and its
    // device closed, before the next one starts.
    if (m_player.joinable())
        m_player.join();
    m_output.reset();
    const SoundFormat format{m_format.nChannels, static_cast<int>(m_format.nSamplesPerSec), m_format.wBitsPerSample};
    m_output = SoundOutput::Open(format);
    if (!m_output)
        return DSERR_NODRIVER;
    {
        const std::lock_guard lock(m_lock);
        // Halt leaves the flag set, so it is cleared here, after the old player is joined and
        // before the new one can look at it.
        m_stopping = false;
    }
    // Set before the thread starts: a player that fails at once clears it, and setting it
    // afterwards would undo that.
    m_playing = true;
    m_player = std::thread([this] { PlayerLoop(); });
    return DS_OK;
}

HRESULT SoundBuffer::Stop()
{
    Halt();
    return DS_OK;
}

void SoundBuffer::Halt()
{
    {
        // Changed under the lock so that the player cannot miss it between testing the flag and
        // going to sleep.
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_player.joinable())
        m_player.join();
    // Closed only after the join, because the player writes to the output until it returns.
    m_output.reset();
    // Stop events are set only if playing was still on: a second Stop, or a Stop after the device
    // failed, sets none.
    if (m_playing.exchange(false))
        SignalStop();
}

void SoundBuffer::SignalStop()
{
    for (const DSBPOSITIONNOTIFY& position : m_notifications)
        if (position.dwOffset == DSBPN_OFFSETSTOP)
            SetEvent(position.hEventNotify);
}

void SoundBuffer::Notify(std::uint64_t from, std::uint64_t to)
{
    // The play cursor moves a period or two at a time, far less than the buffer: each offset
    // is passed at most once between two calls, so the events need no sorting beyond their
    // positions after `from`.
    struct Passed {
        std::uint64_t at;
        HANDLE event;
    };
    Passed passed[64];
    std::size_t count = 0;
    for (const DSBPOSITIONNOTIFY& position : m_notifications) {
        if (position.dwOffset == DSBPN_OFFSETSTOP)
            continue;
        const std::uint64_t offset = position.dwOffset;
        // Positions count on across loops. In a buffer of 1000 bytes, going from 950 to 1150,
        // offset 100 first lands at 100, behind `from`, and is moved to 1100, which was passed.
        // `to` itself is excluded and falls to the next call.
        const std::uint64_t base = from - from % m_size;
        std::uint64_t at = base + offset;
        if (at < from)
            at += m_size;
        for (; at < to && count < std::size(passed); at += m_size)
            passed[count++] = Passed{at, position.hEventNotify};
    }
    std::sort(passed, passed + count, [](const Passed& a, const Passed& b) { return a.at < b.at; });
    for (std::size_t i = 0; i < count; ++i)
        SetEvent(passed[i].event);
}

void SoundBuffer::PlayerLoop()
{
    const DWORD rate = m_format.nSamplesPerSec;
    // At 22050 Hz this is 220 frames, or 880 bytes of 16-bit stereo.
    const long periodFrames = std::max<long>(1, static_cast<long>(rate) / kPeriodsPerSecond);
    const std::size_t periodBytes = static_cast<std::size_t>(periodFrames) * m_blockAlign;
    std::vector<unsigned char> period(periodBytes);   // the only allocation, before the loop
    // Playing resumes where the play cursor was left; the byte counts below start at zero and are
    // added to this.
    const DWORD startOffset = m_playCursor;
    const Clock::time_point start = Clock::now();
    std::uint64_t handed = 0;   // bytes handed over since Play
    std::uint64_t played = 0;   // bytes heard since Play
    const auto bytesAt = [&](Clock::time_point now) {
        const double seconds = std::chrono::duration<double>(now - start).count();
        // Cut to whole frames before multiplying, so the cursors stay on frame boundaries.
        return static_cast<std::uint64_t>(seconds * rate) * m_blockAlign;
    };
    for (;;) {
        const Clock::time_point now = Clock::now();
        const std::uint64_t due = bytesAt(now);
        // The device may take audio at once (a file, or no card at all): the clock paces it.
        if (handed < due + kLeadPeriods * periodBytes) {
            std::size_t copied = 0;
            // Goes round more than once when the period crosses the buffer's end, or when the
            // buffer is shorter than a period.
            while (copied < periodBytes) {
                const DWORD offset = static_cast<DWORD>((startOffset + handed + copied) % m_size);
                const std::size_t chunk = std::min<std::size_t>(periodBytes - copied, m_size - offset);
                std::memcpy(period.data() + copied, m_data.data() + offset, chunk);
                copied += chunk;
            }
            ApplyVolume(period.data(), periodBytes, m_format.wBitsPerSample, m_volume);
            if (!m_output->Write(period.data(), periodFrames)) {
                // The device is gone: the buffer stops as if Stop were called, once.
                m_playing = false;
                SignalStop();
                return;
            }
            handed += periodBytes;
            m_writeCursor = static_cast<DWORD>((startOffset + handed) % m_size);
        }
        const std::uint64_t delayBytes = static_cast<std::uint64_t>(m_output->Delay()) * m_blockAlign;
        // Heard is what the device no longer holds, but not more than the clock allows. With 2640
        // bytes handed over and a delay of 440 frames of 4 bytes, 880 are heard, if that much time
        // has gone by. The clock is read again because Write may have blocked.
        const std::uint64_t heard = std::min(handed > delayBytes ? handed - delayBytes : 0, bytesAt(Clock::now()));
        // A longer delay reported later must not move the cursor back or set events twice.
        if (heard > played) {
            // The cursor moves first: a program woken by an event reads where it is now.
            m_playCursor = static_cast<DWORD>((startOffset + heard) % m_size);
            Notify(startOffset + played, startOffset + heard);
            played = heard;
        }
        std::unique_lock lock(m_lock);
        // Tested on each pass, so a player that is behind and does not wait still sees the stop.
        if (m_stopping)
            return;
        // Sleeps half a period, 5 ms, only when far enough ahead; otherwise the next period is
        // handed over at once.
        if (handed >= due + kLeadPeriods * periodBytes) {
            m_wake.wait_for(lock, std::chrono::milliseconds(1000 / kPeriodsPerSecond / 2), [&] { return m_stopping; });
            if (m_stopping)
                return;
        }
    }
}

}
