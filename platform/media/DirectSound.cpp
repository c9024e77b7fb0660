/*
 * Checks requests for sound and turns them into objects. The device keeps nothing but a reference
 * count: it validates a buffer description and makes a SoundBuffer, which does the playing.
 * DirectSoundCreate first proves that an output can be opened and only then hands out a device. A
 * buffer lives on its own count and is given no pointer back to the device.
 */
#include "platform/media/DirectSound.h"

#include "platform/media/SoundBuffer.h"
#include "platform/media/SoundOutput.h"
#include "platform/window/WindowFunctions.h"

#include <atomic>
#include <new>

namespace {

class SoundDevice final : public IDirectSound {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return DSERR_INVALIDPARAM;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDirectSound)
            return DSERR_NOINTERFACE;
        *object = static_cast<IDirectSound*>(this);
        AddRef();
        return DS_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        // The count comes from the decrement itself, so of two threads releasing at once only one
        // sees zero, and no member is read after the delete.
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT SetCooperativeLevel(HWND window, DWORD level) override
    {
        // The level is only checked, 1 to 4, and not kept: it changes nothing in how buffers play.
        if (window == nullptr || !::IsWindow(window) || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY)
            return DSERR_INVALIDPARAM;
        return DS_OK;
    }

    HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, IDirectSoundBuffer** buffer, IUnknown* outer) override
    {
        if (buffer == nullptr)
            return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (outer != nullptr)
            return DSERR_NOINTERFACE;
        if (description == nullptr || description->dwSize != sizeof(DSBUFFERDESC) || description->lpwfxFormat == nullptr)
            return DSERR_INVALIDPARAM;
        // The other capability flags are accepted but not passed on; a buffer has volume and
        // notifications whether or not they were asked for.
        if ((description->dwFlags & (DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D | DSBCAPS_MUTE3DATMAXDISTANCE)) != 0)
            return DSERR_UNSUPPORTED;
        const WAVEFORMATEX& format = *description->lpwfxFormat;
        if (format.wFormatTag != WAVE_FORMAT_PCM || (format.wBitsPerSample != 8 && format.wBitsPerSample != 16))
            return DSERR_BADFORMAT;
        const DWORD blockAlign = static_cast<DWORD>(format.nChannels) * (format.wBitsPerSample / 8u);
        // The channel count is tested first, so blockAlign is 1 to 4 by the time it divides.
        // 16-bit stereo at 22050 gives 2 * 2 = 4 bytes a frame and 88200 bytes a second.
        const bool valid = (format.nChannels == 1 || format.nChannels == 2) &&
                           format.nSamplesPerSec >= DSBFREQUENCY_MIN && format.nSamplesPerSec <= DSBFREQUENCY_MAX &&
                           format.nBlockAlign == blockAlign && format.nAvgBytesPerSec == format.nSamplesPerSec * blockAlign &&
                           description->dwBufferBytes >= DSBSIZE_MIN && description->dwBufferBytes <= DSBSIZE_MAX &&
                           description->dwBufferBytes % blockAlign == 0;
        if (!valid)
            return DSERR_INVALIDPARAM;
        // Starts with a count of 1, which becomes the caller's reference.
        auto* made = new (std::nothrow) platform::SoundBuffer(format, description->dwBufferBytes);
        if (made == nullptr)
            return DSERR_OUTOFMEMORY;
        *buffer = made;
        return DS_OK;
    }

private:
    ~SoundDevice() = default;
    std::atomic<ULONG> m_references{1};
};

}

HRESULT DirectSoundCreate(const GUID* device, IDirectSound** sound, IUnknown* outer)
{
    if (sound == nullptr)
        return DSERR_INVALIDPARAM;
    *sound = nullptr;
    if (outer != nullptr)
        return DSERR_NOINTERFACE;
    // Only the default device is offered.
    if (device != nullptr && *device != GUID_NULL)
        return DSERR_NODRIVER;
    // Opened once to know that a device exists; each buffer opens its own when it plays.
    if (!platform::SoundOutput::Open(platform::SoundFormat{1, 8000, 8}))
        return DSERR_NODRIVER;
    *sound = new (std::nothrow) SoundDevice;
    return *sound != nullptr ? DS_OK : DSERR_OUTOFMEMORY;
}
