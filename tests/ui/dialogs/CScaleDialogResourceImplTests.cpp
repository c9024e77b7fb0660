#include "ui/dialogs/CScaleDialogResourceImpl.h"

#include "app/core/LanguagePacks.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/DialogTemplate.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ResourcePack.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/platform/resources/ResourcePackSamples.h"
#include "tests/ui/dialogs/StoredDialogTemplate.h"
#include "ui/UiStartup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace templatescalertest {
namespace {

using platform::ResourceKey;
using scaletest::Stored;
using scaletest::StoredDialogTemplate;
using scaletest::StoredFont;

constexpr WORD kShellFace = 100;
constexpr WORD kOtherFace = 101;
constexpr WORD kClassicNoFont = 102;
constexpr WORD kExportTemplate = 455;
constexpr WORD kFirstDamaged = 300;
const wchar_t kNamed[] = L"NAMED";

// Templates cut where a reader would run off their end.
std::vector<std::vector<std::uint8_t>> DamagedTemplates()
{
    const std::vector<std::uint8_t> whole = Stored(true, StoredFont{9, L"Tahoma"}).Bytes();
    std::vector<std::uint8_t> overCounted = whole;
    overCounted[16] = 9; // the extended header's item count; two are stored
    return {
        std::vector<std::uint8_t>(whole.begin(), whole.begin() + 20), // in the header
        std::vector<std::uint8_t>(whole.begin(), whole.begin() + 40), // title without terminator
        std::vector<std::uint8_t>(whole.begin(), whole.begin() + 47), // in the font block
        std::vector<std::uint8_t>(whole.begin(), whole.begin() + 58), // face without terminator
        std::vector<std::uint8_t>(whole.begin(), whole.end() - 3),    // in the last item
        overCounted,
    };
}

std::vector<std::uint8_t> TemplatePack()
{
    std::vector<platform::PackResource> resources = {
        {ResourceKey::Number(5), ResourceKey::Number(kShellFace), Stored(true, StoredFont{8, L"MS Shell Dlg"}).Bytes()},
        {ResourceKey::Number(5), ResourceKey::Number(kOtherFace), Stored(true, StoredFont{9, L"Tahoma"}).Bytes()},
        {ResourceKey::Number(5), ResourceKey::Number(kClassicNoFont), Stored(false, std::nullopt).Bytes()},
        {ResourceKey::Number(5), ResourceKey::Number(kExportTemplate), Stored(true, StoredFont{9, L"Tahoma"}).Bytes()},
        {ResourceKey::Number(5), ResourceKey::Text(kNamed), Stored(true, StoredFont{9, L"Tahoma"}).Bytes()},
        {ResourceKey::Number(6), ResourceKey::Number(1), qvtest::Utf32Text(L"A text")},
        {ResourceKey::Number(3), ResourceKey::Number(1), {40, 0, 0, 0, 16, 0, 0, 0}},
    };
    WORD id = kFirstDamaged;
    for (std::vector<std::uint8_t>& damaged : DamagedTemplates())
        resources.push_back({ResourceKey::Number(5), ResourceKey::Number(id++), std::move(damaged)});
    std::string error;
    const auto pack = platform::EncodeResourcePack(std::move(resources), {}, error);
    EXPECT_TRUE(pack.has_value()) << error;
    return pack.value_or(std::vector<std::uint8_t>{});
}

INT_PTR TestDialogProcedure(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// What a load hands out for `name`, and whether those are the pack's own bytes.
struct Loaded {
    const void* bytes = nullptr;
    bool stored = false;
};

Loaded Load(HMODULE module, LPCWSTR name, LPCWSTR type = RT_DIALOG)
{
    const HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr)
        return {};
    const void* bytes = LockResource(LoadResource(module, found));
    return {bytes, bytes != nullptr && platform::ResourceBytesFrom(bytes).has_value()};
}

LOGFONTW DialogFont(HWND dialog)
{
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    EXPECT_EQ(GetObjectW(handle, sizeof(font), &font), static_cast<int>(sizeof(font)));
    return font;
}

std::u16string FaceOf(const LOGFONTW& font)
{
    return std::u16string(font.lfFaceName);
}

RECT ItemPlace(HWND dialog, int id)
{
    RECT place{};
    const HWND item = GetDlgItem(dialog, id);
    EXPECT_NE(item, nullptr);
    GetWindowRect(item, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Two packs of the same templates on the headless screen, the first registered with a scaler
// of the test's own (the process's one stays unmade).
class TemplateScaler : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        const std::vector<std::uint8_t> pack = TemplatePack();
        m_registeredFile = std::make_unique<qvtest::TemporaryFile>("scaled-templates.pack", pack);
        m_otherFile = std::make_unique<qvtest::TemporaryFile>("other-templates.pack", pack);
        m_registered = LoadLibraryW(m_registeredFile->Path().wstring().c_str());
        m_other = LoadLibraryW(m_otherFile->Path().wstring().c_str());
        ASSERT_NE(m_registered, nullptr);
        ASSERT_NE(m_other, nullptr);
        m_scaler.RegisterModule(m_registered);
    }
    void TearDown() override
    {
        for (const HWND dialog : m_dialogs) {
            if (IsWindow(dialog))
                DestroyWindow(dialog);
        }
        GetGlobalData().SetInterfaceScale(0.0);
        platform::SetScreenFormat(m_screen);
        FreeLibrary(m_registered);
        FreeLibrary(m_other);
        HeadlessDialogTest::TearDown();
    }

    HWND Open(HMODULE module, LPCWSTR name)
    {
        const HWND dialog = CreateDialogParamW(module, name, nullptr, &TestDialogProcedure, 0);
        if (dialog != nullptr)
            m_dialogs.push_back(dialog);
        return dialog;
    }

    CScaleDialogResourceImpl m_scaler;
    std::unique_ptr<qvtest::TemporaryFile> m_registeredFile;
    std::unique_ptr<qvtest::TemporaryFile> m_otherFile;
    HMODULE m_registered = nullptr;
    HMODULE m_other = nullptr;
    std::vector<HWND> m_dialogs;
    const platform::ScreenFormat m_screen = platform::GetScreenFormat();
};

}

