#pragma once
// What the external-tool tests share: an empty profile in a registry of the test process, a
// private folder, pictures made on demand, and a stand-in login dialog that answers from a list
// and records what it was shown.
#include "app/tools/CExternalTool.h"
#include "app/tools/CLoginDlg.h"
#include "platform/registry/Registry.h"
#include "platform/window/MessageBox.h"
#include "settings/Profile.h"
#include "tests/SolidPicture.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tooltest {

namespace fs = std::filesystem;

// Every test program that uses the registry prepares its environment once, before any use.
inline const bool kRegistryEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

// An accession number that would add arguments if a value could split a command.
inline const std::wstring kAccession = LR"(A 1"--x)";

// One answer of the stand-in dialog.
struct LoginAnswer {
    bool ok = true;
    std::wstring login;
    std::wstring password;
    bool remember = false;
};

// What the dialog was shown.
struct LoginRequest {
    std::wstring caption;
    std::wstring login;
    std::wstring password;
    bool offerRemember = false;
    bool remember = false;
};

struct LoginScript {
    std::deque<LoginAnswer> answers; // when empty, the dialog is cancelled
    std::vector<LoginRequest> requests;
};

class StandInLoginDialog : public CLoginDlg {
public:
    explicit StandInLoginDialog(LoginScript& script) : m_script(script) {}
    INT_PTR DoModal() override
    {
        m_script.requests.push_back({m_caption, m_login, m_password, m_offerRemember, m_remember});
        if (m_script.answers.empty() || !m_script.answers.front().ok) {
            if (!m_script.answers.empty())
                m_script.answers.pop_front();
            return IDCANCEL;
        }
        const LoginAnswer answer = m_script.answers.front();
        m_script.answers.pop_front();
        m_login = answer.login;
        m_password = answer.password;
        m_remember = answer.remember;
        return IDOK;
    }

private:
    LoginScript& m_script;
};

class ToolFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        m_folder = qvtest::PrivateHome() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        RegisterLoginDialogFactory([this](CWnd*) { return std::make_unique<StandInLoginDialog>(m_logins); });
    }
    void TearDown() override
    {
        RegisterLoginDialogFactory({});
        fs::remove_all(m_folder);
    }

    // Options with no installation configuration file (the built-in key).
    ExternalToolOptions Options(bool quoteParams = true, bool storePasswords = true, bool verbose = false) const
    {
        ExternalToolOptions options;
        options.quoteParams = quoteParams;
        options.storePasswords = storePasswords;
        options.verbose = verbose;
        options.configuration = m_folder / "protection.conf";
        return options;
    }

    static std::wstring Section(const std::wstring& name) { return std::wstring(kExternalToolsSection) + L"\\" + name; }

    // A tool's settings; an empty command or image is left out.
    void PutTool(const std::wstring& name, const std::wstring& command, const std::wstring& image, const std::wstring& text = {})
    {
        const std::wstring section = Section(name);
        if (!command.empty()) {
            ASSERT_TRUE(Profile::WriteString(section.c_str(), L"Command", command.c_str()));
        }
        if (!image.empty()) {
            ASSERT_TRUE(Profile::WriteString(section.c_str(), L"Image", image.c_str()));
        }
        ASSERT_TRUE(Profile::WriteString(section.c_str(), L"Text", text.c_str()));
    }

    // A PNG of the size in the private folder; its path.
    std::wstring MakePicture(const std::string& name, int width, int height) const
    {
        return qvtest::WriteSolidPicture(m_folder / name, width, height);
    }

    // A tool read from the settings with the options.
    CExternalTool ReadTool(const std::wstring& name, const ExternalToolOptions& options)
    {
        CExternalTool tool(options);
        EXPECT_TRUE(tool.ReadSettings(name));
        return tool;
    }

    fs::path m_folder;
    LoginScript m_logins;
};

}
