#pragma once
// The byte stream the video player's asynchronous reader pulls from. The reader keeps the
// stream by reference count and calls it from its own thread; it brackets a positioned read
// with Lock and Unlock, so the lock is re-entrant for the Read inside.
#include "platform/base/MediaType.h"
#include "platform/base/Types.h"

class CAsyncStream {
public:
    // The count starts at 0; the release that brings it back to 0 destroys the stream.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    // S_OK and the position taken when 0 <= position <= Size(); S_FALSE and nothing changed
    // otherwise.
    [[nodiscard]] virtual HRESULT SetPointer(LONGLONG position) = 0;
    // Copies up to `count` bytes from the position into `buffer` and advances the position by
    // what was copied; `bytesRead` (may be null) tells how much. S_OK when every byte up to the
    // count or the end arrived, E_FAIL otherwise (`bytesRead` then counts what did arrive).
    // `align` is accepted for the reader's sake and not used.
    [[nodiscard]] virtual HRESULT Read(BYTE* buffer, DWORD count, BOOL align, DWORD* bytesRead) = 0;
    // Number of bytes; `available` (may be null) receives how many of them can be read now.
    virtual LONGLONG Size(LONGLONG* available = nullptr) = 0;
    // Alignment the reader must keep for positions and lengths, in bytes.
    virtual DWORD Alignment() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual const AM_MEDIA_TYPE& MediaType() const = 0;

    CAsyncStream(const CAsyncStream&) = delete;
    CAsyncStream& operator=(const CAsyncStream&) = delete;

protected:
    // Only the last Release destroys a stream.
    virtual ~CAsyncStream() = default;
    CAsyncStream() = default;
};

// Owners hold streams in utility::intrusive_ptr.
inline void intrusive_ptr_add_ref(CAsyncStream* stream) noexcept { stream->AddRef(); }
inline void intrusive_ptr_release(CAsyncStream* stream) noexcept { stream->Release(); }
