#include "CaseName.h"
#include "XmlTestFiles.h"
#include "tests/support/StrictXml.h"

#include "core/FolderRoutines.h"
#include "schemas/DocumentKeptBeside.h"
#include "schemas/XmlNode.h"
#include "schemas/XmlText.h"

#include <QDateTime>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <vector>

using namespace zel;
using namespace zel::test;

namespace {

// A binding with one attribute of every value kind.
class TXMLProbeType : public TXMLNode {
    ZEL_XML_ELEMENT("Probe")
    ZEL_XML_TEXT(Txt)
    ZEL_XML_VALUE_TEXT(Val)
    ZEL_XML_OPTIONAL_TEXT(Opt)
    ZEL_XML_DEFAULTED(Def, "Dflt")
    ZEL_XML_DEFAULTED_NONEMPTY(DefNe, "NE")
    ZEL_XML_EVEN_HEX(Hex)
    ZEL_XML_WIDE_TEXT(Wide)
    ZEL_XML_INTEGER(Int)
};

class TXMLInfoType : public TXMLNode {
    ZEL_XML_ELEMENT("Info")
    ZEL_XML_TEXT(Note)
};

class TXMLProbesType : public TXMLNodeCollection<TXMLProbeType> {
    ZEL_XML_ELEMENT("Probes")
    ZEL_XML_TEXT(Title)
    ZEL_XML_CHILD(TXMLInfoType, Info)
};

TXMLProbesType LoadProbes(const QString& f) { return LoadDocument<TXMLProbesType>(f); }

// A list whose items hold lists of their own.
class TXMLGroupType : public TXMLNode {
    ZEL_XML_ELEMENT("Group")
    ZEL_XML_TEXT(Txt)
    ZEL_XML_CHILD(TXMLProbesType, Probes)
};

class TXMLGroupsType : public TXMLNodeCollection<TXMLGroupType> {
    ZEL_XML_ELEMENT("Groups")
};

const char* const kOmega = "\xCE\xA9"; // U+03A9 in UTF-8

// ---- value kinds on read ----

struct ReadCase {
    const char* attr;
    const char* stored;     // nullptr: the attribute is missing
    const char* expected;   // nullptr: the read fails with the conversion error below
    const char* error;
    const char* savedAs;    // the attribute as the next save writes it
};

QString ReadByName(const TXMLProbeType& p, const std::string& attr)
{
    static const std::map<std::string, std::function<QString(const TXMLProbeType&)>> readers = {
        {"Txt", [](auto& e) { return e.Get_Txt(); }},     {"Val", [](auto& e) { return e.Get_Val(); }},
        {"Opt", [](auto& e) { return e.Get_Opt(); }},     {"Def", [](auto& e) { return e.Get_Def(); }},
        {"DefNe", [](auto& e) { return e.Get_DefNe(); }}, {"Hex", [](auto& e) { return e.Get_Hex(); }},
        {"Wide", [](auto& e) { return e.Get_Wide(); }},
        {"Int", [](auto& e) { return QString::number(e.Get_Int()); }},
    };
    return readers.at(attr)(p);
}

// The attribute and its stored text in words: "Txt_Missing", "Int_Minus2147483648", "Val_x_8bit".
std::string ReadCaseName(const ReadCase& c)
{
    if (!c.stored)
        return std::string(c.attr) + "_Missing";
    std::string words;
    for (const char* s = c.stored; *s; ++s) {
        const unsigned char ch = static_cast<unsigned char>(*s);
        if (ch == '-')
            words += " Minus ";
        else if (ch == '+')
            words += " Plus ";
        else if (ch == ' ')
            words += " Blank ";
        else if (ch >= 0x80 && (s == c.stored || static_cast<unsigned char>(s[-1]) < 0x80))
            words += " 8bit ";
        else if (ch < 0x80)
            words += char(ch);
    }
    return std::string(c.attr) + "_" + CaseName(words);
}

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.attr << (c.stored ? std::string("=\"") + c.stored + "\"" : std::string(" missing"));
}

class ValueKindRead : public XmlFiles, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ValueKindRead, MissingEmptyValidAndInvalidValues)
{
    const ReadCase& c = GetParam();
    QByteArray probe = "<Probe";
    if (c.stored)
        probe += QByteArray(" ") + c.attr + "=\"" + c.stored + "\"";
    const QString file = Write("p.xml", "<Probes>" + probe + "/></Probes>");

    TXMLProbesType root = LoadProbes(file);
    TXMLProbeType item = root.Items(0);
    if (c.expected) {
        EXPECT_EQ(ReadByName(item, c.attr), QString::fromUtf8(c.expected));
    } else {
        try {
            ReadByName(item, c.attr);
            ADD_FAILURE() << "no conversion error";
        } catch (const EXmlConversionError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.error));
        }
    }
    root.OwnerDocument().Save();
    const QByteArray saved = Read("p.xml");
    EXPECT_TRUE(saved.contains(QByteArray(" ") + c.savedAs)) << saved.constData();
    EXPECT_EQ(saved.count(QByteArray(" ") + c.attr + "="), 1) << saved.constData();
}

