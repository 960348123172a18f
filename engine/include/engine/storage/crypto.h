// Hashing, symmetric cipher and Base64 over byte buffers (backed by OpenSSL's libcrypto).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;

inline constexpr std::size_t kSha1Size = 20;
inline constexpr std::size_t kAes256KeySize = 32;
inline constexpr std::size_t kAesBlockSize = 16;

// The bytes of a text, without copying.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// SHA-1 digest (20 bytes).
Bytes Sha1(std::span<const uint8_t> data);

// AES-256 in CBC mode with PKCS#7 padding. key must be 32 bytes and iv 16 bytes (asserted).
// The ciphertext is always a whole number of blocks, one more than the plain text fills.
Bytes Aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plain);
// Absent when the ciphertext is empty, not a whole number of blocks, or its padding is wrong
// (which is also what a wrong key or vector usually gives).
std::optional<Bytes> Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> cipher);
// The same into out, reusing its capacity (a caller that keeps the buffer allocates nothing); false on failure.
bool Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> cipher,
                      Bytes& out);

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string Base64Encode(std::span<const uint8_t> data);
// Absent for anything that is not exactly such a text: a length that is not a multiple of 4, a character
// outside the alphabet (whitespace included), misplaced padding or non-zero bits before the padding.
std::optional<Bytes> Base64Decode(std::string_view text);
// The same into out, reusing its capacity; false for an invalid text.
bool Base64Decode(std::string_view text, Bytes& out);

}  // namespace engine::crypto
