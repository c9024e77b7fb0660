// The command-line front of the metafile writer: reads a picture's description and writes its
// metafile. A file that cannot be written whole is removed, so that the build never takes a
// half-written picture for a finished one.
#include "tools/emfwrite/EmfDescription.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DESCRIPTION OUTPUT.emf\n", argv[0]);
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << input.rdbuf();
    std::vector<BYTE> metafile;
    std::string error;
    if (!emfwrite::WriteDescribedMetafile(text.str(), metafile, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    {
        std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
        output.write(reinterpret_cast<const char*>(metafile.data()), static_cast<std::streamsize>(metafile.size()));
        output.close();
        if (output)
            return 0;
    }
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    std::error_code ignored; // the failure is reported already; nothing is left to undo
    std::filesystem::remove(argv[2], ignored);
    return 1;
}
