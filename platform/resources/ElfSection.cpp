#include "platform/resources/ElfSection.h"

#include <cstring>
#include <elf.h>
#include <unistd.h>
#include <vector>

namespace platform {

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ReadFileAt(int fd, void* buffer, std::size_t length, std::uint64_t offset)
{
    auto* bytes = static_cast<char*>(buffer);
    while (length > 0) {
        const ssize_t got = ::pread(fd, bytes, length, static_cast<off_t>(offset));
        if (got <= 0)
            return false;
        bytes += got;
        length -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

std::optional<FileRange> FindElfSection(int fd, std::uint64_t fileSize, std::string_view name)
{
    Elf64_Ehdr header{};
    if (!ReadFileAt(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 || header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    const std::uint64_t tableEnd = header.e_shoff + std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr);
    if (header.e_shoff > fileSize || tableEnd > fileSize)
        return std::nullopt;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadFileAt(fd, sections.data(), sections.size() * sizeof(Elf64_Shdr), header.e_shoff))
        return std::nullopt;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_type != SHT_STRTAB || names.sh_offset > fileSize || names.sh_size > fileSize - names.sh_offset ||
        names.sh_size > (1u << 24))
        return std::nullopt;
    std::vector<char> nameTable(names.sh_size + 1, '\0');
    if (!ReadFileAt(fd, nameTable.data(), names.sh_size, names.sh_offset))
        return std::nullopt;

    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= names.sh_size || std::string_view(&nameTable[section.sh_name]) != name)
            continue;
        if (section.sh_type != SHT_PROGBITS || section.sh_offset > fileSize ||
            section.sh_size > fileSize - section.sh_offset)
            return std::nullopt;
        return FileRange{section.sh_offset, section.sh_size};
    }
    return std::nullopt;
}

}
