/*
 * Checks what the application has in place once it is constructed and how the separate steps of
 * its start behave: shutter factory, screen depth, interface font, workspace state and crash
 * reports. Steps that end the process or change it for good run in a child, whose exit code and
 * error output carry the result back. The others work on the shared application object and restore
 * what they changed, so the tests do not depend on their order.
 */
#include "tests/app/core/AppTestSupport.h"
#include "tests/app/core/ChildProcess.h"
#include "tests/objectmodel/PlainShutterFactory.h"

#include "app/core/CrashHandler.h"
#include "app/core/InterfaceFont.h"
#include "app/core/MemoryReserve.h"
#include "app/core/ShutterFactoryMaker.h"
#include "core/diagnostics/CrashReport.h"
#include "core/security/CKeyRing.h"
#include "objectmodel/CShutter.h"
#include "platform/base/KnownFolders.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/registry/Registry.h"
#include "settings/Profile.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(ApplicationStart, TheConstructedApplicationHasItsIdentityKeyAndReserve)
{
    CQuenryApp& app = apptest::TheApplication();
    EXPECT_EQ(Profile::GetApp(), &app);
    EXPECT_EQ(app.m_pszRegistryKey, L"Morvask Software");
    EXPECT_FALSE(app.GetProfileName().empty());
    EXPECT_EQ(app.m_pszProfileName, app.GetProfileName());
    EXPECT_EQ(app.m_pszAppName, L"Quenry Vada");
    Security::CKey* key = nullptr;
    // FindKey returns 0 on success and hands the key back through the pointer, which starts as
    // null so that the next check means something.
    EXPECT_EQ(Security::GetGlobalKeyRing().FindKey(Security::GetBuiltInKeyId(), key), 0);
    EXPECT_NE(key, nullptr);
    EXPECT_TRUE(MemoryReserveHeld());
}

TEST(ApplicationStart, ShuttersAreBuiltOnceAMakerOfTheFactoryIsRegistered)
{
    // A complete rectangle, with columns 10 to 500 and rows 20 to 400, so that a failure to build
    // the shutter comes from the missing factory and not from the data.
    DcmItem item;
    ASSERT_TRUE(item.putAndInsertString(DCM_ShutterShape, "RECTANGULAR").good());
    ASSERT_TRUE(item.putAndInsertString(DCM_ShutterLeftVerticalEdge, "10").good());
    ASSERT_TRUE(item.putAndInsertString(DCM_ShutterRightVerticalEdge, "500").good());
    ASSERT_TRUE(item.putAndInsertString(DCM_ShutterUpperHorizontalEdge, "20").good());
    ASSERT_TRUE(item.putAndInsertString(DCM_ShutterLowerHorizontalEdge, "400").good());

    // Both the installed factory and the registered maker are process-wide and are cleared first,
    // in case something installed them earlier. With no maker the install call leaves no factory,
    // and the same item is refused.
    odm::InstallShutterFactory(nullptr);
    RegisterShutterFactoryMaker(nullptr);
    InstallRegisteredShutterFactory();
    EXPECT_FALSE(odm::CShutter().CreateFromItem(item));

    RegisterShutterFactoryMaker([]() -> std::unique_ptr<odm::shutter::factory::Interface> {
        return std::make_unique<shuttertest::PlainShutterFactory>();
    });
    // Registering alone installs nothing: this call runs the maker and puts its factory in place.
    InstallRegisteredShutterFactory();
    odm::CShutter shutter;
    EXPECT_TRUE(shutter.CreateFromItem(item));
    EXPECT_EQ(shutter.GetShapes().size(), 1u);

    RegisterShutterFactoryMaker(nullptr);
    odm::InstallShutterFactory(nullptr);
}

TEST(ApplicationStart, AScreenOfFewerThan24BitsEndsTheProgramWithAnErrorBox)
{
    // The constructor itself ends the process, so it runs in a child, and the changed screen
    // format disappears with it.
    const apptest::ChildEnd end = apptest::RunInChild([] {
        platform::ScreenFormat format = platform::GetScreenFormat();
        format.bitsPerPixel = 16;
        // Must be set before the construction, during which the depth is checked: 16 is below the
        // required 24.
        platform::SetScreenFormat(format);
        new CQuenryApp;
    });
    ASSERT_TRUE(end.exited);
    // The program ends with code 0 even in this case, so the error box text is what tells this end
    // from an ordinary one.
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_NE(end.errorOutput.find("24 bit or 32 bit TrueColor mode is required to run this application.\n"),
              std::string::npos)
        << end.errorOutput;
    EXPECT_NE(end.errorOutput.find("Error"), std::string::npos) << end.errorOutput;
}

// Installs the fonts whose first byte is not 0.
bool InstallUnlessMarkedBroken(const EmbeddedFont& font)
{
    // The test for an empty font comes first, so that the first byte is not read where there is
    // none.
    return !font.compressed.empty() && font.compressed[0] != 0;
}

