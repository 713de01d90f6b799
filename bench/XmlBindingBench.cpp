// The document bindings against plain pugixml on a large document: 10,000 elements of 20
// attributes each, in ISO-8859-1 like the templates.
//   PlainPugixml_LoadSave           pugixml loads the file and saves it
//   PlainPugixml_LoadReadChangeSave the same, reading and changing every attribute by hand
//   Binding_LoadReadChangeSave      the bindings load, read every attribute through its typed
//                                   accessor, change every attribute and save (temporary file
//                                   and rename)
// The bindings are meant to stay within 3 times PlainPugixml_LoadSave.

#include "schemas/XmlNode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

using namespace zel;

namespace {

// With 20 attributes per element this makes 200,000 attributes to read and change in each pass.
constexpr int kElements = 10000;

// The names must match the attributes BenchFiles writes, with two digits. Ten are plain text and
// the rest spread over the other accessor kinds, so the measured time is a mix of them and not the
// cost of the simplest one.
class TXMLBenchItemType : public TXMLNode {
    ZEL_XML_ELEMENT("Item")
    ZEL_XML_TEXT(A01)
    ZEL_XML_TEXT(A02)
    ZEL_XML_TEXT(A03)
    ZEL_XML_TEXT(A04)
    ZEL_XML_TEXT(A05)
    ZEL_XML_TEXT(A06)
    ZEL_XML_TEXT(A07)
    ZEL_XML_TEXT(A08)
    ZEL_XML_TEXT(A09)
    ZEL_XML_TEXT(A10)
    ZEL_XML_VALUE_TEXT(A11)
    ZEL_XML_VALUE_TEXT(A12)
    ZEL_XML_OPTIONAL_TEXT(A13)
    ZEL_XML_OPTIONAL_TEXT(A14)
    ZEL_XML_DEFAULTED(A15, "Off")
    ZEL_XML_DEFAULTED(A16, "On")
    ZEL_XML_EVEN_HEX(A17)
    ZEL_XML_WIDE_TEXT(A18)
    ZEL_XML_INTEGER(A19)
    ZEL_XML_INTEGER(A20)
};

class TXMLBenchItemsType : public TXMLNodeCollection<TXMLBenchItemType> {
    ZEL_XML_ELEMENT("Items")
};

// The output files are separate from the source, so each pass loads the same original values
// however often the benchmarks have saved. The temporary directory removes all three files when
// the object is destroyed.
struct BenchFiles {
    QTemporaryDir dir;
    QString source;
    QString plainOut;
    QString boundOut;

    BenchFiles()
    {
        source = dir.filePath("source.xml");
        plainOut = dir.filePath("plain.xml");
        boundOut = dir.filePath("bound.xml");
        QByteArray text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Items>\r\n";
        for (int i = 0; i < kElements; ++i) {
            const QByteArray n = QByteArray::number(i);
            text += "  <Item";
            // The number is padded to two digits, so 1 gives A01 and 10 gives A10. The byte 0xE9
            // is one character in ISO-8859-1 but two bytes in UTF-8, so loading and saving have
            // real conversion work. The space after it also ends the hex escape, which would take
            // in a following hex digit.
            for (int a = 1; a <= 10; ++a)
                text += " A" + QByteArray::number(a).rightJustified(2, '0') + "=\"Zone caf\xE9 " + n + "\"";
            // The values include special cases: A13 is empty, A15 equals its declared default, A16
            // is empty although its default is "On", and A17 has an odd number of hex digits.
            // Element 7 gets A19="7" and A20="-7".
            text += " A11=\"Alarm\" A12=\"Yes\" A13=\"\" A14=\"Continuous\" A15=\"Off\" A16=\"\" A17=\"ABC\""
                    " A18=\"Wide " + n + "\" A19=\"" + n + "\" A20=\"-" + n + "\"/>\r\n";
        }
        text += "</Items>\r\n";
        // The file is closed, and its data written out, when f goes out of scope at the end of the
        // constructor, so it is complete before Files() returns.
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
};

BenchFiles& Files()
{
    // The files are made on the first call and kept until the program ends, so the three
    // benchmarks read the same source.
    static BenchFiles files;
    return files;
}

void PlainPugixml_LoadSave(benchmark::State& state)
{
    const std::string in = Files().source.toStdString();
    const std::string out = Files().plainOut.toStdString();
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(in.c_str(), pugi::parse_default, pugi::encoding_latin1))
            state.SkipWithError("load failed");
        // The encoding must be named here, because pugixml saves as UTF-8 by default.
        // parse_default did not keep the file's declaration or the blanks between elements; saving
        // writes a new declaration and indents by two spaces.
        if (!doc.save_file(out.c_str(), "  ", pugi::format_default, pugi::encoding_latin1))
            state.SkipWithError("save failed");
    }
}

