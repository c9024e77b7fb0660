#pragma once
// Fonts the program brings along in memory: private to the process, found by their face names
// like installed ones until they are removed.
#include "platform/base/Types.h"

// Adds the fonts of a font file's bytes (a TrueType or OpenType file, or a collection); answers a
// handle for their removal, with the number of fonts added in *fontsAdded. Null for bytes that
// hold no font (ERROR_INVALID_DATA) or bad arguments (ERROR_INVALID_PARAMETER); nothing is
// added then.
HANDLE AddFontMemResourceEx(void* font, DWORD size, void* reserved, DWORD* fontsAdded);
// Removes the fonts that handle added; FALSE (ERROR_INVALID_HANDLE) for any other handle.
BOOL RemoveFontMemResourceEx(HANDLE fonts);

namespace platform {

// Changes whenever the process's own fonts change, so that each thread's font map knows to
// forget the fonts it has matched.
unsigned MemoryFontsGeneration();

}
