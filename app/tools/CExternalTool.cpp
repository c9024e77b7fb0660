#include "app/tools/CExternalTool.h"

#include "app/tools/CLoginDlg.h"
#include "app/tools/ExternalToolMacros.h"
#include "app/tools/ExternalToolMessage.h"
#include "app/tools/ExternalToolSecrets.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ipc/Process.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/Profile.h"
#include "settings/ProtectedValues.h"

#include <algorithm>

namespace {

// A login that stands for the program's own link to another system, never shown to the user.
constexpr const wchar_t* kHiddenLogin = L"*QuenryUri*";

void Wipe(std::wstring& text)
{
    std::fill(text.begin(), text.end(), L'\0');
    text.clear();
}

}

const ExternalToolOptions& ExternalToolOptions::ReadOnce()
{
    static const ExternalToolOptions options = [] {
        ExternalToolOptions read;
        read.verbose = Profile::ReadInt(kExternalToolsSection, L"Verbose", 0) != 0;
        read.quoteParams = Profile::ReadInt(kExternalToolsSection, L"QuoteParams", 1) != 0;
        read.storePasswords = Profile::ReadInt(kExternalToolsSection, L"StorePasswords", 1) != 0;
        read.configuration = Profile::ProtectionConfigurationFile();
        return read;
    }();
    return options;
}

CExternalTool::CExternalTool(const ExternalToolOptions& options)
    : m_options(options)
{
}

CExternalTool::CExternalTool(const CExternalTool& other)
    : m_options(other.m_options)
{
    *this = other;
}

CExternalTool& CExternalTool::operator=(const CExternalTool& other)
{
    if (this == &other)
        return *this;
    DropImage();
    m_options = other.m_options;
    m_name = other.m_name;
    m_section = other.m_section;
    m_text = other.m_text;
    m_toolTip = other.m_toolTip;
    m_imagePath = other.m_imagePath;
    m_login = other.m_login;
    m_password = other.m_password;
    m_knownEmpty = other.m_knownEmpty;
    m_command = other.m_command;
    m_forcePrompt = other.m_forcePrompt;
    m_cancelled = other.m_cancelled;
    m_macros = other.m_macros;
    m_parts = other.m_parts;
    return *this;
}

CExternalTool::~CExternalTool()
{
    DropImage();
    Wipe(m_password);
}

void CExternalTool::DropImage()
{
    m_image.Reset();
    m_imageSize = {};
}

bool CExternalTool::ReadSettings(const std::wstring& name)
{
    m_name = name;
    m_section = std::wstring(kExternalToolsSection) + L"\\" + name;
    m_command = Profile::ReadString(m_section.c_str(), L"Command", L"");
    m_imagePath = Profile::ReadString(m_section.c_str(), L"Image", L"");
    m_text = Profile::ReadString(m_section.c_str(), L"Text", L"");
    m_toolTip = Profile::ReadString(m_section.c_str(), L"ToolTip", L"");
    m_parts.clear();
    m_macros.clear();
    if (m_command.empty() || m_imagePath.empty())
        return false;
    const ExternalToolMacroTable& macros = GetExternalToolMacros();
    m_parts = CutExternalToolCommand(m_command);
    for (const std::wstring& part : m_parts) {
        if (macros.count(part) != 0)
            m_macros.insert(part);
    }
    return true;
}

HBITMAP CExternalTool::GetImage(SIZE* size)
{
    if (!m_image && !m_imagePath.empty()) {
        // The loader gives the pixels premultiplied already.
        std::string error;
        SIZE loaded{};
        m_image.Reset(platform::LoadPngFile(std::filesystem::path(platform::WideToUtf8(m_imagePath)), &loaded, error));
        if (m_image)
            m_imageSize = loaded;
        else if (m_options.verbose)
            ShowExternalToolMessage(FillTextArgument(L"ExternalTool - can't open image %s", m_imagePath));
    }
    if (size != nullptr)
        *size = m_imageSize;
    return m_image.Get();
}

bool CExternalTool::IsAvailable(CViewContext* view) const
{
    const ExternalToolMacroTable& macros = GetExternalToolMacros();
    return std::all_of(m_macros.begin(), m_macros.end(), [&](const std::wstring& name) {
        const auto macro = macros.find(name);
        return macro == macros.end() || !macro->second.isAvailable || macro->second.isAvailable(view, *this);
    });
}

bool CExternalTool::ExpandCommand(CViewContext* view, std::vector<ExternalToolCommandPiece>& pieces)
{
    pieces.clear();
    m_cancelled = false;
    const ExternalToolMacroTable& macros = GetExternalToolMacros();
    for (const std::wstring& part : m_parts) {
        const auto macro = macros.find(part);
        if (macro != macros.end() && (!macro->second.isAvailable || macro->second.isAvailable(view, *this))) {
            ExternalToolCommandPiece piece{std::wstring(), true};
            macro->second.value(piece.text, view, *this);
            pieces.push_back(std::move(piece));
        } else {
            pieces.push_back({part, false});
        }
        if (m_cancelled) {
            pieces.clear();
            return false;
        }
    }
    return true;
}

