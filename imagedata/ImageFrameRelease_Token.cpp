/*
 * Gives up the buffer's token and then the hook itself, so nothing may touch the hook after
 * Release.
 */
#include "imagedata/ImageFrameRelease_Token.h"
#include <utility>

namespace ImageData {

ImageFrameRelease_Token::ImageFrameRelease_Token(ManagedMemory::Token token) noexcept : m_token(std::move(token)) {}

void ImageFrameRelease_Token::Release(FrameData&)
{
    m_token.Release();
    delete this;
}

FrameDataRefCounter* ImageFrameRelease_Token::GetRefCounter(const Data*, void*, std::uint64_t) { return &m_counter; }

}