TEST_F(TemplateScaler, TemplatesOfARegisteredModuleAreHandedOutInTheShellFont)
{
    struct Case {
        const char* name;
        WORD id;
        bool extended;
    };
    const Case cases[] = {
        {"extended in the shell face", kShellFace, true},
        {"extended in another face", kOtherFace, true},
        {"classic without a font", kClassicNoFont, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = Load(m_registered, MAKEINTRESOURCEW(c.id));
        ASSERT_NE(loaded.bytes, nullptr);
        EXPECT_FALSE(loaded.stored);
        const auto read = platform::ParseDialogTemplate(loaded.bytes, std::nullopt);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->extended, c.extended);
        EXPECT_EQ(read->style & DS_SHELLFONT, DS_SHELLFONT);
        EXPECT_EQ(read->faceName, L"MS Shell Dlg");
        EXPECT_EQ(read->pointSize, 8);
        EXPECT_EQ(read->items.size(), 2u);

        const HWND dialog = Open(m_registered, MAKEINTRESOURCEW(c.id));
        ASSERT_NE(dialog, nullptr);
        const LOGFONTW font = DialogFont(dialog);
        EXPECT_EQ(FaceOf(font), u"MS Shell Dlg");
        EXPECT_EQ(font.lfHeight, -11); // 8 points at 96 dots per inch: -(8 x 96 / 72), rounded
        EXPECT_NE(GetDlgItem(dialog, 1), nullptr);
        EXPECT_NE(GetDlgItem(dialog, 20), nullptr);
    }
    // Already in the shell face at 8 points, the dialog is as large as the stored one makes it.
    RECT scaled{}, stored{};
    GetClientRect(Open(m_registered, MAKEINTRESOURCEW(kShellFace)), &scaled);
    GetClientRect(Open(m_other, MAKEINTRESOURCEW(kShellFace)), &stored);
    EXPECT_EQ(scaled.right, stored.right);
    EXPECT_EQ(scaled.bottom, stored.bottom);
}

