#pragma once
// The dialogs of the program with someone at the keyboard: modal message boxes with an OK
// button and questions with Yes and No, captioned with the program's title.

#include "core/UserDialogs.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMessageBox;

namespace zel {

class TMessageBoxDialogs : public IUserDialogs {
public:
    using TAuthoritySource = std::function<TAuthority()>;

    // The boxes open over the window in front (BoxOwner), the parent when nothing is in front of
    // it (none: the active window); an empty caption is the application's title. Without an authority source the authority is Administrator.
    explicit TMessageBoxDialogs(QWidget* parent = nullptr, QString caption = QString(),
                                TAuthoritySource authority = {});

    void ShowMessage(TDialogKind kind, const QString& text) override;
    bool AskYesNo(TDialogKind kind, const QString& text) override;
    // The Yes button carries the hint; hints show at once while the box is up.
    bool AskYesNoWithHint(TDialogKind kind, const QString& text, const QString& yesHint) override;
    TYesNoAll AskYesNoAll(TDialogKind kind, const QString& text) override;
    // Retry is the default button; Escape is Cancel.
    TSaveFailureChoice AskRetrySaveAs(TDialogKind kind, const QString& text) override;
    // The same box with "Leave Without Saving", which it explains under the text.
    TSaveFailureChoice AskRetrySaveAsOrLeave(TDialogKind kind, const QString& text) override;
    // The box of a file changed on disk, its answers explained under the text; Cancel, which
    // drops nothing, is the default button and Escape.
    TSaveFailureChoice AskChangedOnDisk(TDialogKind kind, const QString& text) override;
    TAuthority CurrentAuthority() const override;

    void SetCaption(const QString& caption) { fCaption = caption; }
    QString Caption() const;

    // The box a message or question would show (not yet shown; the caller owns it).
    QMessageBox* CreateBox(TDialogKind kind, const QString& text, bool question) const;
    // The box AskRetrySaveAs shows, or with leave the box AskRetrySaveAsOrLeave shows (not yet
    // shown; the caller owns it).
    QMessageBox* CreateRetrySaveAsBox(TDialogKind kind, const QString& text, bool leave = false) const;
    // The box AskChangedOnDisk shows (not yet shown; the caller owns it).
    QMessageBox* CreateChangedOnDiskBox(TDialogKind kind, const QString& text) const;

private:
    TSaveFailureChoice AskSaveFailure(TDialogKind kind, const QString& text, bool leave);

    QPointer<QWidget> fParent;
    QString fCaption;
    TAuthoritySource fAuthority;
};

} // namespace zel
