// The state the process-wide objects of the other parts of the program are in after static
// initialisation and the entry's first step, before the application starts. The first test runs
// in a process of its own, so nothing of another test has touched them.
#include "app/core/ProcessObjects.h"
#include "core/diagnostics/LogFile.h"
#include "core/events/domain.h"
#include "core/threads/ProcessorTopology.h"
#include "dicom/MappedUIDTable.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/ExtendedGreyTable.h"
#include "imagedata/Pool.h"
#include "objectmodel/MammographyView.h"
#include "settings/CachedGetters.h"
#include "settings/MainToolbarButtons.h"
#include "studies/LoaderTestSetup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::uint32_t Colour(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return (red << 16) | (green << 8) | blue;
}

TEST(StartupCheck, TheProcessWideObjectsAreInTheirStartingState)
{
    // As the viewer's entry does first.
    SetUpProcessObjects();
    using ManagedMemory::Pool;
    using ManagedMemory::PoolReference;
    // The three pools: no budget yet, sources spilling into processing, displayed alone.
    Pool& sources = Pool::Get(PoolReference::Sources);
    Pool& processing = Pool::Get(PoolReference::Processing);
    Pool& displayed = Pool::Get(PoolReference::Displayed);
    EXPECT_EQ(sources.limit.load(), 0u);
    EXPECT_EQ(processing.limit.load(), 0u);
    EXPECT_EQ(displayed.limit.load(), 0u);
    EXPECT_EQ(sources.overflow, &processing);
    EXPECT_EQ(processing.overflow, nullptr);
    EXPECT_EQ(displayed.overflow, nullptr);

    // Both extended-grey tables, from black to white and back.
    const std::uint32_t* grey = ImageDataLut::ExtendedGreyTable::GetColours(false);
    const std::uint32_t* inverted = ImageDataLut::ExtendedGreyTable::GetColours(true);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(inverted, nullptr);
    const std::uint32_t last = ImageDataLut::kExtendedGreyLevels - 1;
    EXPECT_EQ(grey[0], 0u);
    EXPECT_EQ(grey[last], 0xFFFFFFu);
    EXPECT_EQ(inverted[0], 0xFFFFFFu);
    EXPECT_EQ(inverted[last], 0u);

    // The processor counts were read while the program was initialised.
    EXPECT_GE(GetLogicalProcessorCount(), GetPhysicalCoreCount());
    EXPECT_GE(GetPhysicalCoreCount(), 1u);

    // The mammography view codes are known.
    EXPECT_EQ(odm::FindMammographyViewKind("SRT", "R-10226"), 2);
    EXPECT_EQ(odm::FindMammographyViewKind("", "XCC"), 11);

    // The modality categories and the toolbar's scope names.
    const struct {
        const char* modality;
        int category;
    } categories[] = {{"OT", 7}, {"IVUS", 1}, {"XYZ", 1}, {"", 1}};
    for (const auto& c : categories)
        EXPECT_EQ(Settings::GetModalityDefaultCategory(c.modality), c.category) << c.modality;
    const auto& scopes = Settings::GetModalityNameTable();
    ASSERT_FALSE(scopes.empty());
    EXPECT_EQ(scopes.rbegin()->first, 20);
    EXPECT_EQ(scopes.rbegin()->second, "All");

    // No UID has a number yet (the first one handed out is 1), and no loading test option is set.
    EXPECT_EQ(odm::MappedUIDTable::Instance().GetUID(1), "");
    EXPECT_FALSE(OnDemandLoad::TestSetupActive().load());

    // The starting thread's wait event exists; the log writer exists with no file open.
    EXPECT_NE(events::detail::ThreadWaitEvent(), nullptr);
    EXPECT_FALSE(eventlog::TheLogger().IsOpen());
}

TEST(StartupCheck, TheBuiltInColourMapsLiveForTheWholeProcess)
{
    // A map whose every reference was released is still the same map.
    const ColorMaps::detail::InvertibleColorMap* first = nullptr;
    {
        const ColorMaps::ColorMap map = ColorMaps::GetColorMap(1);
        ASSERT_TRUE(map);
        first = map.map.get();
    }
    EXPECT_EQ(ColorMaps::GetColorMap(1).map.get(), first);
    ASSERT_NE(ColorMaps::GetColorMap(1).GetForm(), nullptr);
    EXPECT_EQ(ColorMaps::GetColorMap(1).GetForm()->identifier, 1);

    // Inverted forms run the normal ones backwards.
    for (const std::int32_t identifier : {0, 1, 2}) {
        SCOPED_TRACE(identifier);
        const ColorMaps::ColorMap map = ColorMaps::GetColorMap(identifier);
        ASSERT_TRUE(map);
        const auto& normal = map.map->GetForm(false).table;
        const auto& reversed = map.map->GetForm(true).table;
        EXPECT_EQ(reversed[0], normal[255]);
        EXPECT_EQ(reversed[255], normal[0]);
    }

    // The first sub-fusion map around its middle and at its top.
    const ColorMaps::ColorMap subFusion = ColorMaps::GetColorMap(16);
    ASSERT_TRUE(subFusion);
    ASSERT_NE(subFusion.GetForm(), nullptr);
    EXPECT_STREQ(subFusion.GetForm()->identifierText, "SUB_FUSION1");
    EXPECT_EQ(subFusion.GetForm()->table[127], Colour(0, 1, 2));
    EXPECT_EQ(subFusion.GetForm()->table[128], Colour(0, 0, 0));
    EXPECT_EQ(subFusion.GetForm()->table[255], Colour(255, 0, 0));

    for (const std::int32_t none : {12, 13, 20, 78})
        EXPECT_FALSE(ColorMaps::GetColorMap(none)) << none;
}

}
