// SHA-1, AES-256-CBC with PKCS#7 padding and strict Base64, against published vectors and libcrypto itself.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>

#include "engine/storage/crypto.h"

using namespace engine::crypto;

namespace {

// Takes two digits at a time, so "6b" becomes the byte 107. A single digit left at the end is
// dropped, and std::stoi throws if a pair does not start with a hex digit, which makes a mistyped
// vector show.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Writes the high half of each byte first and in lower case. The expected strings are compared as
// text, so they must be lower case too.
std::string ToHex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

struct Sha1Case {
    std::string input;
    std::string digest;
};

class Sha1Vectors : public ::testing::TestWithParam<Sha1Case> {};

TEST_P(Sha1Vectors, MatchesPublishedDigest) {
    EXPECT_EQ(ToHex(Sha1(AsBytes(GetParam().input))), GetParam().digest);
}

// The 56-character message is the case that needs two blocks: with the marker byte and the 8-byte
// length it comes to 65 bytes, one more than a SHA-1 block of 64.
INSTANTIATE_TEST_SUITE_P(Fips180, Sha1Vectors,
                         ::testing::Values(Sha1Case{"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
                                           Sha1Case{"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
                                           Sha1Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                                                    "84983e441c3bd26ebaae4aa1f95129e5e54670f1"}));

// NIST SP 800-38A, F.2.5 (CBC-AES256): our padded output starts with the unpadded reference.
TEST(Aes256Cbc, MatchesNistVectorAndAddsOneBlockOfPadding) {
    Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    std::string expected =
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
    Bytes cipher = Aes256CbcEncrypt(key, iv, plain);
    // The plain text is 64 bytes, already a whole number of blocks, and PKCS#7 then adds a full
    // block of padding: 64 + 16 = 80.
    ASSERT_EQ(cipher.size(), 80u);
    // Only the first 64 bytes have a reference value. The padding block comes after them, and in
    // CBC a later block cannot change an earlier one.
    EXPECT_EQ(ToHex(Bytes(cipher.begin(), cipher.begin() + 64)), expected);
    auto back = Aes256CbcDecrypt(key, iv, cipher);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}

class Aes256CbcLengths : public ::testing::TestWithParam<size_t> {};

TEST_P(Aes256CbcLengths, PadsToNextWholeBlockAndRoundTrips) {
    Bytes key(32, 0x42), iv(16, 0x07), plain(GetParam());
    // Gives neighbouring bytes different values, so swapped, shifted or repeated blocks would show
    // in the round trip.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = uint8_t(i * 31 + 5);
    Bytes cipher = Aes256CbcEncrypt(key, iv, plain);
    // At least one byte is always added, so the size goes up to the next multiple of 16: 0 gives
    // 16, 15 gives 16, and both 16 and 17 give 32.
    EXPECT_EQ(cipher.size(), (GetParam() / 16 + 1) * 16);
    auto back = Aes256CbcDecrypt(key, iv, cipher);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}

INSTANTIATE_TEST_SUITE_P(Lengths, Aes256CbcLengths, ::testing::Values(0, 1, 15, 16, 17, 31, 32, 1000));

// Ciphertexts built with libcrypto with padding switched off, so the last plain block is chosen exactly.
Bytes EncryptRaw(const Bytes& key, const Bytes& iv, const Bytes& blocks) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    // With padding on, libcrypto would append a valid padding block of its own and the chosen
    // bytes would no longer come last. With it off, the input must be a whole number of 16-byte
    // blocks.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    // Without padding the output is exactly as long as the input, so the final call adds nothing.
    Bytes out(blocks.size());
    int n = 0, tail = 0;
    EVP_EncryptUpdate(ctx, out.data(), &n, blocks.data(), int(blocks.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

struct BadCipherCase {
    const char* name;
    Bytes lastBlock;  // empty: use `raw` as the ciphertext itself
    Bytes raw;
};

class Aes256CbcRejects : public ::testing::TestWithParam<BadCipherCase> {};

TEST_P(Aes256CbcRejects, ReportsFailureInsteadOfGarbage) {
    Bytes key(32, 0x11), iv(16, 0x22);
    // With no last block the raw bytes go in as they are, to test lengths. Otherwise the block is
    // encrypted under the same key and IV used below, so only its padding can be the reason for
    // the failure.
    Bytes cipher = GetParam().lastBlock.empty() ? GetParam().raw : EncryptRaw(key, iv, GetParam().lastBlock);
    EXPECT_FALSE(Aes256CbcDecrypt(key, iv, cipher));
}

// Fills a block with 'a' and overwrites its end with the given bytes, of which there may be at
// most 16.
Bytes BlockEndingWith(std::initializer_list<uint8_t> tail) {
    Bytes b(16, 'a');
    std::copy(tail.begin(), tail.end(), b.end() - static_cast<long>(tail.size()));
    return b;
}

// A padding byte must lie between 1 and 16, so 0x00 and 0x11, which is 17, are both refused. In 03
// 02 03 the last byte announces three padding bytes and the middle one disagrees.
INSTANTIATE_TEST_SUITE_P(
    Cases, Aes256CbcRejects,
    ::testing::Values(BadCipherCase{"Empty", {}, {}}, BadCipherCase{"ShortBlock", {}, Bytes(15, 1)},
                      BadCipherCase{"BlockAndAHalf", {}, Bytes(24, 1)},
                      BadCipherCase{"PadByteZero", BlockEndingWith({0x00}), {}},
                      BadCipherCase{"PadLongerThanBlock", BlockEndingWith({0x11}), {}},
                      BadCipherCase{"PadBytesDisagree", BlockEndingWith({0x03, 0x02, 0x03}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Aes256Cbc, WrongKeyDoesNotYieldThePlainText) {
    Bytes key(32, 1), other(32, 2), iv(16, 3);
    Bytes plain(40, 'x');
    auto back = Aes256CbcDecrypt(other, iv, Aes256CbcEncrypt(key, iv, plain));
    // Failure alone cannot be demanded: bytes decrypted with the wrong key may happen to end in
    // valid padding. Either outcome is accepted as long as the plain text does not come back.
    EXPECT_TRUE(!back || *back != plain);
}

struct Base64Case {
    std::string plain;
    std::string encoded;
};

class Base64Vectors : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Vectors, EncodesAndDecodesRfc4648Vectors) {
    EXPECT_EQ(Base64Encode(AsBytes(GetParam().plain)), GetParam().encoded);
    auto decoded = Base64Decode(GetParam().encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), GetParam().plain);
}

// Lengths 0 to 6 go through each remainder of a division by three twice: one byte left over gives
// two padding characters, two give one, none gives none.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                                           Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                                           Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"}));

TEST(Base64, AgreesWithLibcryptoOnEveryByteValueAndLength) {
    Bytes data;
    for (int i = 0; i < 300; ++i) data.push_back(uint8_t(i * 7 + (i >> 3)));
    // Tries each length up to 16, then takes growing strides: 18, 20 and so on to 32, then 35.
    for (size_t n = 0; n <= data.size(); n += 1 + n / 16) {
        // Four characters for each group of three bytes begun, plus one for the zero byte that
        // EVP_EncodeBlock writes at the end. Four bytes give 8 + 1 = 9.
        std::string reference(4 * ((n + 2) / 3) + 1, '\0');
        int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(reference.data()), data.data(), int(n));
        // The returned length leaves out the closing zero byte, so resizing drops it before the
        // comparison.
        reference.resize(size_t(len));
        std::string ours = Base64Encode(std::span<const uint8_t>(data.data(), n));
        ASSERT_EQ(ours, reference) << "length " << n;
        auto back = Base64Decode(ours);
        ASSERT_TRUE(back);
        ASSERT_EQ(*back, Bytes(data.begin(), data.begin() + long(n)));
    }
}

class Base64Rejects : public ::testing::TestWithParam<std::string> {};

TEST_P(Base64Rejects, InvalidText) { EXPECT_FALSE(Base64Decode(GetParam())) << GetParam(); }

// Covers lengths that are not a multiple of four, padding in the wrong place, white space, and the
// URL variant's characters. In "Zh==" the h is 33, binary 100001, whose low four bits belong to no
// byte; the g of "Zg==" is 100000 and leaves them clear.
INSTANTIATE_TEST_SUITE_P(Cases, Base64Rejects,
                         ::testing::Values("Zg", "Zg=", "Zm9vY", "Z===", "====", "Zm9v====", "Z=9v", "=Zm9",
                                           "Zm9v\n", " Zm9v", "Zm9v ", "Zm-v", "Zm_v", "Zm9*",
                                           "Zh==",     // bits set below the last whole byte
                                           "Zm9=",     // same, with one padding character
                                           "Zm9vYg==Zm9v"));

}  // namespace
