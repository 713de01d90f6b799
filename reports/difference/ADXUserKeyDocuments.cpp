// The user key documents of the difference report (".AUK" read back, ".EUK" configured): every
// user key left after the pruning, with one correlation per group it acts on.
#include "reports/difference/ADXDifferenceData.h"

#include "core/ADXFiles.h"
#include "reports/addressable/GroupMask.h"
#include "reports/pipeline/ReportForm.h"
#include "schemas/DocumentWriters.h"
#include "schemas/ReportTransforms.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/UserKeysDocument.h"

#include <algorithm>
#include <numeric>

namespace zel {

namespace {

using userkeysdoc::IXMLCorrelationType;
using userkeysdoc::IXMLUserKeyType;

// Where a key acts on a group: "1" only among its correlation devices, "2" only among its
// correlation groups, "3" in both.
QString OptionOf(bool inGroups, bool inDevices)
{
    // The caller skips a group found in neither mask, so the final "1" always stands for devices
    // alone.
    if (inGroups && inDevices)
        return QStringLiteral("3");
    return inGroups ? QStringLiteral("2") : QStringLiteral("1");
}

void FillUserKeyDocument(IXMLUserKeysType& document, const TXmlRowSet& keys)
{
    // Keys are written in row order, since AddMissingCorrelations later pairs the two documents by
    // position.
    for (const TXmlRow& row : keys.Rows()) {
        IXMLUserKeyType key = document.Add();
        key.Set_Id(row.Text(QStringLiteral("Id")));
        key.Set_UserKeyFunction(row.Text(QStringLiteral("UserKeyFunction")));
        const TGroupMask groups(row.Text(QStringLiteral("CorrelationGroups")));
        const TGroupMask devices(row.Text(QStringLiteral("CorrelationDevices")));
        userkeysdoc::IXMLCorrelationsType correlations = key.Get_correlations();
        // Groups are numbered from 1 up to and including TGroupMask::Groups. With groups 2 and 5
        // and devices 5 and 9, the key gets 2 with option "2", 5 with "3" and 9 with "1".
        for (int n = 1; n <= TGroupMask::Groups; ++n) {
            const bool inGroups = groups.Has(n);
            const bool inDevices = devices.Has(n);
            if (!inGroups && !inDevices)
                continue;
            IXMLCorrelationType correlation = correlations.Add();
            correlation.Set_number(n);
            correlation.Set_option(OptionOf(inGroups, inDevices));
            // Marks a group the key really acts on, as opposed to the "0" of one added from the
            // other side.
            correlation.Set_exist(QStringLiteral("1"));
        }
    }
}

// Every group a key of source acts on and the key at the same position of target lacks is added
// to target's key with the source's option and exist "0".
void AddMissingCorrelations(const IXMLUserKeysType& source, IXMLUserKeysType& target)
{
    // Keys beyond the end of the shorter document have no counterpart and keep their correlations
    // unchanged.
    const int keys = std::min(source.Count(), target.Count());
    for (int i = 0; i < keys; ++i) {
        const userkeysdoc::IXMLCorrelationsType from = source.Items(i).Get_correlations();
        userkeysdoc::IXMLCorrelationsType to = target.Items(i).Get_correlations();
        // Collected before anything is added, so it holds the group numbers the target key had on
        // entry.
        QList<int> present;
        for (int c = 0; c < to.Count(); ++c)
            present << to.Items(c).Get_number();
        for (int c = 0; c < from.Count(); ++c) {
            const IXMLCorrelationType correlation = from.Items(c);
            const int number = correlation.Get_number();
            if (present.contains(number))
                continue;
            IXMLCorrelationType added = to.Add();
            added.Set_number(number);
            added.Set_option(correlation.Get_option());
            added.Set_exist(QStringLiteral("0"));
        }
    }
}

IXMLUserKeysType NewUserKeysDocument(const QString& fileName)
{
    const std::shared_ptr<TXMLDocument> doc = TXMLDocument::LoadFromData(GetUserKeysTemplate().toLatin1(), fileName);
    return TXMLNode(doc, doc->DocumentElement()).As<IXMLUserKeysType>();
}

// The correlations of every key in ascending group order, so both sides line up.
void SortCorrelations(TXmlRowSet& keys)
{
    for (int k = 0; k < keys.Count(); ++k) {
        TXmlRowSet& correlations = keys.Row(k).Nested(QStringLiteral("correlation"));
        // Positions are sorted instead of rows, so that each row is moved just once, into its
        // final place.
        std::vector<int> order(std::size_t(correlations.Count()));
        std::iota(order.begin(), order.end(), 0);
        const int field = correlations.Fields().IndexOf(QStringLiteral("number"));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // Compared as numbers; as text, group 10 would come before group 9.
            return correlations.Row(a).Value(field).toInt() < correlations.Row(b).Value(field).toInt();
        });
        TXmlRowSet sorted(correlations.FieldList());
        sorted.Reserve(correlations.Count());
        for (int index : order)
            sorted.AddRow() = std::move(correlations.Row(index));
        correlations = std::move(sorted);
    }
}

const TXmlRowSet& PanelUserKeys(const TXmlRowSet& panel)
{
    // The function returns a reference, so the empty set has to outlive the call. The panel has no
    // row once the pruning has found both sides equal, and the document then gets no keys.
    static const TXmlRowSet none;
    return panel.IsEmpty() ? none : panel.Row(0).Nested(QStringLiteral("UserKey"));
}

} // namespace

void TADXDifferenceData::BuildUserKeyDocuments(const QString& panelName)
{
    const TADXFiles& files = TADXFiles::Instance();
    const QString actualFile = files.GetActualPanelUserKeyFile(panelName);
    const QString expectedFile = files.GetExpectedPanelUserKeyFile(panelName);
    // Must precede the LoadReportRows calls below, which read the transform from this file.
    WriteDocumentIfStale(files.UserKeyTransformFile(), GetUserKeysTransform(), ExecutableStamp());

    IXMLUserKeysType actual = NewUserKeysDocument(actualFile);
    IXMLUserKeysType expected = NewUserKeysDocument(expectedFile);
    // The rows are the pruned ones, so PrepareDifferences must have run before this method.
    FillUserKeyDocument(actual, PanelUserKeys(fActual.Panel));
    FillUserKeyDocument(expected, PanelUserKeys(fExpected.Panel));
    // If a key has groups 2 and 5 read back and 5 and 9 configured, this call adds 2 to the
    // configured side and the next adds 9 to the other. The second call does not return what the
    // first added, because those groups came from its target.
    AddMissingCorrelations(actual, expected);
    AddMissingCorrelations(expected, actual);
    // Both documents must be on disk before their rows are loaded, as the rows are read by file
    // name.
    actual.OwnerDocument().Save();
    expected.OwnerDocument().Save();

    fActual.UserKeys = LoadReportRows(files.UserKeyTransformFile(), actualFile);
    fExpected.UserKeys = LoadReportRows(files.UserKeyTransformFile(), expectedFile);
    // Added correlations stand at the end of their key, so the example above reads 2, 5, 9 on one
    // side and 5, 9, 2 on the other until both are sorted.
    SortCorrelations(fActual.UserKeys);
    SortCorrelations(fExpected.UserKeys);
}

} // namespace zel
