// Sound buffers through ALSA's file device (a WAV file over its null device): the formats a
// buffer takes, locking across the end, a looping buffer refilled segment by segment as the
// voice report dialog does, volume, a missing device and beeps.
#include "platform/media/DirectSound.h"

#include "platform/base/LastError.h"
#include "platform/media/MessageBeep.h"
#include "platform/media/SoundOutput.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A folder of the test's own, and the output list set to the file device writing into it.
class FileDevice : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test plays into a folder that
    // was not made.
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-sound-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string's own buffer, so afterwards
        // pattern holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_file = m_folder / "out.wav";
        platform::SetSoundOutputDevices({FileDeviceName()});
    }
    // The device list outlives the fixture, so it is set again here for whichever test follows.
    // Removal takes an error_code so that a folder that cannot be deleted neither throws nor fails
    // the test.
    void TearDown() override
    {
        platform::SetSoundOutputDevices({"default", "null"});
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // ALSA's file plugin takes its arguments after the colon: the quoted path and the format of
    // the file. No slave device is named here.
    std::string FileDeviceName() const { return "file:'" + m_file.string() + "',wav"; }

    struct Wave {
        int format = 0;
        int channels = 0;
        int rate = 0;
        int bits = 0;
        std::vector<unsigned char> data;
    };
    // The RIFF file the device wrote: its format chunk and its samples.
    Wave Read() const
    {
        // Reads the whole file into memory first, so the chunk walk below can work with plain
        // offsets.
        std::ifstream in(m_file, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Wave wave;
        // This helper returns a value, which rules out ASSERT macros. A short file is reported
        // here and the function goes on. 44 bytes is the least for a plain PCM file: 12 of RIFF
        // header, 24 of format chunk and 8 of data header.
        EXPECT_GE(bytes.size(), 44u);
        if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
            return wave;
        // RIFF numbers are little-endian and are put together byte by byte, independent of
        // alignment and host order. The bytes 40 1F give 0x1F40, which is 8000.
        const auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
        const auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
        // Each chunk is a four-letter name, a 32-bit size and then the content, so content starts
        // at 8 past the chunk. The sample width, 14 bytes into the format content, is therefore
        // read at 22. Chunks of other names are stepped over.
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            const std::uint32_t size = u32(at + 4);
            if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
                wave.format = u16(at + 8);
                wave.channels = u16(at + 10);
                wave.rate = static_cast<int>(u32(at + 12));
                wave.bits = u16(at + 22);
            } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
                // The size in the header may claim more than was written, so the end is cut to the
                // length of the file.
                const std::size_t end = std::min<std::size_t>(bytes.size(), at + 8 + size);
                wave.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), bytes.begin() + static_cast<std::ptrdiff_t>(end));
                break;
            }
            // Chunks are padded to an even length and the pad byte is not part of the size: a
            // chunk of 5 bytes moves the walk on by 8 + 5 + 1 = 14.
            at += 8 + size + (size & 1);
        }
        return wave;
    }

    // Derives the dependent fields so that they agree with each other: 44100 Hz stereo at 16 bits
    // gives a frame of 4 bytes and 176400 bytes per second. Tests that need a contradiction change
    // one field afterwards.
    static WAVEFORMATEX Format(int channels, DWORD rate, int bits)
    {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = static_cast<WORD>(channels);
        format.nSamplesPerSec = rate;
        format.wBitsPerSample = static_cast<WORD>(bits);
        format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
        format.nAvgBytesPerSec = rate * format.nBlockAlign;
        return format;
    }
    // The description keeps a pointer to the caller's format, so that format has to outlive it.
    // The non-const reference also stops a temporary from being passed.
    static DSBUFFERDESC Description(WAVEFORMATEX& format, DWORD bytes)
    {
        DSBUFFERDESC description{};
        description.dwSize = sizeof description;
        description.dwFlags = 0x1C1E0;
        description.dwBufferBytes = bytes;
        description.lpwfxFormat = &format;
        return description;
    }

    // Plays the buffer from where it stands until its play cursor has passed `offset`, then
    // stops it.
    static void PlayPast(IDirectSoundBuffer* buffer, DWORD offset)
    {
        // The ASSERT below leaves just this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to end their own test too.
        IDirectSoundNotify* notify = nullptr;
        ASSERT_EQ(buffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
        const HANDLE passed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        const DSBPOSITIONNOTIFY position{offset, passed};
        // The position has to be set before Play, because a playing buffer refuses new ones.
        EXPECT_EQ(notify->SetNotificationPositions(1, &position), DS_OK);
        // A branch instead of an ASSERT, so that a failure still reaches the Stop, Release and
        // CloseHandle below.
        if (buffer->Play(0, 0, DSBPLAY_LOOPING) == DS_OK)
            EXPECT_EQ(WaitForSingleObject(passed, 5000), WAIT_OBJECT_0) << "the cursor passes " << offset;
        else
            ADD_FAILURE() << "the buffer does not play";
        // The buffer stops before the event is closed, since a playing buffer would go on
        // signalling the handle each time the cursor comes round.
        buffer->Stop();
        notify->Release();
        CloseHandle(passed);
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
};

TEST_F(FileDevice, BuffersTakeEightAndSixteenBitPcmOfOneOrTwoChannels)
{
    IDirectSound* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    struct Case {
        const char* name;
        WAVEFORMATEX format;
        DWORD bytes;
        HRESULT expected;
    };
    // These three start from a consistent format and spoil one field each, so each refusal turns
    // on that field.
    WAVEFORMATEX floats = Format(1, 8000, 16);
    floats.wFormatTag = 3;
    WAVEFORMATEX badAlign = Format(2, 44100, 16);
    badAlign.nBlockAlign = 3;
    WAVEFORMATEX badRate = Format(1, 8000, 8);
    badRate.nAvgBytesPerSec = 7999;
    // The sizes are chosen so that they do not spoil the wrong case: 8190 is a multiple of the
    // 3-byte frame and 8196 of the 6-byte one. 8194 is deliberately not a multiple of the 4-byte
    // stereo frame.
    const Case cases[] = {
        {"8000 Hz mono 8-bit", Format(1, 8000, 8), 8192, DS_OK},
        {"8000 Hz mono 16-bit", Format(1, 8000, 16), 32768, DS_OK},
        {"44100 Hz stereo 16-bit", Format(2, 44100, 16), 262144, DS_OK},
        {"float samples", floats, 8192, DSERR_BADFORMAT},
        {"24-bit samples", Format(1, 8000, 24), 8190, DSERR_BADFORMAT},
        {"block alignment 3 for 16-bit stereo", badAlign, 8192, DSERR_INVALIDPARAM},
        {"3 bytes of buffer", Format(1, 8000, 8), 3, DSERR_INVALIDPARAM},
        {"3 channels", Format(3, 8000, 16), 8196, DSERR_INVALIDPARAM},
        {"a rate below the least", Format(1, 99, 8), 8192, DSERR_INVALIDPARAM},
        {"bytes per second that do not match", badRate, 8192, DSERR_INVALIDPARAM},
        {"a size not of whole frames", Format(2, 8000, 16), 8194, DSERR_INVALIDPARAM},
    };
    // Taken by copy because Description needs a format it may point to without const, and the
    // table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        const DSBUFFERDESC description = Description(c.format, c.bytes);
        IDirectSoundBuffer* buffer = nullptr;
        EXPECT_EQ(sound->CreateSoundBuffer(&description, &buffer, nullptr), c.expected);
        // The pointer is checked along with the result: a refused description has to leave it
        // null.
        EXPECT_EQ(buffer != nullptr, c.expected == DS_OK);
        if (buffer != nullptr)
            buffer->Release();
    }
    WAVEFORMATEX format = Format(1, 8000, 8);
    DSBUFFERDESC primary = Description(format, 8192);
    // The rest of this description is one that was accepted above, so the added flag is what gets
    // it refused.
    primary.dwFlags |= DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(sound->CreateSoundBuffer(&primary, &buffer, nullptr), DSERR_UNSUPPORTED);
    DSBUFFERDESC shortSize = Description(format, 8192);
    // The size field tells which layout of the structure the caller filled in. Any value the
    // implementation does not know has to be refused before other fields are trusted to be there.
    shortSize.dwSize = 36;
    EXPECT_EQ(sound->CreateSoundBuffer(&shortSize, &buffer, nullptr), DSERR_INVALIDPARAM);
    EXPECT_EQ(sound->CreateSoundBuffer(nullptr, &buffer, nullptr), DSERR_INVALIDPARAM);
    // The handle is a bare number and belongs to no window this test has made.
    EXPECT_EQ(sound->SetCooperativeLevel(reinterpret_cast<HWND>(0x7777), DSSCL_NORMAL), DSERR_INVALIDPARAM);
    sound->Release();
}

