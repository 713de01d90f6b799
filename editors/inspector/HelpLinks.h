#pragma once
// The rules of the help pane without a widget: where a help topic lives on disk, what a link
// does, and when the pane asks its host whether to dock it.
//
// Help topics are addressed as "its:<help file>::/<path>" (or "::\"). The pages of a help file
// are installed as plain HTML in a folder named after the help file without ".chm", in the
// program folder; "<path>" is the page inside that folder.

#include <QString>

namespace zel {

// What following a link does.
enum class THelpLinkKind {
    Navigate, // show the page in the pane
    Viewer,   // open the page in the separate help viewer (Target holds the page's location)
    GoTo,     // ask the host to jump to a numbered place (Number)
    Refused   // not a local page: nothing opens
};

struct THelpLink {
    THelpLinkKind kind = THelpLinkKind::Refused;
    QString target; // local file path (Navigate, Viewer)
    int number = 0; // GoTo
};

// The local file of a help topic: an "its:" address is mapped into the program folder; a plain
// local path or "file:" URL stays as it is. Empty for anything else (remote addresses).
QString HelpTopicPath(const QString& topic, const QString& programFolder);

// The location of a "Help_topics" page in the help viewer: the help file's folder, "Help_topics"
// and the rest of the address after "Help_topics" and the one character following it.
QString HelpTopicsLocation(const QString& address, const QString& helpFile, const QString& programFolder);

// What a link to address does. helpFile is the main help file ("...chm"); a "Shortcut_topics"
// link is GoTo with the page's number (0 when it is not a number).
THelpLink ClassifyHelpLink(const QString& address, const QString& helpFile, const QString& programFolder);

// Counting the mouse hit tests over the pane: every hit test counts while the host's docking
// check is set; when the count exceeds the tolerance the host is asked and counting restarts.
class THelpDockCounter {
public:
    // Returns true when the host's docking check is due now.
    bool HitTest(bool hostSet);
    void SetDocked(bool docked)
    {
        fDocked = docked;
        fTolerance = docked ? 15 : 100;
    }
    bool Docked() const { return fDocked; }
    int Tolerance() const { return fTolerance; }
    int SkipFactor() const { return fSkipFactor; }

private:
    bool fDocked = true;
    int fTolerance = 15;
    int fSkipFactor = 0;
};

} // namespace zel
