/*
 * Checks that a colour map named by the settings and one looked up by number lead to the same
 * built-in map. The first test needs an empty profile and a registered lookup before it asks for
 * modality defaults. The second goes through the lookup directly and ends with empty references in
 * both directions.
 */
#include "imagedata/SettingsColorMaps.h"

#include "imagedata/ColorMaps.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TEST(SettingsColorMaps, SettingsNameTheBuiltInMaps)
{
    // Whatever profile the user has must not decide the answers.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv-colormaps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ColorMaps::RegisterSettingsColorMapLookup();
    // Comes after the environment variable is set, so that the next read starts from the empty
    // folder and not from values cached earlier.
    Settings::ResetCache();

    struct Case {
        const char* modality;
        std::int32_t identifier;
    };
    // An empty profile: every modality reads its built-in default map.
    const Case cases[] = {{"PT", 10}, {"NM", 10}, {"CT", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modality);
        const ColorMaps::ColorMapRef reference = Settings::GetModalityDefaultColorMap(c.modality);
        EXPECT_EQ(reference.GetIdentifier(), c.identifier);
        EXPECT_EQ(ColorMaps::FromSettingsColorMap(reference), ColorMaps::GetColorMap(c.identifier));
    }
    EXPECT_FALSE(Settings::GetModalityBaseColorMap("CT"));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(SettingsColorMaps, ReferencesCarryBothFormsAndTheSelection)
{
    ColorMaps::RegisterSettingsColorMapLookup();
    struct Case {
        std::int32_t number;
        std::int32_t normal;
        std::int32_t inverted;
    };
    // Numbers 0 and 3 are the two forms of one map, 70 and 71 those of another, and 17 serves as
    // both of its own forms. An expected normal form of -1 marks a number without a map, such as
    // 12.
    const Case cases[] = {{3, 0, 3}, {0, 0, 3}, {17, 17, 17}, {71, 70, 71}, {12, -1, -1}, {-1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const ColorMaps::ColorMapRef reference = ColorMaps::LookUpColorMap(c.number);
        EXPECT_EQ(reference.GetIdentifier(), c.normal < 0 ? -1 : c.number);
        if (!reference)
            continue;
        EXPECT_EQ(reference.map->GetIdentifier(false), c.normal);
        EXPECT_EQ(reference.map->GetIdentifier(true), c.inverted);
        EXPECT_EQ(ColorMaps::FromSettingsColorMap(reference), ColorMaps::GetColorMap(c.number));
    }
    EXPECT_FALSE(ColorMaps::FromSettingsColorMap({}));
    EXPECT_FALSE(ColorMaps::ToSettingsColorMap({}));
}

}
