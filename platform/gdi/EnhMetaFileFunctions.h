#pragma once
// Enhanced metafiles as objects of the handle table: made from their bytes, which are checked
// whole before any is kept, asked for their header, and deleted.
#include "platform/base/Types.h"
#include "platform/gdi/EnhMetaRecords.h"

inline constexpr DWORD OBJ_ENHMETAFILE = 13;

// A metafile holding a copy of the `size` bytes. Null (ERROR_INVALID_DATA) unless they are one
// well-formed metafile: an EMR_HEADER record first, at least 88 bytes and no shorter than its
// size says, signed " EMF", whose byte count is `size` and whose record count is the number of
// records; every record of a size that is a multiple of 4, at least 8 and within the bytes; an
// EMR_EOF last, ending the bytes. ERROR_INVALID_PARAMETER for null bytes.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes);
// With a null header: how many bytes of ENHMETAHEADER the stored header record fills (88 to
// 108). Else copies at most `size` bytes of ENHMETAHEADER into `header`, the fields the stored
// record does not reach as zero, and answers the count copied. 0 (ERROR_INVALID_HANDLE) for a
// handle that names no metafile.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
// FALSE (ERROR_INVALID_HANDLE) for a handle that names no metafile; DeleteObject refuses one.
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