void PlainPugixml_LoadReadChangeSave(benchmark::State& state)
{
    const std::string in = Files().source.toStdString();
    const std::string out = Files().plainOut.toStdString();
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(in.c_str(), pugi::parse_default, pugi::encoding_latin1))
            state.SkipWithError("load failed");
        size_t total = 0;
        for (pugi::xml_node item : doc.document_element().children("Item")) {
            for (pugi::xml_attribute a : item.attributes()) {
                // The old value is measured before set_value replaces it. Changing a value leaves
                // the attribute list as it is, so the iteration can go on.
                total += std::strlen(a.value());
                a.set_value("changed");
            }
        }
        // The sum has no meaning of its own; using it keeps the reads from being optimized away.
        benchmark::DoNotOptimize(total);
        if (!doc.save_file(out.c_str(), "  ", pugi::format_default, pugi::encoding_latin1))
            state.SkipWithError("save failed");
    }
}

void Binding_LoadReadChangeSave(benchmark::State& state)
{
    const QString changed = QStringLiteral("changed");
    for (auto _ : state) {
        TXMLBenchItemsType root = LoadDocument<TXMLBenchItemsType>(Files().source);
        qsizetype total = 0;
        // The count is taken once, which holds because the loop changes attributes but neither
        // adds nor removes items.
        const int count = root.Count();
        for (int i = 0; i < count; ++i) {
            TXMLBenchItemType e = root.Items(i);
            // All reads come before the first write to the element, so they see the file's values.
            // The two integer attributes are added as numbers and cancel out: element 7 adds 7 and
            // -7.
            total += e.Get_A01().size() + e.Get_A02().size() + e.Get_A03().size() + e.Get_A04().size()
                + e.Get_A05().size() + e.Get_A06().size() + e.Get_A07().size() + e.Get_A08().size()
                + e.Get_A09().size() + e.Get_A10().size() + e.Get_A11().size() + e.Get_A12().size()
                + e.Get_A13().size() + e.Get_A14().size() + e.Get_A15().size() + e.Get_A16().size()
                + e.Get_A17().size() + e.Get_A18().size() + e.Get_A19() + e.Get_A20();
            e.Set_A01(changed); e.Set_A02(changed); e.Set_A03(changed); e.Set_A04(changed);
            e.Set_A05(changed); e.Set_A06(changed); e.Set_A07(changed); e.Set_A08(changed);
            e.Set_A09(changed); e.Set_A10(changed); e.Set_A11(changed); e.Set_A12(changed);
            e.Set_A13(changed); e.Set_A14(changed); e.Set_A15(changed); e.Set_A16(changed);
            // The integers get values that differ from those loaded, so these are real changes
            // too: element 7 goes from 7 and -7 to 8 and -8.
            e.Set_A17(changed); e.Set_A18(changed); e.Set_A19(i + 1); e.Set_A20(-i - 1);
        }
        benchmark::DoNotOptimize(total);
        root.OwnerDocument().Save(Files().boundOut);
    }
}

} // namespace

BENCHMARK(PlainPugixml_LoadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPugixml_LoadReadChangeSave)->Unit(benchmark::kMillisecond);
BENCHMARK(Binding_LoadReadChangeSave)->Unit(benchmark::kMillisecond);
