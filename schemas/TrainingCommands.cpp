/*
 * Turns the words of a training macro into command values by searching a small table, and its flag
 * texts into bool.
 */
#include "schemas/TrainingCommands.h"

#include <iterator>

namespace zel {

namespace {

struct CommandWord {
    const char* word;
    TTrainingCommand command;
};

// A word without a row here comes out as tcUnknown and is skipped by the player, so a new command
// needs both an enumerator and a row.
constexpr CommandWord kCommandWords[] = {
    {"Blink", TTrainingCommand::tcBlink},
    {"Delay", TTrainingCommand::tcDelay},
    {"DisplayLine1", TTrainingCommand::tcDisplayLine1},
    {"DisplayLine2", TTrainingCommand::tcDisplayLine2},
    {"PlaySoundFile", TTrainingCommand::tcPlaySoundFile},
    {"PressButton", TTrainingCommand::tcPressButton},
    {"Narrate", TTrainingCommand::tcNarrate},
};

} // namespace

TTrainingCommand TrainingCommandFromName(const QString& name)
{
    for (const CommandWord& w : kCommandWords)
        if (name.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            return w.command;
    return TTrainingCommand::tcUnknown;
}

bool TrainingFlag(const QString& value)
{
    return value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

} // namespace zel
