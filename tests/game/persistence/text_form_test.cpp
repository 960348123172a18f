// The record's stored text form: JSON layout, cipher and key, round trips and every unreadable text.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include "engine/storage/crypto.h"
#include "game/build_config.h"
#include "game/persistence/DataInterface.h"
#include "tests/support/log_capture.h"
#include "tests/game/persistence/save_record.h"

using namespace game;
using engine::LogLevel;
using engine::crypto::Bytes;

namespace {

// The start of the line logged for an unreadable text; the decode result's reason follows it
// directly.
const std::string kJsonError = "Errore nel ricavare la struttura dati dal Json. ";

// The key computed here straight from libcrypto's one-shot SHA1, not through the game's code.
Bytes ReferenceKey(const std::string& password) {
    // t[n] holds the password hashed n + 1 times, so t[98] is T99 and t[99] is T100.
    unsigned char t[100][SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(password.data()), password.size(), t[0]);
    for (int n = 1; n < 100; ++n) SHA1(t[n - 1], SHA_DIGEST_LENGTH, t[n]);
    // The first byte is the character '1', 0x31, and not the number 1. With the number the last 12
    // key bytes would come out different.
    unsigned char ext[1 + SHA_DIGEST_LENGTH] = {'1'};
    std::copy(t[98], t[98] + SHA_DIGEST_LENGTH, ext + 1);  // "1" followed by T99
    unsigned char tail[SHA_DIGEST_LENGTH];
    SHA1(ext, sizeof ext, tail);
    // A SHA-1 digest has 20 bytes and the key needs 32, so T100 fills the first 20 and the first
    // 12 bytes of the extra digest fill the rest.
    Bytes key(32);
    std::copy(t[99], t[99] + SHA_DIGEST_LENGTH, key.begin());  // T100
    std::copy(tail, tail + 12, key.begin() + SHA_DIGEST_LENGTH);
    return key;
}

// Deciphers a stored text with libcrypto directly under the reference key and the build's vector.
std::string ReferenceDecrypt(const std::string& stored) {
    // Base64 turns four characters into three bytes, so a buffer as long as the text is more than
    // large enough.
    Bytes cipher(stored.size());
    int n = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(stored.data()), int(stored.size()));
    // EVP_DecodeBlock counts each '=' as a zero byte. One 16-byte block is 24 characters ending in
    // "==", for which it returns 18; taking off 2 gives 16. The text must have at least two
    // characters for this range to be valid.
    n -= int(std::count(stored.end() - 2, stored.end(), '='));
    Bytes key = ReferenceKey(build::kSavePassword);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // AES-CBC reads 16 bytes from the vector's pointer, so the build setting must supply at least
    // that many.
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), reinterpret_cast<const unsigned char*>(build::kSaveIv));
    // Leaves a block of room beyond the cipher text, as EVP_DecryptUpdate may need. The surplus is
    // cut off at the end by the lengths libcrypto reports.
    std::string plain(size_t(n) + 16, '\0');
    int len = 0, tail = 0;
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len, cipher.data(), n);
    // The padding is checked only here. On failure the function returns a marker text, so the
    // caller's comparison fails with something readable.
    int ok = EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    return ok == 1 ? plain.substr(0, size_t(len + tail)) : "<bad padding>";
}

// Named cases: the build's password must never reach a test's name or printed parameter.
struct PasswordCase {
    const char* name;
    std::string password;
    friend void PrintTo(const PasswordCase& c, std::ostream* out) { *out << c.name; }
};

class KeyDerivation : public ::testing::TestWithParam<PasswordCase> {};

