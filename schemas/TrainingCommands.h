#pragma once
// The command vocabulary of training macros as the player reads it: command words are matched
// without regard to case, a word the player does not know is skipped, and a flag parameter is
// set only by "TRUE" in any case.

#include <QString>

namespace zel {

enum class TTrainingCommand {
    tcUnknown,       // any other word: the player skips the command
    tcBlink,         // control; param 0 flag: blinking on or off
    tcDelay,         // param 0: a decimal integer
    tcDisplayLine1,  // param 0: the text
    tcDisplayLine2,  // param 0: the text
    tcPlaySoundFile, // param 0: the sound file name; param 1 flag
    tcPressButton,   // control
    tcNarrate,       // param 0: the text to speak; param 1 flag
};

// The command a Command's Name stands for.
TTrainingCommand TrainingCommandFromName(const QString& name);
// True only for "TRUE" in any case; anything else ("yes", "1", "", " true") is false.
bool TrainingFlag(const QString& value);

} // namespace zel
