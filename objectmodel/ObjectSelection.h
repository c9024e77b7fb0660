#pragma once
// A key object selection as the images it references keep it: a counted reference whose content
// belongs to the key-object subsystem.
#include "core/events/counted_base.h"

namespace kos {

class ObjectSelection : public counted_base<ObjectSelection> {
public:
    ObjectSelection(const ObjectSelection&) = delete;
    ObjectSelection& operator=(const ObjectSelection&) = delete;

    // Whether the selection holds changes not stored yet (read under the selection's lock); a
    // selection of a kind that cannot be changed answers false.
    virtual bool IsModified() const { return false; }

protected:
    ObjectSelection() noexcept = default;
    ~ObjectSelection() override = default;
};

}