// Checks the game's key against two separate calculations: the hand-written chain for all 32
// bytes, and libcrypto's own routine for the part the two schemes share.
TEST_P(KeyDerivation, MatchesIndependentChainAndPbkdf1) {
    const std::string& password = GetParam().password;
    Bytes key = DataInterface::DeriveKey(password);
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(key, ReferenceKey(password));
    // PBKDF1-SHA1, 100 iterations, empty salt: libcrypto's EVP_BytesToKey computes exactly that for its
    // first block.
    unsigned char pbkdf1[32], iv[16];
    // The null pointer is the absent salt and 100 the iteration count. The routine also fills iv,
    // which is not used here but needs its 16 bytes.
    EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), nullptr, reinterpret_cast<const unsigned char*>(password.data()),
                   int(password.size()), 100, pbkdf1, iv);
    // Only the first digest is common to both. Beyond 20 bytes EVP_BytesToKey extends the key in
    // its own way, while the game's key goes on with the digest of "1" and T99.
    EXPECT_EQ(Bytes(key.begin(), key.begin() + 20), Bytes(pbkdf1, pbkdf1 + 20));
}

INSTANTIATE_TEST_SUITE_P(Passwords, KeyDerivation,
                         ::testing::Values(PasswordCase{"TheBuilds", build::kSavePassword}, PasswordCase{"Word", "password"},
                                           PasswordCase{"Empty", ""}, PasswordCase{"Mixed", "Ab1!Ab1!Ab1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every test's name and printed parameter, as CTest and CI logs show them, is free of the cipher settings
// (also as the hex bytes gtest prints for parameters it cannot print otherwise).
TEST(TextForm, NoTestNameOrParameterShowsThePasswordOrVector) {
    // Turns each pair of neighbouring hex digits into a byte and skips everything else, so "41-42"
    // gives "AB". This finds a setting that was printed as hex bytes and not as text.
    auto bytesOf = [](const std::string& printed) {
        std::string bytes;
        for (size_t i = 0; i + 1 < printed.size(); ++i)
            if (std::isxdigit(static_cast<unsigned char>(printed[i])) && std::isxdigit(static_cast<unsigned char>(printed[i + 1]))) {
                bytes.push_back(char(std::stoi(printed.substr(i, 2), nullptr, 16)));
                // Together with the loop's own step this moves past both digits of the pair, so
                // the second is not used again as the start of another byte.
                ++i;
            }
        return bytes;
    };
    const std::string secrets[] = {build::kSavePassword, build::kSaveIv};
    // Walks every suite registered in the test program, so tests from other source files linked
    // into it are checked too.
    const auto& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const auto& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const auto& info = *suite.GetTestInfo(t);
            // gtest returns null for the parameter texts of plain tests, and a null pointer must
            // not be appended to a string, so an empty text takes its place.
            const std::string shown = std::string(suite.name()) + "." + info.name() + " " +
                                      (info.value_param() ? info.value_param() : "") + " " +
                                      (info.type_param() ? info.type_param() : "");
            for (const std::string& secret : secrets) {
                EXPECT_EQ(shown.find(secret), std::string::npos) << suite.name() << "." << info.name();
                EXPECT_EQ(bytesOf(shown).find(secret), std::string::npos) << suite.name() << "." << info.name();
            }
        }
    }
}

TEST(TextForm, StoredTextIsBase64OfAes256CbcUnderDerivedKeyAndBuildVector) {
    const std::string json = DataInterface::GetJsonFromData(persistence_test::FullRecord(), false);
    const std::string stored = DataInterface::GetJsonFromData(persistence_test::FullRecord(), true);
    // The flag of GetJsonFromData does nothing more than pass the same JSON through Crypt.
    EXPECT_EQ(stored, DataInterface::Crypt(json));
    // Some Base64 encoders break long lines. The stored text must be one unbroken run, because the
    // decoder refuses white space inside it.
    EXPECT_EQ(stored.find_first_of("\r\n "), std::string::npos);
    EXPECT_EQ(stored.size() % 4, 0u);
    // Deciphering with libcrypto and the reference key means that an error made alike in the
    // game's Crypt and Decrypt could not cancel itself out.
    EXPECT_EQ(ReferenceDecrypt(stored), json);
}

TEST(TextForm, JsonHasMembersInOrderCompactWithNullsAndShortFloats) {
    // A record as constructed has no lists at all, which are written as null. SaveData::Empty()
    // has lists that exist but hold nothing, written as [] and as empty groups.
    EXPECT_EQ(DataInterface::GetJsonFromData(SaveData{}, false),
              "{\"LivelliVisti\":null,\"LastLevel\":0,\"GameMode\":1,\"ItemSbloccati\":null,\"ArtsByLevels\":null,"
              "\"Language\":\"ENG\",\"Sensitivity\":1,\"MusicVolume\":0.5,\"FxVolume\":0.5}");
    SaveData d = SaveData::Empty();
    d.LivelliVisti = std::vector<int32_t>{2, 0};
    (*d.ArtsByLevels)[3] = {"a"};
    // An erased group must be absent from the text, not written as an empty one, so "5" does not
    // appear below.
    d.ArtsByLevels->erase(5);
    // The three values cover the float forms: 0.1f is written as 0.1 and not with the digits of
    // its nearest double, -3.0f loses its fraction, and 1e-7f uses an exponent.
    d.Sensitivity = 0.1f;
    d.MusicVolume = -3.0f;
    d.FxVolume = 1e-7f;
    EXPECT_EQ(DataInterface::GetJsonFromData(d, false),
              "{\"LivelliVisti\":[2,0],\"LastLevel\":0,\"GameMode\":1,\"ItemSbloccati\":[],"
              "\"ArtsByLevels\":{\"0\":[],\"1\":[],\"2\":[],\"3\":[\"a\"],\"4\":[],\"6\":[]},"
              "\"Language\":\"ENG\",\"Sensitivity\":0.1,\"MusicVolume\":-3,\"FxVolume\":1e-07}");
}

TEST(TextForm, FullRecordRoundTripsFieldByField) {
    const SaveData original = persistence_test::FullRecord();
    test::LogCapture log;
    const std::string stored = DataInterface::GetJsonFromData(original, true);
    SaveDecodeResult back = DataInterface::DecodeSaveText(stored, true);
    ASSERT_EQ(back.status, SaveTextStatus::Parsed) << back.reason;
    const SaveData& d = back.data;
    // The members are compared one at a time so that a failure names the member; the whole-record
    // comparison further down catches anything not listed.
    EXPECT_EQ(d.LivelliVisti, original.LivelliVisti);
    EXPECT_EQ(d.LastLevel, original.LastLevel);
    EXPECT_EQ(d.GameMode, original.GameMode);
    EXPECT_EQ(d.ItemSbloccati, original.ItemSbloccati);
    ASSERT_TRUE(d.ArtsByLevels);
    EXPECT_EQ(d.ArtsByLevels->size(), 7u);
    for (int g = 0; g < 7; ++g) EXPECT_EQ(d.ArtsByLevels->at(g), original.ArtsByLevels->at(g)) << "group " << g;
    EXPECT_EQ(d.Language, original.Language);
    EXPECT_EQ(d.Sensitivity, original.Sensitivity);  // exact: the shortest form reads back as the same float
    EXPECT_EQ(d.MusicVolume, original.MusicVolume);
    EXPECT_EQ(d.FxVolume, original.FxVolume);
    EXPECT_EQ(d, original);
    // Comparing the complete log shows that each direction writes exactly one line and that a good
    // record gives no warning.
    EXPECT_EQ(log.lines, (decltype(log.lines){{LogLevel::Info, "---- Ricavata stringa Json dalla struttura dati"},
                                              {LogLevel::Info, "---- Struttura dati estrapolata correttamente dal Json"}}));
}

TEST(TextForm, EmptyRecordHasDefaultsAndSevenEmptyGroups) {
    test::LogCapture log;
    // The flag asks for deciphering, yet an empty text is accepted and logged as information, not
    // as a cipher error.
    SaveData d = DataInterface::GetDataFromJson("", true);
    EXPECT_EQ(log.lines, (decltype(log.lines){{LogLevel::Info, "Creata una struttura dati vuota perchè il json è vuoto"}}));
    EXPECT_EQ(d.GameMode, 1);
    EXPECT_EQ(d.LastLevel, 0);
    EXPECT_EQ(d.Language, "ENG");
    EXPECT_EQ(d.Sensitivity, 1.0f);
    EXPECT_EQ(d.MusicVolume, 0.5f);
    EXPECT_EQ(d.FxVolume, 0.5f);
    EXPECT_EQ(d.LivelliVisti, std::vector<int32_t>{});
    EXPECT_EQ(d.ItemSbloccati, std::vector<std::string>{});
    ASSERT_TRUE(d.ArtsByLevels);
    ASSERT_EQ(d.ArtsByLevels->size(), 7u);
    for (auto& [key, items] : *d.ArtsByLevels) EXPECT_TRUE(items.empty()) << key;
    // With seven distinct integer keys in order, the first being 0 and the last 6, the groups can
    // only be 0 to 6.
    EXPECT_EQ(d.ArtsByLevels->begin()->first, 0);
    EXPECT_EQ(d.ArtsByLevels->rbegin()->first, 6);
}

TEST(TextForm, MissingMembersKeepCreationValuesSoNoMapWithoutArtsByLevels) {
    SaveDecodeResult r = DataInterface::DecodeSaveText(
        DataInterface::Crypt("{\"LivelliVisti\":[0,1],\"ItemSbloccati\":[\"x\"],\"Language\":\"ENG\",\"Unknown\":3}"), true);
    EXPECT_EQ(r.status, SaveTextStatus::Partial);
    const SaveData& d = r.data;
    // A missing member keeps its value on creation, which for this one is no map at all and not
    // seven empty groups. Code that uses a loaded record must test for it before reading a group.
    EXPECT_FALSE(d.ArtsByLevels);
    EXPECT_EQ(d.LivelliVisti, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(d.ItemSbloccati, std::vector<std::string>{"x"});
    EXPECT_EQ(d.GameMode, 1);
    EXPECT_EQ(d.MusicVolume, 0.5f);
}

TEST(TextForm, EmptyTextCryptsAndDecryptsToEmptyText) {
    // Ordinary block padding would turn an empty text into one full block. Crypt returns an empty
    // text instead, and Decrypt accepts that in return.
    EXPECT_EQ(DataInterface::Crypt(""), "");
    EXPECT_EQ(DataInterface::Decrypt(""), "");
    EXPECT_EQ(DataInterface::Decrypt(DataInterface::Crypt("x")), "x");
    // Decrypt reports a bad text by throwing, while DecodeSaveText turns the same failure into a
    // status and a reason.
    EXPECT_THROW(DataInterface::Decrypt("not base64"), std::invalid_argument);
}

// A stored text whose plain text ends in a chosen, invalid padding, enciphered under the real key.
std::string BadPaddingText() {
    Bytes key = DataInterface::DeriveKey(build::kSavePassword);
    // Two full blocks whose last byte is 0. Valid padding bytes run from 1 to 16, so deciphering
    // succeeds but the padding check must refuse the result.
    Bytes block(32, '{');
    block.back() = 0x00;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), reinterpret_cast<const unsigned char*>(build::kSaveIv));
    // With padding on, libcrypto would add a valid block of its own after the bad byte. With it
    // off the input must be whole blocks, which 32 bytes are, and the output is also 32 bytes.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    Bytes out(32);
    int n = 0, tail = 0;
    EVP_EncryptUpdate(ctx, out.data(), &n, block.data(), 32);
    EVP_EncryptFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    return engine::crypto::Base64Encode(out);
}

