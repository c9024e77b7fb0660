#include "platform/media/SoundOutput.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>

namespace platform {

namespace {

std::mutex g_devicesLock;   // Guards g_devices and g_reported.
std::vector<std::string> g_devices{"default", "null"};
std::set<std::string> g_reported;

// alsa-lib prints its errors itself; a machine without a card would print them at every beep.
// They are written once per device instead.
thread_local const char* t_openingDevice = nullptr;

void QuietErrorHandler(const char* file, int line, const char* function, int error, const char* format, ...)
{
    static_cast<void>(file);
    static_cast<void>(line);
    static_cast<void>(function);
    static_cast<void>(error);
    const std::string device = t_openingDevice != nullptr ? t_openingDevice : "sound device";
    {
        const std::lock_guard lock(g_devicesLock);
        if (!g_reported.insert(device).second)
            return;
    }
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "sound output %s: %s\n", device.c_str(), text);
}

void InstallQuietHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&QuietErrorHandler); });
}

void ReportOnce(const std::string& device, const char* what, int error)
{
    {
        const std::lock_guard lock(g_devicesLock);
        if (!g_reported.insert(device).second)
            return;
    }
    std::fprintf(stderr, "sound output %s: %s: %s\n", device.c_str(), what, snd_strerror(error));
}

}

void SetSoundOutputDevices(std::vector<std::string> devices)
{
    const std::lock_guard lock(g_devicesLock);
    g_devices = std::move(devices);
}

std::vector<std::string> SoundOutputDevices()
{
    const std::lock_guard lock(g_devicesLock);
    return g_devices;
}

std::unique_ptr<SoundOutput> SoundOutput::Open(const SoundFormat& format)
{
    InstallQuietHandler();
    for (const std::string& device : SoundOutputDevices()) {
        t_openingDevice = device.c_str();
        snd_pcm_t* pcm = nullptr;
        int status = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
        if (status < 0) {
            ReportOnce(device, "cannot open", status);
            t_openingDevice = nullptr;
            continue;
        }
        // Resampling allowed, so that a card without the buffer's rate plays it; 100 ms of
        // latency bounds how far the device runs behind what it was handed.
        status = snd_pcm_set_params(pcm, format.bits == 16 ? SND_PCM_FORMAT_S16_LE : SND_PCM_FORMAT_U8,
                                    SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(format.channels),
                                    static_cast<unsigned>(format.rate), 1, 100000);
        t_openingDevice = nullptr;
        if (status < 0) {
            ReportOnce(device, "cannot take the format", status);
            snd_pcm_close(pcm);
            continue;
        }
        return std::unique_ptr<SoundOutput>(new SoundOutput(pcm, device));
    }
    return nullptr;
}

SoundOutput::~SoundOutput()
{
    auto* pcm = static_cast<snd_pcm_t*>(m_pcm);
    // What was handed over is left to play out rather than cut: the devices here hold at most
    // their latency.
    snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
}

bool SoundOutput::Write(const void* frames, long count)
{
    auto* pcm = static_cast<snd_pcm_t*>(m_pcm);
    const auto* at = static_cast<const unsigned char*>(frames);
    const long frameBytes = snd_pcm_frames_to_bytes(pcm, 1);
    while (count > 0) {
        snd_pcm_sframes_t written = snd_pcm_writei(pcm, at, static_cast<snd_pcm_uframes_t>(count));
        if (written == -EAGAIN)
            continue;
        if (written < 0) {
            // An underrun or a suspended device starts again; anything else ends the playing.
            written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
            if (written < 0) {
                ReportOnce(m_name, "cannot play", static_cast<int>(written));
                return false;
            }
            continue;
        }
        at += written * frameBytes;
        count -= written;
    }
    return true;
}

long SoundOutput::Delay()
{
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(static_cast<snd_pcm_t*>(m_pcm), &delay) < 0 || delay < 0)
        return 0;
    return static_cast<long>(delay);
}

}
