// Build-time drawing of the looks: for each look the class library ships and the program's dark
// look, its style text and one picture for every image the style image table names, in the
// look's colours (the dark look also its light variant's), the blue theme's flat tiles, and a
// resource script that puts them all in a pack. Usage: DrawStyleArtwork <output folder>. A file
// is rewritten only when its bytes change; the script is always written last, so that it is
// newer than the run that made it.
#include "ArtworkFile.h"
#include "StyleImageDrawing.h"
#include "StylePalette.h"
#include "StyleSchemeText.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/looks/StyleImageTable.h"
#include "ui/themes/DarkLightImageTable.h"
#include "ui/themes/FlatBlueImageTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Draws one picture and names it in the script.
void AddPicture(const std::filesystem::path& folder, std::string& script, const std::string& name, HBITMAP strip)
{
    qvtools::WritePngIfChanged(folder / (name + ".png"), strip);
    DeleteObject(strip);
    script += name + " PNG \"" + name + ".png\"\n";
}

void AddText(const std::filesystem::path& folder, std::string& script, std::string_view resource,
             const std::string& content)
{
    const std::string text = std::string(resource) + ".xml";
    qvtools::WriteFileIfChanged(folder / text, content);
    script += std::string(resource) + " STYLE_XML \"" + text + "\"\n";
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawStyleArtwork <output folder>\n");
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::string script = "// The looks' style texts and pictures. Made at build time.\n";
    for (const qvtools::StylePalette& palette : qvtools::kStylePalettes) {
        AddText(folder, script, palette.resource, qvtools::StyleSchemeText(palette));
        for (const StyleImageElement& row : kStyleImageElements)
            AddPicture(folder, script, std::string(palette.prefix) + std::string(row.identifier),
                       qvtools::DrawStyleImage(row, palette));
    }
    // The program's dark look: every picture the shipped looks have, and its light variant's.
    const qvtools::StylePalette& dark = qvtools::kDarkPalette;
    AddText(folder, script, dark.resource, qvtools::DarkSchemeText());
    for (const StyleImageElement& row : kStyleImageElements)
        AddPicture(folder, script, std::string(dark.prefix) + std::string(row.identifier),
                   qvtools::DrawStyleImage(row, dark));
    for (const DarkLightImage& image : kDarkLightImages) {
        const FlatBlueImage* tile = FlatTileOf(image);
        AddPicture(folder, script, std::string(dark.prefix) + std::string(image.identifier),
                   tile != nullptr ? qvtools::DrawFlatBlueTile(*tile)
                                   : qvtools::DrawStyleImage(BaseImageOf(image), qvtools::kDarkLightPalette));
    }
    // The blue theme's flat tiles.
    AddText(folder, script, "FLAT_BLUE_IDX_STYLE", qvtools::FlatBlueSchemeText());
    for (const FlatBlueImage& image : kFlatBlueImages)
        AddPicture(folder, script, "FLAT_BLUE_" + std::string(image.identifier), qvtools::DrawFlatBlueTile(image));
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
