#pragma once
// The temporary video files written for images (exports, players), as the image clears them when
// it dies. The export subsystem registers its registry at start-up; until then there is nothing
// to remove.
#include <cstdint>
#include <memory>

class VideoTempFileRegistry {
public:
    virtual ~VideoTempFileRegistry() = default;
    // Deletes the temporary video files of the image with that serial number and forgets them;
    // -1 (no image) removes every entry.
    virtual void RemoveForImage(std::int32_t imageSerial) = 0;

    // Installs the application's registry (null unregisters).
    static void Register(std::shared_ptr<VideoTempFileRegistry> registry);
    // The installed registry, or null.
    static std::shared_ptr<VideoTempFileRegistry> GetApplicationRegistry();
};