// The face is chosen in two steps: a family that is already there, compared without regard to
// case, needs no installation; otherwise the fonts are installed, and the face is set if there are
// four and all succeed.
TEST(ApplicationStart, TheInterfaceFaceIsSetOnlyWhenAllFourCarriedFontsInstall)
{
    static constexpr std::array<std::uint8_t, 1> kGood{1};
    static constexpr std::array<std::uint8_t, 1> kBroken{0};
    const EmbeddedFont good{100, kGood};
    const EmbeddedFont broken{100, kBroken};
    const std::vector<EmbeddedFont> four(4, good);
    const std::vector<EmbeddedFont> oneBroken{good, broken, good, good};
    const std::vector<std::u16string> withFace{u"DejaVu Sans", u"segoe ui"};
    const std::vector<std::u16string> withoutFace{u"DejaVu Sans", u"Liberation Sans"};
    // The families are a reference and the fonts a span, so the vectors above have to outlive the
    // table of cases.
    struct Case {
        const char* name;
        const std::vector<std::u16string>& families;
        std::span<const EmbeddedFont> fonts;
        std::u16string face;
        int installs;
    };
    // In the case with one broken font the second of four fails, yet the count is 4: the remaining
    // fonts are still tried. Three good fonts are all installed, but the face stays empty as one
    // is missing.
    const Case cases[] = {
        {"installed already, any case", withFace, four, u"", 0},
        {"missing, four that install", withoutFace, four, u"Segoe UI", 4},
        {"missing, one of four fails", withoutFace, oneBroken, u"", 4},
        {"missing, the shipped list", withoutFace, GetEmbeddedInterfaceFonts(), u"", 0},
        {"missing, three fonts", withoutFace, std::span(four).first(3), u"", 3},
    };
    // Static, so that the lambda can count in it without a capture; it is set back to 0 for every
    // case.
    static int installs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installs = 0;
        const std::u16string face = ChooseInterfaceFace(c.families, c.fonts, [](const EmbeddedFont& font) {
            ++installs;
            return InstallUnlessMarkedBroken(font);
        });
        EXPECT_EQ(face, c.face);
        EXPECT_EQ(installs, c.installs);
    }
}

TEST(ApplicationStart, TheInstalledFamiliesAreListed)
{
    // The host has at least the fonts the interface falls back on.
    EXPECT_FALSE(GetInstalledFontFamilies().empty());
}

TEST(ApplicationStart, TheWorkspaceIsNeitherReadNorWrittenNorDeleted)
{
    CQuenryApp& app = apptest::TheApplication();
    // The section is a property of the shared application, so it is kept here and put back at the
    // end.
    const std::wstring before = app.GetRegistryBase();
    // A saved workspace the class library would read or delete.
    const std::wstring key = L"Software\\Morvask Software\\" + app.GetProfileName() + L"\\Kept";
    HKEY kept = nullptr;
    // The key is created empty, so any subkey or value found in it later was written by the
    // operation under test.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &kept, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(kept);
    struct Case {
        const char* name;
        // The lambdas capture nothing and convert to plain function pointers, which lets one loop
        // run all three operations.
        BOOL (*operation)(CQuenryApp&, LPCWSTR);
    };
    const Case cases[] = {
        {"load", [](CQuenryApp& a, LPCWSTR s) { return a.LoadState(s); }},
        {"save", [](CQuenryApp& a, LPCWSTR s) { return a.SaveState(s); }},
        {"clean", [](CQuenryApp& a, LPCWSTR s) { return a.CleanState(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.operation(app, L"Kept"));
        // The operations report success and do no more than take over the section name; a null
        // name leaves the one set before.
        EXPECT_EQ(app.GetRegistryBase(), L"Kept");
        // Without a section the section stays.
        EXPECT_TRUE(c.operation(app, nullptr));
        EXPECT_EQ(app.GetRegistryBase(), L"Kept");
        // The section is still there, and nothing was saved into it.
        HKEY opened = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened), ERROR_SUCCESS);
        wchar_t name[256];
        DWORD length = 256;
        // Asking for index 0 and getting no more items means that the key has no subkeys; the next
        // call shows the same for values.
        EXPECT_EQ(RegEnumKeyExW(opened, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
        // The length is both input and output of the enumeration, so it is set to the full buffer
        // size again before the second call.
        length = 256;
        EXPECT_EQ(RegEnumValueW(opened, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
        RegCloseKey(opened);
    }
    app.SetRegistryBase(before.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
}

TEST(ApplicationStart, CrashReportsGoBelowTheMakersFolderOfTheUsersDataRoot)
{
    // The handler holds for the whole process, so it is installed in a child. Exit code 1 means
    // that it was not installed, 2 that the report path is wrong.
    const apptest::ChildEnd end = apptest::RunInChild([] {
        if (InstallCrashHandler() != 1)
            _exit(1);
        const std::string report = CrashReport::GetReportPath();
        std::error_code error;
        const std::string folder = platform::EnsureUserDataFolder("Morvask Software", error).string();
        // The slash after the folder makes the match end at a whole folder name; a neighbouring
        // folder whose name merely begins the same way would not pass.
        _exit(!error && report.starts_with(folder + "/") && report.ends_with("/Quenry Vada.rpt") ? 0 : 2);
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0) << end.errorOutput;
}

}
