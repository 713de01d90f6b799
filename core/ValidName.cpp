/*
 * Names are tested as text and, for their length, as bytes of the local file encoding; paths are
 * compared once absolute and cleaned. IsValidName and NameRefusal rest on the same three tests and
 * must change together.
 */
#include "core/ValidName.h"

#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

// A name is followed by an extension of a dot and three letters (".XML"), and
// seven bytes are kept to spare, as the limit has always been.
constexpr int kSuffixBytes = 4 + 7;

bool TooLong(const QString& name)
{
    // With 255 less 11, a name of 244 bytes passes and one of 245 does not.
    return QFile::encodeName(name).size() > MaxFileNameBytes - kSuffixBytes;
}

bool IsPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'*' || c == u'?')
            return false;
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

bool IsValidName(const QString& name)
{
    return IsPlainName(name) && CharactersBeyondLatin1(name).isEmpty() && !TooLong(name);
}

QString NameRefusal(const QString& name, const char* otherwise)
{
    // The characters are reported before the length when both are wrong.
    const QString refused = CharactersBeyondLatin1(name);
    if (!refused.isEmpty())
        return RefusedCharactersMessage(refused);
    if (TooLong(name))
        return FillS(Tr("The name is too long for a file name: at most %s bytes."),
                     {QString::number(MaxFileNameBytes - kSuffixBytes)});
    return IsPlainName(name) ? QString() : Tr(otherwise);
}

bool IsInsideFolder(const QString& folder, const QString& path)
{
    const QString base = QDir::cleanPath(QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath());
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The closing slash keeps siblings out: "/a/bc" is not inside "/a/b". The root "/" already
    // ends in one.
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    return target.size() > prefix.size() && target.startsWith(prefix);
}

} // namespace zel
