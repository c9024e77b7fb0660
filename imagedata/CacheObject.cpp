/*
 * Both functions move the given reference in; SetBuffer thereby gives up the handle's reference to
 * any previous buffer.
 */
#include "imagedata/CacheObject.h"
#include <utility>

namespace Section {

CacheObject::CacheObject(utility::intrusive_ptr<CacheBuffer> buffer) noexcept : m_buffer(std::move(buffer)) {}

void CacheObject::SetBuffer(utility::intrusive_ptr<CacheBuffer> buffer) noexcept { m_buffer = std::move(buffer); }

}
