#pragma once
// A key object selection as the images it references keep it: a counted reference whose content
// belongs to the key-object subsystem.
#include "core/events/counted_base.h"

namespace kos {

class ObjectSelection : public counted_base<ObjectSelection> {
public:
    ObjectSelection(const ObjectSelection&) = delete;
    ObjectSelection& operator=(const ObjectSelection&) = delete;

protected:
    ObjectSelection() noexcept = default;
    ~ObjectSelection() override = default;
};

}
