#pragma once
// The memo editor: a read-only cell showing "(Memo)"; its text is edited in the memo dialog.
// A memo is stored on one line, every line followed by "&#13;&#10;".

#include "editors/inspector/PropEditorCore.h"

namespace zel {

// The lines of a stored memo ("&#13;&#10;" ends a line; a last line may lack it).
QStringList MemoLines(const QString& stored);
// The stored form of the lines: each line followed by "&#13;&#10;"; no lines give "".
QString MemoFromLines(const QStringList& lines);
// The lines of an edited text the way a text box counts them: a line break at the very end
// starts no further line.
QStringList TextLines(const QString& text);
// The words for a memo text of that length, longer than a memo holds: it is not stored cut.
QString MemoTooLongWords(qsizetype length);

class TMemoEditorCore : public TPropEditorCore {
public:
    // Longest text the dialog takes.
    static constexpr int kMaxMemoLength = 650;

    void SetProp(TPropBase* prop, const QString& propName) override;
    void AddProps(const TPropList* props, const QString& propName) override;
    bool ReadOnly() const override { return true; }
    // The text is typed in the dialog: a character typed into the cell costs a beep.
    TKeyAction KeyPress(QChar& ch) override
    {
        if (ch.isPrint())
            Beep();
        return TKeyAction::Swallow;
    }
    void KeyUp(TEditorKey) override {}
    void FocusIn() override {}
    bool TextIsValue() const override { return false; }

    // Caption of the dialog: the property's name as the first object displays it.
    QString DialogTitle() const;
    // The first object's memo, one line per line.
    QString DialogText() const;
    // OK in the dialog: the text is stored into every bound object; one longer than a memo holds
    // is stored nowhere, never cut, and told.
    void ApplyDialogText(const QString& text);

protected:
    void ExitHandling() override {}
};

} // namespace zel
