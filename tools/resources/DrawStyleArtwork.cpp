// Build-time drawing of the looks the class library ships: for each look, its style text and
// one picture for every image the style image table names, in the look's colours, and a
// resource script that puts them all in a pack. Usage: DrawStyleArtwork <output folder>. A file
// is rewritten only when its bytes change; the script is always written last, so that it is
// newer than the run that made it.
#include "ArtworkFile.h"
#include "StyleImageDrawing.h"
#include "StylePalette.h"
#include "StyleSchemeText.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/looks/StyleImageTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawStyleArtwork <output folder>\n");
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::string script = "// The looks the class library ships: their style texts and pictures. Made at build time.\n";
    for (const qvtools::StylePalette& palette : qvtools::kStylePalettes) {
        const std::string text = std::string(palette.resource) + ".xml";
        qvtools::WriteFileIfChanged(folder / text, qvtools::StyleSchemeText(palette));
        script += std::string(palette.resource) + " STYLE_XML \"" + text + "\"\n";
        for (const StyleImageElement& row : kStyleImageElements) {
            const std::string name = std::string(palette.prefix) + std::string(row.identifier);
            const HBITMAP strip = qvtools::DrawStyleImage(row, palette);
            qvtools::WritePngIfChanged(folder / (name + ".png"), strip);
            DeleteObject(strip);
            script += name + " PNG \"" + name + ".png\"\n";
        }
    }
    // Written every run: the build knows the run happened by this file's time.
    const std::filesystem::path target = folder / "Office2007Styles.rc";
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << script;
    if (!out.flush()) {
        std::fprintf(stderr, "DrawStyleArtwork: cannot write %s\n", target.string().c_str());
        return 1;
    }
    return 0;
}
