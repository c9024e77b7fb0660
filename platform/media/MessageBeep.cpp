#include "platform/media/MessageBeep.h"

#include "platform/base/LastError.h"
#include "platform/media/SoundOutput.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kBeepRate = 22050;

struct Tone {
    double frequency;   // Hz
    int milliseconds;
};

// Each kind of beep its own pitch: high and short for a plain beep and information, lower and
// longer for warnings and errors, so they are told apart without looking.
Tone ToneOf(UINT type)
{
    switch (type) {
    case MB_ICONHAND: return {440.0, 150};
    case MB_ICONQUESTION: return {660.0, 100};
    case MB_ICONEXCLAMATION: return {587.0, 120};
    case MB_ICONASTERISK: return {988.0, 80};
    default: return {880.0, 100};   // MB_OK, 0xFFFFFFFF and anything else
    }
}

// 16-bit mono samples of the tone, faded in and out over 5 ms so it starts and ends without a
// click.
std::vector<std::int16_t> Samples(const Tone& tone)
{
    const int count = kBeepRate * tone.milliseconds / 1000;
    const int fade = kBeepRate * 5 / 1000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - 1 - i) / fade});
        const double value = std::sin(2.0 * M_PI * tone.frequency * i / kBeepRate) * 0.4 * envelope;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(value * 32767.0));
    }
    return samples;
}

// The thread that plays beeps: one at a time, each for its own length even on devices that
// take the samples at once.
class BeepPlayer {
public:
    ~BeepPlayer()
    {
        {
            const std::lock_guard lock(m_lock);
            m_quitting = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    BOOL Beep(UINT type)
    {
        {
            const std::lock_guard lock(m_lock);
            if (m_sounding)
                return TRUE;   // dropped: one sounds already
        }
        std::unique_ptr<platform::SoundOutput> output = platform::SoundOutput::Open(platform::SoundFormat{1, kBeepRate, 16});
        if (!output) {
            SetLastError(ERROR_NOT_FOUND);
            return FALSE;
        }
        {
            const std::lock_guard lock(m_lock);
            if (m_sounding || m_quitting)
                return TRUE;
            m_sounding = true;
            m_output = std::move(output);
            m_tone = ToneOf(type);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_all();
        return TRUE;
    }

    bool WaitUntilQuiet(unsigned milliseconds)
    {
        std::unique_lock lock(m_lock);
        return m_quiet.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !m_sounding; });
    }

private:
    void Run()
    {
        for (;;) {
            std::unique_ptr<platform::SoundOutput> output;
            Tone tone{};
            {
                std::unique_lock lock(m_lock);
                m_wake.wait(lock, [this] { return m_quitting || m_output != nullptr; });
                if (m_output == nullptr)
                    return;
                output = std::move(m_output);
                tone = m_tone;
            }
            const auto start = std::chrono::steady_clock::now();
            const std::vector<std::int16_t> samples = Samples(tone);
            static_cast<void>(output->Write(samples.data(), static_cast<long>(samples.size())));   // a failed device was reported once
            {
                // The beep sounds for its length, whatever the device did with the samples.
                std::unique_lock lock(m_lock);
                m_wake.wait_until(lock, start + std::chrono::milliseconds(tone.milliseconds), [this] { return m_quitting; });
            }
            output.reset();
            {
                const std::lock_guard lock(m_lock);
                m_sounding = false;
            }
            m_quiet.notify_all();
        }
    }

    std::mutex m_lock;   // Guards m_sounding, m_quitting, m_output and m_tone.
    bool m_sounding = false;
    bool m_quitting = false;
    std::unique_ptr<platform::SoundOutput> m_output;   // the next beep's device, taken by the thread
    Tone m_tone{};
    std::condition_variable m_wake;
    std::condition_variable m_quiet;
    std::thread m_thread;   // started by the first beep, joined at exit
};

struct BeepRecord {
    std::mutex lock;   // Guards beeps.
    std::deque<UINT> beeps;
};

BeepRecord& Record()
{
    // Never destroyed: a thread that outlives static destruction may still beep.
    static auto* record = new BeepRecord;
    return *record;
}

BeepPlayer& Player()
{
    static BeepPlayer player;
    return player;
}

}

BOOL MessageBeep(UINT type)
{
    {
        BeepRecord& record = Record();
        const std::lock_guard lock(record.lock);
        record.beeps.push_back(type);
        if (record.beeps.size() > platform::kBeepRecordSize)
            record.beeps.pop_front();
    }
    return Player().Beep(type);
}

namespace platform {

std::vector<UINT> RecordedBeeps()
{
    BeepRecord& record = Record();
    const std::lock_guard lock(record.lock);
    return std::vector<UINT>(record.beeps.begin(), record.beeps.end());
}

void ClearRecordedBeeps()
{
    BeepRecord& record = Record();
    const std::lock_guard lock(record.lock);
    record.beeps.clear();
}

bool WaitForBeepsToEnd(unsigned milliseconds)
{
    return Player().WaitUntilQuiet(milliseconds);
}

}
