/*
 * Holds one training macro as an XML document, edits its commands and parameters, and plays them
 * in order through callbacks. ExecuteMacro loads the file and passes each command to RunCommand,
 * which calls the matching handler if one is set. Wait keeps events running until a condition, a
 * timeout or a stop ends it. Playing and waiting share fStopMacro, fPlaying and fWaitLoop, through
 * which StopMacro reaches both the command loop and a running wait. fLastError carries the last
 * failure and decides what ExecuteMacro returns.
 */
#include "app/training/Training.h"

#include "app/AppLog.h"
#include "core/ADXPropDecl.h"
#include "schemas/DocumentWriters.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/TrainingCommands.h"
#include "schemas/XmlError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace zel {

namespace {

// How often a wait looks at its condition.
constexpr int kWaitPollMs = 10;

} // namespace

TTraining::TTraining() = default;

TTraining::~TTraining()
{
    if (fWaitLoop)
        fWaitLoop->quit();
}

// Returns false in every case, so a caller can record, log and report an error and leave with its
// own result in one statement.
bool TTraining::Fail(const QString& error)
{
    fLastError = error;
    qCWarning(lcApp) << "training macro:" << error;
    if (OnError)
        OnError(error);
    return false;
}

// ---- The macro document ----

bool TTraining::CreateMacro(const QString& fileName)
{
    try {
        WriteDocumentIfMissing(fileName, GetTrainingTemplate());
    } catch (const EXmlError& e) {
        return Fail(e.Message());
    }
    return OpenMacro(fileName);
}

bool TTraining::OpenMacro(const QString& fileName)
{
    try {
        fXMLTraining = LoadTraining(fileName);
    } catch (const EXmlError& e) {
        // The previous macro is dropped too, so after a failed load IsOpen is false and the
        // accessors return empty values.
        fXMLTraining = IXMLTraining();
        return Fail(e.Message());
    }
    fLastError.clear();
    return true;
}

bool TTraining::SaveMacro()
{
    if (!IsOpen())
        return false;
    try {
        fXMLTraining.Resync();
        fXMLTraining.OwnerDocument().Save();
    } catch (const EXmlError& e) {
        return Fail(e.Message());
    }
    return true;
}

bool TTraining::IsOpen() const { return !fXMLTraining.IsNull(); }

QString TTraining::MacroFileName() const
{
    return IsOpen() ? fXMLTraining.OwnerDocument().FileName() : QString();
}

// Zero for a closed macro, which lets the range checks in the other methods also cover the case of
// no document.
int TTraining::CommandCount() const { return IsOpen() ? fXMLTraining.Count() : 0; }

QString TTraining::Command(int commandNum) const
{
    if (commandNum < 0 || commandNum >= CommandCount())
        return {};
    return fXMLTraining.Items(commandNum).Get_Name();
}

QString TTraining::ControlName(int commandNum) const
{
    if (commandNum < 0 || commandNum >= CommandCount())
        return {};
    return fXMLTraining.Items(commandNum).Get_ControlName();
}

int TTraining::ParamCount(int commandNum) const
{
    if (commandNum < 0 || commandNum >= CommandCount())
        return 0;
    return fXMLTraining.Items(commandNum).Count();
}

QString TTraining::ParamName(int commandNum, int paramNum) const
{
    // ParamCount is 0 for a bad command number, so this one test guards both indexes.
    if (paramNum < 0 || paramNum >= ParamCount(commandNum))
        return {};
    return fXMLTraining.Items(commandNum).Items(paramNum).Get_Name();
}

QString TTraining::ParamValue(int commandNum, int paramNum) const
{
    if (paramNum < 0 || paramNum >= ParamCount(commandNum))
        return {};
    return fXMLTraining.Items(commandNum).Items(paramNum).Get_value();
}

void TTraining::AddCommand(int position, const QString& keyword, const QString& controlName)
{
    if (!IsOpen())
        return;
    // Positions out of range are clamped: with 3 commands, -1 inserts at the front and 99 appends.
    auto command = fXMLTraining.Insert(qBound(0, position, CommandCount()));
    command.Set_Name(keyword);
    command.Set_ControlName(controlName);
}

void TTraining::AddParam(int commandNum, const QString& name, const QString& value)
{
    if (commandNum < 0 || commandNum >= CommandCount())
        return;
    auto param = fXMLTraining.Items(commandNum).Add();
    param.Set_Name(name);
    param.Set_value(value);
}

bool TTraining::SetParamValue(int commandNum, int paramNum, const QString& value)
{
    if (paramNum < 0 || paramNum >= ParamCount(commandNum))
        return false;
    fXMLTraining.Items(commandNum).Items(paramNum).Set_value(value);
    // Unlike the other edits, which stay in memory until SaveMacro, this one is written to the
    // file at once.
    return SaveMacro();
}

void TTraining::DeleteCommand(int commandNum)
{
    if (commandNum >= 0 && commandNum < CommandCount())
        fXMLTraining.Delete(commandNum);
}

