// The errors of the XML and file layer reach the technician in the language of the program's
// string table, like every other message.

#include "core/ResStrings.h"
#include "core/StringTable.h"
#include "schemas/DocumentWriters.h"
#include "schemas/XmlDocument.h"
#include "schemas/XmlError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zel {
namespace {

// Looks the key up by exact text, so the French lines below follow the string table if its keys
// change. An unknown text is recorded as a test failure and gives an empty key.
QByteArray KeyOf(const char* text)
{
    for (const TStringEntry& e : ProgramStrings())
        if (QString::fromUtf8(e.Text) == QString::fromUtf8(text))
            return QByteArray(e.Key);
    ADD_FAILURE() << "not in the string table: " << text;
    return {};
}

// A French table for the texts of the file layer, the program-wide one while it lives.
class FrenchTable {
public:
    FrenchTable()
    {
        QFile f(fDir.filePath(QStringLiteral("Zelcor.FRC")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(KeyOf("Cannot open \"%1\": %2") + "=Impossible d'ouvrir \xC2\xAB %1 \xC2\xBB : %2\n");
        f.write(KeyOf("Cannot save \"%1\": %2") + "=Impossible d'enregistrer \xC2\xAB %1 \xC2\xBB : %2\n");
        f.write(KeyOf("Not a well-formed XML document: %1 (at byte %2)") + "=Document XML mal form\xC3\xA9 : %1 (octet %2)\n");
        // Closing flushes the buffered lines to disk before the table is built on this folder.
        f.close();
        fTable = std::make_unique<TResStrings>(fDir.path(), QStringLiteral("Zelcor"),
                                               [] { return QLocale(QStringLiteral("fr_CA")); });
        TResStrings::SetCurrent(fTable.get());
    }
    // This body runs before the members are destroyed, so the program-wide pointer is cleared
    // while fTable still exists and never dangles.
    ~FrenchTable() { TResStrings::SetCurrent(nullptr); }
    // Declared before fTable, so the folder is created first and removed last.
    QTemporaryDir fDir;

private:
    std::unique_ptr<TResStrings> fTable;
};

// Gives an empty string when the action throws nothing, so the startsWith and contains checks also
// fail if the expected error never comes. Exceptions of other types pass through to the test
// framework.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EXmlError& e) {
        return e.Message();
    }
    return QString();
}

TEST(XmlFileErrors, OpenSaveAndParseErrorsAreTranslated)
{
    FrenchTable french;
    const QString missing = french.fDir.filePath(QStringLiteral("Missing.XML"));
    EXPECT_TRUE(ErrorOf([&] { TXMLDocument::Load(missing); }).startsWith(QStringLiteral("Impossible d'ouvrir")));

    QFile broken(french.fDir.filePath(QStringLiteral("Broken.XML")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Zone is still open when </Panel> arrives, so the file opens normally and the error comes
    // from parsing.
    broken.write("<?xml version=\"1.0\"?><Panel><Zone></Panel>");
    broken.close();
    EXPECT_TRUE(ErrorOf([&] { TXMLDocument::Load(broken.fileName()); }).contains(QStringLiteral("Document XML mal form")));

    const auto document = TXMLDocument::LoadFromData("<?xml version=\"1.0\"?><Panel/>", QString());
    // The parent folders are never created, so a valid document fails only on writing.
    const QString noFolder = french.fDir.filePath(QStringLiteral("no/such/folder/Panel.XML"));
    EXPECT_TRUE(ErrorOf([&] { document->Save(noFolder); }).startsWith(QStringLiteral("Impossible d'enregistrer")));
}

} // namespace
} // namespace zel
