// Build-time generator of a version block: encodes the versions, flags and texts given on the
// command line and writes a C++ source that places the block in the version section of the
// module it is linked into. The output is rewritten only when it changes, so a build whose
// block is the same (same date) relinks nothing.
//
//   --output <file.cpp>             the source to write
// and the options of VersionBlockOptions.h.
#include "VersionBlockOptions.h"

#include "platform/resources/VersionBlock.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "qv_make_version_block: %s\n", message.c_str());
    std::exit(2);
}

}

int main(int argc, char** argv)
{
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        Fail("the C.UTF-8 locale is missing");
    qvtools::VersionBlockOptions options;
    std::string output;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            if (options.TakeFlag(option))
                continue;
            if (i + 1 >= argc)
                Fail("missing value after " + option);
            const std::string value = argv[++i];
            if (option == "--output")
                output = value;
            else if (!options.Take(option, value))
                Fail("unknown option " + option);
        }
    } catch (const std::runtime_error& error) {
        Fail(error.what());
    }
    if (output.empty())
        Fail("no --output");
    const platform::VersionBlockContents contents = options.Contents();

    const std::vector<std::uint8_t> block = platform::EncodeVersionBlock(contents);
    std::ostringstream source;
    source << "// Made by the version-block generator of the build; edits are overwritten.\n"
              "[[gnu::used, gnu::section(\""
           << platform::kVersionSectionName
           << "\"), gnu::aligned(4)]] static const unsigned char kVersionBlock[] = {";
    for (std::size_t i = 0; i < block.size(); ++i)
        source << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(block[i]) << ",";
    source << "\n};\n";

    std::ifstream existing(output, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
    if (old == source.str())
        return 0;
    existing.close();
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << source.str();
    if (!out.flush())
        Fail("cannot write " + output);
    return 0;
}
