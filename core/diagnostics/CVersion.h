#pragma once
// The version record of a module (by default the running program): its fixed file information
// and its texts in the translation that best fits the user's language.
#include "platform/base/Types.h"
#include "platform/resources/VersionInfo.h"

#include <cstdint>
#include <memory>
#include <string>

class CVersion {
public:
    enum class LanguageMatch {
        FirstTranslation, // the block's first translation
        UserLanguage,     // the user's language and code page, else language, else the first
    };

    CVersion();
    virtual ~CVersion();
    CVersion(const CVersion&) = delete;
    CVersion& operator=(const CVersion&) = delete;

    // Reads the version block of `fileName` (null: the running program). False when the module
    // has none (nothing is kept) and when the block has no translation table (the block is
    // kept and its texts are answered from the default translation 0409/04B0).
    bool Load(const wchar_t* fileName = nullptr, LanguageMatch match = LanguageMatch::UserLanguage);

    // Null before a block was loaded.
    const VS_FIXEDFILEINFO* GetFixedFileInfo() const;
    // The major version in the high word; 0 without a block.
    DWORD GetFileVersionMS() const;

    // The text of `key` in the selected translation, up to its first NUL; empty when missing.
    std::wstring GetStringValue(const wchar_t* key) const;
    std::wstring GetProductName() const { return GetStringValue(L"ProductName"); }
    std::wstring GetProductVersion() const { return GetStringValue(L"ProductVersion"); }
    std::wstring GetCompanyName() const { return GetStringValue(L"CompanyName"); }
    std::wstring GetLegalCopyright() const { return GetStringValue(L"LegalCopyright"); }
    std::wstring GetBuildDate() const { return GetStringValue(L"BuildDate"); }

    // The selected (language, code page) pair.
    WORD GetLanguage() const { return m_translations[2 * m_selectedTranslation]; }
    WORD GetCodePage() const { return m_translations[2 * m_selectedTranslation + 1]; }

private:
    void SelectUserLanguage();

    std::unique_ptr<std::uint32_t[]> m_block; // 4-aligned: the block is read in place
    const WORD* m_translations;               // pairs in m_block, or kDefaultTranslation
    UINT m_translationCount = 0;
    UINT m_selectedTranslation = 0;
};