const char* const kNullString = "Could not convert variant of type (Null) into type (String)";
const char* const kNullInteger = "Could not convert variant of type (Null) into type (Integer)";
const char* const kNotInteger = "Could not convert variant of type (String) into type (Integer)";

INSTANTIATE_TEST_SUITE_P(AllKinds, ValueKindRead, ::testing::Values(
    ReadCase{"Txt", nullptr, "", nullptr, "Txt=\"\""},
    ReadCase{"Txt", "", "", nullptr, "Txt=\"\""},
    ReadCase{"Txt", "a b", "a b", nullptr, "Txt=\"a b\""},
    ReadCase{"Txt", "x\xCE\xA9", "x?", nullptr, "Txt=\"x\xCE\xA9\""},  // 8-bit text: no Greek
    ReadCase{"Val", nullptr, nullptr, kNullString, "Val=\"\""},
    ReadCase{"Val", "", nullptr, kNullString, "Val=\"\""},
    ReadCase{"Val", "v1", "v1", nullptr, "Val=\"v1\""},
    ReadCase{"Val", "x\xCE\xA9", "x?", nullptr, "Val=\"x\xCE\xA9\""},
    ReadCase{"Opt", nullptr, "", nullptr, "Opt=\"\""},
    ReadCase{"Opt", "", "", nullptr, "Opt=\"\""},
    ReadCase{"Opt", "o", "o", nullptr, "Opt=\"o\""},
    ReadCase{"Opt", "x\xCE\xA9", "x?", nullptr, "Opt=\"x\xCE\xA9\""},
    ReadCase{"Def", nullptr, "Dflt", nullptr, "Def=\"Dflt\""},
    ReadCase{"Def", "", "Dflt", nullptr, "Def=\"Dflt\""},
    ReadCase{"Def", "d", "d", nullptr, "Def=\"d\""},
    ReadCase{"DefNe", nullptr, "NE", nullptr, "DefNe=\"NE\""},
    ReadCase{"DefNe", "", "NE", nullptr, "DefNe=\"NE\""},
    ReadCase{"Def", "x\xCE\xA9", "x?", nullptr, "Def=\"x\xCE\xA9\""},
    ReadCase{"Hex", nullptr, nullptr, kNullString, "Hex=\"\""},
    ReadCase{"Hex", "", nullptr, kNullString, "Hex=\"\""},
    ReadCase{"Hex", "ABC", "0ABC", nullptr, "Hex=\"ABC\""},
    ReadCase{"Hex", "0", "00", nullptr, "Hex=\"0\""},
    ReadCase{"Hex", "0123", "0123", nullptr, "Hex=\"0123\""},
    ReadCase{"Hex", "G12", "0G12", nullptr, "Hex=\"G12\""},   // digits are not checked
    ReadCase{"Wide", nullptr, "", nullptr, "Wide=\"\""},
    ReadCase{"Wide", "", "", nullptr, "Wide=\"\""},
    ReadCase{"Wide", "x\xCE\xA9", "x\xCE\xA9", nullptr, "Wide=\"x\xCE\xA9\""},
    ReadCase{"Int", nullptr, nullptr, kNullInteger, "Int=\"\""},
    ReadCase{"Int", "", nullptr, kNullInteger, "Int=\"\""},
    ReadCase{"Int", "255", "255", nullptr, "Int=\"255\""},
    ReadCase{"Int", "-2147483648", "-2147483648", nullptr, "Int=\"-2147483648\""},
    ReadCase{"Int", "+7", "7", nullptr, "Int=\"+7\""},
    ReadCase{"Int", "12a", nullptr, kNotInteger, "Int=\"12a\""},
    ReadCase{"Int", " 1", nullptr, kNotInteger, "Int=\" 1\""},
    ReadCase{"Int", "-", nullptr, kNotInteger, "Int=\"-\""},
    ReadCase{"Int", "2147483648", nullptr, kNotInteger, "Int=\"2147483648\""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return ReadCaseName(info.param); });

// ---- value kinds on write ----

struct WriteCase {
    const char* label;
    std::function<void(TXMLProbeType&)> write;
    const char* savedAs;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.label; }

class ValueKindWrite : public XmlFiles, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ValueKindWrite, StoresTheTextAfterTheExistingAttributes)
{
    const WriteCase& c = GetParam();
    const QString file = Write("p.xml", "<Probes><Probe First=\"1\"/></Probes>");
    TXMLProbesType root = LoadProbes(file);
    TXMLProbeType item = root.Items(0);
    c.write(item);
    root.OwnerDocument().Save();
    EXPECT_EQ(Read("p.xml"), QByteArray("<Probes><Probe First=\"1\" ") + c.savedAs + "/></Probes>") << c.label;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ValueKindWrite, ::testing::Values(
    WriteCase{"text escapes", [](auto& e) { e.Set_Txt("a&b<\"c\""); }, "Txt=\"a&amp;b&lt;&quot;c&quot;\""},
    WriteCase{"text is 8-bit", [](auto& e) { e.Set_Txt(QString::fromUtf8("\xC3\xA9\xCE\xA9")); }, "Txt=\"\xC3\xA9?\""},
    WriteCase{"value text", [](auto& e) { e.Set_Val("v"); }, "Val=\"v\""},
    WriteCase{"optional", [](auto& e) { e.Set_Opt(""); }, "Opt=\"\""},
    WriteCase{"defaulted keeps empty", [](auto& e) { e.Set_Def(""); }, "Def=\"\""},
    WriteCase{"defaulted non-empty", [](auto& e) { e.Set_DefNe(""); }, "DefNe=\"NE\""},
    WriteCase{"defaulted non-empty value", [](auto& e) { e.Set_DefNe("x"); }, "DefNe=\"x\""},
    WriteCase{"even hex as given", [](auto& e) { e.Set_Hex("ABC"); }, "Hex=\"ABC\""},
    WriteCase{"wide", [](auto& e) { e.Set_Wide(QString::fromUtf8("\xCE\xA9")); }, "Wide=\"\xCE\xA9\""},
    WriteCase{"integer", [](auto& e) { e.Set_Int(-5); }, "Int=\"-5\""},
    WriteCase{"existing attribute", [](auto& e) { e.Set_Txt("t"); e.Set_Txt("u"); }, "Txt=\"u\""}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return CaseName(info.param.label); });

