// Started by the external-tool tests: writes its arguments after the first (the output file),
// each followed by a NUL byte, to that file.
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const char* target = argv[1];
    char temporary[4096];
    std::snprintf(temporary, sizeof temporary, "%s.part", target);
    FILE* file = std::fopen(temporary, "wb");
    if (file == nullptr)
        return 1;
    for (int i = 2; i < argc; ++i) {
        std::fputs(argv[i], file);
        std::fputc('\0', file);
    }
    if (std::fclose(file) != 0)
        return 1;
    // Renamed into place so that the test never reads half a file.
    return std::rename(temporary, target) == 0 ? 0 : 1;
}
