/*
 * Parses prepared answers into one queue for each pair of key and field, and hands them out from
 * the front, each once. LoadText and the lookups bring keys and fields to the same form (both
 * trimmed, the key in lower case), which is what makes them meet. Trouble while loading is
 * collected in fErrors and does not stop the load.
 */
#include "app/dialogs/ScriptedAnswers.h"

#include "app/AppLog.h"

#include <QFile>
#include <QStringConverter>
#include <memory>

namespace zel {

namespace {

// Reads an escaped text from pos up to the first unescaped stop character (none: to the end);
// pos ends on the stop character or at the end.
QString Unescape(const QString& line, qsizetype& pos, QChar stop)
{
    QString out;
    while (pos < line.size()) {
        const QChar ch = line.at(pos);
        if (!stop.isNull() && ch == stop)
            break;
        // A backslash that ends the line has nothing to escape and is kept as it is.
        if (ch == u'\\' && pos + 1 < line.size()) {
            const QChar next = line.at(pos + 1);
            pos += 2;
            if (next == u'n')
                out += u'\n';
            else if (next == u't')
                out += u'\t';
            else if (next == u'\\' || next == u'=' || next == u'|')
                out += next;
            else {
                // An unknown escape keeps its backslash, so "\d" stays "\d".
                out += u'\\';
                out += next;
            }
            continue;
        }
        out += ch;
        ++pos;
    }
    return out;
}

} // namespace

const char* TScriptedAnswers::EnvironmentVariable() { return "ZELCOR_SCRIPTED_ANSWERS"; }

TScriptedAnswers* TScriptedAnswers::Program()
{
    // Loaded at the first call and kept, also when the result is null; a later change of the
    // variable or the file has no effect.
    static const std::unique_ptr<TScriptedAnswers> program = FromEnvironment();
    return program.get();
}

std::unique_ptr<TScriptedAnswers> TScriptedAnswers::FromEnvironment()
{
    const QString fileName = qEnvironmentVariable(EnvironmentVariable());
    if (fileName.isEmpty())
        return nullptr;
    auto answers = std::make_unique<TScriptedAnswers>();
    // The result is not needed: a failure is in Errors(), and the set is returned all the same, so
    // the run stays scripted.
    answers->LoadFile(fileName);
    for (const QString& error : answers->Errors())
        qCWarning(lcApp).noquote() << error;
    return answers;
}

bool TScriptedAnswers::LoadFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        fErrors << QStringLiteral("Scripted answers: cannot read %1: %2").arg(fileName, file.errorString());
        return false;
    }
    LoadText(QString::fromUtf8(file.readAll()));
    return true;
}

void TScriptedAnswers::LoadText(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // The value is not trimmed, so a carriage return left here would become part of it.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const qsizetype bar = line.indexOf(u'|');
        // In "Logon|User=admin" the bar is at 5, the field is read from 6 and pos stops on the "="
        // at 10; the value starts at 11.
        qsizetype pos = bar + 1;
        const QString field = bar < 0 ? QString() : Unescape(line, pos, u'=').trimmed();
        const QString key = line.left(std::max<qsizetype>(bar, 0)).trimmed().toLower();
        // pos at the end means no unescaped "=" was found. An empty value passes, as pos is then
        // still on the "=".
        if (bar < 0 || pos >= line.size() || key.isEmpty() || field.isEmpty()) {
            fErrors << QStringLiteral("Scripted answers: line %1 is not \"<dialog key>|<field>=<value>\": %2")
                           .arg(i + 1)
                           .arg(trimmed);
            continue;
        }
        ++pos; // the "="
        fAnswers[{key, field}].push_back(Unescape(line, pos, QChar()));
    }
}

std::optional<QString> TScriptedAnswers::Take(const QString& key, const QString& field)
{
    const auto found = fAnswers.find({key.trimmed().toLower(), field.trimmed()});
    if (found == fAnswers.end() || found->second.empty())
        return std::nullopt;
    QString value = std::move(found->second.front());
    // The emptied queue stays in the map, so Take and Has both test for empty as well as for
    // missing.
    found->second.pop_front();
    return value;
}

bool TScriptedAnswers::Has(const QString& key, const QString& field) const
{
    const auto found = fAnswers.find({key.trimmed().toLower(), field.trimmed()});
    return found != fAnswers.end() && !found->second.empty();
}

std::optional<QString> TScriptedAnswers::TakeFor(const QString& key, const QString& text)
{
    // With one answer "No" for the exact text and one "Yes" for "*", the same question gets No the
    // first time and Yes the second.
    if (auto exact = Take(key, text))
        return exact;
    return Take(key, AnyField());
}

int TScriptedAnswers::Remaining() const
{
    int count = 0;
    for (const auto& [slot, values] : fAnswers)
        count += static_cast<int>(values.size());
    return count;
}

} // namespace zel
