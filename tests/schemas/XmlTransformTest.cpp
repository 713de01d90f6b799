// The transform engine on its own: small transformations written here, applied to small
// documents.

#include "schemas/XmlDocument.h"
#include "schemas/XmlTransform.h"

#include "XmlTestFiles.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// A transformation: orders with their customer (a child element), a number, and nested lines.
// The skeleton is character data, as the program's files hold it; its second METADATA block
// differs on purpose and must not be read.
const char* const kOrders = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<XmlTransformation Version="1.0">
  <Transform Direction="ToCds" DataEncoding="ISO-8859-1">
    <SelectEach dest="DATAPACKET\ROWDATA\ROW" from="\Shop\Orders\Order">
      <Select dest="@Id" from="@Id"/>
      <Select dest="@Count" from="@Count"/>
      <Select dest="@Customer" from="\Customer\Name@Value"/>
      <Select dest="@Note" from="\Note"/>
      <Select dest="@Undeclared" from="@Undeclared"/>
      <SelectEach dest="Line\ROWLine" from="\Lines\Line">
        <Select dest="@Item" from="@Item"/>
        <Select dest="@Qty" from="@Qty"/>
      </SelectEach>
    </SelectEach>
  </Transform>
  <XmlSchema RootName="Shop"/>
  <CdsSkeleton/>
  <XslTransform/>
  <Skeleton><![CDATA[
    <?xml version="1.0" standalone="yes"?>
    <DATAPACKET Version="2.0">
      <METADATA><FIELDS>
        <FIELD attrname="Id" fieldtype="string" WIDTH="2"/>
        <FIELD attrname="Count" fieldtype="i4"/>
        <FIELD attrname="Customer" fieldtype="string" WIDTH="20"/>
        <FIELD attrname="Note" fieldtype="string" WIDTH="20"/>
        <FIELD attrname="Line" fieldtype="nested">
          <FIELDS>
            <FIELD attrname="Item" fieldtype="string" WIDTH="10"/>
            <FIELD attrname="Qty" fieldtype="i2"/>
          </FIELDS><PARAMS/>
        </FIELD>
      </FIELDS><PARAMS/></METADATA>
      <ROWDATA/>
      <METADATA><FIELDS><FIELD attrname="Other" fieldtype="string" WIDTH="1"/></FIELDS><PARAMS/></METADATA>
      <ROWDATA/>
    </DATAPACKET>
  ]]></Skeleton>
</XmlTransformation>)";

// The literal is split because raw strings do not process escapes: the byte E9, the letter é in
// the declared ISO-8859-1, has to come from an ordinary literal between two raw ones. The three
// orders cover a full one, one with empty attributes and no child elements, and one under a second
// Orders element.
const char* const kShop = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<Shop>
  <Orders>
    <Order Id="1001" Count="2" Undeclared="x">
      <Customer><Name Value="Bl)"
                          "\xE9"
                          R"(riot"/></Customer>
      <Note>first</Note>
      <Lines><Line Item="bolt" Qty="10"/><Line Item="nut" Qty="-3"/></Lines>
    </Order>
    <Order Id="" Count="">
    </Order>
  </Orders>
  <Orders>
    <Order Id="3"/>
  </Orders>
</Shop>)";

TEST(XmlTransform, ReadsTheFirstMetadataBlock)
{
    const TXmlTransform t = TXmlTransform::FromData(kOrders);
    EXPECT_EQ(t.Direction(), TXmlTransformDirection::ToCds);
    EXPECT_EQ(t.RootName(), QStringLiteral("Shop"));
    EXPECT_EQ(t.DataEncoding(), QStringLiteral("ISO-8859-1"));
    const TXmlFieldList& f = *t.Fields();
    // Only top-level fields count: Id, Count, Customer, Note and Line. Item and Qty belong to the
    // list inside Line. The check is an ASSERT because the lines below index up to 4.
    ASSERT_EQ(f.Count(), 5);
    EXPECT_EQ(f.Field(0).Width, 2);
    EXPECT_EQ(f.Field(1).Type, TXmlFieldType::Integer32);
    EXPECT_EQ(f.Field(4).Type, TXmlFieldType::Nested);
    // Stops the test here if the nested list is missing, since the next line dereferences it.
    ASSERT_TRUE(f.Field(4).Fields);
    EXPECT_EQ(f.Field(4).Fields->Field(1).Type, TXmlFieldType::Integer16);
    // Other is declared only in the second METADATA block, so finding it would mean that block was
    // read too. The next lookup finds Customer by a lower-case name, so the -1 is not a matter of
    // letter case.
    EXPECT_EQ(f.IndexOf(QStringLiteral("other")), -1);
    EXPECT_EQ(f.IndexOf(QStringLiteral("customer")), 2);
}

