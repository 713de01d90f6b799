// Fuzz targets of the documents the addressable reports build from panel files:
//   FUZZ_DOCUMENT 0: the correlations document (".COR") of the configuration report, built
//                    from the panel row of any panel file and read back;
//   FUZZ_DOCUMENT 1: the difference data, any read-back panel file (".ACT") against any
//                    configured one (".XML"), with its device lists and user key documents.
// The first byte picks the database version and (for the correlations) whether a panel object
// takes part; for the difference data the rest is split at its first NUL byte into the ".ACT"
// and ".XML" files (no NUL: both files the same). A damaged file must end in an EXmlError with
// a message; any other exception, a crash or a sanitizer report is a fault. Whatever happened,
// every file left in the project folder must be a whole XML document (no half-written file).

#include "FuzzPanel.h"
#include "core/ProjectFolder.h"
#include "reports/difference/ADXDifferenceData.h"
#include "reports/addressable/CorrelationReportDocument.h"
#include "reports/pipeline/ReportForm.h"
#include "schemas/ReportTransforms.h"
#include "schemas/XmlDocument.h"
#include "schemas/XmlError.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

#ifndef FUZZ_DOCUMENT
#error "FUZZ_DOCUMENT must name the document under test"
#endif

using namespace zel;

namespace {

// The project version folder the panel files and the documents built from them live in.
class TFuzzProject : public TProjectFolder {
public:
    explicit TFuzzProject(QString folder) : fFolder(std::move(folder)) {}
    QString Folder() override { return fFolder; }

private:
    QString fFolder;
};

struct TReportSetup {
    fuzz::FuzzPanel& panel = fuzz::Panel();
    QString folder = panel.dir.filePath(QStringLiteral("project")) + QLatin1Char('/');
    TFuzzProject project{folder};

    TReportSetup()
    {
        for (const TBuiltinDocument& document : StartupTransformDocuments())
            WriteTextFile(TADXFiles::Instance().AppPath() + QString::fromLatin1(document.FileName), document.Text());
        TADXFiles::Instance().SetPropProject(&project);
    }

    // An empty project folder before every input.
    void Clear()
    {
        QDir(folder).removeRecursively();
        if (!QDir().mkpath(folder))
            std::abort();
    }

    void Write(const char* extension, QByteArrayView bytes)
    {
        QFile file(folder + QStringLiteral("Fuzz") + QLatin1String(extension));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size())
            std::abort();
    }

    // Every file the reader left besides the inputs must read as a whole XML document.
    void CheckLeftFilesWhole(const QStringList& inputs)
    {
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            if (inputs.contains(name))
                continue;
            try {
                TXMLDocument::Load(folder + name);
            } catch (const EXmlError&) {
                std::abort();
            }
        }
    }
};

TReportSetup& Setup()
{
    static TReportSetup setup;
    return setup;
}

// Runs the reader; an EXmlError with a message is the answer for a damaged file.
template <typename Read> void Expect(Read&& read)
{
    try {
        read();
    } catch (const EXmlError& e) {
        if (e.Message().isEmpty())
            std::abort();
    } catch (const std::exception&) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    TReportSetup& setup = Setup();
    setup.Clear();
    setup.panel.SetVersion(data[0]);
    const QByteArrayView rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    [[maybe_unused]] const TADXFiles& files = TADXFiles::Instance();

#if FUZZ_DOCUMENT == 0
    setup.Write(".XML", rest);
    TADXPanel* panel = (data[0] & 0x80) ? nullptr : &setup.panel.panel;
    Expect([&] {
        const TXmlRowSet rows = LoadReportRows(files.ADXPanelTransformFile(), files.GetPanelFileName(QStringLiteral("Fuzz")));
        if (rows.IsEmpty())
            return;
        const QString cor = files.GetPanelCorrelationsFile(QStringLiteral("Fuzz"));
        BuildCorrelationDocument(panel, rows.Row(0), cor);
        LoadCorrelationRows(cor);
    });
    setup.CheckLeftFilesWhole({QStringLiteral("Fuzz.XML")});
#else
    const qsizetype split = rest.indexOf('\0');
    setup.Write(".ACT", split < 0 ? rest : rest.first(split));
    setup.Write(".XML", split < 0 ? rest : rest.sliced(split + 1));
    Expect([&] {
        TADXDifferenceData difference;
        difference.Prepare(setup.panel.panel, setup.panel.panel, QStringLiteral("Fuzz"));
    });
    setup.CheckLeftFilesWhole({QStringLiteral("Fuzz.ACT"), QStringLiteral("Fuzz.XML")});
#endif
    return 0;
}
