#pragma once
// The sound device under the buffers and beeps: the first device of the output list that opens,
// fed interleaved 8-bit unsigned or 16-bit signed little-endian samples. Internal to the media
// module (its tests set the list).
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SoundFormat {
    int channels = 1;
    int rate = 8000;
    int bits = 8;   // 8 or 16
};

class SoundOutput {
public:
    // The first device of the list that opens with the format; null when none does.
    static std::unique_ptr<SoundOutput> Open(const SoundFormat& format);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Hands the frames over; false when the device failed and cannot go on.
    [[nodiscard]] bool Write(const void* frames, long count);
    // Frames handed over but not yet heard, as the device tells; 0 when it cannot tell.
    long Delay();
    const std::string& Name() const { return m_name; }

private:
    SoundOutput(void* pcm, std::string name) : m_pcm(pcm), m_name(std::move(name)) {}
    void* m_pcm;   // the device's handle, closed by the destructor
    std::string m_name;
};

// The devices tried in order: "default" then "null" unless set, so that a machine without a
// card plays silently at the right pace.
void SetSoundOutputDevices(std::vector<std::string> devices);
std::vector<std::string> SoundOutputDevices();

}
