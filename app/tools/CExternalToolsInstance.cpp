#include "app/tools/CExternalToolsInstance.h"

#include "app/tools/ExternalToolMessage.h"
#include "settings/Profile.h"

#include <memory>
#include <set>

namespace {

std::unique_ptr<CExternalToolsInstance> g_instance;

}

CExternalToolsInstance::CExternalToolsInstance(const ExternalToolOptions& options)
{
    std::set<std::u16string> names;
    if (!Profile::EnumRegistrySubKeys(kExternalToolsSection, names))
        return;
    m_imageSizeX = static_cast<std::int32_t>(Profile::ReadInt(kExternalToolsSection, L"ImageSizeX", 0));
    m_imageSizeY = static_cast<std::int32_t>(Profile::ReadInt(kExternalToolsSection, L"ImageSizeY", 0));

    std::uint32_t command = kFirstExternalToolCommand;
    for (const std::u16string& unitName : names) {
        if (command > kLastExternalToolCommand)
            break;
        const std::wstring name = Profile::FromUtf16(unitName);
        CExternalTool tool(options);
        if (!tool.ReadSettings(name)) {
            if (options.verbose)
                ShowExternalToolMessage(name + L" - external tool has not defined command or image");
            continue;
        }
        SIZE size{};
        if (tool.GetImage(&size) == nullptr)
            continue;
        if (!m_tools.empty() || (m_imageSizeX != 0 && m_imageSizeY != 0)) {
            if (size.cx != m_imageSizeX || size.cy != m_imageSizeY) {
                if (options.verbose) {
                    ShowExternalToolMessage(L"Improper dimensions of " + name + L" tool (" + std::to_wstring(size.cx) + L" x "
                                            + std::to_wstring(size.cy) + L"). " + std::to_wstring(m_imageSizeX) + L" x "
                                            + std::to_wstring(m_imageSizeY) + L" expecting");
                }
                continue;
            }
        } else {
            m_imageSizeX = size.cx;
            m_imageSizeY = size.cy;
        }
        m_tools.emplace(command, tool);
        m_commands[name] = command;
        ++command;
    }
    if (command > kLastExternalToolCommand && options.verbose)
        ShowExternalToolMessage(L"Reached full count of external tools");
}

CExternalToolsInstance::~CExternalToolsInstance() = default;

CExternalToolsInstance& CExternalToolsInstance::GetInstance()
{
    if (!g_instance)
        g_instance = std::make_unique<CExternalToolsInstance>();
    return *g_instance;
}

void CExternalToolsInstance::DeleteInstance()
{
    g_instance.reset();
}

CExternalTool* CExternalToolsInstance::FindTool(std::uint32_t command)
{
    const auto found = m_tools.find(command);
    return found != m_tools.end() ? &found->second : nullptr;
}

std::uint32_t CExternalToolsInstance::FindCommand(const std::wstring& name) const
{
    const auto found = m_commands.find(name);
    return found != m_commands.end() ? found->second : 0;
}
