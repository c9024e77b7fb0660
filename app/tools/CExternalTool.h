#pragma once
// One external tool: a program of the user's own, started with a command whose macros are
// filled from the active view. Its settings are the subkey of "Settings\ExternalTools" named
// after it: "Command", "Image" (a PNG file), "Text", "ToolTip", and the encrypted "Login" and
// "Password".
#include "app/tools/ExternalToolCommand.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

class CViewContext;

// The switches of "Settings\ExternalTools" that hold for the whole run.
struct ExternalToolOptions {
    bool verbose = false;       // "Verbose": report rejected tools and pictures
    bool quoteParams = true;    // "QuoteParams": values are quoted in the command line
    bool storePasswords = true; // "StorePasswords": logins may be kept between runs
    // The installation configuration that holds the key of the stored logins.
    std::filesystem::path configuration;

    // Read from the settings on the first call of the process and kept.
    static const ExternalToolOptions& ReadOnce();
};

inline constexpr const wchar_t* kExternalToolsSection = L"Settings\\ExternalTools";

class CExternalTool {
public:
    explicit CExternalTool(const ExternalToolOptions& options = ExternalToolOptions::ReadOnce());
    // Copies everything but the loaded picture, which the copy loads again when asked.
    CExternalTool(const CExternalTool& other);
    CExternalTool& operator=(const CExternalTool& other);
    virtual ~CExternalTool();

    // Reads the tool `name`; false when it has no Command or no Image.
    bool ReadSettings(const std::wstring& name);

    // The picture (a 32-bit premultiplied DIB section owned by the tool), loaded on first use;
    // null when it cannot be loaded. `size` (may be null) receives its size.
    HBITMAP GetImage(SIZE* size = nullptr);

    // Whether every macro of the command can be given for `view` (may be null).
    bool IsAvailable(CViewContext* view) const;
    // Fills the macros and starts the program without waiting for it. False when the user
    // cancelled a login or the program could not be started; no message either way.
    bool Run(CViewContext* view, bool forcePrompt);
    // The command's parts with the macros' values for `view`; false when the user cancelled a
    // login on the way.
    bool ExpandCommand(CViewContext* view, std::vector<ExternalToolCommandPiece>& pieces);
    // Makes sure that the login and password may be used, asking the user when needed; false
    // when the user cancelled.
    bool EnsureCredentials();

    // The stored login ("Login") or password ("Password"); false when not stored, unreadable
    // or the stored logins are unusable here.
    bool ReadStoredSecret(LPCWSTR valueName, std::wstring& text) const;
    bool WriteStoredSecret(LPCWSTR valueName, const std::wstring& text) const;

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetText() const { return m_text; }
    const std::wstring& GetToolTip() const { return m_toolTip; }
    const std::wstring& GetCommand() const { return m_command; }
    const std::wstring& GetLogin() const { return m_login; }
    const std::wstring& GetPassword() const { return m_password; }
    const std::set<std::wstring>& GetMacros() const { return m_macros; }
    const std::vector<std::wstring>& GetParts() const { return m_parts; }
    const ExternalToolOptions& GetOptions() const { return m_options; }

private:
    void DropImage();
    bool AskForCredentials();

    ExternalToolOptions m_options;
    std::wstring m_name;
    std::wstring m_section;
    std::wstring m_text;
    std::wstring m_toolTip;
    std::wstring m_imagePath;
    std::wstring m_login;
    std::wstring m_password;
    bool m_knownEmpty = false; // the stored login and password were read and are both empty
    std::wstring m_command;
    platform::GdiHandle<HBITMAP> m_image;   // loaded on first use; a copy loads its own
    SIZE m_imageSize{};
    bool m_forcePrompt = false; // Shift was held when the tool was started
    bool m_cancelled = false;   // the user cancelled the login during this run
    std::set<std::wstring> m_macros;
    std::vector<std::wstring> m_parts;
};
