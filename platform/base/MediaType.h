#pragma once
// The media type a byte stream reports to the video player's reader: major type and subtype.
// The player fills in its own format details; a stream names only what its bytes are.
#include "platform/base/Guid.h"

struct AM_MEDIA_TYPE {
    GUID majortype = GUID_NULL;
    GUID subtype = GUID_NULL;

    friend constexpr bool operator==(const AM_MEDIA_TYPE&, const AM_MEDIA_TYPE&) = default;
};

// A stream of bytes that a splitter or parser takes apart.
inline constexpr GUID MEDIATYPE_Stream = {
    0xE436EB83, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};

// Subtypes of a stream.
// No finer kind known: the player probes the bytes itself.
inline constexpr GUID kGenericStreamSubtype = {
    0xE436EB8E, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
// MPEG-2 elementary video (starts with a sequence header).
inline constexpr GUID MEDIASUBTYPE_MPEG2_VIDEO = {
    0xE06D8026, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}};
// MPEG-2 program stream (pack headers).
inline constexpr GUID MEDIASUBTYPE_MPEG2_PROGRAM = {
    0xE06D8022, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}};
// MPEG-2 transport stream (188- or 192-byte packets).
inline constexpr GUID MEDIASUBTYPE_MPEG2_TRANSPORT = {
    0xE06D8023, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}};
