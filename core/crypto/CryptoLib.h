#pragma once
// The frame of the program's crypto library: error codes, the per-thread last-error slot,
// the one-time initialisation with its self tests, and the fatal-error path.
//
// Every operation of the library returns true on success and leaves CRYPTO_OK or one of the
// codes below in the calling thread's last-error slot. Handles are opaque records owned by
// the caller from their Create call to their Free call; a handle is used by one thread at a
// time.
#include <cstdint>

inline constexpr int CRYPTO_OK = 0;
inline constexpr int CRYPTO_E_UNSUPPORTED = -1;      // unknown algorithm, type or digest word
inline constexpr int CRYPTO_E_NO_MEMORY = -2;        // a record could not be allocated
inline constexpr int CRYPTO_E_BAD_HANDLE = -3;       // null handle or wrong tag
inline constexpr int CRYPTO_E_BUFFER_TOO_SMALL = -4; // the needed size has been written back
inline constexpr int CRYPTO_E_BAD_PARAM = -5;        // unknown id, wrong length, null pointer
inline constexpr int CRYPTO_E_BAD_STATE = -6;        // not allowed in the handle's state
inline constexpr int CRYPTO_E_BAD_DATA = -7;         // malformed input
inline constexpr int CRYPTO_E_BACKEND = -8;          // an OpenSSL call failed
inline constexpr int CRYPTO_E_UNAVAILABLE = -9;      // initialisation failed or fetch failed

// Version of the library; its text enters the random generator's seed.
struct CryptoLibVersionRecord {
    const char* text;
    int major;
    int minor;
    int patch;
    const char* branch;
    const char* revision;
};
extern const CryptoLibVersionRecord CryptoLibVersion;

// Initialises the library once per process: OpenSSL, its "legacy" and "default" providers,
// the random generator and the self tests. Returns true once that has succeeded; any
// failure ends the process through CryptoFatalError. Leaves the last-error slot as it is.
bool CryptoLibInitialize();
// True when the initialisation has run and failed.
bool CryptoLibInitFailed();

int CryptoGetLastError();
void CryptoSetLastError(int code);

// The two ends of every operation: leave `code` in the calling thread's last-error slot and
// answer false, or leave success and answer true.
inline bool CryptoFail(int code)
{
    CryptoSetLastError(code);
    return false;
}
inline bool CryptoSucceed()
{
    CryptoSetLastError(CRYPTO_OK);
    return true;
}

// Writes "zo-crypto fatal error" (and ": " and the text when it is not empty) as one line to
// the standard error stream and aborts.
[[noreturn]] void CryptoFatalError(const char* text);

// Null when every self test passes, else the first failure's text (static storage).
const char* CryptoRunSelfTests();

// Reference count of the static guards; the first increment initialises the library.
void CryptoLibAddRef();
void CryptoLibRelease();
