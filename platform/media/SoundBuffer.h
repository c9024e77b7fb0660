#pragma once
// A looping secondary buffer and its notifications, played by a thread of its own from Play to
// Stop. Internal to the media module.
#include "platform/media/DirectSound.h"
#include "platform/media/SoundOutput.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class SoundBuffer final : public IDirectSoundBuffer, public IDirectSoundNotify {
public:
    // A checked description's format and size.
    SoundBuffer(const WAVEFORMATEX& format, DWORD bytes);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) override;
    HRESULT SetVolume(LONG volume) override;
    HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* size1, void** part2, DWORD* size2,
                 DWORD flags) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT Stop() override;
    HRESULT Unlock(void* part1, DWORD size1, void* part2, DWORD size2) override;

    HRESULT SetNotificationPositions(DWORD count, LPCDSBPOSITIONNOTIFY positions) override;

private:
    void PlayerLoop();
    // Sets the events of the offsets the play cursor passed going from `from` to `to` bytes
    // played since Play, in the order it passed them.
    void Notify(std::uint64_t from, std::uint64_t to);
    void SignalStop();
    // Ends the player and closes the device; the stop events are set when it was playing.
    void Halt();

    const WAVEFORMATEX m_format;
    const DWORD m_size;
    const DWORD m_blockAlign;
    std::vector<unsigned char> m_data;   // written by the program behind the play cursor, read by the player ahead of it
    std::atomic<ULONG> m_references{1};
    std::atomic<LONG> m_volume{0};

    // Bytes of the buffer from its start where Play began, and how far the player has got.
    std::atomic<DWORD> m_playCursor{0};
    std::atomic<DWORD> m_writeCursor{0};

    std::vector<DSBPOSITIONNOTIFY> m_notifications;   // set while stopped, read by the player

    std::mutex m_lock;   // Guards m_stopping; the player waits on m_wake.
    bool m_stopping = false;
    std::condition_variable m_wake;
    std::atomic<bool> m_playing{false};
    std::unique_ptr<SoundOutput> m_output;   // the player's while it runs
    std::thread m_player;                     // joined by Halt
};

}