// The place "to" is counted before the source is removed, and may equal the count to move a
// command to the end. With A, B, C, moving 0 to 2 gives B, A, C; moving 2 to 0 copies C to the
// front, finds the source at 3 and gives C, A, B. The source is deleted last because the copy
// reads from it.
void TTraining::MoveCommand(int from, int to)
{
    const int count = CommandCount();
    if (from < 0 || from >= count || to < 0 || to > count || from == to)
        return;
    auto target = fXMLTraining.Insert(to);
    // Inserting above the source pushes it one place down.
    const int source = to < from ? from + 1 : from;
    const auto original = fXMLTraining.Items(source);
    target.Set_Name(original.Get_Name());
    target.Set_ControlName(original.Get_ControlName());
    for (int p = 0; p < original.Count(); ++p) {
        auto param = target.Add();
        param.Set_Name(original.Items(p).Get_Name());
        param.Set_value(original.Items(p).Get_value());
    }
    fXMLTraining.Delete(source);
}

// ---- Playing ----

void TTraining::RunCommand(int i)
{
    // A missing parameter reads as an empty string, so commands with fewer than two need no check
    // here.
    const QString param0 = ParamValue(i, 0);
    const QString param1 = ParamValue(i, 1);
    switch (TrainingCommandFromName(Command(i))) {
    case TTrainingCommand::tcBlink:
        if (OnBlinkCommand)
            OnBlinkCommand(ControlName(i), TrainingFlag(param0));
        break;
    case TTrainingCommand::tcDelay: {
        bool ok = false;
        const int delay = param0.trimmed().toInt(&ok);
        if (!ok) {
            // A delay that is not a number, an empty one included, ends the whole macro. The flag
            // is set before Fail, so it already stands when OnError runs.
            fStopMacro = true;
            Fail(Tr("\"%1\" is not a valid delay.").arg(param0));
            break;
        }
        if (OnDelayCommand)
            OnDelayCommand(delay);
        break;
    }
    case TTrainingCommand::tcDisplayLine1:
        if (OnDisplayLineCommand)
            OnDisplayLineCommand(1, param0);
        break;
    case TTrainingCommand::tcDisplayLine2:
        if (OnDisplayLineCommand)
            OnDisplayLineCommand(2, param0);
        break;
    case TTrainingCommand::tcPlaySoundFile:
        if (OnPlaySoundFileCommand)
            OnPlaySoundFileCommand(param0, TrainingFlag(param1));
        break;
    case TTrainingCommand::tcPressButton:
        if (OnPressButtonCommand)
            OnPressButtonCommand(ControlName(i));
        break;
    case TTrainingCommand::tcNarrate:
        if (OnNarrateCommand)
            OnNarrateCommand(param0, TrainingFlag(param1));
        break;
    // An unknown keyword is skipped and playing goes on with the next command.
    case TTrainingCommand::tcUnknown:
        break;
    }
}

bool TTraining::ExecuteMacro(const QString& fileName, int firstCommand)
{
    // Events are processed while a macro plays, so a second start can arrive in the middle; it is
    // refused without touching the open document.
    if (fPlaying)
        return false;
    if (!OpenMacro(fileName))
        return false;
    // An empty macro counts as success, and neither OnInitMacro nor OnExitMacro is called.
    if (CommandCount() == 0)
        return true;
    fPlaying = true;
    fLastError.clear();
    if (OnInitMacro)
        OnInitMacro();
    fStopMacro = false;
    int i = qMax(0, firstCommand);
    while (!fStopMacro && i < CommandCount()) {
        RunCommand(i);
        ++i;
        // OnNextCommand receives the index of the command about to run, so it is not called after
        // the last one.
        if (i >= CommandCount())
            break;
        if (fStopMacro)
            break;
        if (OnNextCommand)
            OnNextCommand(i);
        // Lets pending input through between commands; a StopMacro called from it is seen by the
        // loop condition before the next command.
        QCoreApplication::processEvents();
    }
    fPlaying = false;
    if (OnExitMacro)
        OnExitMacro();
    // A macro ended by StopMacro without an error still returns true.
    return fLastError.isEmpty();
}

void TTraining::StopMacro()
{
    fStopMacro = true;
    if (fWaitLoop)
        fWaitLoop->quit();
    if (OnStopMacro)
        OnStopMacro();
}

void TTraining::CloseMacro()
{
    if (OnCloseMacro)
        OnCloseMacro();
}

bool TTraining::Wait(int timeoutMs, const std::function<bool()>& done)
{
    // fStopMacro stays set after a stopped macro until the next one starts, so it counts only
    // while playing; otherwise later waits would end at once.
    const auto stopped = [this] { return fStopMacro && fPlaying; };
    if (done && done())
        return true;
    if (stopped())
        return false;
    QEventLoop loop;
    // A handler run by this loop may call Wait again. fWaitLoop points to the innermost loop, and
    // the outer one is put back on return.
    QEventLoop* outer = fWaitLoop;
    fWaitLoop = &loop;
    QElapsedTimer elapsed;
    elapsed.start();
    bool finished = false;
    QTimer poll;
    // Short timeouts are polled at their own length: 3 ms gives 3, 500 ms gives 10, and a negative
    // one gives 0.
    poll.setInterval(qBound(0, timeoutMs, kWaitPollMs));
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (stopped()) {
            loop.quit();
        } else if (done && done()) {
            finished = true;
            loop.quit();
        } else if (elapsed.elapsed() >= timeoutMs) {
            // Running out of time is success for a plain delay without a condition, and failure
            // when a condition was awaited.
            finished = !done;
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    fWaitLoop = outer;
    return finished;
}

// Gives the state to switch to, not the present one: a control that is blinking now is recorded as
// "False".
QString RecordedBlinkValue(bool blinkingNow)
{
    return blinkingNow ? QStringLiteral("False") : QStringLiteral("True");
}

} // namespace zel
