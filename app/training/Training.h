#pragma once
// TTraining: the training macro engine. It keeps the open macro ("<name>.MAC" in the Training
// folder), edits it (every edit is written to the file at once by the callers through
// SaveMacro or SetParamValue) and plays it, handing each command to the main window through
// its events. It needs no widgets: the main window wires the events to its faceplates, the
// pointer, the sounds and the narrator.
//
// Waiting (a delay, a sound or speech played synchronously, the pointer's glide) runs a local
// event loop, so the windows stay live and Stop can be pressed; StopMacro ends such a wait at
// once and the playing before the next command.

#include "schemas/TrainingDocument.h"

#include <QString>
#include <functional>

class QEventLoop;

namespace zel {

class TTraining {
public:
    TTraining();
    ~TTraining();
    TTraining(const TTraining&) = delete;
    TTraining& operator=(const TTraining&) = delete;

    // ---- Events (all optional) ----
    std::function<void()> OnCloseMacro;
    std::function<void()> OnInitMacro;
    std::function<void()> OnExitMacro;
    std::function<void()> OnStopMacro;
    std::function<void(int commandNum)> OnNextCommand;
    std::function<void(const QString& controlName, bool turnOn)> OnBlinkCommand;
    std::function<void(int delay)> OnDelayCommand;
    std::function<void(int displayLineNum, const QString& str)> OnDisplayLineCommand;
    std::function<void(const QString& controlName)> OnPressButtonCommand;
    std::function<void(const QString& soundFileName, bool wait)> OnPlaySoundFileCommand;
    std::function<void(const QString& message, bool sync)> OnNarrateCommand;
    // A macro could not be opened, saved or played: the reason, for the technician.
    std::function<void(const QString& error)> OnError;

    // ---- The macro document ----
    // Writes an empty macro file when none exists, then opens it.
    bool CreateMacro(const QString& fileName);
    bool OpenMacro(const QString& fileName);
    // Saves the open macro to the file it came from (through a temporary file).
    bool SaveMacro();
    bool IsOpen() const;
    QString MacroFileName() const;
    QString LastError() const { return fLastError; }

    // Commands and parameters by number from 0; out of range gives "" / 0 / nothing.
    int CommandCount() const;
    QString Command(int commandNum) const;
    QString ControlName(int commandNum) const;
    int ParamCount(int commandNum) const;
    QString ParamName(int commandNum, int paramNum) const;
    QString ParamValue(int commandNum, int paramNum) const;

    // Inserts a command at that position (clamped to 0 .. CommandCount()).
    void AddCommand(int position, const QString& keyword, const QString& controlName);
    void AddParam(int commandNum, const QString& name, const QString& value);
    // Writes the value and saves at once.
    bool SetParamValue(int commandNum, int paramNum, const QString& value);
    void DeleteCommand(int commandNum);
    // Moves a command so that it stands where "to" was (before the command at "to").
    void MoveCommand(int from, int to);

    // ---- Playing ----
    // Opens the macro file and plays it from that command; false when it could not be opened or
    // a command could not be played (LastError says why). A call while playing does nothing.
    bool ExecuteMacro(const QString& fileName, int firstCommand);
    bool Playing() const { return fPlaying; }
    bool StopRequested() const { return fStopMacro; }
    void StopMacro();
    void CloseMacro();

    // Runs a local event loop for at most timeoutMs milliseconds: it ends earlier when done()
    // turns true (checked every few milliseconds) or the macro is stopped. True when done()
    // turned true (or, without done, when the time ran out without a stop).
    bool Wait(int timeoutMs, const std::function<bool()>& done = {});

private:
    bool Fail(const QString& error);
    void RunCommand(int commandNum);

    IXMLTraining fXMLTraining; // null while no macro is open
    bool fStopMacro = false;
    bool fPlaying = false;
    QEventLoop* fWaitLoop = nullptr;
    QString fLastError;
};

// The parameter value of a Blink recorded from a click on an LED: the click turns blinking
// on for a lamp that does not blink and off for one that does.
QString RecordedBlinkValue(bool blinkingNow);

} // namespace zel
