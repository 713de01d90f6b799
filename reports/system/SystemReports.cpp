/*
 * Builds the project, user and activity reports from rows that the shared base class loads.
 * Setting the file name loads the rows through the transformation the concrete report names, and
 * the report's build method then walks those rows and adds bands to the layout. The project and
 * user reports descend through nested row sets, while the activity report prints a flat table. The
 * helpers for captioned lines and contact details give the sections the same look and column
 * positions.
 */
#include "reports/system/SystemReports.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/StringCipher.h"
#include "reports/pipeline/ReportSections.h"
#include "reports/pipeline/ReportValues.h"

namespace zel {

QStringList CommentLines(const QString& comment, int lineLength)
{
    QString text = comment;
    // Encoded breaks become CR LF first, so both kinds of break are split by the same code, even
    // when one comment holds both.
    text.replace(QStringLiteral("&#13;&#10;"), QStringLiteral("\r\n"));
    if (text.contains(QStringLiteral("\r\n")))
        return text.split(QStringLiteral("\r\n"));
    QStringList lines;
    // With 150 characters and a length of 60 this gives two full pieces and a rest of 30. An empty
    // comment gives one empty line, so its caption is still printed. The length divides here and
    // must be above zero.
    const qsizetype breaks = text.size() / lineLength;
    for (qsizetype k = 0; k < breaks; ++k)
        lines << text.mid(k * lineLength, lineLength);
    lines << text.mid(breaks * lineLength);
    return lines;
}

void TSystemReportForm::SetFileName(const QString& fileName)
{
    fFileName = fileName;
    // The derived report supplies the transformation through the virtual call, so a new report has
    // to override just that to have its rows loaded.
    fRows = LoadReportRows(TransformFile(), fileName);
}

namespace {

TTextStyle Bold(qreal size = 8)
{
    TTextStyle s;
    s.Bold = true;
    s.Size = size;
    return s;
}

// The text is translated at the moment of the call, so a caption is passed in English and must
// match the wording known to the translation.
QString Tx(const char* english) { return LocalizeText(QString::fromUtf8(english)); }

// A caption with its lines of text, one band per line so that long lists break across pages.
void AddCaptionedLines(TBandedLayout& layout, const QString& caption, const QStringList& lines)
{
    const qreal width = layout.ContentWidth();
    // In line with the values of the caption/value pairs above (two pairs a line).
    const qreal valueX = width / 2 * 0.45;
    for (int i = 0; i < lines.size(); ++i) {
        // The caption goes on the first band alone. An empty list adds no band and therefore no
        // caption, so callers pass at least one line.
        TReportBand band(12);
        if (i == 0)
            band.Text(0, 1, valueX - 2, 11, caption, Bold());
        band.Text(valueX, 1, width - valueX, 11, lines[i]);
        layout.Add(band);
    }
}

// The contact details of the project, a region or a site.
void AddContact(TBandedLayout& layout, const TXmlRow& row, int commentLength, bool withVersion)
{
    // The start date is stored as a number in text form. It is converted here and handed over as a
    // finished text, which is why its entry below has no field name.
    const QString startDate = FloatTextToDateText(row.Text(QStringLiteral("StartDate")));
    std::vector<TReportField> fields;
    // Project details include a version; regions and sites pass false and start with the date.
    if (withVersion)
        fields.push_back({QStringLiteral("Version:"), QStringLiteral("Version")});
    fields.push_back({QStringLiteral("Start Date:"), QString(), false, startDate});
    fields.push_back({QStringLiteral("Contact Name:"), QStringLiteral("ContactName")});
    fields.push_back({QStringLiteral("Address 1:"), QStringLiteral("Address1")});
    fields.push_back({QStringLiteral("Address 2:"), QStringLiteral("Address2")});
    fields.push_back({QStringLiteral("City:"), QStringLiteral("City")});
    fields.push_back({QStringLiteral("State:"), QStringLiteral("State")});
    fields.push_back({QStringLiteral("Postal Code:"), QStringLiteral("PostalCode")});
    fields.push_back({QStringLiteral("Country:"), QStringLiteral("Country")});
    fields.push_back({QStringLiteral("Phone:"), QStringLiteral("Phone")});
    fields.push_back({QStringLiteral("Fax:"), QStringLiteral("FAX")});
    fields.push_back({QStringLiteral("E-Mail:"), QStringLiteral("EMail")});
    AddFieldPairs(layout, row, fields);
    AddCaptionedLines(layout, Tx("Comment:"), CommentLines(row.Text(QStringLiteral("Comment")), commentLength));
}

void AddPanels(TBandedLayout& layout, const TXmlRowSet& panels)
{
    AddFieldTable(layout, panels,
                  {{QStringLiteral("Panel Name"), QStringLiteral("Name")},
                   {QStringLiteral("Panel Type"), QStringLiteral("PanelType")}});
}

} // namespace

// ---------------------------------------------------------------- project

TFormReportProject::TFormReportProject() : TSystemReportForm(QStringLiteral("Project Report"), TPageOrientation::Portrait)
{
}

QString TFormReportProject::TransformFile() const { return TADXFiles::Instance().ProjectTransformFile(); }

void TFormReportProject::Build(TBandedLayout& layout)
{
    const qreal width = layout.ContentWidth();
    layout.SetPageHeader(
        [this, width](int page) { return TitleBand(width, {}, page, false, TPrintStamp::CaptionedDateTime); });
    StartReport();
    // The page header is set and the report started before this test, so a document without rows
    // still goes through that set-up.
    if (Rows().IsEmpty())
        return;
    // The first row is the project itself; everything else hangs below it as nested rows.
    const TXmlRow& project = Rows().Row(0);
    AddHeading(layout, Tx("Project: ") + project.Text(QStringLiteral("Name")));
    AddContact(layout, project, 60, true);

    const TXmlRowSet& regions = project.Nested(QStringLiteral("Region"));
    for (const TXmlRow& region : regions.Rows()) {
        const QString r = region.Text(QStringLiteral("Name"));
        // A region without a name merely holds stand-alone sites or panels. Its heading and
        // details are left out, but its sites are still walked below.
        if (!r.isEmpty()) {
            AddHeading(layout, Tx("Region") + u' ' + r);
            AddContact(layout, region, 60, false);
        }
        for (const TXmlRow& site : region.Nested(QStringLiteral("Site")).Rows()) {
            const QString s = site.Text(QStringLiteral("Name"));
            const TXmlRowSet& panels = site.Nested(QStringLiteral("Panel"));
            if (!s.isEmpty()) {
                // A site in a region, or a stand-alone site (no region): the same details.
                AddHeading(layout, Tx("Site") + u' ' + s, 10);
                // Site comments are cut after 40 characters, those of projects and regions after
                // 60.
                AddContact(layout, site, 40, false);
            }
            // Panels of a site, panels placed directly under a region, stand-alone panels.
            if (!panels.IsEmpty())
                AddPanels(layout, panels);
        }
    }
}

// ---------------------------------------------------------------- users

TFormReportUser::TFormReportUser() : TSystemReportForm(QStringLiteral("User Report"), TPageOrientation::Portrait) {}

QString TFormReportUser::TransformFile() const { return TADXFiles::Instance().UserTransformFile(); }

void TFormReportUser::Build(TBandedLayout& layout)
{
    const qreal width = layout.ContentWidth();
    layout.SetPageHeader(
        [this, width](int page) { return TitleBand(width, {}, page, true, TPrintStamp::CaptionedDateTime); });
    StartReport();
    if (Rows().IsEmpty())
        return;
    // The users are nested in the first row, not rows of their own at the top level.
    for (const TXmlRow& user : Rows().Row(0).Nested(QStringLiteral("User")).Rows()) {
        // These fields are stored encrypted, so they are decrypted here and passed on as finished
        // texts. The user id is read from the row as it stands.
        const auto plain = [&user](const char* field) { return DecryptText(user.Text(QString::fromLatin1(field))); };
        QStringList projects;
        for (const TXmlRow& project : user.Nested(QStringLiteral("UserProj")).Rows())
            projects << DecryptText(project.Text(QStringLiteral("Name")));
        // The password is never printed.
        AddFieldPairs(layout, user,
                      {{QStringLiteral("User ID"), QStringLiteral("id")},
                       {QStringLiteral("User Name:"), QString(), false, plain("UserName")},
                       {QStringLiteral("Last Name"), QString(), false, plain("LastName")},
                       {QStringLiteral("First Name"), QString(), false, plain("FirstName")},
                       {QStringLiteral("Phone"), QString(), false, plain("Phone")},
                       {QStringLiteral("E Mail"), QString(), false, plain("EMail")},
                       {QStringLiteral("Change Password"), QString(), false, plain("ChangePassword")},
                       {QStringLiteral("Type"), QString(), true, plain("Authority")}});
        // All project names go in as one line, so the caption appears once per user, also when the
        // user has no projects.
        AddCaptionedLines(layout, Tx("Assigned Project(s)"), {u' ' + projects.join(QStringLiteral(", "))});
        TReportBand rule(6);
        rule.Line(0, 3, width, 3, 0.5);
        layout.Add(rule);
    }
}

// ---------------------------------------------------------------- activity

TFormReportActivity::TFormReportActivity()
    : TSystemReportForm(QStringLiteral("Activity Report"), TPageOrientation::Portrait)
{
}

QString TFormReportActivity::TransformFile() const { return TADXFiles::Instance().ActivityTransformFile(); }

void TFormReportActivity::Build(TBandedLayout& layout)
{
    const qreal width = layout.ContentWidth();
    layout.SetPageHeader(
        [this, width](int page) { return TitleBand(width, {}, page, false, TPrintStamp::CaptionedDateTime); });
    layout.SetPageFooter([width](int page) { return PageNumberBand(width, page); });
    // The first three columns take 260 points together and the activity text gets the rest: a
    // content width of 540 leaves it 280.
    const qreal widths[] = {80, 70, 110, width - 260};
    const char* captions[] = {"Date", "Time", "User Name", "Activity"};
    // Widths, captions and fields are matched by index. A new column needs an entry at the same
    // place in all three and a higher bound in both loops below.
    const QString fields[] = {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("UserName"),
                              QStringLiteral("Action")};
    TReportBand head(14);
    qreal x = 0;
    for (int c = 0; c < 4; ++c) {
        // Each text is three points narrower than its column, which leaves a gap before the next
        // one.
        head.Text(x, 1, widths[c] - 3, 11, Tx(captions[c]), Bold());
        x += widths[c];
    }
    head.Line(0, 13, width, 13, 0.5);
    layout.SetColumnHeader(head);
    StartReport();
    // Alternate rows are shaded, the first of each file grey; the text stays black on both.
    int count = 0;
    // The counter is raised before use, so the first row is shaded as number 1. It runs through
    // the whole report and does not restart on a new page.
    for (const TXmlRow& row : Rows().Rows()) {
        TReportBand band(12);
        band.Fill(QRectF(0, 0, width, 12), ShadedRowColour(++count));
        x = 0;
        for (int c = 0; c < 4; ++c) {
            // The cells advance by the same widths as the captions, which keeps them in line with
            // the column header.
            band.Text(x, 1, widths[c] - 3, 10, row.Text(fields[c]));
            x += widths[c];
        }
        layout.Add(band);
    }
}

} // namespace zel
