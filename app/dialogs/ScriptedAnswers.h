#pragma once
// Answers given in advance for the program's dialogs, so that it can run without anyone at the
// keyboard (test runs, scripted checks). When the environment variable ZELCOR_SCRIPTED_ANSWERS
// names a file, every dialog takes its answers from that file instead of asking; a dialog with
// no answer left is cancelled.
//
// The file is UTF-8 text, one answer a line:
//
//     <dialog key>|<field>=<value>
//
// - Blank lines and lines whose first non-blank character is "#" are ignored.
// - The dialog key names the dialog (compared without regard to case), the field names one of
//   its entries; both are trimmed. The value is everything after the first unescaped "=", as
//   written (blanks kept), without the line end.
// - In the field and the value, "\n" is a line break, "\t" a tab, "\\" a backslash; in the field
//   "\=" and "\|" stand for "=" and "|".
// - The answers of one key and field are taken in the order of the file, each once. So three
//   log-on attempts are three lines "Logon|User=..." and three lines "Logon|Password=...".
//
// Questions (Yes/No boxes) use the key "Question": the field is the question's text, or "*"
// for whatever question comes next; the value is "Yes" or "No". An answer for the exact text is
// taken before a "*" answer.
//
// The box of a save that failed (Retry, Save As..., Leave Without Saving, Cancel) uses the key
// "SaveFailed" the same way: the field is the box's text or "*", the value "Retry", "Save As",
// "Leave Without Saving" or "Cancel". Leave Without Saving is taken only where the box offers it.
//
//     # first start: name the administrator, then answer the questions
//     Logon|User=admin
//     Logon|Password=s3cret
//     Question|Overwrite CU data with panel data?=No
//     Question|*=Yes
//     SaveFailed|*=Leave Without Saving

#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace zel {

class TScriptedAnswers {
public:
    // "ZELCOR_SCRIPTED_ANSWERS".
    static const char* EnvironmentVariable();
    // The key of Yes/No questions and the field that answers any question.
    static QString QuestionKey() { return QStringLiteral("Question"); }
    // The key of the box of a save that failed.
    static QString SaveFailedKey() { return QStringLiteral("SaveFailed"); }
    static QString AnyField() { return QStringLiteral("*"); }

    // The program's answers: read once from the file the environment variable names; none when
    // the variable is not set (the program is then interactive). A file that cannot be read
    // gives an empty set (every dialog cancelled) and an entry in Errors().
    static TScriptedAnswers* Program();
    // The answers of the file the environment variable names, read now; none when unset.
    static std::unique_ptr<TScriptedAnswers> FromEnvironment();

    // Adds the answers of the file; false (and an entry in Errors()) when it cannot be read.
    bool LoadFile(const QString& fileName);
    // Adds the answers of the text; a line that is not "<key>|<field>=<value>" is skipped and
    // reported in Errors() with its line number.
    void LoadText(const QString& text);
    const QStringList& Errors() const { return fErrors; }

    // The next answer for the key and field, taken from the set; none when none is left.
    std::optional<QString> Take(const QString& key, const QString& field);
    bool Has(const QString& key, const QString& field) const;
    // The answer of a Yes/No question: the exact text first, then "*"; none when unanswered.
    std::optional<QString> TakeQuestion(const QString& question) { return TakeFor(QuestionKey(), question); }
    // The answer of the dialog of that key to the text: the exact text first, then "*".
    std::optional<QString> TakeFor(const QString& key, const QString& text);
    // Answers not taken yet.
    int Remaining() const;

private:
    using TSlot = std::pair<QString, QString>; // key (lower case), field
    std::map<TSlot, std::deque<QString>> fAnswers;
    QStringList fErrors;
};

} // namespace zel
