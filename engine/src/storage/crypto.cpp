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
    // The fetched digest is kept for the life of the program and never freed, so callers borrow
    // the pointer.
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

// Starts a context for either direction, so encryption and decryption share the same key and IV
// checks. Wrong sizes are caller errors and hit an assertion instead of being returned. Padding is
// never switched off, so libcrypto's default PKCS#7 padding applies both ways.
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

// Maps each byte to its 6-bit value, 'A' to 0 and '/' to 63, and everything else to -1. '=' is not
// in the alphabet either, so a padding sign in the wrong place counts as invalid. The table has
// 256 entries so that any byte can index it unchecked.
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

// Padding adds 1 to 16 bytes, so one spare block is enough room. For 20 bytes the buffer is 36:
// the update writes 16, the final call writes the padded last block of 16, and the result is cut
// to 32. A plain text of exactly 16 bytes also gives 32.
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

// Returns false with out empty when the length or the padding is wrong. An empty input is refused
// because even an empty plain text encrypts to one block. Padding is the only check on the
// content, so a wrong key can occasionally pass and yield garbage.
bool Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> cipher,
                      Bytes& out) {
    out.clear();
    if (cipher.empty() || cipher.size() % kAesBlockSize != 0) return false;
    CipherCtx ctx = NewCipher(key, iv, false);
    out.resize(cipher.size());
    int written = 0, tail = 0;
    // The update holds back the last block, since it may contain padding; the final call strips
    // that and appends what remains. For 32 bytes that is 16, then 0 to 15.
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, cipher.data(), static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        ERR_clear_error();  // a bad padding is our answer, not a pending library error
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(written + tail));
    return true;
}

std::optional<Bytes> Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> cipher) {
    Bytes out;
    if (!Aes256CbcDecrypt(key, iv, cipher, out)) return std::nullopt;
    return out;
}

std::string Base64Encode(std::span<const uint8_t> data) {
    // Prefilling with '=' means the tail below only overwrites the characters that carry data. One
    // byte gives a size of (1 + 2) / 3 * 4 = 4, of which two are written and "==" stays.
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

// Accepts only whole groups of four, with '=' solely at the end. Empty text succeeds with empty
// output; on failure out is left empty.
bool Base64Decode(std::string_view text, Bytes& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    out.resize(text.size() / 4 * 3 - padding);
    // A padded last group is kept out of the main loop, which writes three bytes per group and
    // would run past the shortened output.
    const size_t fullQuads = padding ? text.size() / 4 - 1 : text.size() / 4;
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    uint8_t* o = out.data();
    int invalid = 0;  // collects the sign bit of every lookup; checked once at the end
    for (size_t q = 0; q < fullQuads; ++q, in += 4, o += 3) {
        int a = kDecode[in[0]], b = kDecode[in[1]], c = kDecode[in[2]], d = kDecode[in[3]];
        // Valid values are 0 to 63, so a single -1 makes the OR negative for good. Bytes written
        // from a bad group are harmless because out is cleared at the end.
        invalid |= a | b | c | d;
        uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
        o[0] = uint8_t(v >> 16);
        o[1] = uint8_t(v >> 8);
        o[2] = uint8_t(v);
    }
    if (padding) {
        int a = kDecode[in[0]], b = kDecode[in[1]];
        // With two padding signs in[2] is '=', whose lookup would give -1 and reject valid text,
        // so 0 stands in.
        int c = padding == 1 ? kDecode[in[2]] : 0;
        invalid |= a | b | c;
        // "TQ==" has values 19 and 16, giving 0x4D0000 and the single byte 0x4D. "TR==" gives
        // 0x4D1000, whose leftover bit makes it invalid.
        uint32_t v = uint32_t(a & 63) << 18 | uint32_t(b & 63) << 12 | uint32_t(c & 63) << 6;
        // The bits below the last whole byte must be zero, or two texts would decode alike.
        if (padding == 2 ? (v & 0xFFFF) != 0 : (v & 0xFF) != 0) invalid = -1;
        o[0] = uint8_t(v >> 16);
        if (padding == 1) o[1] = uint8_t(v >> 8);
    }
    if (invalid < 0) {
        out.clear();
        return false;
    }
    return true;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    Bytes out;
    if (!Base64Decode(text, out)) return std::nullopt;
    return out;
}

}  // namespace engine::crypto
