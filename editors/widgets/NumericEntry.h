#pragma once
// The rules of the numeric entry box, free of widgets: a whole number within bounds, the field
// clamped to the bounds when OK finds it outside them.

#include <QString>

namespace zel {

class TNumericEntry {
public:
    int Minimum = 1;
    int Maximum = 127;
    QString Text = QStringLiteral("1");

    enum class TOkResult {
        Accepted,   // the box closes with the number
        Clamped,    // the field now shows the bound it passed; the box stays open
        Unreadable, // no number in the field; the box stays open
    };
    TOkResult Ok();
    // The field as a number (meaningful after Ok accepted it).
    int Value() const { return Text.trimmed().toInt(); }
    // The up-down control: one step within the bounds.
    void Step(int delta);
    // Characters the field can hold at most: 3, or more when the maximum needs them.
    int MaxLength() const;
};

} // namespace zel