std::string Truncated() {
    std::string stored = DataInterface::GetJsonFromData(persistence_test::FullRecord(), true);
    // Dividing by 4 and multiplying again rounds the half down to whole Base64 groups: 108
    // characters give 54, then 52. The text still decodes, so the failure comes from the cipher
    // stage and not from Base64.
    return stored.substr(0, stored.size() / 2 / 4 * 4);  // still Base64, cut on a block boundary or not
}

struct UnreadableCase {
    const char* name;
    std::string stored;
    // A part of the expected reason that tells which stage refused the text, so a case cannot pass
    // by failing somewhere else.
    const char* reasonPart;
};

class UnreadableText : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableText, GivesEmptyRecordAndOneErrorLineWithReason) {
    test::LogCapture log;
    SaveDecodeResult r = DataInterface::DecodeSaveText(GetParam().stored, true);
    EXPECT_EQ(r.status, SaveTextStatus::Unreadable);
    // An unreadable text gives the usable empty record with its seven groups, so callers can go on
    // with the data whatever the status is.
    EXPECT_EQ(r.data, SaveData::Empty());
    EXPECT_NE(r.reason.find(GetParam().reasonPart), std::string::npos) << r.reason;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, kJsonError + r.reason);
    // GetDataFromJson gives the same record but without status or reason. It decodes the text a
    // second time, so it comes after the log has been counted.
    EXPECT_EQ(DataInterface::GetDataFromJson(GetParam().stored, true), SaveData::Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableText,
    ::testing::Values(
        UnreadableCase{"NotBase64", "this is not base64!", "Base64"},
        UnreadableCase{"NewlineInside", [] {
                           std::string s = DataInterface::Crypt("{\"LastLevel\":3}");
                           // The newline goes between two groups of four characters. White space
                           // is ignored only around the text, so this one must make it unreadable.
                           return s.insert(8, "\n");
                       }(), "Base64"},
        UnreadableCase{"SpaceInside", [] {
                           std::string s = DataInterface::Crypt("{\"LastLevel\":3}");
                           return s.insert(4, " ");
                       }(), "Base64"},
        UnreadableCase{"TruncatedMidCharacter", DataInterface::Crypt("{\"LastLevel\":3}").substr(0, 10), "Base64"},
        UnreadableCase{"WrongLength", engine::crypto::Base64Encode(Bytes(20, 7)), "whole number"},
        UnreadableCase{"BadPadding", BadPaddingText(), "padding"},
        UnreadableCase{"TruncatedRecord", Truncated(), "decipher"},
        UnreadableCase{"BadJson", DataInterface::Crypt("{\"LastLevel\":"), "parse error"},
        UnreadableCase{"NotAnObject", DataInterface::Crypt("[1,2]"), "not an object"},
        UnreadableCase{"NotUtf8", DataInterface::Crypt("{\"Language\":\"\xff\"}"), "UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpacedCase {
    const char* name;
    const char* before;
    const char* after;
    friend void PrintTo(const SpacedCase& c, std::ostream* out) { *out << c.name; }
};

class SurroundingWhiteSpace : public ::testing::TestWithParam<SpacedCase> {};

// What an editor or a copy leaves around the text does not cost the player the record.
TEST_P(SurroundingWhiteSpace, IsIgnored) {
    const std::string stored = DataInterface::GetJsonFromData(persistence_test::FullRecord(), true);
    const std::string spaced = GetParam().before + stored + GetParam().after;
    SaveDecodeResult r = DataInterface::DecodeSaveText(spaced, true);
    // The status must be Parsed and not Partial: surrounding white space does not count as a
    // problem with the record.
    EXPECT_EQ(r.status, SaveTextStatus::Parsed) << r.reason;
    EXPECT_EQ(r.data, persistence_test::FullRecord());
    // Decrypt called on its own ignores the same white space, so the trimming is not limited to
    // DecodeSaveText.
    EXPECT_EQ(DataInterface::Decrypt(spaced), DataInterface::GetJsonFromData(persistence_test::FullRecord(), false));
}

INSTANTIATE_TEST_SUITE_P(Cases, SurroundingWhiteSpace,
                         ::testing::Values(SpacedCase{"FinalNewline", "", "\n"}, SpacedCase{"WindowsNewline", "", "\r\n"},
                                           SpacedCase{"SpacesAndTabs", " \t", "  \t "}, SpacedCase{"NewlinesBoth", "\n\n", "\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextForm, OnlyWhiteSpaceIsAnEmptyText) {
    SaveDecodeResult r = DataInterface::DecodeSaveText(" \n\t\r\n", true);
    // Once trimmed nothing is left, so the text counts as empty and not as unreadable.
    EXPECT_EQ(r.status, SaveTextStatus::Empty);
    EXPECT_EQ(r.data, SaveData::Empty());
}

// A record that parses but holds a damaged member: every other member loads, the damaged one keeps its
// value on creation (a bad item or group is left out), and the problems are the reason, in one warning.
struct ProblemCase {
    const char* name;
    // Edits the plain JSON before it is enciphered, so the cipher stages always succeed and only
    // the content is damaged.
    std::function<void(std::string& json)> damage;
    // Applies to the full record the one change the damage should cause. It does nothing where the
    // bad part is simply left out.
    std::function<void(SaveData& expected)> expect;
    const char* reasonPart;
    friend void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.name; }
};

class RecordWithProblems : public ::testing::TestWithParam<ProblemCase> {};

void Replace(std::string& json, const std::string& what, const std::string& with) {
    auto at = json.find(what);
    // If the layout of the JSON changed and the text were not found, the case would go on with an
    // undamaged record. The assertion makes that visible; it leaves only this function, not the
    // calling test.
    ASSERT_NE(at, std::string::npos) << what;
    json.replace(at, what.size(), with);
}

TEST_P(RecordWithProblems, LoadsWhatCanBeReadAndNamesTheProblems) {
    std::string json = DataInterface::GetJsonFromData(persistence_test::FullRecord(), false);
    GetParam().damage(json);
    SaveData expected = persistence_test::FullRecord();
    GetParam().expect(expected);
    test::LogCapture log;
    SaveDecodeResult r = DataInterface::DecodeSaveText(DataInterface::Crypt(json), true);
    EXPECT_EQ(r.status, SaveTextStatus::Partial);
    EXPECT_EQ(r.data, expected);
    EXPECT_NE(r.reason.find(GetParam().reasonPart), std::string::npos) << r.reason;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    // The log line has words of its own around the reason, so the check is for containment, unlike
    // the exact match for unreadable texts.
    EXPECT_NE(log.lines[0].text.find(r.reason), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordWithProblems,
    ::testing::Values(
        ProblemCase{"UnknownMember", [](std::string& j) { Replace(j, "{", "{\"Extra\":1,"); }, [](SaveData&) {}, "\"Extra\""},
        ProblemCase{"DamagedMemberName", [](std::string& j) { Replace(j, "\"GameMode\"", "\"GameModa\""); },
                    [](SaveData& d) { d.GameMode = 1; }, "\"GameMode\" is missing"},
        ProblemCase{"MissingMember", [](std::string& j) { Replace(j, ",\"Language\":\"ITA\"", ""); },
                    [](SaveData& d) { d.Language = "ENG"; }, "\"Language\" is missing"},
        ProblemCase{"WrongType", [](std::string& j) { Replace(j, "\"GameMode\":2", "\"GameMode\":\"2\""); },
                    [](SaveData& d) { d.GameMode = 1; }, "GameMode is not an integer"},
        ProblemCase{"IntOutOfRange", [](std::string& j) { Replace(j, "\"LastLevel\":5", "\"LastLevel\":4294967296"); },
                    [](SaveData& d) { d.LastLevel = 0; }, "32-bit"},
        ProblemCase{"FloatOutOfRange", [](std::string& j) { Replace(j, "\"MusicVolume\":0.73", "\"MusicVolume\":1e300"); },
                    [](SaveData& d) { d.MusicVolume = 0.5f; }, "MusicVolume"},
        ProblemCase{"BadListItem", [](std::string& j) { Replace(j, "[0,3,", "[0,\"x\",3,"); }, [](SaveData&) {},
                    "LivelliVisti item 1"},
        ProblemCase{"ListOfTheWrongKind", [](std::string& j) { Replace(j, "\"LivelliVisti\":[0,3,1,2,6,5,4]", "\"LivelliVisti\":7"); },
                    [](SaveData& d) { d.LivelliVisti.reset(); }, "LivelliVisti is not an array"},
        ProblemCase{"BadGroupKey", [](std::string& j) { Replace(j, "\"ArtsByLevels\":{", "\"ArtsByLevels\":{\"one\":[\"a\"],"); },
                    [](SaveData&) {}, "group \"one\""},
        ProblemCase{"GroupBeyondTheSeven", [](std::string& j) { Replace(j, "\"ArtsByLevels\":{", "\"ArtsByLevels\":{\"7\":[\"a\"],"); },
                    [](SaveData&) {}, "group \"7\""},
        ProblemCase{"NegativeGroup", [](std::string& j) { Replace(j, "\"ArtsByLevels\":{", "\"ArtsByLevels\":{\"-1\":[],"); },
                    [](SaveData&) {}, "group \"-1\""}),
    [](const auto& info) { return std::string(info.param.name); });

// An edited file with a great many groups: the seven are kept, the rest named in a short reason.
TEST(TextForm, ThousandsOfGroupsKeepTheSevenAndAShortReason) {
    std::string json = "{\"ArtsByLevels\":{";
    // Writes groups "0" to "19999", each with one item named after its number, and a comma before
    // each group but the first.
    for (int g = 0; g < 20000; ++g) json += (g ? ",\"" : "\"") + std::to_string(g) + "\":[\"i" + std::to_string(g) + "\"]";
    json += "}}";
    test::LogCapture log;
    SaveDecodeResult r = DataInterface::DecodeSaveText(json, false);
    ASSERT_EQ(r.status, SaveTextStatus::Partial);
    ASSERT_TRUE(r.data.ArtsByLevels);
    EXPECT_EQ(r.data.ArtsByLevels->size(), 7u);
    // The item "i6" shows that the last group kept still has its own content, not that of a later
    // one.
    EXPECT_EQ(r.data.ArtsByLevels->at(6), std::vector<std::string>{"i6"});
    // With 19993 groups refused, a reason that named each would be enormous. It stays short and
    // says that there are more.
    EXPECT_LT(r.reason.size(), 2000u);
    EXPECT_NE(r.reason.find("more"), std::string::npos);
}

TEST(TextForm, UnserialisableRecordGivesEmptyTextAndErrorLine) {
    SaveData badText = SaveData::Empty();
    // 0xC3 opens a two-byte UTF-8 character whose second byte is missing here. The other record
    // holds a NaN, for which JSON has no number form.
    badText.Language = "\xc3";
    SaveData badFloat = SaveData::Empty();
    badFloat.Sensitivity = std::numeric_limits<float>::quiet_NaN();
    for (const SaveData& d : {badText, badFloat}) {
        // Created inside the loop, so each record is checked against its own single line.
        test::LogCapture log;
        // The empty text means failure here. Read back it would count as an empty record, so it
        // must not be stored in place of a save.
        EXPECT_EQ(DataInterface::GetJsonFromData(d, true), "");
        EXPECT_EQ(log.lines, (decltype(log.lines){{LogLevel::Error, "---- Errore nel convertire la struttura dati in Json"}}));
    }
}

}  // namespace
