// The project, user and activity reports, read back from their PDF: what prints, where the
// band rules put stand-alone sites and panels, comment lines, and what never prints.

#include "core/StringCipher.h"
#include "reports/ReportFixture.h"
#include "reports/pipeline/ReportValues.h"
#include "reports/system/FormProjectValidationReport.h"
#include "reports/system/SystemReports.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <functional>

namespace zel::test {
namespace {

// Builds the attributes that project, region and site have in common. Both arguments go into the
// XML as they are, so a caller must escape them for an attribute value beforehand.
QByteArray Contact(const QByteArray& name, const QByteArray& comment)
{
    return "Name=\"" + name + "\" StartDate=\"45000\" ContactName=\"Ann Lee\" Address1=\"1 Main St\" Address2=\"\""
           " City=\"Halifax\" State=\"NS\" PostalCode=\"B3H\" Country=\"CA\" Phone=\"555-0100\" FAX=\"\""
           " EMail=\"a@b.c\" Comment=\"" + comment + "\"";
}

QByteArray ProjectXml()
{
    // The comment of region North is escaped twice: the XML parser turns "&amp;#13;" into the text
    // "&#13;", the encoded break that CommentLines splits at. The second region has no name, which
    // makes Pier a stand-alone site, and the nameless site in it makes LonePanel a stand-alone
    // panel.
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Project " + Contact("Harbour", QByteArray(120, 'p')) +
           " Version=\"01_00_00\" RegionCounter=\"1\" SiteCounter=\"2\" PanelCounter=\"3\">\n"
           "<Region " + Contact("North", "north&amp;#13;&amp;#10;edge") + ">\n"
           "  <Site " + Contact("Depot", "") + "><Panel Name=\"DepotPanel\" PanelType=\"KvrC\"/></Site>\n"
           "</Region>\n"
           "<Region " + Contact("", "") + ">\n"
           "  <Site " + Contact("Pier", QByteArray(50, 's')) + "><Panel Name=\"PierPanel\" PanelType=\"QorB\"/></Site>\n"
           "  <Site " + Contact("", "") + "><Panel Name=\"LonePanel\" PanelType=\"TorA\"/></Site>\n"
           "</Region>\n</Project>\n";
}

TEST(CommentLines, BreakAtEncodedBreaksOrEveryFullLength)
{
    // A text that fills its lines exactly ends with an empty one: 120 characters at 60 give two
    // full lines and an empty third.
    EXPECT_EQ(CommentLines(QString(120, u'x'), 60), (QStringList{QString(60, u'x'), QString(60, u'x'), QString()}));
    // With a remainder there is no empty line at the end: 95 at 40 gives 40, 40 and 15.
    EXPECT_EQ(CommentLines(QString(95, u'x'), 40),
              (QStringList{QString(40, u'x'), QString(40, u'x'), QString(15, u'x')}));
    // The encoded pair counts as one break and is itself removed from the lines.
    EXPECT_EQ(CommentLines(QStringLiteral("a&#13;&#10;b"), 60), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // An empty comment still gives one empty line, so a caller gets at least that one back here.
    EXPECT_EQ(CommentLines(QString(), 60), QStringList{QString()});
}

TEST_F(ReportTest, ProjectReportPrintsRegionsSitesAndStandAloneItems)
{
    TFormReportProject form;
    form.SetFileName(WriteData(QStringLiteral("Project.XML"), ProjectXml()));
    const TReportDocument document = form.Prepare();
    EXPECT_TRUE(SnapshotPage(document, 0, QStringLiteral("ProjectReport")));
    const QString text = PdfText(document);
    // Collapses line breaks and runs of blanks, so that a phrase is found even where the PDF text
    // splits it. The raw text is kept for the checks on where comment lines break.
    const QString plain = text.simplified();
    for (const char* piece : {"Project Report", "Project: Harbour", "Version: 01_00_00", "Contact Name: Ann Lee",
                              "Region North", "Site Depot", "DepotPanel", "KvrC", "Site Pier", "PierPanel",
                              "LonePanel", "Panel Name", "Panel Type", "north", "edge"})
        EXPECT_TRUE(plain.contains(QLatin1String(piece))) << piece << "\n" << text.toStdString();
    // The region without a name prints no region band of its own.
    EXPECT_EQ(plain.count(QStringLiteral("Region")), 1) << text.toStdString();
    // The project comment breaks at 60 characters, the stand-alone site's at 40.
    EXPECT_TRUE(text.contains(QString(60, u'p') + u'\n')) << text.toStdString();
    // The fixture's comment has 120 characters in a row, so 61 together would mean that the break
    // at 60 was missed.
    EXPECT_FALSE(text.contains(QString(61, u'p')));
    EXPECT_TRUE(text.contains(QString(40, u's') + u'\n'));
    // The site's 50 characters have to come out as 40 and 10.
    EXPECT_FALSE(text.contains(QString(41, u's')));
    // Panels follow the site they belong to.
    EXPECT_LT(plain.indexOf(QStringLiteral("Site Pier")), plain.indexOf(QStringLiteral("PierPanel")));
}

TEST_F(ReportTest, UserReportPrintsDecipheredValuesAndNoPassword)
{
    // Enciphers a value the way the users file stores it. The Latin-1 bytes match the encoding
    // that the XML header declares.
    const auto enc = [](const char* t) { return EncryptText(QString::fromLatin1(t)).toLatin1(); };
    // The first user has every field and two projects. The second leaves out the names, phone and
    // mail and has an empty project list, and must be printed all the same.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Users NextID=\"3\">\n"
                           "<User id=\"1\" UserName=\"" + enc("tech1") + "\" LastName=\"" + enc("Lee") +
                           "\" FirstName=\"" + enc("Ann") + "\" Phone=\"" + enc("555") + "\" EMail=\"" + enc("a@b.c") +
                           "\" ResetPassword=\"No\" ChangePassword=\"" + enc("Yes") + "\" Authority=\"" +
                           enc("auOperator") + "\" Password=\"" + enc("s3cret-pw") +
                           "\"><UserProjs><UserProj Name=\"" + enc("Harbour") + "\"/><UserProj Name=\"" + enc("Pier") +
                           "\"/></UserProjs></User>\n"
                           "<User id=\"2\" UserName=\"" + enc("nobody") + "\" Authority=\"" + enc("Visitor") +
                           "\" Password=\"" + enc("other-pw") + "\"><UserProjs/></User>\n</Users>\n";
    TFormReportUser form;
    form.SetFileName(WriteData(QStringLiteral("Users.XML"), xml));
    const QString text = PlainPdfText(form.Prepare());
    // The clear values are expected here though the file holds them enciphered, so finding them
    // proves that the report deciphers. The two project names come out joined by a comma.
    for (const char* piece : {"User Report", "User Name: tech1", "Lee", "Ann", "a@b.c", "auOperator",
                              "Assigned Project(s) Harbour, Pier", "nobody", "Visitor"})
        EXPECT_TRUE(text.contains(QLatin1String(piece))) << piece << "\n" << text.toStdString();
    // The passwords are searched for in clear text, the form they would have if the report printed
    // them like its other deciphered fields.
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret-pw")));
    EXPECT_FALSE(text.contains(QStringLiteral("other-pw")));
    // Opening this report depends on the authority: of the two tried here, Administrator may and
    // Owner may not.
    EXPECT_TRUE(TFormReportUser::MayOpen(TAuthority::Administrator));
    EXPECT_FALSE(TFormReportUser::MayOpen(TAuthority::Owner));
}

TEST_F(ReportTest, ActivityReportListsTheLogWithTheFirstRowShaded)
{
    // The later entry stands second in the file, so the position check below shows that the log
    // keeps its order.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Activities>\n"
                           "<Activity Date=\"12/13/2026\" Time=\"10:00:00\" UserName=\"tech1\" Action=\"Logon\"/>\n"
                           "<Activity Date=\"12/13/2026\" Time=\"10:05:00\" UserName=\"tech1\" Action=\"Open panel Lobby\"/>\n"
                           "</Activities>\n";
    TFormReportActivity form;
    form.SetFileName(WriteData(QStringLiteral("Activity.XML"), xml));
    const TReportDocument document = form.Prepare();
    const QString text = PlainPdfText(document);
    for (const char* piece : {"Activity Report", "Date", "Time", "User Name", "Activity", "Logon", "Open panel Lobby",
                              "Page: 1"})
        EXPECT_TRUE(text.contains(QLatin1String(piece))) << piece << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("Logon")), text.indexOf(QStringLiteral("Open panel Lobby")));
    // The first row's fill is the shaded colour.
    bool shadedFirst = false;
    // Takes the first box with a valid fill colour and stops there. Text items and boxes without a
    // fill are passed over, and a page without any filled box leaves the flag false, which fails
    // the test.
    for (const TPageItem& item : document.Page(0).Items) {
        if (const auto* box = std::get_if<TPageBox>(&item); box && box->Fill.isValid()) {
            shadedFirst = box->Fill == ShadedRowColour(1);
            break;
        }
    }
    EXPECT_TRUE(shadedFirst);
}


// The page header of the project, user, activity and validation reports says when they were
// printed: "Date:" with the date and the time beside it, the date as mm/dd/yyyy whatever the
// user's locale.
TEST_F(ReportTest, SystemReportHeadersCarryTheDateAndTimeOfPrinting)
{
    // A default-constructed QLocale is a copy of the current default, so this must come before the
    // default is changed.
    const QLocale saved;
    // German dates are written with dots, so a date that followed the locale would differ from the
    // one with slashes expected below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The default locale holds for the whole process. The guard puts it back on every way out,
    // also when an ASSERT returns early or a report throws, so that later tests are not affected.
    const auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(PrintDateText(), today);
    // The form classes differ, but each case comes down to a function returning a document by
    // value, which outlives the form made inside it.
    struct Case {
        const char* name;
        std::function<TReportDocument()> prepare;
    };
    const Case cases[] = {
        {"project",
         [this] {
             TFormReportProject form;
             form.SetFileName(WriteData(QStringLiteral("Project.XML"), ProjectXml()));
             return form.Prepare();
         }},
        {"user",
         [this] {
             TFormReportUser form;
             // A list without users: the header has to carry its date even when there are no rows
             // to print.
             form.SetFileName(WriteData(QStringLiteral("Users.XML"),
                                        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Users NextID=\"1\"/>\n"));
             return form.Prepare();
         }},
        {"activity",
         [this] {
             TFormReportActivity form;
             form.SetFileName(WriteData(QStringLiteral("Activity.XML"),
                                        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Activities>\n<Activity "
                                        "Date=\"12/13/2026\" Time=\"10:00:00\" UserName=\"t\" Action=\"Logon\"/>\n"
                                        "</Activities>\n"));
             return form.Prepare();
         }},
        {"validation",
         [this] {
             TFormProjectValidationReport form;
             form.SetHeader(QStringLiteral("Lobby"), QStringLiteral("Plant"), QStringLiteral("4.10"));
             // Likewise a validation without findings, so that only the header texts matter.
             form.SetValidationFileName(WriteData(QStringLiteral("Lobby.VAL"),
                                                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                                  "<ProjectValidation>\r\n</ProjectValidation>\r\n"));
             return form.Prepare();
         }},
    };
    // Accepts a colon or a dot between hours and minutes, such as 9:05 or 14.30, because only the
    // date has a fixed form here. The slashes of the date do not match.
    static const QRegularExpression time(QStringLiteral("\\b\\d{1,2}[:.]\\d{2}\\b"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TReportDocument document = c.prepare();
        ASSERT_GE(document.PageCount(), 1);
        const TPageText* caption = nullptr;
        // These pointers, like the caption, point into the document's items, so they are good only
        // while this pass's document lives.
        std::vector<const TPageText*> texts;
        for (const TPageItem& item : document.Page(0).Items)
            if (const auto* text = std::get_if<TPageText>(&item)) {
                texts.push_back(text);
                // Keeps the first match only, so a later "Date:" on the page cannot take its
                // place.
                if (text->Text == QLatin1String("Date:") && !caption)
                    caption = text;
            }
        ASSERT_NE(caption, nullptr) << "no \"Date:\" caption";
        EXPECT_LT(caption->Rect.top(), 80) << "in the page header";
        EXPECT_TRUE(caption->Style.Bold);
        // Beside the caption means on the same line, with tops less than 1 unit apart, and
        // starting at or after the caption's right edge. The 0.01 allows for rounding in the
        // floating-point coordinates.
        const auto stamp = std::find_if(texts.begin(), texts.end(), [caption](const TPageText* text) {
            return qAbs(text->Rect.top() - caption->Rect.top()) < 1 && text->Rect.left() >= caption->Rect.right() - 0.01;
        });
        ASSERT_NE(stamp, texts.end()) << "nothing beside \"Date:\"";
        EXPECT_TRUE((*stamp)->Text.startsWith(PrintDateText())) << (*stamp)->Text.toStdString();
        // Looks for the time only after the date: a text starting with "12/13/2026" is searched
        // from its eleventh character on.
        EXPECT_TRUE(time.match((*stamp)->Text.mid(PrintDateText().size())).hasMatch()) << (*stamp)->Text.toStdString();
        EXPECT_EQ(UnfittedTexts(document), QStringList{});
    }
}

} // namespace
} // namespace zel::test
