/*
 * Stores a window's state, position and inner arrangement in one section of an ini file and puts
 * them back later. Saving walks the widget tree, gathers key and value pairs and writes them in
 * one go; loading walks the same tree and looks up each key. Both directions choose controls
 * through KeepsLayout and ColumnWidths and build names with ControlKey, so a change to one side
 * must be matched on the other. Loading takes the current value as the default, so an absent key
 * leaves the control as designed. The parts flags select which kinds of control take part.
 */
#include "editors/relations/FormLayout.h"

#include "core/IniFile.h"
#include "editors/EditorsLog.h"
#include "editors/widgets/KVRColorStringGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QHeaderView>
#include <QLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

namespace zel {

namespace {

using TEntries = QList<std::pair<QString, QString>>;

// The zone editor's command pane opens this much taller than designed until a size is stored.
constexpr int kZoneCommandGrowth = 80;

// The object name becomes part of the ini key, so a control without one could not be told from
// another. Names starting with qt_ belong to Qt's own helper widgets. A widget refused here is
// still searched for children by the save and load walks.
bool KeepsLayout(const QWidget& w)
{
    const QString name = w.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Returns direct children only; the callers recurse. Child windows such as dialogs are left out
// because they are not part of this window's arrangement.
QList<QWidget*> ChildWidgets(const QWidget& parent)
{
    QList<QWidget*> widgets;
    for (QObject* child : parent.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            widgets << w;
    return widgets;
}

// The column widths of a control that keeps them (nullopt for any other control).
std::optional<QList<int>> ColumnWidths(QWidget& w, unsigned parts)
{
    // The result has two uses: SaveChildren stores the widths, while LoadChildren only tests
    // whether there is a value, to learn if the control takes part. A grid whose columns cannot be
    // sized and a list with a hidden header therefore neither save nor load widths.
    QList<int> widths;
    if (auto* grid = qobject_cast<TKVRColorStringGrid*>(&w)) {
        if (!(parts & lpStringGrids) || !grid->ColSizing())
            return std::nullopt;
        for (int c = 0; c < grid->columnCount(); ++c)
            widths << grid->columnWidth(c);
        return widths;
    }
    if (auto* list = qobject_cast<QTreeView*>(&w)) {
        if (!(parts & lpListViews) || list->isHeaderHidden())
            return std::nullopt;
        // Sections are addressed by logical index here and in SetColumnWidths, so a width stays
        // with its column even if the user has dragged the columns into another order.
        for (int c = 0; c < list->header()->count(); ++c)
            widths << list->header()->sectionSize(c);
        return widths;
    }
    return std::nullopt;
}

// Sets columns from the first one on, as many as there are widths; a shorter list leaves the
// remaining columns alone.
void SetColumnWidths(QWidget& w, const QList<int>& widths)
{
    if (auto* grid = qobject_cast<TKVRColorStringGrid*>(&w)) {
        for (int c = 0; c < widths.size(); ++c)
            grid->setColumnWidth(c, widths[c]);
    } else if (auto* list = qobject_cast<QTreeView*>(&w)) {
        for (int c = 0; c < widths.size(); ++c)
            list->header()->resizeSection(c, widths[c]);
    }
}

// Lets LoadChildren tell ParseColumnWidths how many columns the control has now, which may differ
// from when the text was stored.
int ColumnCount(QWidget& w)
{
    if (auto* grid = qobject_cast<TKVRColorStringGrid*>(&w))
        return grid->columnCount();
    if (auto* list = qobject_cast<QTreeView*>(&w))
        return list->header()->count();
    return 0;
}

// ---- Saving ----

void SaveChildren(const QWidget& parent, unsigned parts, TEntries& entries)
{
    // Geometry is stored only for the direct panes of a splitter. A pane that is itself a list,
    // combo box or tab widget gets both its own entry and the four geometry entries.
    const bool splitterPanes = qobject_cast<const QSplitter*>(&parent) != nullptr;
    for (QWidget* child : ChildWidgets(parent)) {
        const QString name = child->objectName();
        if (KeepsLayout(*child)) {
            if (auto* combo = qobject_cast<QComboBox*>(child)) {
                if (parts & lpComboBoxes)
                    entries.append({ControlKey(name, "ItemIndex"), QString::number(combo->currentIndex())});
            } else if (auto* pages = qobject_cast<QTabWidget*>(child)) {
                // A tab widget without pages reports -1, which is stored as 0.
                if (parts & lpPageControls)
                    entries.append({ControlKey(name, "ActivePage"), QString::number(std::max(0, pages->currentIndex()))});
            } else if (const auto widths = ColumnWidths(*child, parts)) {
                entries.append({ControlKey(name, "ColWidths"), FormatColumnWidths(*widths)});
            }
            if (splitterPanes && (parts & lpSplitterPanes)) {
                const QRect g = child->geometry();
                entries.append({ControlKey(name, "Top"), QString::number(g.top())});
                entries.append({ControlKey(name, "Left"), QString::number(g.left())});
                entries.append({ControlKey(name, "Width"), QString::number(g.width())});
                entries.append({ControlKey(name, "Height"), QString::number(g.height())});
            }
        }
        // This stands outside the name test, so that named controls inside unnamed containers are
        // saved as well.
        SaveChildren(*child, parts, entries);
    }
}

// ---- Loading ----

int ReadInt(const TIniFile& ini, const QString& section, const QString& key, int defaultValue)
{
    // An absent key yields the default as text, which parses back to itself; text that is not a
    // whole number also falls back to the default.
    bool ok = false;
    const int value = ini.ReadString(section, key, QString::number(defaultValue)).toInt(&ok);
    return ok ? value : defaultValue;
}

// The panes of a splitter get their stored sizes along the splitter's direction; a pane that
// grows or shrinks takes the difference from the panes that kept their size.
void LoadSplitterPanes(QSplitter& splitter, const TIniFile& ini, const QString& section)
{
    if (!splitter.isVisible()) {
        // A window being created has not laid its splitter out yet: do it now, at the size the
        // window's layout gives it, so that the designed pane sizes are known.
        QResizeEvent resize(splitter.size(), splitter.size());
        QCoreApplication::sendEvent(&splitter, &resize);
    }
    const bool vertical = splitter.orientation() == Qt::Vertical;
    // Sizes run along the splitter's direction and share their index with widget(i). The stored
    // flags mark the panes whose size changes here, which are then exempt from evening out the
    // total.
    const QList<int> sizes = splitter.sizes();
    QList<int> wanted = sizes;
    QList<bool> stored(sizes.size(), false);
    for (int i = 0; i < splitter.count(); ++i) {
        QWidget* pane = splitter.widget(i);
        if (!KeepsLayout(*pane))
            continue;
        const QString name = pane->objectName();
        const QRect g = pane->geometry();
        const int current = sizes[i];
        int size = ReadInt(ini, section, ControlKey(name, vertical ? "Height" : "Width"), current);
        if (vertical && section == QLatin1String("TFormZone") && name == QLatin1String("pnlCommand")) {
            // Until the user stores another size the command pane opens taller, its top raised.
            const int top = ReadInt(ini, section, ControlKey(name, "Top"), g.top());
            // With nothing stored, a pane 150 high opens at 230. Closing then stores 230, which
            // differs from the designed 150 at the next load, so the growth is not added a second
            // time.
            if (size == current && top == g.top())
                size += kZoneCommandGrowth;
        }
        if (size != current) {
            // A negative stored size is raised to 0.
            wanted[i] = std::max(0, size);
            stored[i] = true;
        }
    }
    if (wanted == sizes)
        return;
    // Keep the splitter's total: the last pane that kept its size takes up the difference.
    int difference = 0;
    for (int i = 0; i < wanted.size(); ++i)
        difference += wanted[i] - sizes[i];
    // With sizes 200, 300, 100 and a stored 350 for the first pane, the difference is 150: the
    // last pane gives 100 and drops to 0, the middle one gives 50 and keeps 250, and the total
    // stays 600. A negative difference goes whole to the last unmarked pane, which grows. If every
    // pane is marked, a difference remains and QSplitter spreads it itself in setSizes.
    for (int i = static_cast<int>(wanted.size()) - 1; i >= 0 && difference != 0; --i) {
        if (stored[i])
            continue;
        const int take = std::min(difference, wanted[i]);
        wanted[i] -= take;
        difference -= take;
    }
    splitter.setSizes(wanted);
}

void LoadChildren(QWidget& parent, unsigned parts, const TIniFile& ini, const QString& section)
{
    // The panes are sized before the walk goes deeper, so that a splitter nested inside starts
    // from the room its outer one gives it.
    if (auto* splitter = qobject_cast<QSplitter*>(&parent); splitter && (parts & lpSplitterPanes))
        LoadSplitterPanes(*splitter, ini, section);
    for (QWidget* child : ChildWidgets(parent)) {
        const QString name = child->objectName();
        if (KeepsLayout(*child)) {
            if (auto* combo = qobject_cast<QComboBox*>(child)) {
                if (parts & lpComboBoxes) {
                    const int index = ReadInt(ini, section, ControlKey(name, "ItemIndex"), combo->currentIndex());
                    // The list may have fewer items than when the index was stored, so the range
                    // is checked; -1 is valid and means that nothing is selected. An unchanged
                    // index is not set again.
                    if (index != combo->currentIndex() && index >= -1 && index < combo->count())
                        combo->setCurrentIndex(index);
                }
            } else if (auto* pages = qobject_cast<QTabWidget*>(child)) {
                if (parts & lpPageControls) {
                    const int index = ReadInt(ini, section, ControlKey(name, "ActivePage"), pages->currentIndex());
                    // Unlike a combo box, a tab widget takes no -1 here, and a page that no longer
                    // exists is ignored.
                    if (index >= 0 && index < pages->count())
                        pages->setCurrentIndex(index);
                }
            } else if (ColumnWidths(*child, parts)) {
                const QString text = ini.ReadString(section, ControlKey(name, "ColWidths"), QString());
                if (!text.isEmpty())
                    SetColumnWidths(*child, ParseColumnWidths(text, ColumnCount(*child)));
            }
        }
        LoadChildren(*child, parts, ini, section);
    }
}

} // namespace

// Without a declared name the class name serves, cut after its last colon: zel::TFormZone gives
// TFormZone. A name without a colon stays whole, as lastIndexOf returns -1 and the cut starts at
// 0. LoadSplitterPanes compares the result with TFormZone, so that section name must not change.
QString LayoutSection(const QWidget& form)
{
    const QVariant declared = form.property("layoutSection");
    if (declared.isValid() && !declared.toString().isEmpty())
        return declared.toString();
    const QString className = QString::fromLatin1(form.metaObject()->className());
    return className.mid(className.lastIndexOf(u':') + 1);
}

void SaveFormLayout(QWidget& form, unsigned parts)
{
    const QString section = LayoutSection(form);
    TEntries entries;
    const Qt::WindowStates state = form.windowState();
    // Minimized is tested first because a window can carry both flags: one minimized from the
    // maximized state is stored as Minimized.
    const TStoredWindowState stored = state.testFlag(Qt::WindowMinimized) ? TStoredWindowState::Minimized
        : state.testFlag(Qt::WindowMaximized)                              ? TStoredWindowState::Maximized
                                                                           : TStoredWindowState::Normal;
    entries.append({QStringLiteral("State"), QString::number(static_cast<int>(stored))});
    // Position and size are written only for a normal window, since those of a maximized or
    // minimized one are not what it should return to. In Qt x and y include the frame while width
    // and height do not, which matches move and resize on loading.
    if (stored == TStoredWindowState::Normal) {
        entries.append({QStringLiteral("Top"), QString::number(form.y())});
        entries.append({QStringLiteral("Left"), QString::number(form.x())});
        entries.append({QStringLiteral("Height"), QString::number(form.height())});
        entries.append({QStringLiteral("Width"), QString::number(form.width())});
    }
    if (parts & lpAllParts)
        SaveChildren(form, parts, entries);
    try {
        TIniFile(FormsIniPath()).WriteSection(section, entries);
    } catch (const EIniFileError& e) {
        // Closing the window goes on: only its arrangement is lost.
        qCWarning(lcEditors) << "Window layout of" << section << "not saved:" << e.what();
    }
}

void LoadFormLayout(QWidget& form, unsigned parts)
{
    const QString section = LayoutSection(form);
    const TIniFile ini(FormsIniPath());
    const int state = ReadInt(ini, section, QStringLiteral("State"), -1);
    // A window closed while minimized is opened as a normal one, so that it does not come up
    // hidden in the task bar.
    if (state == static_cast<int>(TStoredWindowState::Normal) || state == static_cast<int>(TStoredWindowState::Minimized)) {
        if (form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            form.setWindowState(form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        // Height stands for the whole position: without it the designed place and size are kept.
        // The other three fall back to the window's current values one by one.
        if (ReadInt(ini, section, QStringLiteral("Height"), -1) != -1) {
            const int height = ReadInt(ini, section, QStringLiteral("Height"), form.height());
            const int width = ReadInt(ini, section, QStringLiteral("Width"), form.width());
            const int top = ReadInt(ini, section, QStringLiteral("Top"), form.y());
            const int left = ReadInt(ini, section, QStringLiteral("Left"), form.x());
            if (height != form.height() || width != form.width())
                form.resize(width, height);
            if (top != form.y() || left != form.x())
                form.move(left, top);
        }
    } else if (state == static_cast<int>(TStoredWindowState::Maximized)) {
        if (!form.windowState().testFlag(Qt::WindowMaximized))
            form.setWindowState(form.windowState() | Qt::WindowMaximized);
    }
    if (parts & lpAllParts) {
        // Applies the layout at the size just restored, so that the splitters and panes have their
        // real sizes when LoadChildren compares them with the stored ones.
        if (form.layout())
            form.layout()->activate();
        LoadChildren(form, parts, ini, section);
    }
}

} // namespace zel
