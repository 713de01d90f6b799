#pragma once
// TFormWebHelp: the context help window. It shows local HTML help topics in a text browser,
// normally docked under the property grid of the inspector; links open pages of the help file in
// a separate viewer or ask the host to jump to a numbered place (see HelpLinks.h).

#include "editors/inspector/HelpLinks.h"

#include <QPointer>
#include <QTextBrowser>
#include <QWidget>
#include <functional>


class QUrl;

namespace zel {

class TFormWebHelp;
using TOnGoTo = std::function<void(int topic)>;
using THelpDock = std::function<void(TFormWebHelp* sender, bool& docked)>;

class TFormWebHelp : public QWidget {
    Q_OBJECT
public:
    // programFolder: where the help folders are installed; helpFile: the main help file.
    TFormWebHelp(const QString& programFolder, const QString& helpFile, QWidget* parent = nullptr);
    ~TFormWebHelp() override;

    // Remembers the topic and shows it; a topic without a local page shows which topic is missing.
    void ShowHelp(const QString& topic);
    void ShowLastHelpTopic();
    const QString& LastHelpTopic() const { return fLastHelpTopic; }
    // Follows a link as a click in the page does.
    void FollowLink(const QUrl& url);
    // Opens a page of the help file in the separate viewer: a tool window that stays on top of
    // the window it was opened from (an open modal window, else the main window), placed on
    // that window's screen.
    void OpenViewer(const QString& file);
    QTextBrowser* Browser() const { return wbHelp; }
    QTextBrowser* Viewer() const { return fViewer; }

    bool Docked() const { return fCounter.Docked(); }
    void SetDocked(bool docked) { fCounter.SetDocked(docked); }
    THelpDockCounter& Counter() { return fCounter; }
    // One mouse hit test over the window (a move while dragged, a mouse move over the page).
    void HitTest();

    THelpDock OnDock;
    TOnGoTo OnGoTo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QWidget* ViewerOwner() const;
    void PlaceViewer(QWidget* owner);

    QTextBrowser* wbHelp = nullptr;
    QPointer<QTextBrowser> fViewer;
    QString fProgramFolder;
    QString fHelpFile;
    QString fLastHelpTopic;
    THelpDockCounter fCounter;
};

} // namespace zel
