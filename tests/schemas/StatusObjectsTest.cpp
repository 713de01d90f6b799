// The status holder and its records bound to the conventional status document.

#include "XmlTestFiles.h"

#include "core/PropText.h"
#include "schemas/Status.h"

#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

// Checks that a TStatus holder and its records act as live views of a loaded status document: a
// setter changes the document's element, and a getter reads it back. NewStatus writes a template
// file and loads it, SetXMLStatus binds the holder, and the tests then compare record and document
// in both directions. Other tests use the holder with no document, with elements missing, and
// bound to a second document. Record numbers start at 1 while document items start at 0, so
// GetStatusNAC(3) answers for Items(2).
class StatusObjects : public XmlFiles {
protected:
    IXMLStatus NewStatus(const QString& name, bool allYes = false)
    {
        QByteArray text = StatusTemplateText();
        // The pattern includes both quotes, so just whole values change: Jumper="Normal" starts
        // with the same letters and stays as it is.
        if (allYes)
            text.replace("=\"No\"", "=\"Yes\"");
        return LoadStatus(Write(name, text));
    }

    // Every record of the holder, in the order the holder binds them.
    std::vector<TPropStatusRecord*> Records() const
    {
        // Two single records, then 4 NAC and 10 IDC records, give the 16 that the rebinding test
        // expects.
        std::vector<TPropStatusRecord*> all = {status->StatusPanel(), status->StatusSystem()};
        for (int n = 1; n <= TStatus::NACCount; ++n)
            all.push_back(status->GetStatusNAC(n));
        for (int n = 1; n <= TStatus::IDCCount; ++n)
            all.push_back(status->GetStatusIDC(n));
        return all;
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with an unbound
    // holder.
    std::unique_ptr<TStatus> status = std::make_unique<TStatus>();
};

TEST_F(StatusObjects, RecordsWriteAndReadTheirAttributes)
{
    IXMLStatus doc = NewStatus("P1.STA");
    status->SetXMLStatus(doc);

    // Each row pairs a record's property name with the document attribute it must reach. The two
    // spellings can differ, as with Unattended_DownLoad and Get_UnattendedDownload, so the pairing
    // is what is being tested.
    struct Case {
        TPropBase* record;
        const char* property;
        const char* value;
        // A callable rather than a value, because the attribute must be fetched after the loop has
        // written it.
        std::function<QString()> attribute;
    } cases[] = {
        {status->StatusSystem(), "Ground_Fault", "Yes", [&] { return doc.Get_StatusSystem().Get_GroundFault(); }},
        {status->StatusSystem(), "Lamp_Test", "Yes", [&] { return doc.Get_StatusSystem().Get_LampTest(); }},
        {status->StatusSystem(), "Trouble_Silenced", "Yes", [&] { return doc.Get_StatusSystem().Get_TroubleSilenced(); }},
        {status->StatusSystem(), "XFRMR2_Trouble", "Yes", [&] { return doc.Get_StatusSystem().Get_XFRMR2Trouble(); }},
        {status->StatusPanel(), "Unattended_DownLoad", "Enabled", [&] { return doc.Get_StatusPanel().Get_UnattendedDownload(); }},
        {status->StatusPanel(), "Dialer_Version", "02.00.01", [&] { return doc.Get_StatusPanel().Get_DialerVersion(); }},
        {status->StatusPanel(), "Revision_Level", "7", [&] { return doc.Get_StatusPanel().Get_RevisionLevel(); }},
        {status->StatusPanel(), "Download_Date", "07/05/2016", [&] { return doc.Get_StatusPanel().Get_DownLoadDate(); }},
        {status->GetStatusNAC(3), "Over_Current", "Yes", [&] { return doc.Get_StatusNACs().Items(2).Get_OverCurrent(); }},
        {status->GetStatusIDC(10), "Service_Detector", "Yes", [&] { return doc.Get_StatusIDCs().Items(9).Get_ServiceDetector(); }},
    };
    for (const Case& c : cases) {
        // Values go in as text for each kind of property, so the numeric Revision_Level takes "7"
        // here.
        SetPropText(c.record, c.property, c.value);
        EXPECT_EQ(c.attribute(), QString(c.value)) << c.property;
    }
    // Only the addressed item changed.
    EXPECT_EQ(doc.Get_StatusNACs().Items(1).Get_OverCurrent(), QString("No"));
    // Items(1) and Items(3) are the neighbours of the written Items(2), so a numbering slip by one
    // in either direction would show.
    EXPECT_EQ(doc.Get_StatusNACs().Items(3).Get_OverCurrent(), QString("No"));

    // Reads come from the document.
    doc.Get_StatusSystem().Set_GroundFault("No");
    doc.Get_StatusSystem().Set_LampTest("No");
    // Item 4 counted from 0 is the element of IDC record 5.
    doc.Get_StatusIDCs().Items(4).Set_Alarm("Yes");
    doc.Get_StatusPanel().Set_RevisionLevel("12");
    EXPECT_EQ(status->StatusSystem()->Ground_Fault(), QString("No"));
    EXPECT_EQ(status->StatusSystem()->Lamp_Test(), QString("No"));
    EXPECT_EQ(status->GetStatusIDC(5)->Alarm(), QString("Yes"));
    // The stored text "12" comes back as a number.
    EXPECT_EQ(status->StatusPanel()->Revision_Level(), 12);
}

// Valid numbers run from 1 to 4 for NAC and 1 to 10 for IDC. The range check needs no bound
// document.
TEST_F(StatusObjects, RecordNumbersOutsideTheListsRaise)
{
    EXPECT_THROW(status->GetStatusIDC(11), std::out_of_range);
    EXPECT_THROW(status->GetStatusIDC(0), std::out_of_range);
    EXPECT_THROW(status->GetStatusNAC(5), std::out_of_range);
    EXPECT_EQ(status->GetStatusNAC(4)->ZoneNum, 4);
    EXPECT_EQ(status->GetStatusIDC(1)->ZoneNum, 1);
}

TEST_F(StatusObjects, WithoutADocumentOrItsElementRecordsKeepTheirValues)
{
    // Unbound, the holder takes every field quietly: nothing was refused.
    static QStringList logged;
    // The list is static because a lambda passed as a plain function pointer cannot capture, so it
    // must be emptied before use.
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Debug and info messages are let through; a warning or anything graver counts as a
            // refusal.
            if (type != QtDebugMsg && type != QtInfoMsg)
                logged << text;
        });
    status->StatusSystem()->SetGround_Fault("Yes");
    status->GetStatusNAC(4)->SetTrouble("Yes");
    status->StatusPanel()->SetRevision_Level(7);
    status->GetStatusIDC(10)->SetAlarm("Yes");
    // The handler goes back before the checks, so later messages no longer land in the list.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.isEmpty()) << logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(status->StatusPanel()->Revision_Level(), 7);
    EXPECT_EQ(status->GetStatusIDC(10)->Alarm(), QString("Yes"));
    EXPECT_EQ(status->StatusSystem()->Ground_Fault(), QString("Yes"));
    EXPECT_EQ(status->GetStatusNAC(4)->Trouble(), QString("Yes"));

    // A document with only two NAC items: records 3 and 4 have no element to reach.
    QByteArray text = StatusTemplateText();
    const qsizetype from = text.indexOf("<StatusNAC Number=\"3\"");
    // Cuts from the third item up to the closing list tag, leaving items 1 and 2 and a well-formed
    // document.
    text.remove(from, text.indexOf("</StatusNACs>") - from);
    IXMLStatus doc = LoadStatus(Write("short.STA", text));
    status->SetXMLStatus(doc);
    // Record 4 keeps the value itself, and the count of 2 below shows that writing created no
    // element.
    status->GetStatusNAC(4)->SetShorted("Yes");
    EXPECT_EQ(status->GetStatusNAC(4)->Shorted(), QString("Yes"));
    EXPECT_EQ(doc.Get_StatusNACs().Count(), 2);
    // Record 2 still has its element, so the same holder writes through to the document here.
    status->GetStatusNAC(2)->SetShorted("Yes");
    EXPECT_EQ(doc.Get_StatusNACs().Items(1).Get_Shorted(), QString("Yes"));
}

