/*
 * Passes the calls of the project tree and the faceplates on to the inspector window and its dock.
 * Clear remembers the objects shown, and a following Show with add set puts them back before it
 * adds the next one, so a multiple selection can grow although the inspector is cleared between
 * nodes. A Show without add forgets that memory.
 */
#include "app/mainwindow/InspectorAdapter.h"

#include "core/PropBase.h"
#include "editors/inspector/FormObjectInspector.h"

#include <QWidget>

namespace zel {

TInspectorAdapter::TInspectorAdapter(TFormObjectInspector& inspector, QWidget* container,
                                     std::function<void(const QString& topic)> help)
    : fInspector(inspector), fContainer(container), fHelp(std::move(help))
{
}

bool TInspectorAdapter::Show(TPropBase* object, bool add)
{
    // Taken and emptied before any return, so a control marked for one object is not carried over
    // to the next Show, even when this object is refused.
    const QPointer<QWidget> control = std::exchange(fNextControl, nullptr);
    if (!add || !object) {
        fCleared.clear();
        fInspector.SetProp(object);
        if (object)
            fInspector.SetControl(control);
        return true;
    }
    if (!fInspector.Rows().Prop()) {
        // The tree clears the inspector before each node; the set it showed comes back first.
        const QList<QPointer<TPropBase>> before = std::exchange(fCleared, {});
        for (const QPointer<TPropBase>& shown : before)
            if (shown && shown != object)
                fInspector.AddProp(shown);
    }
    if (!fInspector.AddProp(object))
        return false;
    fInspector.SetControl(control);
    return true;
}

void TInspectorAdapter::Clear()
{
    // Pending edits are committed while their objects are still shown; SetProp(nullptr) below
    // takes the objects away.
    fInspector.ValidateValues();
    fCleared.clear();
    for (TPropBase* shown : fInspector.Rows().Props())
        fCleared << QPointer<TPropBase>(shown);
    fInspector.SetProp(nullptr);
}

void TInspectorAdapter::Hide()
{
    if (fContainer)
        fContainer->hide();
}

void TInspectorAdapter::Reveal()
{
    if (fContainer) {
        fContainer->show();
        fContainer->raise();
    }
}

void TInspectorAdapter::SetReadOnly(const QString& reason)
{
    fInspector.SetReadOnly(reason);
}

void TInspectorAdapter::SetReadOnlyAsking(std::function<QString()> reason)
{
    fInspector.SetReadOnlyAsking(std::move(reason));
}

bool TInspectorAdapter::ValidateValues()
{
    return fInspector.ValidateValues();
}

void TInspectorAdapter::ShowHelp(const QString& topic)
{
    if (fHelp)
        fHelp(topic);
}

bool TInspectorAdapter::HasObject() const
{
    return fInspector.Rows().Prop() != nullptr;
}

} // namespace zel