bool CExternalTool::Run(CViewContext* view, bool forcePrompt)
{
    m_forcePrompt = forcePrompt;
    std::vector<ExternalToolCommandPiece> pieces;
    if (!ExpandCommand(view, pieces))
        return false;
    // The program receives the values as the arguments they stand in, never re-split: a value
    // from an image cannot add or merge arguments, whatever "QuoteParams" says.
    const std::vector<std::wstring> arguments = ComposeExternalToolArguments(pieces, m_options.quoteParams);
    std::vector<std::string> utf8;
    utf8.reserve(arguments.size());
    for (const std::wstring& argument : arguments)
        utf8.push_back(platform::WideToUtf8(argument));
    const bool started = platform::StartProcess(utf8, platform::ProcessLifetime::Detached);
    for (ExternalToolCommandPiece& piece : pieces)
        Wipe(piece.text);
    for (std::string& argument : utf8)
        std::fill(argument.begin(), argument.end(), '\0');
    return started;
}

bool CExternalTool::EnsureCredentials()
{
    if (m_login.empty() && m_password.empty() && !m_knownEmpty) {
        std::wstring password;
        std::wstring login;
        const bool readPassword = ReadStoredSecret(L"Password", password);
        const bool readLogin = ReadStoredSecret(L"Login", login);
        m_password = password;
        m_login = login;
        m_knownEmpty = readPassword && readLogin && password.empty() && login.empty();
        Wipe(password);
    }
    const bool ask = !m_options.storePasswords || m_forcePrompt || (m_login.empty() && m_password.empty() && !m_knownEmpty);
    if (!ask)
        return true;
    return AskForCredentials();
}

bool CExternalTool::AskForCredentials()
{
    m_forcePrompt = false;
    std::unique_ptr<CLoginDlg> dialog = CreateLoginDialog(AfxGetMainWnd());
    if (!dialog) {
        m_cancelled = true;
        return false;
    }
    dialog->m_login = m_login == kHiddenLogin ? std::wstring() : m_login;
    dialog->m_password = m_password;
    dialog->m_offerRemember = m_options.storePasswords;
    if (m_options.storePasswords) {
        std::wstring storedLogin;
        std::wstring storedPassword;
        const bool hasLogin = ReadStoredSecret(L"Login", storedLogin) && !storedLogin.empty();
        const bool hasPassword = ReadStoredSecret(L"Password", storedPassword) && !storedPassword.empty();
        dialog->m_remember = hasLogin || hasPassword;
        Wipe(storedPassword);
    }
    const std::wstring name = m_text.empty() ? LoadStringText(ID_EXTERNAL_TOOLS) : m_text;
    dialog->m_caption = FillTextArgument(LoadStringText(IDS_LOGIN_TITLE), name + L" -");

    if (dialog->DoModal() != IDOK) {
        Wipe(dialog->m_password);
        m_cancelled = true;
        return false;
    }
    m_password = dialog->m_password;
    m_login = dialog->m_login;
    Wipe(dialog->m_password);
    m_knownEmpty = m_login.empty() && m_password.empty();
    if (m_options.storePasswords) {
        if (dialog->m_remember) {
            WriteStoredSecret(L"Password", m_password);
            WriteStoredSecret(L"Login", m_login);
        } else {
            Profile::DeleteValue(m_section.c_str(), L"Password");
            Profile::DeleteValue(m_section.c_str(), L"Login");
        }
    }
    return true;
}

bool CExternalTool::ReadStoredSecret(LPCWSTR valueName, std::wstring& text) const
{
    text.clear();
    const std::optional<Profile::ExternalToolCipherKey> key = Profile::GetExternalToolCipherKey(m_options.configuration);
    if (!key)
        return false;
    std::vector<BYTE> stored;
    if (!Profile::ReadBinary(m_section.c_str(), valueName, stored))
        return false;
    return DecryptExternalToolSecret(stored, *key, text);
}

bool CExternalTool::WriteStoredSecret(LPCWSTR valueName, const std::wstring& text) const
{
    const std::optional<Profile::ExternalToolCipherKey> key = Profile::GetExternalToolCipherKey(m_options.configuration);
    if (!key)
        return false;
    std::vector<BYTE> stored;
    if (!EncryptExternalToolSecret(text, *key, stored))
        return false;
    return Profile::WriteBinary(m_section.c_str(), valueName, stored.data(), static_cast<UINT>(stored.size()));
}