// ---- children and lists ----

using Bindings = XmlFiles;

TEST_F(Bindings, MissingChildIsAddedEmptyAtTheEnd)
{
    const QString file = Write("p.xml", "<Probes><Probe/></Probes>");
    TXMLProbesType root = LoadProbes(file);
    EXPECT_EQ(root.Get_Info().Get_Note(), QString());
    root.Get_Info().Set_Note("n");                 // the same element, not a second one
    EXPECT_EQ(root.Count(), 1);
    root.OwnerDocument().Save();
    EXPECT_EQ(Read("p.xml"), QByteArray("<Probes Title=\"\"><Probe/><Info Note=\"n\"/></Probes>").replace(" Title=\"\"", ""));
}

TEST_F(Bindings, InsertAtZeroGoesFirstAndAddGoesLast)
{
    const QString file = Write("p.xml", "<Probes><Probe Txt=\"a\"/><Probe Txt=\"b\"/></Probes>");
    TXMLProbesType root = LoadProbes(file);
    root.Insert(0).Set_Txt("first");
    root.Add().Set_Txt("last");
    root.Insert(2).Set_Txt("middle");
    ASSERT_EQ(root.Count(), 5);
    root.OwnerDocument().Save();
    EXPECT_EQ(Read("p.xml"), QByteArray("<Probes><Probe Txt=\"first\"/><Probe Txt=\"a\"/><Probe Txt=\"middle\"/>"
                                        "<Probe Txt=\"b\"/><Probe Txt=\"last\"/></Probes>"));
}

TEST_F(Bindings, ListPositionsOutOfRangeAreIndexErrors)
{
    TXMLProbesType empty = LoadProbes(Write("e.xml", "<Probes/>"));
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_THROW(empty.Items(0), EXmlIndexError);
    EXPECT_THROW(empty.Delete(0), EXmlIndexError);
    EXPECT_THROW(empty.Insert(1), EXmlIndexError);
    empty.ChildNode("Probe");                 // an item made by the generic child lookup counts
    EXPECT_EQ(empty.Count(), 1);

    TXMLProbesType root = LoadProbes(Write("p.xml", "<Probes><Probe/><Probe/></Probes>"));
    EXPECT_THROW(root.Items(-1), EXmlIndexError);
    EXPECT_THROW(root.Items(2), EXmlIndexError);
    EXPECT_THROW(root.Insert(-1), EXmlIndexError);
    EXPECT_THROW(root.Insert(3), EXmlIndexError);
    EXPECT_THROW(root.Delete(2), EXmlIndexError);
    try {
        root.Items(7);
    } catch (const EXmlIndexError& e) {
        EXPECT_EQ(e.Message(), QString("List index out of bounds (7)"));
    }
    EXPECT_NO_THROW(root.Insert(2));
    EXPECT_EQ(root.Count(), 3);
}

// Items are the children with the item tag only; positions stay right through every change,
// walked forwards and backwards (the list cursor must never go stale).
TEST_F(Bindings, ListOperationsFollowAReferenceModel)
{
    TXMLProbesType root = LoadProbes(Write(
        "p.xml", "<Probes>\r\n  <Other/>\r\n  <Probe Txt=\"0\"/>\r\n  <!-- c -->\r\n  <Probe Txt=\"1\"/>\r\n"
                 "  <Other/>\r\n  <Probe Txt=\"2\"/>\r\n</Probes>\r\n"));
    std::vector<QString> model = {"0", "1", "2"};
    int next = 3;
    auto check = [&](const char* step) {
        ASSERT_EQ(root.Count(), int(model.size())) << step;
        for (int i = 0; i < root.Count(); ++i)
            ASSERT_EQ(root.Items(i).Get_Txt(), model[i]) << step << " forward " << i;
        for (int i = root.Count() - 1; i >= 0; --i)
            ASSERT_EQ(root.Items(i).Get_Txt(), model[i]) << step << " backward " << i;
    };
    check("loaded");
    struct Op { char kind; int index; } ops[] = {
        {'i', 0}, {'a', 0}, {'i', 2}, {'d', 0}, {'d', 3}, {'i', 4}, {'a', 0}, {'d', 1}, {'i', 1}, {'d', 5}};
    for (const Op& op : ops) {
        root.Items(int(model.size()) / 2);   // leave the cursor in the middle
        if (next == 5)
            root.Get_Info();                  // a child of another tag joins the list element
        const QString id = QString::number(next++);
        if (op.kind == 'i') {
            root.Insert(op.index).Set_Txt(id);
            model.insert(model.begin() + op.index, id);
        } else if (op.kind == 'a') {
            root.Add().Set_Txt(id);
            model.push_back(id);
        } else {
            root.Delete(op.index);
            model.erase(model.begin() + op.index);
        }
        check(QByteArray(1, op.kind).constData());
    }
    while (root.Count() > 0)
        root.Delete(0);
    model.clear();
    check("emptied");
    root.OwnerDocument().Save();
    const QByteArray saved = Read("p.xml");
    EXPECT_EQ(saved.count("<Other/>"), 2) << saved.constData();
    EXPECT_TRUE(saved.contains("<!-- c -->")) << saved.constData();
    EXPECT_FALSE(saved.contains("\r\n  \r\n")) << "a deleted item left its line behind:\n" << saved.constData();
}

