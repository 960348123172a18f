// SHA-1 and AES-256-CBC through libcrypto's EVP interface; Base64 written out by hand so that decoding
// can be strict (OpenSSL's block decoder accepts whitespace and miscounts padding).
#include "engine/storage/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/core/assert.h"

namespace engine::crypto {
namespace {

// Fetched once: an implicit fetch on every call costs more than ciphering a whole save.
const EVP_MD* Sha1Method() {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    ENGINE_ASSERT(md, "libcrypto has no SHA-1");
    return md;
}

const EVP_CIPHER* AesCbcMethod() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    ENGINE_ASSERT(cipher, "libcrypto has no AES-256-CBC");
    return cipher;
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

CipherCtx NewCipher(std::span<const uint8_t> key, std::span<const uint8_t> iv, bool encrypt) {
    ENGINE_ASSERT(key.size() == kAes256KeySize, "AES-256 needs a 32-byte key");
    ENGINE_ASSERT(iv.size() == kAesBlockSize, "AES-CBC needs a 16-byte initialisation vector");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    ENGINE_ASSERT(ctx, "out of memory for a cipher context");
    int ok = EVP_CipherInit_ex2(ctx.get(), AesCbcMethod(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr);
    ENGINE_ASSERT(ok == 1, "cannot start AES-256-CBC");
    return ctx;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

Bytes Sha1(std::span<const uint8_t> data) {
    Bytes out(kSha1Size);
    unsigned int size = 0;
    int ok = EVP_Digest(data.data(), data.size(), out.data(), &size, Sha1Method(), nullptr);
    ENGINE_ASSERT(ok == 1 && size == kSha1Size, "SHA-1 failed");
    return out;
}

Bytes Aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plain) {
    CipherCtx ctx = NewCipher(key, iv, true);
    Bytes out(plain.size() + kAesBlockSize);
    int written = 0, tail = 0;
    int ok = EVP_EncryptUpdate(ctx.get(), out.data(), &written, plain.data(), static_cast<int>(plain.size()));
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail);
    ENGINE_ASSERT(ok == 1, "AES-256-CBC encryption failed");
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

std::optional<Bytes> Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> cipher) {
    if (cipher.empty() || cipher.size() % kAesBlockSize != 0) return std::nullopt;
    CipherCtx ctx = NewCipher(key, iv, false);
    Bytes out(cipher.size());
    int written = 0, tail = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, cipher.data(), static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        ERR_clear_error();  // a bad padding is our answer, not a pending library error
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

std::string Base64Encode(std::span<const uint8_t> data) {
    std::string out((data.size() + 2) / 3 * 4, '=');
    size_t o = 0, i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        out[o++] = kAlphabet[v >> 18];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = kAlphabet[(v >> 6) & 63];
        out[o++] = kAlphabet[v & 63];
    }
    size_t rest = data.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t(data[i]) << 16 | (rest == 2 ? uint32_t(data[i + 1]) << 8 : 0);
        out[o++] = kAlphabet[v >> 18];
        out[o++] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) out[o++] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    Bytes out(text.size() / 4 * 3 - padding);
    const size_t fullQuads = padding ? text.size() / 4 - 1 : text.size() / 4;
    size_t o = 0;
    for (size_t q = 0; q < fullQuads; ++q) {
        const char* c = text.data() + q * 4;
        int a = kDecode[uint8_t(c[0])], b = kDecode[uint8_t(c[1])], d = kDecode[uint8_t(c[2])], e = kDecode[uint8_t(c[3])];
        if ((a | b | d | e) < 0) return std::nullopt;
        uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(d) << 6 | uint32_t(e);
        out[o++] = uint8_t(v >> 16);
        out[o++] = uint8_t(v >> 8);
        out[o++] = uint8_t(v);
    }
    if (padding) {
        const char* c = text.data() + text.size() - 4;
        int a = kDecode[uint8_t(c[0])], b = kDecode[uint8_t(c[1])];
        int d = padding == 1 ? kDecode[uint8_t(c[2])] : 0;
        if ((a | b | d) < 0) return std::nullopt;
        uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(d) << 6;
        // The bits below the last whole byte must be zero, or two texts would decode alike.
        if (padding == 2 ? (v & 0xFFFF) != 0 : (v & 0xFF) != 0) return std::nullopt;
        out[o++] = uint8_t(v >> 16);
        if (padding == 1) out[o++] = uint8_t(v >> 8);
    }
    return out;
}

}  // namespace engine::crypto
