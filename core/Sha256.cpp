#include "core/Sha256.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>

namespace zel {

namespace {

using DigestCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// The implementation, fetched from the provider once for the whole run (shared by every thread);
// an initialisation handed EVP_sha256() looks it up again each time.
const EVP_MD* Sha256Md()
{
    static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA2-256", nullptr);
    return fetched ? fetched : EVP_sha256();
}

// The digest by libcrypto; empty when it fails.
QByteArray LibcryptoDigest(std::initializer_list<QByteArrayView> pieces)
{
    const DigestCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), Sha256Md(), nullptr) != 1)
        return {};
    for (const QByteArrayView piece : pieces)
        if (!piece.isEmpty() && EVP_DigestUpdate(ctx.get(), piece.data(), size_t(piece.size())) != 1)
            return {};
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1 || length != 32)
        return {};
    digest.truncate(length);
    return digest;
}

} // namespace

QByteArray Sha256Of(std::initializer_list<QByteArrayView> pieces)
{
    QByteArray digest = LibcryptoDigest(pieces);
    if (!digest.isEmpty())
        return digest;
    QCryptographicHash portable(QCryptographicHash::Sha256);
    for (const QByteArrayView piece : pieces)
        portable.addData(piece);
    return portable.result();
}

} // namespace zel