TEST(XmlTransform, TurnsADocumentIntoTypedAndNestedRows)
{
    const TXmlTransform t = TXmlTransform::FromData(kOrders);
    const auto doc = TXMLDocument::LoadFromData(kShop);
    const TXmlRowSet rows = t.ToRows(*doc);

    // Every Order under every Orders, in document order.
    ASSERT_EQ(rows.Count(), 3);
    // A reference into rows, which therefore has to stay alive and unchanged while first is used.
    const TXmlRow& first = rows.Row(0);
    EXPECT_EQ(first.Text(QStringLiteral("Id")), QStringLiteral("1001"));   // longer than its width: kept
    EXPECT_EQ(first.Value(QStringLiteral("Count")), QVariant(2));
    // The single byte E9 of the document has to arrive as the character U+00E9, which shows that
    // the declared encoding was applied when loading.
    EXPECT_EQ(first.Text(QStringLiteral("Customer")), QString::fromUtf8("Bl\u00e9riot"));
    EXPECT_EQ(first.Text(QStringLiteral("Note")), QStringLiteral("first"));
    const TXmlRowSet& lines = first.Nested(QStringLiteral("Line"));
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Row(1).Text(QStringLiteral("Item")), QStringLiteral("nut"));
    EXPECT_EQ(lines.Row(1).Value(QStringLiteral("Qty")), QVariant(-3));

    // Missing elements and attributes give empty fields; an empty attribute is empty text.
    const TXmlRow& second = rows.Row(1);
    // The second order separates null from empty. It has no Customer element, so the field is
    // null, while its Id="" gives a text that is present but empty. Text() alone cannot tell them
    // apart, because a null QString compares equal to an empty one.
    EXPECT_TRUE(second.IsNull(QStringLiteral("Customer")));
    EXPECT_EQ(second.Text(QStringLiteral("Customer")), QString());
    EXPECT_TRUE(second.IsNull(QStringLiteral("Note")));
    EXPECT_FALSE(second.IsNull(QStringLiteral("Id")));
    EXPECT_TRUE(second.Text(QStringLiteral("Id")).isEmpty());
    EXPECT_TRUE(second.IsNull(QStringLiteral("Count")));   // empty integer text
    // An order without Lines still has a nested row set that can be asked for; it is just empty,
    // so callers need no null check.
    EXPECT_TRUE(second.Nested(QStringLiteral("Line")).IsEmpty());
    // This order is the only one in the second Orders element, so the path has to be followed
    // through each matching parent and not just the first.
    EXPECT_EQ(rows.Row(2).Text(QStringLiteral("Id")), QStringLiteral("3"));

    // A select to a field the transformation does not declare is not a field of the rows.
    EXPECT_THROW(first.Value(QStringLiteral("Undeclared")), EXmlError);
    // Id exists but is a string field, and asking for its nested rows is an error too. A row index
    // past the end, as in the next line, has an error type of its own.
    EXPECT_THROW(first.Nested(QStringLiteral("Id")), EXmlError);
    EXPECT_THROW(rows.Row(3), EXmlIndexError);
}

