// Packs the files below a folder into a page archive (layout: platform/html/PageArchive.h).
//   pagepack <folder> <archive> [--source <file.cpp> <symbol>]
// The archive depends only on the files' relative paths and bytes, so the same folder packs to
// the same bytes. An item is kept deflated when that makes it smaller. With --source it also
// writes the archive as a C++ byte array for a program to compile in.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Item {
    std::string path;
    std::vector<std::uint8_t> stored;
    std::uint32_t size = 0;
    bool deflated = false;
};

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const std::filesystem::path& file, const void* bytes, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.close();
    return !out.fail();
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "pagepack: %s\n", message.c_str());
    return 1;
}

}

int main(int argc, char** argv)
{
    if ((argc != 3 && argc != 6) || (argc == 6 && std::string(argv[3]) != "--source"))
        return Fail("usage: pagepack <folder> <archive> [--source <file.cpp> <symbol>]");
    const std::filesystem::path folder = argv[1];
    std::vector<Item> items;
    std::error_code failure;
    for (std::filesystem::recursive_directory_iterator it(folder, failure), end; !failure && it != end;
         it.increment(failure)) {
        if (!it->is_regular_file())
            continue;
        Item item;
        item.path = std::filesystem::relative(it->path(), folder).generic_string();
        if (item.path.size() > std::numeric_limits<std::uint16_t>::max() || item.path.find('\\') != std::string::npos)
            return Fail("cannot name an item " + item.path);
        std::vector<std::uint8_t> bytes;
        if (!ReadFile(it->path(), bytes))
            return Fail("cannot read " + it->path().string());
        if (bytes.size() > std::numeric_limits<std::uint32_t>::max() / 2)
            return Fail("too large: " + item.path);
        item.size = static_cast<std::uint32_t>(bytes.size());
        std::vector<std::uint8_t> deflated = Deflate(bytes);
        item.deflated = !deflated.empty() && deflated.size() < bytes.size();
        item.stored = item.deflated ? std::move(deflated) : std::move(bytes);
        items.push_back(std::move(item));
    }
    if (failure)
        return Fail("cannot list " + folder.string() + ": " + failure.message());
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.path < b.path; });

    std::size_t directorySize = 12;
    for (const Item& item : items)
        directorySize += 2 + item.path.size() + 13;
    std::vector<std::uint8_t> archive = {'S', 'A', 'r', 0};
    Put32(archive, 1);
    Put32(archive, static_cast<std::uint32_t>(items.size()));
    std::uint64_t offset = directorySize;
    for (const Item& item : items) {
        if (offset + item.stored.size() > std::numeric_limits<std::uint32_t>::max())
            return Fail("the archive would pass 4 GiB");
        Put16(archive, static_cast<std::uint32_t>(item.path.size()));
        archive.insert(archive.end(), item.path.begin(), item.path.end());
        Put32(archive, static_cast<std::uint32_t>(offset));
        Put32(archive, static_cast<std::uint32_t>(item.stored.size()));
        Put32(archive, item.size);
        archive.push_back(item.deflated ? 1 : 0);
        offset += item.stored.size();
    }
    for (const Item& item : items)
        archive.insert(archive.end(), item.stored.begin(), item.stored.end());
    if (!WriteFile(argv[2], archive.data(), archive.size()))
        return Fail(std::string("cannot write ") + argv[2]);

    if (argc == 6) {
        const std::string symbol = argv[5];
        std::string source =
            "// Generated by pagepack from " + folder.filename().string() + ".\n#include <cstddef>\n\n";
        source += "extern const unsigned char " + symbol + "[];\nextern const std::size_t " + symbol + "Size;\n";
        source += "alignas(16) const unsigned char " + symbol + "[] = {";
        for (std::size_t i = 0; i < archive.size(); ++i) {
            source += (i % 24 == 0) ? "\n   " : "";
            source += " " + std::to_string(archive[i]) + ",";
        }
        source += "\n};\nconst std::size_t " + symbol + "Size = " + std::to_string(archive.size()) + ";\n";
        if (!WriteFile(argv[4], source.data(), source.size()))
            return Fail(std::string("cannot write ") + argv[4]);
    }
    return 0;
}
