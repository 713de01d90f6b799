#pragma once
// SHA-256 through OpenSSL's libcrypto, which uses the processor's SHA instructions where it has
// them: some seven times the speed of QCryptographicHash's portable code, which is what makes a
// digest of every file read or written cheap next to parsing it. Should libcrypto fail to give
// a digest, QCryptographicHash computes it: the same bytes give the same digest either way.

#include <QByteArray>
#include <QByteArrayView>
#include <initializer_list>

namespace zel {

// The 32 bytes of the digest of the pieces one after the other, as of their concatenation
// (without making it).
QByteArray Sha256Of(std::initializer_list<QByteArrayView> pieces);

} // namespace zel
