#pragma once
// The folder of a DICOMDIR medium, held open from the moment the medium is read. The media's
// files are opened through this handle, component by component and without following any
// link, so that what is opened is always inside the folder whose listing was checked, even
// when the folder, or a folder on the way, is later replaced by a link to somewhere else.
#include <filesystem>
#include <memory>
#include <string>

namespace LocalStudies {

class MediaFolder {
public:
    // How a file below the folder is reached: by the kernel's beneath-and-no-links resolution
    // where it offers one (falling back to walking otherwise), or always by walking the
    // components one by one.
    enum class Resolution { Best, Walk };

    // Opens the folder (the path as named, links in it followed once, now). Null with the
    // reason when it is not a folder that can be opened.
    static std::shared_ptr<const MediaFolder> Open(const std::filesystem::path& folder, std::string& error);

    MediaFolder(const MediaFolder&) = delete;
    MediaFolder& operator=(const MediaFolder&) = delete;
    ~MediaFolder();

    // Opens the regular file at `relative` below the folder for reading, never blocking; -1
    // with errno when a component is missing, ".." or a link, the path is absolute, or the
    // file is no regular file.
    [[nodiscard]] int OpenFile(const std::filesystem::path& relative, Resolution resolution = Resolution::Best) const;

    // The folder as it was named when opened, for messages.
    const std::filesystem::path& Path() const noexcept { return m_path; }

private:
    MediaFolder(int descriptor, std::filesystem::path path) : m_descriptor(descriptor), m_path(std::move(path)) {}

    const int m_descriptor;
    const std::filesystem::path m_path;
};

}  // namespace LocalStudies
