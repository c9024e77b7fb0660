#include "platform/print/DevMode.h"

#include "platform/print/IppSettings.h"
#include "platform/print/PaperNames.h"
#include "platform/print/Printers.h"
#include "platform/print/PrinterStatus.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(DevModeLayout, FieldsLieWhereStoredCopiesHaveThem)
{
    // The offsets of the platform's public record, which stored settings were written with.
    struct Case {
        const char* field;
        std::size_t offset;
        std::size_t expected;
    };
    const Case cases[] = {
        {"dmDeviceName", offsetof(DEVMODEW, dmDeviceName), 0},
        {"dmSpecVersion", offsetof(DEVMODEW, dmSpecVersion), 64},
        {"dmSize", offsetof(DEVMODEW, dmSize), 68},
        {"dmDriverExtra", offsetof(DEVMODEW, dmDriverExtra), 70},
        {"dmFields", offsetof(DEVMODEW, dmFields), 72},
        {"dmOrientation", offsetof(DEVMODEW, dmOrientation), 76},
        {"dmPaperSize", offsetof(DEVMODEW, dmPaperSize), 78},
        {"dmPaperLength", offsetof(DEVMODEW, dmPaperLength), 80},
        {"dmPaperWidth", offsetof(DEVMODEW, dmPaperWidth), 82},
        {"dmScale", offsetof(DEVMODEW, dmScale), 84},
        {"dmCopies", offsetof(DEVMODEW, dmCopies), 86},
        {"dmDefaultSource", offsetof(DEVMODEW, dmDefaultSource), 88},
        {"dmPrintQuality", offsetof(DEVMODEW, dmPrintQuality), 90},
        {"dmColor", offsetof(DEVMODEW, dmColor), 92},
        {"dmDuplex", offsetof(DEVMODEW, dmDuplex), 94},
        {"dmYResolution", offsetof(DEVMODEW, dmYResolution), 96},
        {"dmTTOption", offsetof(DEVMODEW, dmTTOption), 98},
        {"dmCollate", offsetof(DEVMODEW, dmCollate), 100},
        {"dmFormName", offsetof(DEVMODEW, dmFormName), 102},
        {"dmLogPixels", offsetof(DEVMODEW, dmLogPixels), 166},
        {"dmBitsPerPel", offsetof(DEVMODEW, dmBitsPerPel), 168},
        {"dmPelsWidth", offsetof(DEVMODEW, dmPelsWidth), 172},
        {"dmPelsHeight", offsetof(DEVMODEW, dmPelsHeight), 176},
        {"dmNup", offsetof(DEVMODEW, dmNup), 180},
        {"dmPanningHeight", offsetof(DEVMODEW, dmPanningHeight), 216},
        {"size", sizeof(DEVMODEW), 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.offset, c.expected);
    }
}

