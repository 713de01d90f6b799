#pragma once
// Enciphering of the sensitive attribute values (user attributes, panel passwords, the
// default passwords of new documents). AES-256 in CBC mode; the key is the SHA-256 digest of
// the pass phrase. The stored form of a plaintext of n bytes is Base64, on one line, of:
//   an IV block of 16 random bytes (the chaining value of the first data block),
//   16 x (n div 16) bytes of data blocks,
//   a final block holding the remaining n mod 16 bytes, zero bytes, and n mod 16 in byte 15,
// so a plaintext under 16 bytes is stored as 44 characters and one of 16 bytes as 64.
// Plaintext is ISO-8859-1 text.

#include <QByteArray>
#include <QString>
#include <functional>

namespace zel {

class TStringCipher {
public:
    // Fills the buffer with random bytes; false when no random bytes can be had.
    using TRandomSource = std::function<bool(QByteArray& buffer)>;

    // The random source defaults to OpenSSL's generator.
    explicit TStringCipher(const QString& passPhrase, TRandomSource random = {});

    // Empty text gives empty text. A failure inside the cipher (no random bytes, a cipher
    // error) raises std::runtime_error("Cannot encipher the value"): a secret is never stored
    // as empty text by mistake.
    QString Encrypt(const QString& text) const;
    // Empty text for empty, damaged or foreign input: not Base64, shorter than two blocks,
    // not whole blocks, or a final count above 15. Never raises.
    QString Decrypt(const QString& text) const;

private:
    QByteArray m_key; // 32 bytes
    TRandomSource m_random;
};

// The cipher of the whole run, keyed once, at first use, from the pass phrase setting
// (TRegIniObj::CipherPassPhrase).
const TStringCipher& ProgramCipher();

QString EncryptText(const QString& text);
QString DecryptText(const QString& text);

} // namespace zel
