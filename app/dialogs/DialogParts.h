#pragma once
// Small parts the dialogs share.

#include "editors/widgets/EntryLineEdit.h"

#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zel {

// An "OK" (default) and "Cancel" box wired to the dialog's accept() and reject(); the two
// buttons are handed back when asked for.
QDialogButtonBox* NewOkCancelBox(QDialog& dialog, QPushButton** ok = nullptr, QPushButton** cancel = nullptr);
// A one-line edit holding at most maxLength characters: a paste is taken whole or refused, never
// cut. A refusal is told through tellBy (a dialog's ShowRefusal, read when told), else in a box
// over the edit's window.
TEntryLineEdit* NewLimitedEdit(QWidget* parent, int maxLength = 32,
                               const std::function<void(const QString& text)>* tellBy = nullptr);
// A caption with its value placed gap pixels right of it (the value's left edge is the
// caption's left edge plus its width plus the gap), as a row for a layout.
QHBoxLayout* NewRightOfRow(QWidget* caption, QWidget* value, int gap);

} // namespace zel
