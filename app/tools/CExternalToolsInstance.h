#pragma once
// The external tools of this run, read from "Settings\ExternalTools" on first use: one subkey
// per tool, taken in the ordinal order of the names, numbered with the commands 18100 to 18198
// (at most 99 tools). "ImageSizeX" and "ImageSizeY" give the size every picture must have;
// when either is 0, the first accepted tool's picture sets it.
#include "app/tools/CExternalTool.h"

#include <cstdint>
#include <map>
#include <string>

inline constexpr std::uint32_t kFirstExternalToolCommand = 18100;
inline constexpr std::uint32_t kLastExternalToolCommand = 18198;

class CExternalToolsInstance {
public:
    explicit CExternalToolsInstance(const ExternalToolOptions& options = ExternalToolOptions::ReadOnce());
    CExternalToolsInstance(const CExternalToolsInstance&) = delete;
    CExternalToolsInstance& operator=(const CExternalToolsInstance&) = delete;
    virtual ~CExternalToolsInstance();

    // The set of the interface thread, made on the first call.
    static CExternalToolsInstance& GetInstance();
    // Deletes the set; at application exit.
    static void DeleteInstance();

    // By command number, in command order.
    std::map<std::uint32_t, CExternalTool>& GetTools() { return m_tools; }
    // The tool of `command`; null for a command without one.
    CExternalTool* FindTool(std::uint32_t command);
    // The command number of the tool `name`; 0 without one.
    std::uint32_t FindCommand(const std::wstring& name) const;
    SIZE GetImageSize() const { return {m_imageSizeX, m_imageSizeY}; }

private:
    std::map<std::uint32_t, CExternalTool> m_tools;
    std::map<std::wstring, std::uint32_t> m_commands;
    std::int32_t m_imageSizeX = 0;
    std::int32_t m_imageSizeY = 0;
};
