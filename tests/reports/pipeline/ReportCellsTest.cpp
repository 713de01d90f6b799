// Every report form fed with the widest value texts the program has: no drawn text may be wider
// than its cell (it wraps within its row instead), and a text never runs over the next column in
// the exported PDF.

#include "tests/reports/ReportFixture.h"
#include "core/Enumerations.h"
#include "core/ProjectFolder.h"
#include "reports/addressable/ADXRecordReports.h"
#include "reports/pipeline/BandedLayout.h"
#include "reports/conventional/ConvReports.h"
#include "reports/addressable/DialerReport.h"
#include "reports/difference/DiffReportForm.h"
#include "reports/system/FormProjectValidationReport.h"
#include "reports/pipeline/RecordFilter.h"
#include "reports/pipeline/ReportTextMetrics.h"
#include "reports/pipeline/ReportValues.h"
#include "reports/system/SystemReports.h"

#include <QMetaEnum>
#include <QRegularExpression>
#include <functional>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace zel::test {

namespace {

// The widest value text a report column can be asked to print: every value of every enumeration
// of the configuration model (all panel models share them), as the reports print it (blanks for
// underscores, translated). The program
// ships no language file beside its English texts, so English is every language there is.
QString WidestValueText()
{
    // Worked out once, on the first call, and kept, since it measures every enumerator. The forms
    // in kForms call it from inside their lambdas, so nothing is measured during static
    // initialization.
    static const QString widest = [] {
        TTextStyle value;
        QString best;
        qreal bestWidth = 0;
        // Strips two small letters only when a capital, digit or underscore follows: "abHeat"
        // becomes "Heat", but "none" stays whole because its third letter is small.
        static const QRegularExpression prefix(QStringLiteral("^[a-z]{2}(?=[A-Z0-9_])"));
        const QMetaObject& meta = zel::staticMetaObject;
        for (int e = 0; e < meta.enumeratorCount(); ++e) {
            const QMetaEnum enumeration = meta.enumerator(e);
            for (int k = 0; k < enumeration.keyCount(); ++k) {
                // The files store the names without their two-letter prefix where there is one.
                const QString stored = QString::fromLatin1(enumeration.key(k)).remove(prefix);
                {
                    const QString shown = TranslateValue(stored);
                    const qreal width = ReportTextWidth(shown, value);
                    // Measured in the default text style. On equal widths the first one found
                    // stays. Without any enumerator the result is empty, which the test checks
                    // before it uses it.
                    if (width > bestWidth) {
                        bestWidth = width;
                        best = shown;
                    }
                }
            }
        }
        return best;
    }();
    return widest;
}

QStringList PathOf(const char* from)
{
    // Splits at backslashes and drops empty parts, so "\A\B" and "A\B" both give A and B. The
    // PathOf calls with a QString in the tests below are another function, which gives a file's
    // path.
    return QString::fromLatin1(from).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// A data document for a transformation: the elements of every row path, three rows of each
// list, and every attribute the transformation reads holding the text the value function gives
// for its name (integer fields get a number).
class TWideDocument {
public:
    using TValue = std::function<QString(const QString& attribute)>;

    // Reads the transformation twice, as text for the integer field names and as XML for the row
    // paths, then builds the whole document. The value function is called only during
    // construction; Data() merely writes out the result.
    TWideDocument(const QString& transformFile, TValue value) : fValue(std::move(value))
    {
        pugi::xml_document transform;
        const QByteArray path = (TADXFiles::Instance().AppPath() + transformFile).toLocal8Bit();
        // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns from the
        // function and can't be used in a constructor.
        EXPECT_TRUE(transform.load_file(path.constData())) << transformFile.toStdString();
        // Integer fields, also where the data packet skeleton is character data.
        QFile file(QString::fromLocal8Bit(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Works on the raw text, as elements inside character data are not nodes for the parser.
        // attrname="Loop" fieldtype="i2" yields Loop; the two attributes must stand next to each
        // other in this order.
        static const QRegularExpression integer(QStringLiteral("attrname=\"(\\w+)\"\\s+fieldtype=\"i\\d\""));
        for (const QRegularExpressionMatch& m : integer.globalMatch(QString::fromUtf8(file.readAll())))
            fIntegers.insert(m.captured(1));
        const pugi::xml_node rows = transform.child("XmlTransformation").child("Transform").child("SelectEach");
        // The path must name at least one element, as its first step becomes the root of the
        // document.
        const QStringList rowPath = PathOf(rows.attribute("from").value());
        pugi::xml_node parent = fDocument.append_child(rowPath.first().toLatin1().constData());
        // With a single step the row is the root itself, and XML allows just one root, so there is
        // one row here instead of three.
        if (rowPath.size() == 1) {
            Fill(rows, parent);
        } else {
            // Creates the steps between the root and the last one once each. For A\B\C the root A
            // holds one B, and B holds three C.
            for (int i = 1; i + 1 < rowPath.size(); ++i)
                parent = parent.append_child(rowPath[i].toLatin1().constData());
            for (int r = 0; r < 3; ++r)
                Fill(rows, parent.append_child(rowPath.last().toLatin1().constData()));
        }
    }

    QByteArray Data() const
    {
        std::ostringstream out;
        fDocument.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        return QByteArray::fromStdString(out.str());
    }

private:
    QString ValueOf(const QString& attribute) const
    {
        // The field name alone decides: an integer name gets 255 wherever it occurs, and the value
        // function is not asked. A value to be kept therefore takes effect only for text fields.
        return fIntegers.count(attribute) ? QStringLiteral("255") : fValue(attribute);
    }

    // Finds the child or creates it, so that several Select paths through the same element fill
    // one element and not a row of siblings.
    static pugi::xml_node Child(pugi::xml_node parent, const QString& name)
    {
        const QByteArray tag = name.toLatin1();
        pugi::xml_node child = parent.child(tag.constData());
        return child ? child : parent.append_child(tag.constData());
    }

    // Fills one row element with the values its Select entries read, then calls itself for the
    // lists nested in it. The nodes are handles into fDocument, which is why a const method can
    // write through them.
    void Fill(pugi::xml_node each, pugi::xml_node element) const
    {
        for (pugi::xml_node select : each.children("Select")) {
            QString from = QString::fromLatin1(select.attribute("from").value());
            QString attribute;
            // Splits "A\B@C" into the element path A\B and the attribute C. "@C" leaves an empty
            // path, so the attribute goes on the row element itself.
            if (const int at = from.indexOf(QLatin1Char('@')); at >= 0) {
                attribute = from.mid(at + 1);
                from.truncate(at);
            }
            pugi::xml_node target = element;
            const QStringList path = from.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
            for (const QString& step : path)
                target = Child(target, step);
            // Without an attribute the value is the element's text and goes by the name of the
            // last step. value() gives an empty name for an empty path, where an index would fail.
            const QString name = attribute.isEmpty() ? path.value(path.size() - 1) : attribute;
            const QByteArray text = ValueOf(name).toUtf8();
            if (attribute.isEmpty())
                target.text().set(text.constData());
            else
                target.append_attribute(attribute.toLatin1().constData()).set_value(text.constData());
        }
        // Each level multiplies by three: three rows with a nested list hold nine nested elements
        // in all. A nested path must not be empty either, as its last step is taken below.
        for (pugi::xml_node nested : each.children("SelectEach")) {
            const QStringList path = PathOf(nested.attribute("from").value());
            pugi::xml_node parent = element;
            for (int i = 0; i + 1 < path.size(); ++i)
                parent = Child(parent, path[i]);
            // append_child and not Child, which would find the first element again and put all
            // three rows into it.
            for (int r = 0; r < 3; ++r)
                Fill(nested, parent.append_child(path.last().toLatin1().constData()));
        }
    }

    TValue fValue;
    // Must be filled before the first Fill, which looks names up here through ValueOf.
    std::set<QString> fIntegers;
    pugi::xml_document fDocument;
};

// Stands in for the open project, so that files looked up by project folder are found in the
// test's sandbox.
class TSandboxProject : public TProjectFolder {
public:
    QString folder;
    QString Folder() override { return folder; }
};

// Declared ahead because the two types need each other: a form case takes a ReportCells, and
// ReportCells is parameterized by the form case.
class ReportCells;

// One form of the walk: its name and how to make it from the sandbox's data files.
struct TFormCase {
    const char* Name;
    std::function<TReportDocument(ReportCells&)> Make;
};
void PrintTo(const TFormCase& form, std::ostream* out) { *out << form.Name; }

class ReportCells : public ReportTest, public ::testing::WithParamInterface<TFormCase> {
protected:
    void SetUp() override
    {
        // The base goes first, since the sandbox's home is read right after it.
        ReportTest::SetUp();
        fProject.folder = fSandbox.Home() + QLatin1Char('/');
        // The singleton is given the address of this fixture's own member. GoogleTest builds a new
        // fixture for every test, so it has to be set again each time.
        TADXFiles::Instance().SetPropProject(&fProject);
    }

public:
    using ReportTest::WriteData;
    // The widest value text in every attribute, but for the ones the form needs as they are.
    QString Wide(const QString& transform, const QString& name, const std::map<QString, QString>& keep = {})
    {
        // keep can be captured by reference because the function is called only while the document
        // is constructed, within this call.
        const TWideDocument document(transform, [&keep](const QString& attribute) {
            const auto it = keep.find(attribute);
            return it != keep.end() ? it->second : WidestValueText();
        });
        return WriteData(name, document.Data());
    }

    TSandboxProject fProject;
};

// Shared by the history, walk test, device status and sensitivity forms, which take the same
// setters. Names, filter and version are set before the data file, and Prepare comes last, once
// the form has all it prints. The project name and version are wide as well, so texts that don't
// come from the data file are tested too.
template <typename TForm> TReportDocument Record(ReportCells& t, const char* transform, const char* file,
                                                 TRecordFilter filter, std::map<QString, QString> keep = {})
{
    TForm form;
    form.SetProjectName(WidestValueText());
    form.SetFilter(std::move(filter));
    form.SetPanelVersion(WidestValueText());
    form.SetDataFileName(t.Wide(QString::fromLatin1(transform), QString::fromLatin1(file), keep));
    return form.Prepare();
}

TReportDocument ConvPanel(ReportCells& t, const char* dialer)
{
    TFormReportConvPanel form;
    form.SetProjectName(WidestValueText());
    // The dialer model goes into the data unchanged, so one function serves both dialer cases of
    // the walk.
    form.SetPanelFileName(t.Wide(QStringLiteral("ConvPanel.xtr"), QStringLiteral("Conv1.XML"),
                                 {{QStringLiteral("Dialer_Model"), QString::fromLatin1(dialer)}}));
    return form.Prepare();
}

TReportDocument Difference(ReportCells& t, bool vox)
{
    // The transformation decides the shape of the data, so it has to belong to the form chosen
    // below.
    const QString transform = vox ? QStringLiteral("VoxPanel.xtr") : QStringLiteral("ConvPanel.xtr");
    const QString name = vox ? QStringLiteral("Vox1") : QStringLiteral("Conv1");
    // Both dialers print with TORDACT on one side: the copy differs in every other value.
    t.Wide(transform, name + QStringLiteral(".XML"), {{QStringLiteral("Dialer_Model"), QStringLiteral("TORDACT")}});
    // One letter more than the original makes each text value differ and also a little wider than
    // the widest value. Integer fields are 255 in both files, as the function is not asked for
    // them.
    const TWideDocument copy(transform, [](const QString& attribute) {
        return attribute == QLatin1String("Dialer_Model") ? QStringLiteral("TORDACT") : WidestValueText() + QStringLiteral("s");
    });
    t.WriteData(name + QStringLiteral(".ORG"), copy.Data());
    std::unique_ptr<TDiffReportForm> form;
    if (vox)
        form = std::make_unique<TFormDiffReportVoxPanel>();
    else
        form = std::make_unique<TFormDiffReportConvPanel>();
    form->SetProjectName(WidestValueText());
    // Only the base name is passed, such as Conv1. The .XML and .ORG files must share it, since
    // the form has nothing else to find them by.
    form->SetPanelFileName(name);
    return form->Prepare();
}

TDeviceStatusChoice EveryCondition()
{
    TDeviceStatusChoice choice;
    for (bool& checked : choice.Checked)
        checked = true;
    return choice;
}

// Each entry writes its own data files and prepares its form when its test runs, not when the
// table is built. A new form needs only an entry here to go through all checks of the walk.
const TFormCase kForms[] = {
    {"ConventionalConfigurationWithPlainDialer", [](ReportCells& t) { return ConvPanel(t, "TORDACT"); }},
    {"ConventionalConfigurationWithVoxDialer", [](ReportCells& t) { return ConvPanel(t, "VOXDACT"); }},
    {"VoxConfiguration",
     [](ReportCells& t) {
         TFormReportVoxPanel form;
         form.SetProjectName(WidestValueText());
         form.SetPanelFileName(t.Wide(QStringLiteral("VoxPanel.xtr"), QStringLiteral("Vox1.XML")));
         return form.Prepare();
     }},
    {"ConventionalHistory",
     [](ReportCells& t) {
         TFormReportConvHistory form;
         form.SetProjectName(WidestValueText());
         form.SetPanelVersion(WidestValueText());
         form.SetHistoryFileName(t.Wide(QStringLiteral("History.xtr"), QStringLiteral("Conv1.HST")));
         return form.Prepare();
     }},
    {"ConventionalStatus",
     [](ReportCells& t) {
         TFormReportPanelStatus form;
         form.SetProjectName(WidestValueText());
         // This form gets its zone counts from the caller and not from the file alone. Three is
         // also the number of rows the wide document gives each list.
         form.NumIDC = 3;
         form.NumNAC = 3;
         form.SetStatusFileName(t.Wide(QStringLiteral("PanelStatus.xtr"), QStringLiteral("Conv1.STS")));
         return form.Prepare();
     }},
    {"AddressableHistory",
     [](ReportCells& t) {
         return Record<TFormReportADXHistory>(t, "HistoryADX.xtr", "P.HST", HistoryFilter({}));
     }},
    {"WalkTest",
     [](ReportCells& t) {
         return Record<TFormReportADXWalkTest>(t, "WalkTestADX.xtr", "P.WAT", HistoryFilter({}, true));
     }},
    {"DeviceStatus",
     [](ReportCells& t) {
         // State is kept at a real value that the filter's 'Alarm*' pattern matches, so the rows
         // reach the report.
         return Record<TFormReportADXDeviceStatus>(t, "DeviceStatusADX.xtr", "P.ADS", DeviceStatusFilter(EveryCondition()),
                                                   {{QStringLiteral("State"), QStringLiteral("Alarm_Verify")}});
     }},
    {"Sensitivity",
     [](ReportCells& t) {
         // AllDevices gives an inactive filter, so no row is lost before it is printed.
         return Record<TFormReportADXSensitivity>(t, "SensitivityADX.xtr", "P.SEN",
                                                  SensitivityFilter(TSensitivityFilterType::AllDevices));
     }},
    {"AddressableDialer",
     [](ReportCells& t) {
         TFormReportADXDialer form;
         form.SetProjectName(WidestValueText());
         form.SetPanelFileName(t.Wide(QStringLiteral("ADXPanel.xtr"), QStringLiteral("Dial1.XML")));
         return form.Prepare();
     }},
    {"Project",
     [](ReportCells& t) {
         TFormReportProject form;
         form.SetFileName(t.Wide(QStringLiteral("Project.xtr"), QStringLiteral("Project.XML")));
         return form.Prepare();
     }},
    {"User",
     [](ReportCells& t) {
         TFormReportUser form;
         form.SetFileName(t.Wide(QStringLiteral("User.xtr"), QStringLiteral("Users.XML")));
         return form.Prepare();
     }},
    {"Activity",
     [](ReportCells& t) {
         TFormReportActivity form;
         form.SetFileName(t.Wide(QStringLiteral("Activity.xtr"), QStringLiteral("Activity.XML")));
         return form.Prepare();
     }},
    {"Validation",
     [](ReportCells& t) {
         TFormProjectValidationReport form;
         form.SetHeader(WidestValueText(), WidestValueText(), WidestValueText());
         form.SetValidationFileName(t.Wide(QStringLiteral("ProjectValidationADX.xtr"), QStringLiteral("Lobby.VAL")));
         return form.Prepare();
     }},
    {"ConventionalDifference", [](ReportCells& t) { return Difference(t, false); }},
    {"VoxDifference", [](ReportCells& t) { return Difference(t, true); }},
};

TEST_P(ReportCells, NoTextIsWiderThanItsCell)
{
    // An empty widest text would leave every value blank, and the fit check would have nothing to
    // measure.
    ASSERT_FALSE(WidestValueText().isEmpty());
    const TReportDocument document = GetParam().Make(*this);
    // Guards against an empty success: a form that didn't read its data would print no wide value
    // and so have no misfits either.
    ASSERT_GT(document.Texts().join(QString()).count(WidestValueText()), 0) << "the wide values were not printed";
    const QStringList unfitted = UnfittedTexts(document);
    EXPECT_TRUE(unfitted.isEmpty()) << unfitted.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(OrphanedHeadings(document), QStringList{});
    // Exports the same document and takes pictures of its PDF pages, named after the form so that
    // the cases don't overwrite each other.
    EXPECT_TRUE(SnapshotPdfPages(document, PathOf(QStringLiteral("wide.pdf")),
                                 QStringLiteral("WideValues_") + QString::fromLatin1(GetParam().Name)));
}

// The case name becomes part of the test name unchanged, so it may hold only letters and digits
// and must be unique in kForms.
INSTANTIATE_TEST_SUITE_P(EveryForm, ReportCells, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<TFormCase>& info) { return std::string(info.param.Name); });

// A text too wide for its cell wraps within the row, which grows and pushes what is under it
// down; the rule under the row moves with it.
TEST(ReportBandFitting, TooWideTextWrapsAndTheRowGrows)
{
    // A row 12 high with two cells 40 wide and a rule along its lower edge. Items() keeps the
    // order of adding, so 0 and 1 are the texts and 2 is the line.
    TReportBand band(12);
    band.Text(0, 1, 40, 10, QStringLiteral("Alarm unverified"));
    band.Text(42, 1, 40, 10, QStringLiteral("B"));
    band.Line(0, 12, 82, 12);
    // Without a text that is really too wide the rest of the test would prove nothing.
    ASSERT_FALSE(ReportTextFits(std::get<TPageText>(band.Items()[0])));
    const TReportBand fitted = FitBandTexts(band);
    const auto& wrapped = std::get<TPageText>(fitted.Items()[0]);
    EXPECT_TRUE(wrapped.Style.WordWrap);
    EXPECT_TRUE(ReportTextFits(wrapped));
    EXPECT_EQ(wrapped.Text, QStringLiteral("Alarm unverified"));
    EXPECT_GT(fitted.Height(), 12 + 5);
    // The neighbour's text fits, yet its cell grows with the row.
    EXPECT_GT(std::get<TPageText>(fitted.Items()[1]).Rect.height(), 10);
    const auto& rule = std::get<TPageLine>(fitted.Items()[2]);
    // The rule moves down by just what the row gained: if the row grows from 12 to 24, the rule
    // goes from 12 to 24 and stays on the lower edge.
    EXPECT_DOUBLE_EQ(rule.From.y(), 12 + fitted.Height() - 12);
    // A single word wider than its cell breaks between letters rather than overflow.
    TReportBand narrow(12);
    narrow.Text(0, 1, 15, 10, QStringLiteral("Supervisory"));
    EXPECT_TRUE(ReportTextFits(std::get<TPageText>(FitBandTexts(narrow).Items()[0])));
}

// A heading and the band after it stand on one page: near the foot of a page both move to the
// next, under its page header; the column header of a list comes along under its heading.
TEST(ReportPageBreaks, AHeadingStandsOnThePageOfItsFirstRow)
{
    // Below the 20 point header 700 points are left. Heading, column header and row need 23 + 15 +
    // 14 = 52, so at 644 they still fit and from 652 they don't. The heading alone would fit up to
    // 677, so in the last steps it would be left behind if it were not kept with the row.
    for (qreal filled = 560; filled <= 660; filled += 4) {
        TBandedLayout layout(QStringLiteral("Breaks"), TPageOrientation::Portrait);
        const qreal width = layout.ContentWidth();
        layout.SetPageHeader([width](int page) {
            TReportBand band(20);
            band.Text(0, 0, width, 14, QStringLiteral("Header %1").arg(page));
            return band;
        });
        // An empty band that only uses up height and so sets how near the foot of the page the
        // heading comes.
        layout.Add(TReportBand(filled));
        TReportBand heading(23);
        heading.Text(0, 4, width, 16, QStringLiteral("User Key Configuration"));
        // Added before the column header is set, so the layout has to hold the heading back until
        // the row arrives and place all three together.
        layout.AddKeptWithNext(heading);
        TReportBand columns(15);
        columns.Text(0, 2, width, 11, QStringLiteral("Attribute"));
        layout.SetColumnHeader(columns);
        TReportBand row(14);
        row.Text(10, 1, width - 10, 12, QStringLiteral("No differences found"));
        layout.Add(row);
        const TReportDocument document = layout.Finish();
        int headingPage = -1;
        int rowPage = -1;
        int columnsPage = -1;
        for (int p = 0; p < document.PageCount(); ++p)
            for (const TPageItem& item : document.Page(p).Items)
                if (const auto* text = std::get_if<TPageText>(&item)) {
                    if (text->Text == QLatin1String("User Key Configuration"))
                        headingPage = p;
                    if (text->Text == QLatin1String("No differences found"))
                        rowPage = p;
                    // Keeps the first page the column header appears on, so a stray copy left on
                    // an earlier page would show up as a mismatch with the row's page.
                    if (text->Text == QLatin1String("Attribute") && columnsPage < 0)
                        columnsPage = p;
                }
        EXPECT_EQ(headingPage, rowPage) << "filled " << filled;
        EXPECT_EQ(columnsPage, rowPage) << "filled " << filled;
        // The last page's header text must stand on one page only: of two pages, one lacks "Header
        // 2".
        EXPECT_EQ(PagesWithout(document, QStringLiteral("Header %1").arg(document.PageCount())).size(),
                  document.PageCount() - 1);
        // The column header could come twice on a new page, once as the page's repeated header and
        // once under the heading. Comparing pages alone wouldn't show that, so the copies are
        // counted.
        int attributes = 0;
        for (const TPageItem& item : document.Page(rowPage).Items)
            if (const auto* text = std::get_if<TPageText>(&item); text && text->Text == QLatin1String("Attribute"))
                ++attributes;
        EXPECT_EQ(attributes, 1) << "the column header once, filled " << filled;
    }
}

// A plain conventional panel whose zones are all "Alarm unverified": the zone table gives the
// zone type its room, so each zone reads back from the PDF on one line with its whole type.
TEST_F(ReportTest, ConventionalZonesOfAlarmUnverifiedReadBackOnePerLine)
{
    // Values are written the way the files store them, with underscores: Alarm_unverified is
    // expected in print as "Alarm unverified". Only NAC1 and NAC2 are given for a zone.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Panel PanelName=\"Lobby\" Model=\"TorB\" "
                     "Dialer_Model=\"None\"><IDCZones>";
    for (int i = 1; i <= 5; ++i)
        xml += "<IDCZone Number=\"" + QByteArray::number(i) + "\" IDCName=\"Zone " + QByteArray::number(i)
               + " east wing\" ReportType=\"Alarm_unverified\" IDCClass=\"B\" Act_Reporting=\"Yes\" "
                 "Trbl_Reporting=\"Yes\" NAC1=\"Yes\" NAC2=\"No\"/>";
    xml += "</IDCZones><NACZones><NACZone Number=\"1\" NACName=\"Bells\" NACType=\"Continuous_Silenceable\" "
           "NACClass=\"B\" CMS_Trouble_Reporting=\"Yes\" Silenceable=\"Yes\"/></NACZones></Panel>\n";
    TFormReportConvPanel form;
    form.SetProjectName(QStringLiteral("Harbour"));
    form.SetPanelFileName(WriteData(QStringLiteral("Lobby.XML"), xml));
    const TReportDocument document = form.Prepare();
    EXPECT_TRUE(UnfittedTexts(document).isEmpty()) << UnfittedTexts(document).join(QLatin1Char('\n')).toStdString();
    const QString text = PdfText(document);
    for (int i = 1; i <= 5; ++i) {
        // arg() replaces both %1, so zone 3 must read "3", then "Zone 3 east wing". The plain
        // blank in "Alarm unverified" demands the type unbroken. The two n/a stand in the last
        // columns, for which the data has no value.
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s+Zone %1 east wing\\s+Alarm unverified\\s+B\\s+Yes\\s+Yes\\s+Yes\\s+No\\s+n/a\\s+n/a\\s*$")
                                          .arg(i),
                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(line.match(text).hasMatch()) << "zone " << i << "\n" << text.toStdString();
    }
    // The same check for the notification zone, whose long type must also come back unbroken.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\s*1\\s+Bells\\s+Continuous Silenceable\\s+B\\s+Yes\\s+Yes\\s*$"),
                                   QRegularExpression::MultilineOption)
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    // The form feeds before the table's title give its page index from 0: two before it mean the
    // third page.
    const int zonesPage = int(text.left(text.indexOf(QStringLiteral("IDC Zones"))).count(QLatin1Char('\f')));
    EXPECT_TRUE(SnapshotPage(document, zonesPage, QStringLiteral("ConventionalZonesAlarmUnverified")));
    EXPECT_TRUE(SnapshotPdfPages(document, PathOf(QStringLiteral("zones.pdf")), QStringLiteral("ConventionalZonesPdf"),
                                 document.PageCount()));
}

} // namespace
} // namespace zel::test
