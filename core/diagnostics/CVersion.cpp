/*
 * Loads a module's Windows version resource into one memory block and answers queries by looking
 * inside it. Load comes first and also settles which translation the text getters use; until then
 * they return empty strings and the numeric version is 0. The translation table and the fixed
 * information are pointers into that block, so they last only until the next Load or the object's
 * end.
 */
#include "core/diagnostics/CVersion.h"

#include "platform/resources/Locale.h"
#include "platform/resources/ModuleFile.h"

#include <cwchar>
#include <optional>

namespace {

constexpr WORD kDefaultTranslation[2] = {0x0409, 0x04B0};

// Accepts the text only when all of it is a number; empty text or trailing characters give no
// value.
std::optional<unsigned long> ParseLocaleNumber(const wchar_t* text, int base)
{
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(text, &end, base);
    if (end == text || *end != L'\0')
        return std::nullopt;
    return value;
}

}

// Pointing at the default pair keeps GetLanguage and GetCodePage valid before a block exists.
CVersion::CVersion() : m_translations(kDefaultTranslation) {}

CVersion::~CVersion() = default;

bool CVersion::Load(const wchar_t* fileName, LanguageMatch match)
{
    // The old translation pointer may refer to the block freed here, so it is replaced at once.
    // The index returns to 0 because the default table holds a single pair.
    m_block.reset();
    m_translations = kDefaultTranslation;
    m_translationCount = 0;
    m_selectedTranslation = 0;

    wchar_t program[256];
    if (fileName == nullptr) {
        if (GetModuleFileNameW(nullptr, program, 256) == 0)
            return false;
        fileName = program;
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(fileName, &handle);
    if (size == 0)
        return false;
    // Rounds up to whole 32-bit words: 10 bytes take 3 words.
    auto block = std::make_unique<std::uint32_t[]>((size + 3) / 4);
    if (!GetFileVersionInfoW(fileName, handle, size, block.get()))
        return false;
    m_block = std::move(block);

    void* table = nullptr;
    UINT length = 0;
    // Each translation is two WORDs, so fewer than 4 bytes hold no complete pair.
    if (!VerQueryValueW(m_block.get(), L"\\VarFileInfo\\Translation", &table, &length) || length < 4)
        return false;
    m_translations = static_cast<const WORD*>(table);
    m_translationCount = length / 4;
    if (match == LanguageMatch::UserLanguage)
        SelectUserLanguage();
    return true;
}

void CVersion::SelectUserLanguage()
{
    wchar_t languageText[6];
    wchar_t codePageText[6];
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTLANGUAGE, languageText, 6) == 0 ||
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTCODEPAGE, codePageText, 6) == 0)
        return;
    // The language is hexadecimal text ("0405"), the code page decimal text ("852").
    const std::optional<unsigned long> language = ParseLocaleNumber(languageText, 16);
    const std::optional<unsigned long> codePage = ParseLocaleNumber(codePageText, 10);
    if (!language || !codePage)
        return;
    // Remembers the first entry with the right language while the search goes on for an exact
    // pair. For 0405 and 852 (0x0354), the table 0409/04B0, 0405/04B0, 0405/0354 selects index 2;
    // without the last entry it selects 1. With no language match, index 0 stays.
    std::optional<UINT> languageOnly;
    for (UINT i = 0; i < m_translationCount; ++i) {
        if (m_translations[2 * i] != *language)
            continue;
        if (m_translations[2 * i + 1] == *codePage) {
            m_selectedTranslation = i;
            return;
        }
        if (!languageOnly)
            languageOnly = i;
    }
    if (languageOnly)
        m_selectedTranslation = *languageOnly;
}

const VS_FIXEDFILEINFO* CVersion::GetFixedFileInfo() const
{
    if (!m_block)
        return nullptr;
    void* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_block.get(), L"\\", &fixed, &length))
        return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(fixed);
}

DWORD CVersion::GetFileVersionMS() const
{
    const VS_FIXEDFILEINFO* fixed = GetFixedFileInfo();
    // Version 3.2 reads as 0x00030002.
    return fixed ? fixed->dwFileVersionMS : 0;
}

std::wstring CVersion::GetStringValue(const wchar_t* key) const
{
    if (!m_block || key == nullptr)
        return {};
    wchar_t path[1024];
    // The pair is written as eight hex digits, for example \StringFileInfo\040904b0\ProductName. A
    // key too long for the buffer makes swprintf return a negative value, and the result is empty.
    const int written = std::swprintf(path, 1024, L"\\StringFileInfo\\%04x%04x\\%ls", GetLanguage(), GetCodePage(), key);
    if (written < 0)
        return {};
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_block.get(), path, &value, &length) || length == 0)
        return {};
    return std::wstring(static_cast<const wchar_t*>(value));
}
