#pragma once
// Writing a new stored object: what the network layer needs of an object the services made
// (CreateDicomObject) to put received bytes into it. The store's objects implement it; the
// network layer reaches it from an IDicomObject by a cast, so objects that are not written
// (records of DICOMDIR media, test doubles) simply are not writers.
#include <cstddef>
#include <cstdint>
#include <string>

namespace LocalStudies {

class IStoredObjectWriter {
public:
    // Starts the object's file. Empty UIDs announce nothing: the filing then takes the file's
    // own. `reserved` is 0. False when the object already has a file or none can be made.
    [[nodiscard]] virtual bool Create(const std::string& sopClassUID, const std::string& sopInstanceUID,
                                      const std::string& transferSyntaxUID, std::int32_t reserved, bool encrypt) = 0;
    // Whether the store wants new objects written encrypted (the `encrypt` of Create).
    virtual bool StoreEncryptsNewObjects() = 0;
    // Appends bytes (the preamble and meta header first); `last` ends the file after them.
    [[nodiscard]] virtual bool Write(const void* bytes, std::size_t count, bool last) = 0;
    // Ends writing; nothing when not writing. A file written but never filed goes with the object.
    virtual void Close() = 0;

protected:
    ~IStoredObjectWriter() = default;
};

}
