#pragma once
// TFormBaseRelation: the window shared by the zone, correlation and user key editors, thin over a
// relation editor core. On the left the objects that may join a relation (available inputs and
// outputs, with filters and loop boxes), on the right the current relation with its members.
// Every action goes to the core, which writes the masks at once; the window then draws the
// core's lists again. There is no save step: closing keeps everything.

#include "editors/relations/RelationEditorCore.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <functional>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

namespace zel {

class TFormBaseRelation : public QDialog {
    Q_OBJECT
public:
    TFormBaseRelation(TRelationEditorCore& core, QWidget* parent = nullptr);
    ~TFormBaseRelation() override;

    TRelationEditorCore& Core() const { return fCore; }
    // Set-up: the core's set-up (run inside the progress box by Execute), then the window's.
    virtual void InitializeEditor();
    // Shows the window modally after loading it inside the progress box.
    int Execute();

    // Draws the core's lists, the relation rows and the header again.
    void RefreshLists();
    // Makes relation n current.
    void SelectRelation(int n);

    // Opens the program's help at a context (1 zones, 2 correlations, 3 user keys): the main
    // window's help. Without it the Help button only logs.
    std::function<void(int context)> OnHelp;

    // A member list takes a drop of rows from its own available list only, and never from a
    // read-only editor; DropRows adds the source's selected rows as "Add" does.
    bool AcceptsDrop(const QTreeWidget* target, const QObject* source) const;
    bool DropRows(QTreeWidget* target, const QObject* source);

    QTreeWidget* SourceInputs() const { return lvSourceInputs; }
    QTreeWidget* SourceOutputs() const { return lvSourceOutputs; }
    QTreeWidget* MemberInputs() const { return lvDestinationInputs; }
    QTreeWidget* MemberOutputs() const { return lvDestinationOutputs; }

protected:
    // Each editor shows its own fields of the current relation.
    virtual void RelationChanged() {}
    virtual void SetEditorReadOnly(bool value);
    virtual int HelpContext() const = 0;
    void AddClicked(TRelationList source);
    void RemoveClicked(TRelationList member);
    void FillTree(QTreeWidget* tree, const std::vector<TRelationListRow>& rows) const;
    // The positions in the core's list of the selected rows, ascending.
    static std::vector<int> SelectedRows(QTreeWidget* tree);
    // The position in the core's list of the row an item stands for; -1 for none.
    static int RowIndex(const QTreeWidgetItem* item);
    // The rows keep the core's order until the user first clicks a column header.
    static void SortOnHeaderClick(QTreeWidget* tree);
    QTreeWidget* NewList(const QString& name, QWidget* parent) const;
    void ShowRelationList(bool value);
    void StartRename();
    void FinishRename(bool store);
    // Each editor's closing steps (settings, key flags); the layout is saved after them.
    virtual void Closing() {}
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void HelpClicked();
    // Refuses a move that leaves the left side at exactly its minimum width.
    void MainSplitterMoved();
    QTreeWidget* DropSourceOf(const QTreeWidget* target) const;

    TRelationEditorCore& fCore;
    QWidget* pnlMain = nullptr;     // the two sides and their splitter
    QSplitter* splMain = nullptr;
    // Left side.
    QLabel* lblLeftTitle = nullptr;
    QLabel* lblLeftHint = nullptr;
    QWidget* pnlFilters = nullptr;
    std::array<QCheckBox*, 4> cbInputFilters{};   // Detector, Module, Event, Zone
    std::array<QCheckBox*, 3> cbOutputFilters{};  // Module, NAC, Relay / Sounders
    QLabel* lblLoops = nullptr;
    std::array<QCheckBox*, 6> cbLoops{};
    QWidget* pnlSourceInputs = nullptr;
    QWidget* pnlSourceOutputs = nullptr;
    QTreeWidget* lvSourceInputs = nullptr;
    QTreeWidget* lvSourceOutputs = nullptr;
    QPushButton* btnAddInput = nullptr;
    QPushButton* btnAddOutput = nullptr;
    // Right side.
    QLabel* lblHeaderTitle = nullptr;
    QWidget* pnlHeader = nullptr;
    QTreeWidget* lvSelectedCorr = nullptr;
    QToolButton* btnExpandList = nullptr;
    QTreeWidget* lvRelations = nullptr;
    QLineEdit* edEditor = nullptr;
    QLabel* lblPanelReporting = nullptr;
    QLabel* lblPanelReportingValue = nullptr;
    QVBoxLayout* layRightFields = nullptr;   // each editor's own fields
    QWidget* pnlDestinationInputs = nullptr;
    QWidget* pnlDestinationOutputs = nullptr;
    QTreeWidget* lvDestinationInputs = nullptr;
    QTreeWidget* lvDestinationOutputs = nullptr;
    QPushButton* btnRemoveInput = nullptr;
    QPushButton* btnRemoveOutput = nullptr;
    // Bottom.
    QFrame* pnlCommand = nullptr;
    QVBoxLayout* layCommand = nullptr;   // each editor's bottom pane
    QPushButton* btnHelp = nullptr;
    QPushButton* btnMultiSelect = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void FilterClicked();
    void LoopClicked();
    void ListSelectionChanged(QTreeWidget* tree);
    void RelationRowClicked();
    void FillRelationRows();
    void FillHeader();
    bool fFilling = false;
    bool fRenaming = false;
    QStringList fRenameRefusals; // what pastes into the description refused, told when it is stored
    QList<int> fSplitterSizes;
};

// Whether a move of the splitter between the two sides stands: not when it leaves the left side
// at exactly its minimum width.
bool SplitterMoveAccepted(int leftWidth, int leftMinimum);
// The height of each of the four list panes of the correlation editor: (client height of the
// main pane - top of the upper left pane - height of the command pane - 5) / 2, rounded; the
// lower panes start 6 pixels below the upper ones.
int ListPaneHeight(int mainClientHeight, int upperTop, int commandHeight);

// The relation list's and header row's icons drawn for an icon index of the image list.
QIcon RelationIconImage(int index);

} // namespace zel