// Walks that alternate between lists (the items of one list and the list inside each item,
// or two lists from both ends) find the right items, also after items holding walked lists
// were deleted and others added in their place.
TEST_F(Bindings, InterleavedWalksOverSeveralListsFindTheRightItems)
{
    QByteArray text = "<Groups>";
    for (int g = 0; g < 6; ++g) {
        text += "<Group Txt=\"g" + QByteArray::number(g) + "\"><Probes>";
        for (int k = 0; k <= g; ++k)
            text += "<Probe Txt=\"" + QByteArray::number(g) + "." + QByteArray::number(k) + "\"/>";
        text += "</Probes></Group>";
    }
    text += "</Groups>";
    TXMLGroupsType groups = LoadDocument<TXMLGroupsType>(Write("g.xml", text));
    std::vector<std::vector<QString>> model;
    for (int g = 0; g < 6; ++g) {
        model.emplace_back();
        for (int k = 0; k <= g; ++k)
            model.back().push_back(QStringLiteral("%1.%2").arg(g).arg(k));
    }
    auto check = [&](const char* step) {
        ASSERT_EQ(groups.Count(), int(model.size())) << step;
        const int n = groups.Count();
        for (int g = 0; g < n; ++g) {
            TXMLProbesType mine = groups.Items(g).Get_Probes();
            TXMLProbesType other = groups.Items(n - 1 - g).Get_Probes();
            ASSERT_EQ(mine.Count(), int(model[g].size())) << step << " group " << g;
            ASSERT_EQ(other.Count(), int(model[n - 1 - g].size())) << step << " group " << n - 1 - g;
            for (int k = 0; k < mine.Count(); ++k) {
                ASSERT_EQ(mine.Items(k).Get_Txt(), model[g][k]) << step << " " << g << "." << k;
                const int back = other.Count() - 1 - k % other.Count();
                ASSERT_EQ(other.Items(back).Get_Txt(), model[n - 1 - g][back]) << step << " " << n - 1 - g << "." << back;
            }
        }
    };
    check("loaded");
    groups.Items(2).Get_Probes().Items(1);   // cursors inside the groups about to go
    groups.Items(3).Get_Probes().Items(2);
    groups.Delete(3);
    groups.Delete(2);
    model.erase(model.begin() + 2, model.begin() + 4);
    check("deleted");
    for (int g = 0; g < 3; ++g) {
        TXMLProbesType probes = groups.Add().Get_Probes();
        model.emplace_back();
        for (int k = 0; k < 4 - g; ++k) {
            const QString id = QStringLiteral("new%1.%2").arg(g).arg(k);
            probes.Add().Set_Txt(id);
            model.back().push_back(id);
            groups.Items(0).Get_Probes().Items(0);   // another list walked in between
        }
    }
    check("added");
    groups.Items(1).Get_Probes().Insert(0).Set_Txt("first");
    model[1].insert(model[1].begin(), QStringLiteral("first"));
    check("inserted");
}

// ---- loading ----

enum class Expect { File, Interface };

struct LoadCase {
    const char* label;
    const char* content;   // nullptr: no file
    int size;              // -1: up to the terminating zero
    Expect expect;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.label; }

