#pragma once
// Finding a named section in a 64-bit little-endian ELF file on disk. The file is outside
// input: every offset is checked against its size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// An open file descriptor, closed with its owner.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

struct FileRange {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The place of the section `name` (of type PROGBITS) in the open file `fd` of `fileSize`
// bytes, or none when the file is no such ELF file, lacks the section or states it beyond
// the file's end.
std::optional<FileRange> FindElfSection(int fd, std::uint64_t fileSize, std::string_view name);

// Reads exactly `length` bytes at `offset`; false on any shortfall.
bool ReadFileAt(int fd, void* buffer, std::size_t length, std::uint64_t offset);

}