TEST_F(StatusObjects, RebindingMovesEveryRecordToTheSecondDocument)
{
    IXMLStatus first = NewStatus("A.STA");
    // With the opposite flag values in the second document, each read reveals which document
    // answered.
    IXMLStatus second = NewStatus("B.STA", /*allYes=*/true);
    status->SetXMLStatus(first);
    // Written before rebinding, this must stay in the first document and not follow the record to
    // the second.
    status->StatusSystem()->SetDrill("Yes");
    status->SetXMLStatus(second);
    EXPECT_EQ(status->XMLStatus().Node(), second.Node());

    const std::vector<TPropStatusRecord*> records = Records();
    ASSERT_EQ(records.size(), 16u);
    int flags = 0;
    for (TPropStatusRecord* record : records) {
        EXPECT_EQ(record->XMLStatus().Node(), second.Node());
        for (int i = 0; i < record->PropCount(); ++i) {
            const QString name = record->PropName(i);
            // Panel properties are not all Yes/No flags, so they are left out of the comparison
            // and the count.
            if (record == status->StatusPanel())
                continue;
            EXPECT_EQ(GetPropText(record, name), QString("Yes")) << name.toStdString();
            ++flags;
        }
    }
    // 19 system flags, 4 for each of 4 NACs and 7 for each of 10 IDCs make 105. The exact total
    // keeps the loop from passing because a record listed too few properties.
    EXPECT_EQ(flags, 19 + 4 * 4 + 10 * 7);
    EXPECT_EQ(status->StatusPanel()->Jumper(), QString("Normal"));

    status->StatusSystem()->SetReset("No");
    EXPECT_EQ(second.Get_StatusSystem().Get_Reset(), QString("No"));
    EXPECT_EQ(first.Get_StatusSystem().Get_Reset(), QString("No"));   // template value, untouched
    EXPECT_EQ(first.Get_StatusSystem().Get_Drill(), QString("Yes"));
    EXPECT_EQ(Read("A.STA"), StatusTemplateText()) << "binding another document saves nothing";
}

TEST_F(StatusObjects, AStatusReplyRoundTripsThroughTheFile)
{
    IXMLStatus doc = NewStatus("P1.STA");
    status->SetXMLStatus(doc);
    status->StatusPanel()->SetJumper("In");
    status->StatusPanel()->SetUnattended_DownLoad("Enabled");
    status->StatusPanel()->SetRevision_Level(3);
    status->StatusSystem()->SetLamp_Test("Yes");
    // Setters change the document in memory; the file gets the values with this call.
    doc.OwnerDocument().Save();

    // A second holder with its own loaded document proves that the values came from the file.
    auto other = std::make_unique<TStatus>();
    other->SetXMLStatus(LoadStatus(PathOf("P1.STA")));
    EXPECT_EQ(other->StatusPanel()->Jumper(), QString("In"));
    EXPECT_EQ(other->StatusPanel()->Unattended_DownLoad(), QString("Enabled"));
    EXPECT_EQ(other->StatusPanel()->Revision_Level(), 3);
    EXPECT_EQ(other->StatusSystem()->Lamp_Test(), QString("Yes"));
    // Saving adds no XML declaration to a document loaded without one.
    EXPECT_FALSE(Read("P1.STA").startsWith("<?xml"));
}

} // namespace
