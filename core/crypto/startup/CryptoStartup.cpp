// Linked into every program that uses the crypto library: the guard below initialises the
// library (OpenSSL providers, random generator, self tests) before main, and a failure ends
// the process with one line on the standard error stream.
#include "core/crypto/CryptoLibGuard.h"
