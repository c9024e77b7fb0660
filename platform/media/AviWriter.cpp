#include "platform/media/AviWriter.h"

#include "platform/media/VideoForWindows.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

std::atomic<std::uint64_t> g_sizeLimit{0x7FFFFFFF};

constexpr DWORD kMainHeaderBytes = 56;
constexpr DWORD kStreamHeaderBytes = 56;

}

void SetAviSizeLimit(std::uint64_t bytes)
{
    g_sizeLimit = bytes;
}

std::uint64_t AviSizeLimit()
{
    return g_sizeLimit;
}

bool AviWriter::Open(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "wb");
    if (m_file == nullptr)
        return false;
    // Frames are written whole; a large buffer keeps the system calls few.
    std::setvbuf(m_file, nullptr, _IOFBF, 1 << 20);
    return true;
}

AviWriter::~AviWriter()
{
    if (m_file != nullptr)
        Finish();
}

bool AviWriter::Put(const void* bytes, std::size_t size)
{
    if (m_failed || std::fwrite(bytes, 1, size, m_file) != size) {
        m_failed = true;
        return false;
    }
    m_size += size;
    return true;
}

bool AviWriter::PatchWord(std::uint64_t at, DWORD value)
{
    if (std::fseek(m_file, static_cast<long>(at), SEEK_SET) != 0 || std::fwrite(&value, 4, 1, m_file) != 1)
        return false;
    return true;
}

void AviWriter::SetFormat(const AviStreamHeader& header, const void* format, std::size_t size)
{
    m_header = header;
    m_format.assign(static_cast<const unsigned char*>(format), static_cast<const unsigned char*>(format) + size);
}

bool AviWriter::WriteHeaders()
{
    const auto fourcc = [&](const char* text) { return PutWord(mmioFOURCC(text[0], text[1], text[2], text[3])); };
    const DWORD formatBytes = static_cast<DWORD>(m_format.size());
    const DWORD strlBytes = 4 + (8 + kStreamHeaderBytes) + (8 + formatBytes + (formatBytes & 1));
    const DWORD hdrlBytes = 4 + (8 + kMainHeaderBytes) + (8 + strlBytes);
    fourcc("RIFF");
    m_riffSize = m_size;
    PutWord(0);
    fourcc("AVI ");
    fourcc("LIST");
    PutWord(hdrlBytes);
    fourcc("hdrl");
    fourcc("avih");
    PutWord(kMainHeaderBytes);
    m_mainHeader = m_size;
    const std::vector<unsigned char> zeros(std::max(kMainHeaderBytes, kStreamHeaderBytes), 0);
    Put(zeros.data(), kMainHeaderBytes);
    fourcc("LIST");
    PutWord(strlBytes);
    fourcc("strl");
    fourcc("strh");
    PutWord(kStreamHeaderBytes);
    m_streamHeader = m_size;
    Put(zeros.data(), kStreamHeaderBytes);
    fourcc("strf");
    PutWord(formatBytes);
    Put(m_format.data(), m_format.size());
    if ((formatBytes & 1) != 0)
        Put(zeros.data(), 1);
    fourcc("LIST");
    m_moviSize = m_size;
    PutWord(0);
    m_moviType = m_size;
    fourcc("movi");
    return !m_failed;
}

bool AviWriter::WriteFrame(const void* bytes, std::size_t size, DWORD flags, bool compressed)
{
    if (m_failed || m_format.empty() || size > 0x7FFFFFFF)
        return false;
    if (m_moviType == 0 && !WriteHeaders())
        return false;
    // The file must stay within the limit with this frame's chunk and every index entry,
    // written last.
    const std::uint64_t chunk = 8 + size + (size & 1);
    const std::uint64_t finished = m_size + chunk + 8 + 16 * (m_index.size() + 1);
    if (finished - 8 > AviSizeLimit())
        return false;
    const DWORD offset = static_cast<DWORD>(m_size - m_moviType);
    const DWORD id = compressed ? mmioFOURCC('0', '0', 'd', 'c') : mmioFOURCC('0', '0', 'd', 'b');
    const unsigned char pad = 0;
    if (!PutWord(id) || !PutWord(static_cast<DWORD>(size)) || !Put(bytes, size) || ((size & 1) != 0 && !Put(&pad, 1)))
        return false;
    m_index.push_back(IndexEntry{id, flags, offset, static_cast<DWORD>(size)});
    m_largestFrame = std::max(m_largestFrame, static_cast<DWORD>(size));
    return true;
}

bool AviWriter::Finish()
{
    if (m_file == nullptr)
        return false;
    bool good = !m_failed;
    if (good && m_moviType == 0 && !m_format.empty())
        good = WriteHeaders();
    if (good && m_moviType != 0) {
        const std::uint64_t moviEnd = m_size;
        PutWord(mmioFOURCC('i', 'd', 'x', '1'));
        PutWord(static_cast<DWORD>(16 * m_index.size()));
        for (const IndexEntry& entry : m_index) {
            PutWord(entry.chunk);
            PutWord(entry.flags);
            PutWord(entry.offset);
            PutWord(entry.size);
        }
        good = !m_failed && std::fflush(m_file) == 0;
        const DWORD frames = static_cast<DWORD>(m_index.size());
        const double perSecond = m_header.scale == 0 ? 0 : static_cast<double>(m_header.rate) / m_header.scale;
        const DWORD width = static_cast<DWORD>(m_header.frame.right - m_header.frame.left);
        const DWORD height = static_cast<DWORD>(m_header.frame.bottom - m_header.frame.top);
        const DWORD main[14] = {
            perSecond > 0 ? static_cast<DWORD>(1000000.0 / perSecond + 0.5) : 0,   // microseconds a frame
            static_cast<DWORD>(m_largestFrame * perSecond + 0.5),                  // most bytes a second
            0, AVIF_HASINDEX, frames, 0, 1, m_largestFrame, width, height, 0, 0, 0, 0};
        const WORD frameRect[4] = {static_cast<WORD>(m_header.frame.left), static_cast<WORD>(m_header.frame.top),
                                   static_cast<WORD>(m_header.frame.right), static_cast<WORD>(m_header.frame.bottom)};
        unsigned char stream[kStreamHeaderBytes] = {};
        const DWORD words[] = {streamtypeVIDEO, m_header.handler, 0, 0, 0, m_header.scale, m_header.rate, 0, frames,
                               m_largestFrame, m_header.quality, 0};
        // fccType, fccHandler, flags, priority and language (two words in one), initial frames,
        // scale, rate, start, length, suggested buffer size, quality, sample size.
        std::memcpy(stream, words, sizeof words);
        std::memcpy(stream + sizeof words, frameRect, sizeof frameRect);
        good = good && std::fseek(m_file, static_cast<long>(m_mainHeader), SEEK_SET) == 0 &&
               std::fwrite(main, sizeof main, 1, m_file) == 1 &&
               std::fseek(m_file, static_cast<long>(m_streamHeader), SEEK_SET) == 0 &&
               std::fwrite(stream, sizeof stream, 1, m_file) == 1 &&
               PatchWord(m_moviSize, static_cast<DWORD>(moviEnd - m_moviType)) &&
               PatchWord(m_riffSize, static_cast<DWORD>(m_size - 8));
    }
    good = std::fclose(m_file) == 0 && good;
    m_file = nullptr;
    return good;
}

}
