/*
 * Decodes a JPEG 2000 code stream through three callbacks that OpenJPEG uses to pull bytes from a
 * buffer. They share one PlainMemory, whose position is where the next read starts. The caller
 * keeps ownership of input and output, and the codec, stream and image are freed on success and
 * failure alike.
 */
#pragma once
// OpenJPEG decoding a JPEG 2000 code stream from plain memory, as a program using the library
// directly would: the baseline the DICOM source's JPEG 2000 path is set beside.
#include <openjpeg.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace QvBench {

struct PlainMemory {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

// Decodes the first component into `output` (`count` samples, truncated to 16 bits); false when
// the library fails.
inline bool DecodeJpeg2000FromPlainMemory(const std::uint8_t* data, std::size_t size, std::uint16_t* output,
                                          std::size_t count)
{
    PlainMemory memory{data, size, 0};
    // J2K means a bare code stream, as DICOM stores it, not a JP2 file with boxes.
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_setup_decoder(codec, &parameters);
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    opj_stream_set_user_data(stream, &memory, nullptr);
    opj_stream_set_user_data_length(stream, memory.size);
    opj_stream_set_read_function(stream, [](void* buffer, OPJ_SIZE_T wanted, void* user) -> OPJ_SIZE_T {
        auto* m = static_cast<PlainMemory*>(user);
        const std::size_t take = std::min<std::size_t>(wanted, m->size - m->position);
        // OpenJPEG takes -1, not 0, as the end of the stream.
        if (take == 0)
            return static_cast<OPJ_SIZE_T>(-1);
        std::memcpy(buffer, m->data + m->position, take);
        m->position += take;
        return take;
    });
    opj_stream_set_skip_function(stream, [](OPJ_OFF_T skipped, void* user) -> OPJ_OFF_T {
        auto* m = static_cast<PlainMemory*>(user);
        m->position = std::size_t(std::min<OPJ_OFF_T>(OPJ_OFF_T(m->size), OPJ_OFF_T(m->position) + skipped));
        return skipped;
    });
    opj_stream_set_seek_function(stream, [](OPJ_OFF_T position, void* user) -> OPJ_BOOL {
        auto* m = static_cast<PlainMemory*>(user);
        // A position equal to the size is accepted; the next read then reports the end.
        if (position < 0 || std::size_t(position) > m->size)
            return OPJ_FALSE;
        m->position = std::size_t(position);
        return OPJ_TRUE;
    });
    opj_image_t* image = nullptr;
    // The header has to be read first, since it creates the image that opj_decode fills.
    const bool decoded = opj_read_header(stream, codec, &image) && opj_decode(codec, stream, image) &&
                         opj_end_decompress(codec, stream);
    if (decoded) {
        const OPJ_INT32* values = image->comps[0].data;
        // `count` must not exceed the component's samples. Negative values wrap, so -1 becomes
        // 65535.
        for (std::size_t i = 0; i < count; ++i)
            output[i] = static_cast<std::uint16_t>(values[i]);
    }
    opj_image_destroy(image);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    return decoded;
}

}
