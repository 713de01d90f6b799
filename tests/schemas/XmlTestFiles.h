#pragma once
// Files for the document tests: a temporary folder, writing and reading raw bytes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zel::test {

class XmlFiles : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return fDir.filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(PathOf(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return PathOf(name);
    }

    QByteArray Read(const QString& name) const
    {
        QFile f(PathOf(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList Entries() const { return QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir fDir;
};

// The new conventional status document as the panel models write it (no declaration).
inline QByteArray StatusTemplateText()
{
    QByteArray t = "<Status>\r\n<StatusPanel Version=\"1.0.0\" DialerVersion=\"1.0.0\" RevisionLevel=\"1\" "
                   "Jumper=\"Normal\" UnattendedDownload=\"Disabled\"/>\r\n<StatusSystem";
    for (const char* a : {"XFRMR2Trouble", "ACFailure", "AnnunciatorSupervisionTrouble", "InternalCommFailure",
                          "Drill", "PanelSilenced", "GroundFault", "BatteryMissing",
                          "AnnunciatorCommunicationTrouble", "AuxPowerTrouble", "Reset", "ChargerTrouble",
                          "BatteryBad", "AnnunciatorDisabled", "WalkTest", "SignalSilenced", "TroubleSilenced",
                          "LampTest", "RemoteDisconnect"})
        t += QByteArray(" ") + a + "=\"No\"";
    t += "/>\r\n<StatusNACs>\r\n";
    for (int n = 1; n <= 4; ++n)
        t += "<StatusNAC Number=\"" + QByteArray::number(n) + "\" NACName=\"NAC Zone " + QByteArray::number(n)
            + "\" Disabled=\"No\" OverCurrent=\"No\" Shorted=\"No\" Trouble=\"No\"/>\r\n";
    t += "</StatusNACs>\r\n<StatusIDCs>\r\n";
    for (int n = 1; n <= 10; ++n)
        t += "<StatusIDC Number=\"" + QByteArray::number(n) + "\" IDCName=\"IDC Zone " + QByteArray::number(n)
            + "\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" Supervisory=\"No\" Monitor=\"No\" "
              "Alarm=\"No\" ServiceDetector=\"No\"/>\r\n";
    t += "</StatusIDCs>\r\n</Status>\r\n";
    return t;
}

} // namespace zel::test
