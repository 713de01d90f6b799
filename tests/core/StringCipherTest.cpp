/*
 * Checks the text cipher against a second implementation built directly on OpenSSL. The stored
 * form is Base64 of a 16-byte IV block, the full data blocks and a final block whose last byte
 * counts the text bytes in it. KeyOf and Cbc rebuild the key and the AES-256-CBC step, so the
 * tests can open what TStringCipher wrote, and Stored can make blocks that Encrypt would not
 * produce. The default pass phrase links these helpers to the program's own routines.
 */
#include "core/RegIniObj.h"
#include "core/StringCipher.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/sha.h>

using namespace zel;

namespace {

const QString DefaultPhrase = QLatin1String(TRegIniObj::DefaultCipherPassPhrase);

QByteArray KeyOf(const QString& phrase)
{
    const QByteArray p = phrase.toUtf8();
    // The key is the SHA-256 digest of the phrase in UTF-8; its 32 bytes are exactly the key
    // length of AES-256.
    QByteArray key(SHA256_DIGEST_LENGTH, '\0');
    SHA256(reinterpret_cast<const unsigned char*>(p.constData()), p.size(), reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

// Plain AES-256-CBC without padding, written independently of the code under test.
QByteArray Cbc(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& in)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                      reinterpret_cast<const unsigned char*>(iv.constData()), encrypt ? 1 : 0);
    // OpenSSL pads by default, which would add a block on encrypting and check and strip one on
    // decrypting. With padding off the input must be whole blocks, and the count byte stays
    // visible.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    QByteArray out(in.size() + 16, '\0');
    int len = 0, tail = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                     reinterpret_cast<const unsigned char*>(in.constData()), in.size());
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(len + tail);
    return out;
}

// Stored form of raw blocks after an IV block, enciphered under the default pass phrase.
QString Stored(const QByteArray& blocks)
{
    // A fixed IV makes the stored text the same in every run.
    const QByteArray iv(16, '\x5A');
    return QString::fromLatin1((iv + Cbc(true, KeyOf(DefaultPhrase), iv, blocks)).toBase64());
}

struct LengthCase {
    int length;
    // Length 17 takes an IV block, one full data block and a final block, 48 bytes or 64 Base64
    // characters. Length 16 takes as many, since a full last block is still followed by a final
    // block with count 0.
    int storedChars;
    int finalCount;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.length << " bytes"; }

class CipherLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(CipherLengths, StoredFormAndRoundTrip)
{
    const LengthCase& c = GetParam();
    const TStringCipher cipher(DefaultPhrase);
    QString text;
    for (int i = 0; i < c.length; ++i)
        text += QChar(u'a' + i % 26);

    const QString stored = cipher.Encrypt(text);
    ASSERT_EQ(stored.size(), c.storedChars);
    EXPECT_EQ(cipher.Decrypt(stored), text);

    // Independent reading of the stored form: IV block, data blocks, final block with count.
    const QByteArray raw = QByteArray::fromBase64(stored.toLatin1());
    ASSERT_EQ(raw.size(), 16 * (c.length / 16 + 2));
    const QByteArray plain = Cbc(false, KeyOf(DefaultPhrase), raw.left(16), raw.mid(16));
    EXPECT_EQ(static_cast<int>(plain.at(plain.size() - 1)), c.finalCount);
    EXPECT_EQ(plain.left(c.length), text.toLatin1());
    // The bytes between the text and the count are zero: 14 of them for a text of length 1, and 15
    // for length 16.
    EXPECT_EQ(plain.mid(c.length, plain.size() - c.length - 1), QByteArray(plain.size() - c.length - 1, '\0'));
}

INSTANTIATE_TEST_SUITE_P(Lengths, CipherLengths, ::testing::Values(
    LengthCase{1, 44, 1}, LengthCase{15, 44, 15}, LengthCase{16, 64, 0}, LengthCase{17, 64, 1},
    LengthCase{32, 88, 0}, LengthCase{49, 108, 1}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return "Length" + std::to_string(info.param.length); });

