#pragma once
#include <string>

// A new, practically unique UID under root (a UID prefix without the trailing "."): the root, a
// ".", then two unsigned 64-bit numbers from 16 random bytes run together, cut to the 64
// characters of a DICOM UI value.
std::string GenerateUid(const char* root);
