#pragma once
// The RIFF layout of an AVI file with one video stream, written as its frames come: the header
// lists first with placeholders, the frames in the movie list, the index last, and the
// placeholders patched when the file is finished. Internal to the media module.
#include "platform/base/Types.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

struct AviStreamHeader {
    DWORD handler = 0;     // the compressor's four characters
    DWORD scale = 1;
    DWORD rate = 1;        // rate / scale frames a second
    DWORD quality = 0;
    RECT frame{};
};

class AviWriter {
public:
    // Creates or truncates the file; false when it cannot.
    [[nodiscard]] bool Open(const std::string& path);
    ~AviWriter();

    // The stream's format (a BITMAPINFOHEADER and what follows it); before the first frame.
    void SetFormat(const AviStreamHeader& header, const void* format, std::size_t size);
    bool HasFormat() const { return !m_format.empty(); }
    // One frame: a chunk "00dc" when compressed, "00db" when not. False, writing nothing, when
    // it would take the file past the size limit or the disk refuses it.
    [[nodiscard]] bool WriteFrame(const void* bytes, std::size_t size, DWORD flags, bool compressed);
    std::size_t FrameCount() const { return m_index.size(); }
    // Writes the index, patches the headers and closes the file; false when a write failed.
    bool Finish();

private:
    struct IndexEntry {
        DWORD chunk;
        DWORD flags;
        DWORD offset;   // from the movie list's type
        DWORD size;
    };
    bool WriteHeaders();
    bool Put(const void* bytes, std::size_t size);
    bool PutWord(DWORD value) { return Put(&value, 4); }
    bool PatchWord(std::uint64_t at, DWORD value);

    std::FILE* m_file = nullptr;
    bool m_failed = false;
    std::uint64_t m_size = 0;   // bytes written so far
    AviStreamHeader m_header;
    std::vector<unsigned char> m_format;
    std::vector<IndexEntry> m_index;
    DWORD m_largestFrame = 0;
    // Places patched when the file is finished.
    std::uint64_t m_riffSize = 0, m_mainHeader = 0, m_streamHeader = 0, m_moviSize = 0, m_moviType = 0;
};

std::uint64_t AviSizeLimit();

}
