#include "core/Sha256.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRandomGenerator>

using namespace zel;

namespace {

QByteArray Hex(const QByteArray& digest)
{
    return digest.toHex();
}

} // namespace

// The published test vectors of SHA-256, whole and cut into pieces anywhere (empty pieces too).
TEST(Sha256, KnownDigestsWholeAndInPieces)
{
    struct Vector {
        QByteArray text;
        const char* digest;
    };
    const Vector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {QByteArray(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Vector& v : vectors) {
        const QByteArrayView text(v.text);
        EXPECT_EQ(Hex(Sha256Of({text})), v.digest) << v.text.size() << " bytes";
        for (const qsizetype cut : {qsizetype(0), text.size() / 3, text.size()}) {
            EXPECT_EQ(Hex(Sha256Of({text.first(cut), text.sliced(cut)})), v.digest) << "cut at " << cut;
            EXPECT_EQ(Hex(Sha256Of({text.first(cut), QByteArrayView(), text.sliced(cut)})), v.digest) << "cut at " << cut;
        }
    }
}

// Any text, of any length around the block sizes and far beyond, has the digest Qt's own code
// gives it, and a change of one byte gives another.
TEST(Sha256, SameAsPortableDigestAndChangesWithAnyByte)
{
    QRandomGenerator random(103);
    for (const qsizetype size : {1, 55, 56, 63, 64, 65, 119, 4096, 2700001}) {
        QByteArray text(size, Qt::Uninitialized);
        for (char& c : text)
            c = char(random.bounded(256));
        const QByteArray digest = Sha256Of({text});
        EXPECT_EQ(digest, QCryptographicHash::hash(text, QCryptographicHash::Sha256)) << size << " bytes";
        const qsizetype at = random.bounded(int(size));
        text[at] = char(text[at] ^ 0x20);
        EXPECT_NE(Sha256Of({text}), digest) << "byte " << at << " of " << size;
    }
}
