#pragma once
// The self-test groups of the crypto library, run in this order by CryptoRunSelfTests.
// Each returns null on success, else its failure text (static storage of the group).

const char* CryptoRandomSelfTest();
const char* CryptoHashSelfTest();
const char* CryptoHmacSelfTest();
const char* CryptoAesSelfTest();
const char* CryptoDsaSelfTest();
const char* CryptoRsaSelfTest();
const char* CryptoEdDsaSelfTest();
