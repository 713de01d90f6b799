#pragma once
// TInspectorAdapter: the main window's property inspector as the project tree and the faceplates
// see it (IObjectInspector). It puts objects into the inspector window, shows and hides the dock
// that holds it, commits pending edits and makes the objects shown read only.

#include "app/mainwindow/ObjectInspector.h"

#include <QList>
#include <QPointer>
#include <functional>

class QWidget;

namespace zel {

class TFormObjectInspector;
class TPropBase;

class TInspectorAdapter : public IObjectInspector {
public:
    // container: the window (dock) that holds the inspector, shown and hidden with it; help
    // shows a topic name as the main window's help does.
    TInspectorAdapter(TFormObjectInspector& inspector, QWidget* container,
                      std::function<void(const QString& topic)> help);

    bool Show(TPropBase* object, bool add) override;
    void Clear() override;
    void Hide() override;
    void Reveal() override;
    void SetReadOnly(const QString& reason = {}) override;
    void SetReadOnlyAsking(std::function<QString()> reason) override;
    bool ValidateValues() override;
    void ShowHelp(const QString& topic) override;
    bool HasObject() const override;
    // The faceplate control that the next object shown stands for: marked red while it is shown.
    void MarkNext(QWidget* control) { fNextControl = control; }

private:
    QPointer<QWidget> fNextControl;
    TFormObjectInspector& fInspector;
    QPointer<QWidget> fContainer;
    std::function<void(const QString&)> fHelp;
    // What the inspector showed before the last Clear: a multi-edit set goes on growing when
    // the next object is added. Guarded, so an object freed since is simply left out.
    QList<QPointer<TPropBase>> fCleared;
};

} // namespace zel
