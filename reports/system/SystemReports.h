#pragma once
// The reports of the program's own records: the project report (the open project's regions,
// sites and panels with their contact details), the user report (every user with type and
// projects; no password) and the activity report (the activity log). Each is fed from its
// document through its transformation when FileName is set.

#include "core/Enumerations.h"
#include "reports/pipeline/ReportForm.h"

#include <QStringList>

namespace zel {

// A stored comment as printed lines: an encoded line break ("&#13;&#10;", or the CR LF it
// decodes to) separates lines; a comment without one is cut after every full lineLength
// characters (a comment of exactly two lines' length ends with an empty line).
QStringList CommentLines(const QString& comment, int lineLength);

class TSystemReportForm : public TReportForm {
public:
    using TReportForm::TReportForm;
    // Loads the document's rows through the form's transformation (raises EXmlError for a
    // document that does not match it).
    virtual void SetFileName(const QString& fileName);
    const QString& FileName() const { return fFileName; }
    const TXmlRowSet& Rows() const { return fRows; }

protected:
    virtual QString TransformFile() const = 0;

private:
    QString fFileName;
    TXmlRowSet fRows;
};

class TFormReportProject : public TSystemReportForm {
public:
    TFormReportProject();

protected:
    QString TransformFile() const override;
    void Build(TBandedLayout& layout) override;
};

class TFormReportUser : public TSystemReportForm {
public:
    TFormReportUser();
    // Only administrators see the user list.
    static bool MayOpen(TAuthority authority) { return authority == TAuthority::Administrator; }

protected:
    QString TransformFile() const override;
    void Build(TBandedLayout& layout) override;
};

class TFormReportActivity : public TSystemReportForm {
public:
    TFormReportActivity();

protected:
    QString TransformFile() const override;
    void Build(TBandedLayout& layout) override;
};

} // namespace zel
