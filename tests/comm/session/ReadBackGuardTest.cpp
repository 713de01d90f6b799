// A read that did not end puts the read-back files back as they were; a file it cannot put back
// is told where the session's lines are, naming it and why, not only in the log.

#include "comm/session/ReadBackGuard.h"
#include "diagnostics/UploadInfo.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelFixture.h"
#include "tests/FullDisk.h"

#include <QFile>

namespace zel::test {
namespace {

class ReadBackGuardTest : public ADXPanelFiles {
protected:
    void TearDown() override
    {
        SetUploadInfoHandler({});
        ADXPanelFiles::TearDown();
    }
};

TEST_F(ReadBackGuardTest, AFileThatCannotBePutBackIsToldNamingIt)
{
    // The panel's files on a file system of their own, which becomes read-only while the read runs.
    TFullDisk disk(Folder);
    if (!disk.IsValid())
        GTEST_SKIP() << "no file system of its own can be mounted here";
    const QString file = NewPanelFile(QStringLiteral("S1"), TPanelType::KvrC);
    std::unique_ptr<TADXPanel> actual = OpenInitialized(TPanelType::KvrC, file);
    QStringList lines;
    SetUploadInfoHandler([&lines](const QString& line) { lines << line; });
    {
        TReadBackGuard guard;
        guard.Watch(actual.get(), nullptr);
        // What the read had written when it was cut off.
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write("<ADXPanel/>");
        written.close();
        ASSERT_TRUE(disk.MakeReadOnly());
    } // dropped without its commit: the read did not end
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("could not be put back"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(file)) << lines[0].toStdString();
}

} // namespace
} // namespace zel::test