class LoadFailure : public XmlFiles, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFailure, DamagedOrForeignFilesGiveAClearError)
{
    const LoadCase& c = GetParam();
    QString file = PathOf("bad.xml");
    if (c.content)
        file = Write("bad.xml", c.size < 0 ? QByteArray(c.content) : QByteArray(c.content, c.size));
    try {
        LoadProbes(file);
        ADD_FAILURE() << c.label << ": loaded";
    } catch (const EXmlInterfaceError& e) {
        EXPECT_EQ(c.expect, Expect::Interface) << c.label << ": " << e.what();
    } catch (const EXmlFileError& e) {
        EXPECT_EQ(c.expect, Expect::File) << c.label << ": " << e.what();
        EXPECT_TRUE(e.Message().contains(file)) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadFailure, ::testing::Values(
    LoadCase{"missing file", nullptr, -1, Expect::File},
    LoadCase{"empty file", "", -1, Expect::File},
    LoadCase{"blank file", " \r\n", -1, Expect::File},
    LoadCase{"declaration only", "<?xml version=\"1.0\"?>\r\n", -1, Expect::File},
    LoadCase{"unclosed declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"", -1, Expect::File},
    LoadCase{"truncated", "<Probes><Probe Txt=\"a\"/><Pro", -1, Expect::File},
    LoadCase{"mismatched tags", "<Probes><Probe></Probes></Probe>", -1, Expect::File},
    LoadCase{"binary", "\x00\x01\x02\xFF\xFE\x00<", 7, Expect::File},
    LoadCase{"UTF-16", "\xFF\xFE<\x00P\x00/\x00>\x00", 10, Expect::File},
    LoadCase{"unknown encoding", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Probes/>", -1, Expect::File},
    LoadCase{"wrong root", "<Status><Probe/></Status>", -1, Expect::Interface},
    LoadCase{"item as root", "<Probe/>", -1, Expect::Interface}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return CaseName(info.param.label); });

TEST_F(Bindings, ExternalEntitiesAreNotExpanded)
{
    Write("secret.txt", "SECRET");
    const QString file = Write("p.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE Probes [<!ENTITY x SYSTEM \"secret.txt\">]>\n"
                                        "<Probes Title=\"&x;\"/>");
    try {
        EXPECT_FALSE(LoadProbes(file).Get_Title().contains("SECRET"));
    } catch (const EXmlFileError&) {
        // refusing the file is as good
    }
}

// ---- encodings and saving ----

TEST_F(Bindings, Latin1FileRoundTripsByteForByte)
{
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                "<Probes Title=\"Caf\xE9\">\r\n  <Probe Txt=\"\xE9t\xE9\"/>\r\n</Probes>\r\n";
    const QString file = Write("p.xml", original);
    TXMLProbesType root = LoadProbes(file);
    EXPECT_EQ(root.OwnerDocument().Encoding(), QString("ISO-8859-1"));
    EXPECT_EQ(root.Get_Title(), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(root.Items(0).Get_Txt(), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
    root.OwnerDocument().Save();
    EXPECT_EQ(Read("p.xml"), original);

    root.Set_Title(QString::fromUtf8("Cr\xC3\xA8me"));
    root.Items(0).Set_Wide(QString::fromUtf8("\xCE\xA9"));   // not in ISO-8859-1: a character reference
    root.OwnerDocument().Save();
    const QByteArray saved = Read("p.xml");
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Probes Title=\"Cr\xE8me\">"))
        << saved.constData();
    EXPECT_TRUE(saved.contains("Wide=\"&#937;\"")) << saved.constData();
    EXPECT_EQ(LoadProbes(file).Items(0).Get_Wide(), QString::fromUtf8("\xCE\xA9"));
}

// A value holding control characters, whoever set it, is saved so that a strict XML reader takes
// the file, in either encoding: a control character other than tab, line feed and carriage return
// becomes a blank, those three stay, and a character the encoding lacks stays a reference.
TEST_F(Bindings, ControlCharactersOfAValueAreSavedAsAStrictReaderTakesThem)
{
    for (const QByteArray& declaration : {QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"),
                                          QByteArray()}) {
        const QString file = Write("p.xml", declaration + "<Probes Title=\"x\">\r\n  <Probe Txt=\"y\"/>\r\n</Probes>\r\n");
        TXMLProbesType root = LoadProbes(file);
        root.Set_Title(QString::fromLatin1("A\x01" "B\x14" "C\x1F" "D\tE\nF\rG"));
        root.Items(0).Set_Wide(QString::fromUtf8("\x0B\xCE\xA9"));
        root.OwnerDocument().Save();
        EXPECT_EQ(StrictXmlFault(file), QString()) << Read("p.xml").constData();
        TXMLProbesType again = LoadProbes(file);
        EXPECT_EQ(again.Get_Title(), QString::fromLatin1("A B C D\tE\nF\rG")) << Read("p.xml").constData();
        EXPECT_EQ(again.Items(0).Get_Wide(), QString::fromUtf8(" \xCE\xA9"));
    }
}

// A document parsed from bytes in memory holds its own text: the caller's bytes are left as they
// were, and changing or freeing them afterwards changes nothing in the document.
TEST(DocumentText, ParsedFromMemoryTheDocumentKeepsItsOwnText)
{
    for (const QByteArray& declaration : {QByteArray(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")}) {
        QByteArray bytes = declaration + "<Probes Title=\"A &amp; B\"><Probe Txt=\"x\"/></Probes>";
        const QByteArray original(bytes.constData(), bytes.size());   // a copy of the bytes themselves
        const std::shared_ptr<TXMLDocument> doc = TXMLDocument::LoadFromData(bytes);
        EXPECT_EQ(bytes, original) << declaration.constData();
        bytes.fill('#');
        bytes.clear();
        const TXMLNode root(doc, doc->DocumentElement());
        EXPECT_EQ(root.GetAttribute("Title"), QString("A & B")) << declaration.constData();
        const QByteArray saved = doc->SaveToData();
        EXPECT_TRUE(saved.contains("<Probes Title=\"A &amp; B\">") && saved.contains("<Probe Txt=\"x\"")) << saved.constData();
    }
}

// The single-byte pass copies plain runs whole: a character that needs converting, at any
// position around the word boundaries of the run before it, is converted and nothing else
// changes.
TEST(SingleByteOutput, EveryCharacterIsConvertedWhereverItStands)
{
    struct Special {
        const char* name;
        QByteArray utf8;
        QByteArray latin1;
        QByteArray ascii;
    };
    const Special specials[] = {
        {"e acute", "\xC3\xA9", "\xE9", "&#233;"},
        {"omega", "\xCE\xA9", "&#937;", "&#937;"},
        {"euro sign", "\xE2\x82\xAC", "&#8364;", "&#8364;"},
        {"stray byte", "\xFF", "\xFF", "\xFF"},
    };
    for (const Special& c : specials) {
        for (int before = 0; before <= 17; ++before) {
            for (int after : {0, 1, 7, 8, 9}) {
                const QByteArray head(before, 'a');
                const QByteArray tail(after, 'z');
                const QByteArray in = head + c.utf8 + tail + c.utf8;
                const QByteArray latin1 = xmltext::Utf8ToSingleByte(in.constData(), size_t(in.size()), 0xFF);
                const QByteArray ascii = xmltext::Utf8ToSingleByte(in.constData(), size_t(in.size()), 0x7F);
                EXPECT_EQ(latin1, head + c.latin1 + tail + c.latin1) << c.name << " after " << before << ", " << after;
                EXPECT_EQ(ascii, head + c.ascii + tail + c.ascii) << c.name << " after " << before << ", " << after;
            }
        }
    }
    const QByteArray plain(100, 'x');
    EXPECT_EQ(xmltext::Utf8ToSingleByte(plain.constData(), size_t(plain.size()), 0xFF), plain);
    EXPECT_EQ(xmltext::Utf8ToSingleByte("", 0, 0xFF), QByteArray());
}

// Only a character reference that XML 1.0 forbids becomes a blank, whatever its spelling; escaped
// text and the references of allowed characters stay as they are.
TEST(ForbiddenReferences, BecomeBlanksAndNothingElseChanges)
{
    const std::pair<QByteArray, QByteArray> rows[] = {
        {"a&#01;b&#20;c", "a b c"},
        {"&#x1F;&#X0b;", "  "},
        {"&#65535;&#xD800;&#99999999999;", "   "},
        {"&#9;&#10;&#13;&#32;&#937;&#x10FFFF;", "&#9;&#10;&#13;&#32;&#937;&#x10FFFF;"},
        {"&amp;#1; &#1 &#; &#x;", "&amp;#1; &#1 &#; &#x;"},
        {"plain text", "plain text"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(xmltext::WithoutForbiddenReferences(in), out) << in.constData();
}

TEST_F(Bindings, DocumentWithoutDeclarationIsUtf8AndStaysWithoutOne)
{
    const QByteArray original = "<Probes Title=\"Caf\xC3\xA9\"/>";
    const QString file = Write("p.xml", original);
    TXMLProbesType root = LoadProbes(file);
    EXPECT_FALSE(root.OwnerDocument().HasDeclaration());
    EXPECT_EQ(root.Get_Title(), QString::fromUtf8("Caf\xC3\xA9"));
    root.OwnerDocument().Save();
    EXPECT_EQ(Read("p.xml"), original);
}

// A document matches its file while a save would write the file's own bytes again.
TEST_F(Bindings, MatchesFileWhileASaveWouldChangeNothing)
{
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                "<Probes Title=\"Caf\xE9\">\r\n  <Probe Txt=\"a\"/>\r\n</Probes>\r\n";
    const QString file = Write("p.xml", original);
    TXMLProbesType root = LoadProbes(file);
    TXMLDocument& doc = root.OwnerDocument();
    EXPECT_TRUE(doc.MatchesFile());
    EXPECT_EQ(root.Items(0).Get_Txt(), "a");
    EXPECT_TRUE(doc.MatchesFile());             // reading a stored value changes nothing
    EXPECT_FALSE(doc.Modified());
    root.Items(0).Get_Opt();                    // a missing attribute is added by reading it,
    EXPECT_FALSE(doc.MatchesFile());
    EXPECT_FALSE(doc.Modified());               // which is no change
    EXPECT_FALSE(doc.HasUnsavedChanges());
    root.Items(0).Set_Txt(QStringLiteral("b"));
    EXPECT_TRUE(doc.HasUnsavedChanges());
    doc.Save(PathOf("copy.xml"));
    EXPECT_TRUE(doc.Modified());                // saved elsewhere only
    root.Items(0).Set_Txt(QStringLiteral("a"));
    doc.Save();
    EXPECT_TRUE(doc.MatchesFile());
    EXPECT_FALSE(doc.Modified());
    root.Set_Title(QString::fromUtf8("Caf\xC3\xA9"));   // the same value again changes nothing
    EXPECT_TRUE(doc.MatchesFile());
    EXPECT_FALSE(doc.Modified());
    root.Set_Title(QStringLiteral("Bar"));
    EXPECT_TRUE(doc.Modified());
    root.Set_Title(QString::fromUtf8("Caf\xC3\xA9"));   // back as it was: a save compares
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.MatchesFile());
    Write("p.xml", original);                   // the file changed on disk
    EXPECT_FALSE(doc.MatchesFile());
    doc.SetFileName(PathOf("none.xml"));
    EXPECT_FALSE(doc.MatchesFile());
    EXPECT_FALSE(TXMLDocument::LoadFromData("<Probes/>")->MatchesFile());   // no file at all
}

// A document knows whether its file still holds what it read or last wrote there: another
// program's save of the same size within the same second is a change, a touch that leaves the
// bytes is none, and the document's own save or RecordFileOnDisk takes the file as it is.
TEST_F(Bindings, ChangedOnDiskComparesTheBytesReadOrWritten)
{
    const QByteArray original = "<Probes Title=\"aaaa\"><Probe Txt=\"a\"/></Probes>\r\n";
    const QString file = Write("p.xml", original);
    TXMLProbesType root = LoadProbes(file);
    TXMLDocument& doc = root.OwnerDocument();
    const QDateTime readAt = QFileInfo(file).lastModified();
    EXPECT_FALSE(doc.ChangedOnDisk());
    Write("p.xml", original);                   // written again, the same bytes
    EXPECT_FALSE(doc.ChangedOnDisk());
    QByteArray same = original;
    same.replace("aaaa", "bbbb");               // the same size at the same time
    Write("p.xml", same);
    QFile(file).setFileTime(readAt, QFileDevice::FileModificationTime);
    EXPECT_TRUE(doc.ChangedOnDisk());
    Write("p.xml", original + "  ");
    EXPECT_TRUE(doc.ChangedOnDisk());
    doc.RecordFileOnDisk();                     // taken as it is now
    EXPECT_FALSE(doc.ChangedOnDisk());
    Write("p.xml", same);
    root.Items(0).Set_Txt(QStringLiteral("c"));
    doc.Save();                                 // the own save is what the file holds now
    EXPECT_FALSE(doc.ChangedOnDisk());
    doc.Save(PathOf("copy.xml"));               // a save elsewhere records nothing
    Write("copy.xml", original);
    EXPECT_FALSE(doc.ChangedOnDisk());
    ASSERT_TRUE(QFile::remove(file));           // a file gone holds nothing to lose
    EXPECT_FALSE(doc.ChangedOnDisk());
    EXPECT_FALSE(TXMLDocument::LoadFromData("<Probes/>", file)->ChangedOnDisk()) << "never read from its file";
}

// A document whose file changed on disk is written beside that file under a name that says what
// it is, never over anything that has a name (a file, a link): the next name free is taken. The
// file on disk stays, the document keeps its file and its changes unsaved, no temporary file is
// left, and the name is neither a file of the panel's set nor a temporary file of the program's.
TEST_F(Bindings, KeptBesideItsFileNeverWritesOverAName)
{
    const QByteArray theirs = "<Probes Title=\"theirs\"><Probe Txt=\"a\"/></Probes>\r\n";
    const QString file = Write("p.xml", "<Probes Title=\"t\"><Probe Txt=\"a\"/></Probes>\r\n");
    TXMLProbesType root = LoadProbes(file);
    TXMLDocument& doc = root.OwnerDocument();
    root.Items(0).Set_Txt(QStringLiteral("typed"));
    Write("p.xml", theirs);
    const QDateTime when(QDate(2026, 12, 18), QTime(10, 15, 0));
    const QString name = QStringLiteral("p.xml.unsaved-20261218-101500");
    ASSERT_EQ(KeptBesideName(file, when), PathOf(name));
    Write(name, "someone's");
    ASSERT_TRUE(QFile::link(PathOf("elsewhere"), PathOf(name + QStringLiteral("-2"))));

    TKeptBeside kept;
    QString error;
    ASSERT_TRUE(SaveBesideItsFile(doc, kept, error, when)) << error.toStdString();

    EXPECT_EQ(kept.File, file);
    EXPECT_EQ(kept.Beside, PathOf(name + QStringLiteral("-3")));
    EXPECT_EQ(Read(name + QStringLiteral("-3")), doc.SaveToData());
    EXPECT_EQ(Read("p.xml"), theirs);
    EXPECT_EQ(Read(name), "someone's");
    EXPECT_TRUE(QFileInfo(PathOf(name + QStringLiteral("-2"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(PathOf("elsewhere"))) << "a link is not written through";
    EXPECT_EQ(doc.FileName(), file);
    EXPECT_TRUE(doc.HasUnsavedChanges());
    EXPECT_TRUE(doc.ChangedOnDisk());
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("p.xml"), name, name + QStringLiteral("-3")})) << "no temporary file";
    EXPECT_FALSE(IsFileOfSet(name, QStringLiteral("p")));
    EXPECT_FALSE(IsTemporaryFileName(name));
    EXPECT_TRUE(KeptBesideText(kept).contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(KeptBesideText(kept).contains(QDir::toNativeSeparators(kept.Beside)));
}

// Long texts of characters that take two and three bytes in the tree and one byte or a
// character reference in the file: wherever the serialised output is cut into pieces, the
// comparison sees the file's own bytes.
TEST_F(Bindings, MatchesFileWithManyConvertedCharacters)
{
    for (const char* encoding : {"ISO-8859-1", "US-ASCII", "UTF-8"}) {
        const QString file = Write("p.xml", QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding
                                                + "\"?>\r\n<Probes/>\r\n");
        TXMLProbesType root = LoadProbes(file);
        for (int i = 0; i < 200; ++i)
            root.Add().Set_Wide(QString::fromUtf8("\xC3\xA9\xCE\xA9\xE2\x82\xAC").repeated(i % 17 + 1) + QString(i % 5, u'x'));
        root.OwnerDocument().Save();
        EXPECT_TRUE(root.OwnerDocument().MatchesFile()) << encoding;
        root.Items(150).Set_Wide(root.Items(150).Get_Wide() + QString::fromUtf8("\xC3\xA9"));
        EXPECT_FALSE(root.OwnerDocument().MatchesFile()) << encoding;
        root.OwnerDocument().Save();
        EXPECT_TRUE(root.OwnerDocument().MatchesFile()) << encoding;
    }
}

// Items moved aside leave the list as a deletion would, and the save, the comparison with the
// file and the document element leave the aside room out; an item moved back is listed again.
TEST_F(Bindings, ItemsKeptAsideAreNeitherSavedNorCompared)
{
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                "<Probes Title=\"t\"><Probe Txt=\"a\"/><Probe Txt=\"b\"/></Probes>\r\n";
    const QString file = Write("p.xml", original);
    TXMLProbesType root = LoadProbes(file);
    TXMLDocument& doc = root.OwnerDocument();
    pugi::xml_node aside = doc.Aside();
    EXPECT_EQ(doc.Aside(), aside) << "one room";
    EXPECT_TRUE(doc.MatchesFile()) << "an empty room changes nothing";
    const pugi::xml_node first = root.Items(0).Node();
    aside.append_move(first);
    doc.ChildRemoved();   // as for a deletion
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(root.Items(0).Get_Txt(), "b");
    EXPECT_EQ(doc.DocumentElement(), root.Node());
    EXPECT_EQ(doc.SaveToData(),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Probes Title=\"t\"><Probe Txt=\"b\"/></Probes>\r\n"));
    EXPECT_FALSE(doc.MatchesFile());

    EXPECT_TRUE(root.AddMoved(aside.first_child()).Node());   // back, after the last
    EXPECT_EQ(root.Count(), 2);
    EXPECT_EQ(root.Items(1).Get_Txt(), "a");
    EXPECT_FALSE(root.AddMoved(aside.append_child("Info")).Node()) << "not an item of the list";
    EXPECT_FALSE(root.AddMoved(pugi::xml_node()).Node());
    EXPECT_EQ(root.Count(), 2);
    aside.append_child("Probe").append_attribute("Txt").set_value("c");
    doc.Save();
    EXPECT_EQ(Read("p.xml"), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                         "<Probes Title=\"t\"><Probe Txt=\"b\"/><Probe Txt=\"a\"/></Probes>\r\n"));
    EXPECT_TRUE(doc.MatchesFile());
    doc.RemoveAside();
    EXPECT_FALSE(doc.DocumentElement().next_sibling());
    EXPECT_TRUE(doc.MatchesFile());
    EXPECT_EQ(root.Count(), 2);
}

TEST_F(Bindings, SaveToAnotherNameKeepsTheDocumentsOwnName)
{
    const QString file = Write("p.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Probes/>");
    TXMLProbesType root = LoadProbes(file);
    root.Set_Title("t");
    root.OwnerDocument().Save(PathOf("copy.xml"));
    EXPECT_EQ(root.OwnerDocument().FileName(), file);
    EXPECT_EQ(Read("copy.xml"), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Probes Title=\"t\"/>"));
    EXPECT_EQ(Read("p.xml"), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Probes/>"));
}

// A save that cannot write (here: the file size limit, as a full disk would) reports the
// failure and leaves the old file whole, with no temporary file behind.
TEST_F(Bindings, FailedSaveLeavesTheOldFile)
{
    QByteArray original = "<Probes>";
    for (int i = 0; i < 50; ++i)
        original += "<Probe Txt=\"" + QByteArray::number(i) + "\"/>";
    original += "</Probes>";
    const QString file = Write("p.xml", original);
    TXMLProbesType root = LoadProbes(file);
    for (int i = 0; i < root.Count(); ++i)
        root.Items(i).Set_Txt(QString(200, QLatin1Char('x')));

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        root.OwnerDocument().Save();
    } catch (const EXmlFileError& e) {
        failed = e.Message().contains(file);
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(Read("p.xml"), original);
    EXPECT_EQ(Entries(), QStringList{"p.xml"});
    EXPECT_THROW(root.OwnerDocument().Save(PathOf("no/such/folder/p.xml")), EXmlFileError);
    EXPECT_EQ(Read("p.xml"), original);
}

TEST_F(Bindings, UnboundElementRefusesAccess)
{
    TXMLProbeType nothing;
    EXPECT_TRUE(nothing.IsNull());
    EXPECT_THROW(nothing.Get_Txt(), EXmlError);
    EXPECT_THROW(nothing.Set_Int(1), EXmlError);
}

} // namespace