TEST(XmlTransform, RejectsWhatDoesNotFit)
{
    const TXmlTransform t = TXmlTransform::FromData(kOrders);
    struct Case {
        const char* name;
        QByteArray document;
    };
    // Each document is well-formed and breaks one rule. 4294967296 is 2 to the power 32, which
    // would become 0 if cut to 32 bits. 40000 fits 32 bits but exceeds 32767, the 16-bit limit of
    // Qty, and sits in a nested row, so the range check must follow the declared type at that
    // level too.
    const Case cases[] = {
        {"other root", "<Store><Orders><Order Id=\"1\"/></Orders></Store>"},
        {"integer text", "<Shop><Orders><Order Count=\"two\"/></Orders></Shop>"},
        {"integer beyond 32 bits", "<Shop><Orders><Order Count=\"4294967296\"/></Orders></Shop>"},
        {"integer beyond 16 bits",
         "<Shop><Orders><Order><Lines><Line Qty=\"40000\"/></Lines></Order></Orders></Shop>"},
    };
    // The trace adds the case name to a failure message, as all cases share the same check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading stands outside the expectation, so an exception from the parser would fail the
        // test instead of passing for the refusal expected of ToRows.
        const auto doc = TXMLDocument::LoadFromData(c.document);
        EXPECT_THROW(t.ToRows(*doc), EXmlTransformError);
    }
    // A reading transformation does not write.
    EXPECT_THROW(t.ToDocumentData(t.NewRowSet()), EXmlTransformError);
}

TEST(XmlTransform, RejectsFilesThatAreNoTransformation)
{
    // All of these parse as XML but are unusable: a foreign root, an unknown direction, a skeleton
    // without fields, and a field type r8 that is not supported. They give EXmlTransformError,
    // whereas the unclosed element after the loop is a parse failure and gives EXmlFileError.
    const QByteArray bad[] = {
        "<Activities/>",
        "<XmlTransformation><Transform Direction=\"Sideways\"><SelectEach/></Transform></XmlTransformation>",
        "<XmlTransformation><Transform Direction=\"ToCds\"><SelectEach dest=\"DATAPACKET\\ROWDATA\\ROW\" "
        "from=\"\\A\"/></Transform><Skeleton/></XmlTransformation>",
        "<XmlTransformation><Transform Direction=\"ToCds\"><SelectEach dest=\"DATAPACKET\\ROWDATA\\ROW\" "
        "from=\"\\A\"/></Transform><Skeleton><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" "
        "fieldtype=\"r8\"/></FIELDS></METADATA></DATAPACKET></Skeleton></XmlTransformation>",
    };
    for (const QByteArray& b : bad)
        EXPECT_THROW(TXmlTransform::FromData(b), EXmlTransformError) << b.constData();
    EXPECT_THROW(TXmlTransform::FromData("<XmlTransformation>"), EXmlFileError);
}

// A write transformation with its data packet skeleton held as elements.
const char* const kWrite = R"(<XmlTransformation Version="1.0">
  <Transform Direction="ToXml">
    <SelectEach from="DATAPACKET\ROWDATA\ROW" dest="\Log\Entries\Entry">
      <Select from="@When" dest="@When"/>
      <Select from="@Count" dest="@N"/>
      <Select from="@Where" dest="\Place@Name"/>
      <SelectEach from="Tag\ROWTag" dest="\Tags\Tag">
        <Select from="@Text" dest="@Text"/>
      </SelectEach>
    </SelectEach>
  </Transform>
  <XmlSchema RootName="Log"/>
  <CdsSkeleton><DATAPACKET Version="2.0"><METADATA><FIELDS>
    <FIELD attrname="When" fieldtype="string" WIDTH="20"/>
    <FIELD attrname="Count" fieldtype="i4"/>
    <FIELD attrname="Where" fieldtype="string" WIDTH="20"/>
    <FIELD attrname="Tag" fieldtype="nested"><FIELDS><FIELD attrname="Text" fieldtype="string" WIDTH="9"/></FIELDS><PARAMS/></FIELD>
  </FIELDS><PARAMS DATASET_DELTA="TRUE"/></METADATA><ROWDATA/></DATAPACKET></CdsSkeleton>
  <XslTransform/>
  <Skeleton/>
