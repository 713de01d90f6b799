#pragma once
// Text a panel sends (device labels, banner lines, zone descriptions): ISO-8859-1 bytes, ended by
// a zero byte or by the end of the field. The panel and project files hold tab, line feed,
// carriage return, U+0020 to U+007E and U+00A0 to U+00FF as text. Every other character of such
// a text (a C0 control character, DEL, a C1 control character) becomes a blank: an XML 1.0 reader
// refuses the C0 ones, and the C1 ones are control codes, never letters, in ISO-8859-1.
// Each text changed so is noted for the technician while a TPanelTextNotes listens.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zel {

// True for a character the panel and project files hold as text.
bool IsStorableTextCharacter(char32_t code);

// The text of a field of a panel's bytes, up to its first zero byte, with every character the
// files cannot hold turned into a blank (noted to the TPanelTextNotes listening, if any).
QString TextFromPanel(QByteArrayView bytes);

// While it exists, adds one translated line to the list it was given for each text that
// TextFromPanel changes. Made on the stack around the decoding of a reply; an inner one hides an
// outer one until it goes.
class TPanelTextNotes {
public:
    explicit TPanelTextNotes(QStringList& lines);
    ~TPanelTextNotes();
    TPanelTextNotes(const TPanelTextNotes&) = delete;
    TPanelTextNotes& operator=(const TPanelTextNotes&) = delete;

private:
    friend QString TextFromPanel(QByteArrayView bytes);
    TPanelTextNotes* fOuter = nullptr;
    QStringList& fLines;
};

} // namespace zel
