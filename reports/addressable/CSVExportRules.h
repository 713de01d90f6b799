#pragma once
// What the dialog of the dialer-event export decides, without widgets: the chosen IP accounts
// (eight toggles, 1 to 8) shown as "1,3" in the accounts box and as digits in the file name
// ("<project>_<panel>_13.CSV"), which keys the accounts box takes, and the checks before an
// export.

#include <QString>
#include <array>

namespace zel {

class IUserDialogs;

class TCSVExportRules {
public:
    // The base of the file name: project name, "_" and panel name.
    void SetPanelName(const QString& baseName) { fPanelName = baseName; }
    QString PanelName() const { return fPanelName; }

    bool Pressed(int account) const { return account >= 1 && account <= 8 && fPressed[std::size_t(account - 1)]; }
    void SetPressed(int account, bool pressed);
    // The accounts text of the pressed toggles in ascending order ("1,3").
    QString AccountsText() const;
    // PanelName + "_" + the pressed digits + ".CSV".
    QString FileName() const;

    // A key typed into the accounts box (text: its current text): true when the key goes in.
    // Backspace always; "1" to "8" when not in the text yet (its toggle is pressed); "," when
    // the text is not empty.
    bool AcceptKey(QChar key, bool backspace, const QString& text);
    // After a deletion in the accounts box: the toggles follow the digits left in the text.
    void SyncWithText(const QString& text);

    // The checks of the Export button, in order; the first failure's message, or empty.
    static QString CheckInput(const QString& accounts, const QString& fileName, const QString& folder);

private:
    QString fPanelName;
    std::array<bool, 8> fPressed{};
};

// The whole Export step: checks, the folder (created after asking), the overwrite question,
// the export and the final message. True when the file was written (the dialog then closes).
// Every failure is shown through dialogs and no success message follows it.
bool RunDialerEventsExport(const QString& panelFile, const QString& folder, const QString& fileName,
                           const QString& accounts, IUserDialogs& dialogs);

} // namespace zel