TEST_F(TemplateScaler, TemplatesOfOtherModulesAndExcludedTemplatesComeBackAsStored)
{
    m_scaler.ExcludeTemplate(m_registered, MAKEINTRESOURCEW(kExportTemplate));
    m_scaler.ExcludeTemplate(m_registered, L"named");
    m_scaler.ExcludeTemplate(m_registered, L"#101");
    m_scaler.ExcludeTemplate(m_other, MAKEINTRESOURCEW(kClassicNoFont));
    struct Case {
        const char* name;
        bool registered;
        LPCWSTR templateName;
        bool stored;
    };
    const Case cases[] = {
        {"unregistered module", false, MAKEINTRESOURCEW(kShellFace), true},
        {"unregistered module, other face", false, MAKEINTRESOURCEW(kOtherFace), true},
        {"excluded by number", true, MAKEINTRESOURCEW(kExportTemplate), true},
        {"excluded by number, found as text", true, L"#455", true},
        {"excluded by name in another case", true, kNamed, true},
        {"excluded as text, found by number", true, MAKEINTRESOURCEW(kOtherFace), true},
        {"excluded in another module only", true, MAKEINTRESOURCEW(kClassicNoFont), false},
        {"not excluded", true, MAKEINTRESOURCEW(kShellFace), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = Load(c.registered ? m_registered : m_other, c.templateName);
        ASSERT_NE(loaded.bytes, nullptr);
        EXPECT_EQ(loaded.stored, c.stored);
    }
}

TEST_F(TemplateScaler, TheSameTemplateTwiceGivesTheSameCopyAndOtherResourcesPassUntouched)
{
    const Loaded first = Load(m_registered, MAKEINTRESOURCEW(kOtherFace));
    const Loaded second = Load(m_registered, MAKEINTRESOURCEW(kOtherFace));
    const HRSRC found = FindResourceExW(m_registered, RT_DIALOG, MAKEINTRESOURCEW(kOtherFace), 0);
    const void* third = LockResource(LoadResource(m_registered, found));
    ASSERT_NE(first.bytes, nullptr);
    EXPECT_FALSE(first.stored);
    EXPECT_EQ(second.bytes, first.bytes);
    EXPECT_EQ(third, first.bytes);
    EXPECT_NE(Load(m_registered, MAKEINTRESOURCEW(kClassicNoFont)).bytes, first.bytes);

    for (const LPCWSTR type : {RT_STRING, RT_ICON}) {
        const Loaded other = Load(m_registered, MAKEINTRESOURCEW(1), type);
        ASSERT_NE(other.bytes, nullptr);
        EXPECT_TRUE(other.stored);
    }
    const std::vector<std::uint8_t> text = qvtest::Utf32Text(L"A text");
    EXPECT_EQ(std::memcmp(Load(m_registered, MAKEINTRESOURCEW(1), RT_STRING).bytes, text.data(), text.size()), 0);
}

TEST_F(TemplateScaler, AnExplicitScaleMakesTheFontAndTheItemsLarger)
{
    const HWND plain = Open(m_registered, MAKEINTRESOURCEW(kOtherFace));
    ASSERT_NE(plain, nullptr);
    const Loaded standard = Load(m_registered, MAKEINTRESOURCEW(kOtherFace));

    GetGlobalData().SetInterfaceScale(1.5);
    ASSERT_EQ(platform::GetScreenFormat().dotsPerInch, 96);
    const Loaded large = Load(m_registered, MAKEINTRESOURCEW(kOtherFace));
    ASSERT_NE(large.bytes, nullptr);
    EXPECT_NE(large.bytes, standard.bytes);
    const auto read = platform::ParseDialogTemplate(large.bytes, std::nullopt);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->pointSize, 12); // 8 x 1.5 x 96 / 96

    const HWND scaled = Open(m_registered, MAKEINTRESOURCEW(kOtherFace));
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(DialogFont(scaled).lfHeight, -16); // 12 points at 96 dots per inch
    for (const int id : {1, 20}) {
        SCOPED_TRACE(id);
        const RECT small = ItemPlace(plain, id);
        const RECT grown = ItemPlace(scaled, id);
        // The items keep their dialog units, which the larger font makes larger.
        for (const RECT* place : {&small, &grown}) {
            const HWND owner = place == &small ? plain : scaled;
            const auto& item = read->items[id == 1 ? 0 : 1];
            // Place and size are each converted, as the dialog manager converts them.
            RECT units{item.x, item.y, item.cx, item.cy};
            ASSERT_TRUE(MapDialogRect(owner, &units));
            EXPECT_EQ(place->left, units.left);
            EXPECT_EQ(place->top, units.top);
            EXPECT_EQ(place->right - place->left, units.right);
            EXPECT_EQ(place->bottom - place->top, units.bottom);
        }
        EXPECT_GT((grown.bottom - grown.top) * 10, (small.bottom - small.top) * 13);
        EXPECT_GT((grown.right - grown.left) * 10, (small.right - small.left) * 13);
    }

    // Back at the standard scale the first copy is handed out again.
    GetGlobalData().SetInterfaceScale(0.0);
    EXPECT_EQ(Load(m_registered, MAKEINTRESOURCEW(kOtherFace)).bytes, standard.bytes);
}