</XmlTransformation>)";

// The same layout read back.
const char* const kRead = R"(<XmlTransformation Version="1.0">
  <Transform Direction="ToCds">
    <SelectEach dest="DATAPACKET\ROWDATA\ROW" from="\Log\Entries\Entry">
      <Select dest="@When" from="@When"/>
      <Select dest="@Count" from="@N"/>
      <Select dest="@Where" from="\Place@Name"/>
      <SelectEach dest="Tag\ROWTag" from="\Tags\Tag">
        <Select dest="@Text" from="@Text"/>
      </SelectEach>
    </SelectEach>
  </Transform>
  <XmlSchema RootName="Log"/>
  <CdsSkeleton/>
  <XslTransform/>
  <Skeleton><DATAPACKET Version="2.0"><METADATA><FIELDS>
    <FIELD attrname="When" fieldtype="string" WIDTH="20"/>
    <FIELD attrname="Count" fieldtype="i4"/>
    <FIELD attrname="Where" fieldtype="string" WIDTH="20"/>
    <FIELD attrname="Tag" fieldtype="nested"><FIELDS><FIELD attrname="Text" fieldtype="string" WIDTH="9"/></FIELDS><PARAMS/></FIELD>
  </FIELDS><PARAMS/></METADATA><ROWDATA/></DATAPACKET></Skeleton>
</XmlTransformation>)";

// Builds one full row and one nearly empty row. The row set comes from the transformation itself,
// so t must declare When, Count, Where and the nested Tag.
TXmlRowSet SampleLog(const TXmlTransform& t)
{
    TXmlRowSet rows = t.NewRowSet();
    TXmlRow& a = rows.AddRow();
    // The angle brackets, ampersand and quotes all need escaping in an attribute, so an equal text
    // after the round trip shows that writing and reading agree on it. At 27 characters it is also
    // longer than the declared width of 20.
    a.SetValue(QStringLiteral("When"), QStringLiteral("12/25/2016 <noon> & \"after\""));
    a.SetValue(QStringLiteral("Count"), 7);
    a.SetValue(QStringLiteral("Where"), QString::fromUtf8("Montr\u00e9al"));
    // Nested() gives access to the row's own set, so the second call adds to the same set and Tag
    // ends up with two rows.
    a.Nested(QStringLiteral("Tag")).AddRow().SetValue(QStringLiteral("Text"), QStringLiteral("one"));
    a.Nested(QStringLiteral("Tag")).AddRow().SetValue(QStringLiteral("Text"), QStringLiteral("two"));
    // The reference a is not used after this point, so nothing here depends on it surviving
    // another AddRow.
    rows.AddRow().SetValue(QStringLiteral("When"), QStringLiteral("later"));   // the rest null
    return rows;
}

// An own fixture name is needed because googletest does not allow TEST and TEST_F to share one
// suite name, and XmlTransform is already used with TEST.
class XmlTransformFiles : public test::XmlFiles {};

