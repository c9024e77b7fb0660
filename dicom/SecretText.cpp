#include "dicom/SecretText.h"

#include <string.h>

namespace SecretText {

void Wipe(std::string& text) noexcept
{
    // The whole capacity: a shorter text may have replaced a longer one in the same storage.
    ::explicit_bzero(text.data(), text.capacity());
    text.clear();
}

}