TEST_F(TemplateScaler, TheScreenResolutionShrinksThePointSizeOfAnExplicitScale)
{
    struct Case {
        int dotsPerInch;
        WORD pointSize;
    };
    // 8 x 1.5 x 96 / 120 = 9.6, rounded up; a screen without a resolution keeps 8.
    for (const Case& c : {Case{120, 10}, Case{0, 8}, Case{96, 12}}) {
        SCOPED_TRACE(c.dotsPerInch);
        platform::ScreenFormat format = m_screen;
        format.dotsPerInch = c.dotsPerInch;
        platform::SetScreenFormat(format);
        GetGlobalData().SetInterfaceScale(1.5);
        const auto read =
            platform::ParseDialogTemplate(Load(m_registered, MAKEINTRESOURCEW(kShellFace)).bytes, std::nullopt);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->pointSize, c.pointSize);
    }
}

TEST_F(TemplateScaler, DamagedTemplatesComeBackAsStored)
{
    const std::size_t count = DamagedTemplates().size();
    for (WORD id = kFirstDamaged; id < kFirstDamaged + count; ++id) {
        SCOPED_TRACE(id);
        const Loaded loaded = Load(m_registered, MAKEINTRESOURCEW(id));
        ASSERT_NE(loaded.bytes, nullptr);
        EXPECT_TRUE(loaded.stored);
        EXPECT_EQ(Open(m_registered, MAKEINTRESOURCEW(id)), nullptr);
    }
}

TEST_F(TemplateScaler, ThreadsLoadingOneTemplateAllGetTheSameCopy)
{
    constexpr int kThreads = 4;
    std::vector<const void*> seen(kThreads * 50, nullptr);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i)
                    seen[t * 50 + i] = Load(m_registered, MAKEINTRESOURCEW(kOtherFace)).bytes;
            });
        }
    }
    const void* copy = Load(m_registered, MAKEINTRESOURCEW(kOtherFace)).bytes;
    ASSERT_NE(copy, nullptr);
    for (const void* bytes : seen)
        EXPECT_EQ(bytes, copy);
}

// The process's scaler, made as the program makes it: the interface registers the maker, the
// application builds the scaler, and the language pack loaded at start-up is registered with it.
TEST(DialogScalerStartup, TheProcessScalerIsThisOneAndScalesTheLoadedLanguagePack)
{
    RegisterUserInterface();
    CScaleDialogResource* scaler = EnsureDialogScaler();
    ASSERT_NE(scaler, nullptr);
    EXPECT_NE(dynamic_cast<CScaleDialogResourceImpl*>(scaler), nullptr);
    EXPECT_EQ(EnsureDialogScaler(), scaler);

    const HINSTANCE previous = AfxGetResourceHandle();
    const qvtest::TemporaryFile file("language-templates.pack", TemplatePack());
    const HMODULE pack = LoadLibraryW(file.Path().wstring().c_str());
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(Load(pack, MAKEINTRESOURCEW(kOtherFace)).stored);
    LoadResourceLibraryWith(L"enu", [pack](const std::wstring&) { return pack; });
    EXPECT_EQ(AfxGetResourceHandle(), pack);
    EXPECT_FALSE(Load(pack, MAKEINTRESOURCEW(kOtherFace)).stored);
    // The export dialog's exclusion goes through the application core's interface.
    scaler->ExcludeTemplate(pack, MAKEINTRESOURCEW(kExportTemplate));
    EXPECT_TRUE(Load(pack, MAKEINTRESOURCEW(kExportTemplate)).stored);
    AfxSetResourceHandle(previous);
}

}