TEST_F(XmlTransformFiles, RowsWrittenToADocumentReadBackTheSame)
{
    // The two transformations mirror each other with from and dest swapped. Count, for example, is
    // written to the attribute N and read back from N into Count, so a change to one layout needs
    // the same change in the other.
    const TXmlTransform writer = TXmlTransform::FromData(kWrite);
    const TXmlTransform reader = TXmlTransform::FromData(kRead);
    const TXmlRowSet rows = SampleLog(writer);

    const QByteArray data = writer.ToDocumentData(rows);
    // kWrite names no DataEncoding, so this is the encoding used when none is given.
    EXPECT_TRUE(data.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // The literal is split after E9 because the following a is a hex digit and would otherwise be
    // taken into the escape.
    EXPECT_TRUE(data.contains("Montr\xe9" "al"));   // written as 8-bit text

    // The loaded document is a temporary of this statement, so the rows must hold their own values
    // and not point into it.
    const TXmlRowSet back = reader.ToRows(*TXMLDocument::LoadFromData(data));
    ASSERT_EQ(back.Count(), 2);
    for (const char* f : {"When", "Count", "Where"})
        EXPECT_EQ(back.Row(0).Text(QLatin1String(f)), rows.Row(0).Text(QLatin1String(f))) << f;
    ASSERT_EQ(back.Row(0).Nested(QStringLiteral("Tag")).Count(), 2);
    EXPECT_EQ(back.Row(0).Nested(QStringLiteral("Tag")).Row(1).Text(QStringLiteral("Text")), QStringLiteral("two"));
    // A null value is written as an empty attribute and reads back as empty.
    EXPECT_EQ(back.Row(1).Text(QStringLiteral("Where")), QString());
    // Count went out as an empty attribute, and empty text in an integer field reads as null, so
    // the null survives the round trip.
    EXPECT_TRUE(back.Row(1).IsNull(QStringLiteral("Count")));
}

TEST_F(XmlTransformFiles, SavingRowsReplacesOnlyTheItemsOfAnExistingFile)
{
    const TXmlTransform writer = TXmlTransform::FromData(kWrite);
    // The file starts with two entries, the same number as SampleLog writes. Appending instead of
    // replacing would therefore give four, which the count below would catch.
    const QString file = Write(QStringLiteral("log.xml"),
                               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                               "<Log Owner=\"me\"><Header Text=\"kept\"/>"
                               "<Entries><Entry When=\"old\"/><Entry When=\"older\"/></Entries></Log>");
    writer.SaveRows(SampleLog(writer), file);

    const auto doc = TXMLDocument::Load(file);
    const pugi::xml_node root = doc->DocumentElement();
    // pugixml returns an empty string for a missing attribute or node, so lost content shows up as
    // a failed comparison and not as a crash.
    EXPECT_STREQ(root.attribute("Owner").value(), "me");
    EXPECT_STREQ(root.child("Header").attribute("Text").value(), "kept");
    int entries = 0;
    for (pugi::xml_node e : root.child("Entries").children("Entry")) {
        ++entries;
        EXPECT_STRNE(e.attribute("When").value(), "old");
    }
    EXPECT_EQ(entries, 2);
    // The listing includes hidden files, so a leftover under a dot name would be seen as well. The
    // check has to come before the next save, which adds new.xml to the folder.
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("log.xml")});   // no temporary file left

    // A missing file is created; a file of another root is refused and left as it was.
    writer.SaveRows(SampleLog(writer), PathOf(QStringLiteral("new.xml")));
    // Read() gives an empty array when the file cannot be opened, so this also fails if no file
    // was created.
    EXPECT_TRUE(Read(QStringLiteral("new.xml")).contains("<Entry "));
    const QByteArray other = "<Other/>";
    Write(QStringLiteral("other.xml"), other);
    EXPECT_THROW(writer.SaveRows(SampleLog(writer), PathOf(QStringLiteral("other.xml"))), EXmlTransformError);
    // Comparing the raw bytes shows that the refusal came before anything was written to the
    // target.
    EXPECT_EQ(Read(QStringLiteral("other.xml")), other);
}

TEST_F(XmlTransformFiles, FindsFilesWhoseNamesDifferInLetterCase)
{
    // The stored name ends in ToXML and the one asked for in ToXml. On a case-sensitive file
    // system the exact path does not exist, so Load has to search for it; elsewhere the file opens
    // directly.
    const QString file = Write(QStringLiteral("Orders_ToXML.XTR"), kOrders);
    Q_UNUSED(file);
    const TXmlTransform t = TXmlTransform::Load(PathOf(QStringLiteral("Orders_ToXml.XTR")));
    EXPECT_EQ(t.RootName(), QStringLiteral("Shop"));
    // The tolerance covers letter case only: a name with no match is a file error, the same type
    // as for text that does not parse.
    EXPECT_THROW(TXmlTransform::Load(PathOf(QStringLiteral("missing.xtr"))), EXmlFileError);
}

} // namespace
} // namespace zel
