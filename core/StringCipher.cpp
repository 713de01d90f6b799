/*
 * Enciphers short texts to Base64 and back with AES-256-CBC through OpenSSL. The constructor
 * digests the pass phrase into the key; Encrypt pads the text, draws an IV and puts it before the
 * cipher blocks, and Decrypt undoes these steps in reverse. Both go through runCbc, which reports
 * failure as an empty array; the callers notice it by comparing sizes. Encrypt then raises, while
 * Decrypt gives empty text.
 */
#include "core/StringCipher.h"

#include "core/RegIniObj.h"

#include <QByteArrayView>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace zel {

namespace {

constexpr int BlockSize = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The AES-256-CBC implementation, fetched from the provider once for the whole run (the
// cipher object is shared by every thread); an initialisation handed EVP_aes_256_cbc() looks
// it up again each time.
const EVP_CIPHER* Aes256Cbc()
{
    static EVP_CIPHER* const fetched = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return fetched ? fetched : EVP_aes_256_cbc();
}

// AES-256-CBC over whole blocks, no padding; empty on any failure.
QByteArray runCbc(bool encrypt, const QByteArray& key, QByteArrayView iv, QByteArrayView in)
{
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return {};
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    // Reads 32 key bytes and 16 IV bytes through bare pointers, so the callers must supply those
    // lengths.
    if (EVP_CipherInit_ex(ctx.get(), Aes256Cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
        return {};
    // With OpenSSL's own padding on, enciphering would add a block and deciphering would expect
    // one, and the callers' size checks would fail.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    QByteArray out(in.size() + BlockSize, Qt::Uninitialized);
    int len = 0;
    int tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(in.constData()),
                         static_cast<int>(in.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), o + len, &tail) != 1)
        return {};
    out.resize(len + tail);
    return out;
}

} // namespace

TStringCipher::TStringCipher(const QString& passPhrase, TRandomSource random) : m_random(std::move(random))
{
    if (!m_random)
        m_random = [](QByteArray& buffer) {
            return RAND_bytes(reinterpret_cast<unsigned char*>(buffer.data()), static_cast<int>(buffer.size())) == 1;
        };
    const QByteArray phrase = passPhrase.toUtf8();
    m_key.resize(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(phrase.constData()), static_cast<size_t>(phrase.size()),
           reinterpret_cast<unsigned char*>(m_key.data()));
}

QString TStringCipher::Encrypt(const QString& text) const
{
    if (text.isEmpty())
        return {};
    QByteArray plain = text.toLatin1();
    // With 20 bytes, count is 4 and 12 bytes are added, giving 32 with a last byte of 4. With 16
    // bytes, count is 0 and a whole block is added, so there is always room for the count.
    const int count = static_cast<int>(plain.size() % BlockSize);
    // Final block: the remaining bytes, zero bytes, and their count in the last byte.
    plain.append(BlockSize - count, '\0');
    plain[plain.size() - 1] = static_cast<char>(count);

    QByteArray iv(BlockSize, Qt::Uninitialized);
    // The source gets the buffer by reference and could resize it, hence the second test.
    if (!m_random(iv) || iv.size() != BlockSize)
        throw std::runtime_error("Cannot encipher the value");
    const QByteArray cipher = runCbc(true, m_key, iv, plain);
    if (cipher.size() != plain.size())
        throw std::runtime_error("Cannot encipher the value");
    return QString::fromLatin1((iv + cipher).toBase64());
}

QString TStringCipher::Decrypt(const QString& text) const
{
    if (text.isEmpty())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    const QByteArray& data = *decoded;
    // The least valid input is the IV and one final block, 32 bytes.
    if (data.size() < 2 * BlockSize || data.size() % BlockSize != 0)
        return {};
    QByteArray plain = runCbc(false, m_key, QByteArrayView(data).first(BlockSize), QByteArrayView(data).sliced(BlockSize));
    if (plain.size() != data.size() - BlockSize)
        return {};
    // Read as unsigned: a byte of 128 or more could otherwise turn negative and pass the test
    // below.
    const int count = static_cast<unsigned char>(plain.at(plain.size() - 1));
    if (count >= BlockSize)
        return {};
    // Drops the final block except for its count bytes: 32 deciphered bytes with a count of 4
    // leave 20.
    plain.truncate(plain.size() - BlockSize + count);
    return QString::fromLatin1(plain);
}

const TStringCipher& ProgramCipher()
{
    static const TStringCipher cipher(TRegIniObj().CipherPassPhrase());
    return cipher;
}

// Raises std::runtime_error as Encrypt does, so callers that store the result must be ready for
// it.
QString EncryptText(const QString& text) { return ProgramCipher().Encrypt(text); }

QString DecryptText(const QString& text) { return ProgramCipher().Decrypt(text); }

} // namespace zel