TEST(StringCipher, EmptyAndLatin1Text)
{
    const TStringCipher cipher(DefaultPhrase);
    EXPECT_TRUE(cipher.Encrypt(QString()).isEmpty());
    EXPECT_TRUE(cipher.Decrypt(QString()).isEmpty());

    const QString latin1 = QString::fromUtf8("Déjà vu ÿ©±");
    const QString stored = cipher.Encrypt(latin1);
    // The 11 characters take one byte each and fit the final block. As UTF-8 they would take 16
    // bytes, need one more block and give 64 characters.
    EXPECT_EQ(stored.size(), 44);
    EXPECT_EQ(cipher.Decrypt(stored), latin1);
    const QByteArray raw = QByteArray::fromBase64(stored.toLatin1());
    EXPECT_EQ(Cbc(false, KeyOf(DefaultPhrase), raw.left(16), raw.mid(16)).left(latin1.size()), latin1.toLatin1());
}

TEST(StringCipher, SameTextTwiceGivesDifferentStoredTexts)
{
    const TStringCipher cipher(DefaultPhrase);
    const QString a = cipher.Encrypt(QStringLiteral("secret"));
    const QString b = cipher.Encrypt(QStringLiteral("secret"));
    // Key, text and filling are the same both times, so the difference can only come from a new IV
    // for each call.
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 44);
    EXPECT_EQ(b.size(), 44);
}

TEST(StringCipher, DamagedOrForeignInputDecryptsToEmpty)
{
    const TStringCipher cipher(DefaultPhrase);
    // A final block holds at most 15 text bytes beside its count, so 16 and 255 are out of range
    // while 15 is the limit.
    QByteArray finalCount16(16, 'x');
    finalCount16[15] = 16;
    QByteArray finalCount255(16, 'x');
    finalCount255[15] = char(0xFF);
    QByteArray finalCount15(16, 'x');
    finalCount15[15] = 15;
    const QString good = cipher.Encrypt(QStringLiteral("password"));

    struct Damaged {
        const char* what;
        QString stored;
    };
    // The lengths matter: 40 bytes are two and a half blocks, and the first 40 characters of the
    // good text decode to 30 bytes instead of 32.
    const Damaged cases[] = {
        {"not Base64", QStringLiteral("@@@@not base64!!")},
        {"not whole blocks", QString::fromLatin1(QByteArray(40, 'a').toBase64())},
        {"IV block only", QString::fromLatin1(QByteArray(16, 'a').toBase64())},
        {"truncated", good.left(40)},
        {"count 16", Stored(finalCount16)},
        {"count 255", Stored(finalCount255)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(cipher.Decrypt(c.stored).isEmpty()) << c.what;

    // A final count of 15 is the largest one kept.
    EXPECT_EQ(cipher.Decrypt(Stored(finalCount15)), QStringLiteral("xxxxxxxxxxxxxxx"));
}

TEST(StringCipher, KeyFollowsThePassPhrase)
{
    const TStringCipher ours(DefaultPhrase);
    const TStringCipher other(QStringLiteral("another phrase"));
    QByteArray block(32, 'p');
    // The second block keeps the letter p in its unused bytes, so the expected result also shows
    // that decrypting goes by the count and does not demand zeros there.
    block[31] = 0; // one data block, empty final block
    const QString stored = Stored(block);
    EXPECT_EQ(ours.Decrypt(stored), QString(16, QLatin1Char('p')));
    // A wrong key scrambles the count along with the text, so the result may be empty or
    // scrambled; the test asks only that it is not the plain text.
    EXPECT_NE(other.Decrypt(stored), QString(16, QLatin1Char('p')));
    EXPECT_EQ(other.Decrypt(other.Encrypt(QStringLiteral("abc"))), QStringLiteral("abc"));
}

TEST(StringCipher, ProgramRoutinesUseTheDefaultPassPhrase)
{
    // The run's settings hold no pass phrase, so the program cipher is keyed from the default.
    const TStringCipher reference(DefaultPhrase);
    // Each direction is crossed with the reference cipher; a mere round trip would also pass under
    // some other phrase.
    EXPECT_EQ(DecryptText(reference.Encrypt(QStringLiteral("Admin"))), QStringLiteral("Admin"));
    EXPECT_EQ(reference.Decrypt(EncryptText(QStringLiteral("Admin"))), QStringLiteral("Admin"));
    EXPECT_TRUE(EncryptText(QString()).isEmpty());
    EXPECT_TRUE(DecryptText(QStringLiteral("garbage")).isEmpty());
}

} // namespace
