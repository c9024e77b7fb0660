// Every process of the application tests gets a runtime folder of its own, so the named objects
// of one process (the start-up state word above all, named after the program's path) are not
// the ones another test process of the same program reads or writes at the same time.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-app-runtime-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_folder = pattern;
        ::setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    }
    ~PrivateRuntimeFolder()
    {
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    std::string m_folder;
};

const PrivateRuntimeFolder g_privateRuntimeFolder;

}
