#pragma once
// The system events an addressable panel's "Events" tab lists: events of loops, NAC circuits
// and database versions the panel doesn't have are left out.

#include <QList>
#include <QString>

namespace zel {

class TADXPanel;
class TPropADXEvent;

// What of the panel decides which events are listed.
struct TADXEventListPanel {
    int Loops = 1;
    int NACZones = 4;
    int DatabaseVersion = 18; // 18 when the panel's text isn't a number
    bool NAC1ClassA = false;
    bool NAC2ClassA = false;

    static TADXEventListPanel Of(TADXPanel& panel);
};

// Whether the event of that ID (0 when the ID isn't a number) is listed for the panel.
bool ADXEventListed(int id, const TADXEventListPanel& panel);

struct TADXEventListItem {
    QString Text; // the event's name, translated
    TPropADXEvent* Event = nullptr;
};

// The listed events of the panel, in the panel's order.
QList<TADXEventListItem> ADXEventListItems(TADXPanel& panel);

} // namespace zel