TEST_F(FileDevice, LockingAcrossTheEndGivesTwoPartsAndBadArgumentsAreRefused)
{
    IDirectSound* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    // One byte per frame, so byte offsets and sample positions are the same number throughout this
    // test.
    WAVEFORMATEX format = Format(1, 8000, 8);
    const DSBUFFERDESC description = Description(format, 8192);
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(sound->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstSize = 0;
    DWORD secondSize = 0;
    // 8192 - 8000 leaves 192 bytes before the end, and the other 400 - 192 = 208 come from the
    // start of the buffer.
    ASSERT_EQ(buffer->Lock(8000, 400, &first, &firstSize, &second, &secondSize, 0), DS_OK);
    EXPECT_EQ(firstSize, 192u);
    EXPECT_EQ(secondSize, 208u);
    // The second part begins at the first byte of the buffer, so the first part lies 8000 bytes
    // above it in the same block.
    EXPECT_EQ(static_cast<unsigned char*>(first) - static_cast<unsigned char*>(second), 8000);
    EXPECT_EQ(buffer->Unlock(first, firstSize, second, secondSize), DS_OK);
    // A range that fits before the end comes as one part, and the second pointer is set to null
    // and not left with its old value.
    ASSERT_EQ(buffer->Lock(0, 512, &first, &firstSize, &second, &secondSize, 0), DS_OK);
    EXPECT_EQ(firstSize, 512u);
    EXPECT_EQ(secondSize, 0u);
    EXPECT_EQ(second, nullptr);
    // 8-bit PCM is unsigned with its middle at 0x80. A buffer filled with zeros would be at the
    // lowest level and not silent.
    EXPECT_EQ(static_cast<unsigned char*>(first)[0], 0x80) << "a new 8-bit buffer holds silence";

    // Offset 8192 is the first one past the end, 8193 bytes is one more than the buffer holds, and
    // the third call is well formed but for its flags.
    EXPECT_EQ(buffer->Lock(8192, 1, &first, &firstSize, &second, &secondSize, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(0, 8193, &first, &firstSize, &second, &secondSize, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(0, 8, &first, &firstSize, &second, &secondSize, 1), DSERR_INVALIDPARAM);
    // Volume is in hundredths of a decibel from -10000 up to 0, so both calls miss the range by
    // one.
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
    // Playing once through is not offered: without the looping flag the call is refused.
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_UNSUPPORTED);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(buffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // The last valid position in this buffer is 8191.
    const DSBPOSITIONNOTIFY past{8192, event};
    EXPECT_EQ(notify->SetNotificationPositions(1, &past), DSERR_INVALIDPARAM);
    const DSBPOSITIONNOTIFY noEvent{10, nullptr};
    EXPECT_EQ(notify->SetNotificationPositions(1, &noEvent), DSERR_INVALIDPARAM);
    // The same position is refused while the buffer plays and accepted after Stop, which shows
    // that the state decides and not the argument.
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    const DSBPOSITIONNOTIFY fine{10, event};
    EXPECT_EQ(notify->SetNotificationPositions(1, &fine), DSERR_INVALIDCALL) << "while playing";
    EXPECT_EQ(buffer->Stop(), DS_OK);
    EXPECT_EQ(notify->SetNotificationPositions(1, &fine), DS_OK);
    notify->Release();
    buffer->Release();
    sound->Release();
    // The buffer was left with this event as its position, so the handle is closed once the buffer
    // has been released.
    CloseHandle(event);
}

// The voice report dialog's cycle: 16 segments of 512 bytes, an event at each segment's end and
// one at the stop; each segment refilled from the source once it has been heard.
TEST_F(FileDevice, ALoopingBufferRefilledBehindThePlayCursorPlaysTheSourceInOrderAndInRealTime)
{
    constexpr DWORD kSegment = 512;
    constexpr DWORD kSegments = 16;
    // Longer than the 8192-byte buffer, so the end of the ramp can be heard only through refills.
    // It ends inside a segment, 224 bytes into the 24th.
    constexpr std::size_t kRamp = 12000;   // 1.5 s at 8000 Hz
    // The ramp gives neighbouring bytes different values, so a byte lost or played twice shows in
    // the comparison at the end. Behind the ramp comes silence without limit.
    const auto source = [](std::size_t at) { return at < kRamp ? static_cast<unsigned char>(at & 0xFF) : 0x80; };

    IDirectSound* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    WAVEFORMATEX format = Format(1, 8000, 8);
    const DSBUFFERDESC description = Description(format, kSegment * kSegments);
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(sound->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    // Full volume, so that the bytes reach the file unchanged and can be compared exactly.
    ASSERT_EQ(buffer->SetVolume(0), DS_OK);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(buffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    HANDLE events[kSegments + 1];
    DSBPOSITIONNOTIFY positions[kSegments + 1];
    for (DWORD i = 0; i <= kSegments; ++i) {
        events[i] = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        // An event is tied to the last byte of its segment: 511 for the first and 8191 for the
        // sixteenth. The extra entry reports the stop.
        positions[i] = DSBPOSITIONNOTIFY{i < kSegments ? (i + 1) * kSegment - 1 : DSBPN_OFFSETSTOP, events[i]};
    }
    ASSERT_EQ(notify->SetNotificationPositions(kSegments + 1, positions), DS_OK);
    // Copies one segment's worth of the source, starting at from, into its slot. A segment ends at
    // or before the buffer's end, so the lock never splits and the second part can be passed as
    // null.
    const auto fill = [&](DWORD segment, std::size_t from) {
        void* part = nullptr;
        DWORD size = 0;
        ASSERT_EQ(buffer->Lock(segment * kSegment, kSegment, &part, &size, nullptr, nullptr, 0), DS_OK);
        for (DWORD i = 0; i < size; ++i)
            static_cast<unsigned char*>(part)[i] = source(from + i);
        buffer->Unlock(part, size, nullptr, 0);
    };
    // The whole buffer is filled before playing, which puts the refills 15 segments ahead of the
    // cursor from the first event on.
    for (DWORD segment = 0; segment < kSegments; ++segment)
        fill(segment, segment * kSegment);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    std::size_t heard = 0;
    // Runs one segment or more beyond the ramp. The first multiple of 512 that reaches 12512 is
    // 12800, so there are 25 rounds, about 1.6 seconds, and the last waits for slot 24 % 16 = 8.
    for (DWORD expected = 0; heard < kRamp + kSegment; expected = (expected + 1) % kSegments) {
        // The stop event is left out of the wait, because these events reset themselves and
        // waiting here could use it up before the check below.
        const DWORD which = WaitForMultipleObjects(kSegments, events, FALSE, 5000);
        ASSERT_EQ(which, WAIT_OBJECT_0 + expected) << "the segment events come in order";
        DWORD play = 0;
        ASSERT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
        // Refilling a segment that the cursor is still in would overwrite bytes not yet played.
        EXPECT_NE(play / kSegment, expected) << "the cursor has left the segment it reports";
        heard += kSegment;
        // The slot just heard takes what follows the 15 segments still queued. In the first round
        // heard is 512, so the copy starts at 512 + 7680 = 8192, the first byte that the initial
        // fill did not cover.
        fill(expected, heard + (kSegments - 1) * kSegment);
    }
    ASSERT_EQ(buffer->Stop(), DS_OK);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A wait of zero means the event must already be set when Stop returns.
    EXPECT_EQ(WaitForSingleObject(events[kSegments], 0), WAIT_OBJECT_0) << "the stop event";
    EXPECT_GE(seconds, 1.4) << "paced by the clock, not handed over at once";
    notify->Release();
    buffer->Release();
    sound->Release();
    for (const HANDLE event : events)
        CloseHandle(event);

    const Wave wave = Read();
    EXPECT_EQ(wave.format, 1);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.rate, 8000);
    EXPECT_EQ(wave.bits, 8);
    // The file may be longer than the ramp, and the loop then expects silence for the remainder.
    ASSERT_GE(wave.data.size(), kRamp);
    for (std::size_t i = 0; i < wave.data.size(); ++i)
        ASSERT_EQ(wave.data[i], source(i)) << "byte " << i;
}

TEST_F(FileDevice, TheVolumeScalesTheSamples)
{
    IDirectSound* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    WAVEFORMATEX format = Format(2, 44100, 16);
    const DSBUFFERDESC description = Description(format, 44100);   // a quarter of a second
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(sound->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    void* part = nullptr;
    DWORD size = 0;
    ASSERT_EQ(buffer->Lock(0, 44100, &part, &size, nullptr, nullptr, 0), DS_OK);
    auto* samples = static_cast<std::int16_t*>(part);
    // Values run from -30000 to 30000, which fits 16 bits. The cast to int comes before the
    // subtraction because i is unsigned and would wrap instead of going negative.
    for (DWORD i = 0; i < size / 2; ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<int>(i * 37 % 60001) - 30000);
    // -600 is -6 dB, a factor of about 0.501, so the first sample of -30000 should be written as
    // about -15036.
    ASSERT_EQ(buffer->SetVolume(-600), DS_OK);
    // 22048 is a multiple of the 4-byte frame and lies about halfway through the buffer, so the
    // part compared below comes from the first pass.
    ASSERT_NO_FATAL_FAILURE(PlayPast(buffer, 22048));
    buffer->Release();
    sound->Release();

    const Wave wave = Read();
    EXPECT_EQ(wave.channels, 2);
    EXPECT_EQ(wave.bits, 16);
    ASSERT_GE(wave.data.size(), 22048u);
    const double gain = std::pow(10.0, -6.0 / 20.0);
    for (std::size_t i = 0; i < 22048 / 2; ++i) {
        std::int16_t written = 0;
        std::memcpy(&written, wave.data.data() + 2 * i, 2);
        const double expected = (static_cast<int>(i * 37 % 60001) - 30000) * gain;
        // A tolerance of one leaves open whether the scaled value is rounded or cut.
        ASSERT_NEAR(written, expected, 1.0) << "sample " << i;
    }
}

TEST_F(FileDevice, AMissingDeviceIsNoDriverAndTheNextDeviceOfTheListIsTaken)
{
    platform::SetSoundOutputDevices({"qv-no-such-device"});
    IDirectSound* sound = nullptr;
    EXPECT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(sound, nullptr);
    // Cleared first, so that the code read afterwards was set by MessageBeep.
    SetLastError(0);
    EXPECT_FALSE(MessageBeep(MB_OK));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));

    // The devices are tried in the order of the list, and one that cannot be opened is passed
    // over.
    platform::SetSoundOutputDevices({"qv-no-such-device", FileDeviceName()});
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    WAVEFORMATEX format = Format(1, 8000, 8);
    const DSBUFFERDESC description = Description(format, 800);
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(sound->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    // 799 is the last byte, so once it is passed the whole buffer of 800 bytes, a tenth of a
    // second, has been played.
    ASSERT_NO_FATAL_FAILURE(PlayPast(buffer, 799));
    buffer->Release();
    sound->Release();
    EXPECT_GE(Read().data.size(), 800u);
}

// Linux keeps one entry per living thread in this folder, so counting the entries counts the
// threads.
int ThreadsOfThisProcess()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        static_cast<void>(entry);
        ++count;
    }
    return count;
}

TEST_F(FileDevice, ReleasingAPlayingBufferEndsItsThread)
{
    IDirectSound* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    WAVEFORMATEX format = Format(1, 8000, 8);
    const DSBUFFERDESC description = Description(format, 8192);
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(sound->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    // Counted after the buffer has been created, so the difference below is due to Play alone.
    const int before = ThreadsOfThisProcess();
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
    // Zero means this was the last reference. The thread count is read straight afterwards, so
    // Release has to wait for the player to end and not merely ask it to.
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    sound->Release();
}

// A device that takes no more (a full disk under the file device) stops the buffer as Stop
// would; playing it again opens the device anew rather than tripping over the ended player.
TEST_F(FileDevice, ABufferWhoseDeviceFailsStopsAndPlaysAgain)
{
    // /dev/full can be opened but answers each write with a full-disk error, so the failure comes
    // while playing and not at creation.
    platform::SetSoundOutputDevices({"file:'/dev/full',raw"});
    IDirectSound* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    WAVEFORMATEX format = Format(1, 8000, 8);
    const DSBUFFERDESC description = Description(format, 8000);
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(sound->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(buffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    const HANDLE stopped = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const DSBPOSITIONNOTIFY position{DSBPN_OFFSETSTOP, stopped};
    ASSERT_EQ(notify->SetNotificationPositions(1, &position), DS_OK);
    // There is no Stop between the rounds: the second Play has to work on a buffer that ended by
    // itself. The event resets when waited for, so the second round needs a signal of its own.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
        ASSERT_EQ(WaitForSingleObject(stopped, 5000), WAIT_OBJECT_0) << "the failed device stops the buffer";
    }
    // Stop on a buffer that has already ended succeeds and must not signal the stop event again.
    EXPECT_EQ(buffer->Stop(), DS_OK);
    EXPECT_EQ(WaitForSingleObject(stopped, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "stopped once only";
    notify->Release();
    buffer->Release();
    sound->Release();
    CloseHandle(stopped);
}

TEST_F(FileDevice, ABeepWritesItsToneAndASecondOneWhileItSoundsIsDropped)
{
    ASSERT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
    EXPECT_TRUE(MessageBeep(MB_ICONHAND)) << "dropped, not failed";
    // Beeps sound in the background, so the file is read only after the tone has ended.
    ASSERT_TRUE(platform::WaitForBeepsToEnd(5000));
    const Wave wave = Read();
    EXPECT_EQ(wave.bits, 16);
    // The warning tone: 120 ms at the beeps' 22050 Hz.
    const std::size_t samples = wave.data.size() / 2;
    // 22050 * 0.12 is 2646 samples, with 10 ms allowed either way. A second tone added to the
    // first would go beyond that.
    EXPECT_NEAR(static_cast<double>(samples), 22050 * 0.12, 22050 / 100.0);
    int loud = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        std::int16_t sample = 0;
        std::memcpy(&sample, wave.data.data() + 2 * i, 2);
        loud += std::abs(sample) > 1000 ? 1 : 0;
    }
    // The right length could also be silence, so more than half the samples must be well away from
    // zero.
    EXPECT_GT(loud, static_cast<int>(samples / 2));
}

}