TEST(IppSettings, TableReadsBothWays)
{
    struct Case {
        const char* name;
        const char* value;
        DWORD field;
        SHORT DEVMODEW::*member;
        SHORT expected;
    };
    const Case cases[] = {
        {"orientation-requested", "4", DM_ORIENTATION, &DEVMODEW::dmOrientation, DMORIENT_LANDSCAPE},
        {"orientation-requested", "3", DM_ORIENTATION, &DEVMODEW::dmOrientation, DMORIENT_PORTRAIT},
        {"copies", "7", DM_COPIES, &DEVMODEW::dmCopies, 7},
        {"print-color-mode", "color", DM_COLOR, &DEVMODEW::dmColor, DMCOLOR_COLOR},
        {"print-color-mode", "monochrome", DM_COLOR, &DEVMODEW::dmColor, DMCOLOR_MONOCHROME},
        {"sides", "two-sided-long-edge", DM_DUPLEX, &DEVMODEW::dmDuplex, DMDUP_VERTICAL},
        {"sides", "two-sided-short-edge", DM_DUPLEX, &DEVMODEW::dmDuplex, DMDUP_HORIZONTAL},
        {"sides", "one-sided", DM_DUPLEX, &DEVMODEW::dmDuplex, DMDUP_SIMPLEX},
        {"multiple-document-handling", "separate-documents-collated-copies", DM_COLLATE, &DEVMODEW::dmCollate,
         DMCOLLATE_TRUE},
        {"printer-resolution", "600dpi", DM_PRINTQUALITY, &DEVMODEW::dmPrintQuality, 600},
        {"printer-resolution", "300x600dpi", DM_YRESOLUTION, &DEVMODEW::dmYResolution, 600},
        {"media", "iso_a4_210x297mm", DM_PAPERSIZE, &DEVMODEW::dmPaperSize, DMPAPER_A4},
        {"media", "na_letter_8.5x11in", DM_PAPERLENGTH, &DEVMODEW::dmPaperLength, 2794},
        {"media", "iso_a5_148x210mm", DM_PAPERWIDTH, &DEVMODEW::dmPaperWidth, 1480},
        {"media", "oe_photo_4x6in", DM_PAPERSIZE, &DEVMODEW::dmPaperSize, DMPAPER_USER},
        {"media", "oe_photo_4x6in", DM_PAPERWIDTH, &DEVMODEW::dmPaperWidth, 1016},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        DEVMODEW settings{};
        ASSERT_TRUE(platform::ApplyIppOption(settings, c.name, c.value));
        EXPECT_EQ(settings.*c.member, c.expected);
        EXPECT_TRUE(settings.dmFields & c.field);
        // Written back, the option reads as it came.
        bool found = false;
        for (const platform::IppOption& option : platform::IppOptionsFromDevMode(settings)) {
            if (option.name == c.name) {
                EXPECT_EQ(option.value, c.value);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(IppSettings, UnknownValuesWriteNothing)
{
    struct Case {
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"orientation-requested", "5"},   // reverse landscape has no field value
        {"copies", "0"},
        {"copies", "100000"},
        {"copies", "3x"},
        {"print-color-mode", "sepia"},
        {"printer-resolution", "dpi"},
        {"printer-resolution", "-300dpi"},
        {"media", "custom_min"},          // no size in the name
        {"media", "iso_a4_0x297mm"},
        {"finishings", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        DEVMODEW settings{};
        settings.dmCopies = 2;
        EXPECT_FALSE(platform::ApplyIppOption(settings, c.name, c.value));
        EXPECT_EQ(settings.dmFields, 0u);
        EXPECT_EQ(settings.dmCopies, 2);
    }
}

TEST(IppSettings, FieldsNotNamedGiveNoOptions)
{
    DEVMODEW settings{};
    ASSERT_TRUE(platform::ApplyIppOption(settings, "copies", "2"));
    ASSERT_TRUE(platform::ApplyIppOption(settings, "sides", "two-sided-long-edge"));
    settings.dmFields &= ~DM_DUPLEX;
    const auto options = platform::IppOptionsFromDevMode(settings);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].name, "copies");
}

TEST(PrinterStatus, StateAndReasonsGiveFlags)
{
    struct Case {
        int state;
        const char* reasons;
        DWORD expected;
    };
    const Case cases[] = {
        {3, "none", 0},
        {3, "", 0},
        {4, "none", PRINTER_STATUS_PRINTING},
        {5, "media-empty", PRINTER_STATUS_PAUSED | PRINTER_STATUS_PAPER_OUT},
        {5, "paused", PRINTER_STATUS_PAUSED},
        {3, "toner-low", PRINTER_STATUS_TONER_LOW},
        {3, "toner-low-warning", PRINTER_STATUS_TONER_LOW},
        {3, "media-jam-error,door-open-report", PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_DOOR_OPEN},
        {4, "toner-empty-error,offline-report", PRINTER_STATUS_PRINTING | PRINTER_STATUS_NO_TONER | PRINTER_STATUS_OFFLINE},
        {3, "cups-missing-filter-warning", 0},
        {3, "media-emptying", 0},   // a reason whose name merely starts like a known one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + c.reasons);
        EXPECT_EQ(platform::PrinterStatusFromIpp(c.state, c.reasons), c.expected);
    }
}

TEST(PaperNames, SizesComeFromTheNames)
{
    struct Case {
        const char* name;
        int width;
        int length;
    };
    const Case cases[] = {
        {"iso_a4_210x297mm", 21000, 29700},
        {"na_letter_8.5x11in", 21590, 27940},
        {"na_legal_8.5x14in", 21590, 35560},
        {"om_small-photo_100x150mm", 10000, 15000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dimensions = platform::PaperDimensionsFromPwgName(c.name);
        ASSERT_TRUE(dimensions);
        EXPECT_EQ(dimensions->width, c.width);
        EXPECT_EQ(dimensions->length, c.length);
    }
    for (const char* bad : {"", "a4", "iso_a4_210x297", "iso_a4_x297mm", "iso_a4_210x-297mm", "x_99999x1mm"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(platform::PaperDimensionsFromPwgName(bad));
    }
}

}
