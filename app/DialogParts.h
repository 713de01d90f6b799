#pragma once
// Small parts the dialogs share.

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zel {

// An "OK" (default) and "Cancel" box wired to the dialog's accept() and reject(); the two
// buttons are handed back when asked for.
QDialogButtonBox* NewOkCancelBox(QDialog& dialog, QPushButton** ok = nullptr, QPushButton** cancel = nullptr);
// A one-line edit holding at most maxLength characters.
QLineEdit* NewLimitedEdit(QWidget* parent, int maxLength = 32);

} // namespace zel
