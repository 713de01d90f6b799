/*
 * Builds the whole dialog once, at fixed pixel positions and without Qt layouts, including the
 * compatibility table that is hidden at first. The texts, rows and sizes come from AboutInfo; this
 * code measures and places them. Toggling creates and hides no widget: ApplyLayout only changes
 * the heights of panel and window, and the panel's lower edge covers or uncovers the table, which
 * is its child.
 */
#include "app/dialogs/AboutBox.h"

#include "app/dialogs/AboutInfo.h"
#include "core/ADXPropDecl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

namespace zel {

namespace {

constexpr int kWidth = 513;
constexpr int kMargin = 8;
// Must stay at or below the hidden layout's panel height: the panel then ends at 161, so a table
// starting at 164 is clipped away entirely.
constexpr int kTableTop = 164;
constexpr int kRowHeight = 24;
// Minimum widths, 461 pixels together; the panel offers 513 - 2 * 8 = 497.
constexpr int kColumnWidths[] = {76, 24, 361};

// Cells in bold on white, the second column in green, the text 2 pixels in from the top left.
class TCompatibilityCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view uses one painter for all its cells, so the font and pen set here must not leak
        // into the next one.
        painter->save();
        // The base paint isn't called, so the cell shows no selection, focus or style background.
        painter->fillRect(option.rect, Qt::white);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(index.column() == 1 ? QColor(0, 128, 0) : QColor(Qt::black));
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

} // namespace

// applicationFilePath() needs the application object, so the box can be made only after that
// exists.
TAboutBox::TAboutBox(QWidget* parent)
    : TAboutBox(QStringLiteral(ZELCOR_VERSION), QCoreApplication::applicationFilePath(), parent)
{
}

TAboutBox::TAboutBox(const QString& fileVersion, const QString& executablePath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(Tr("About"));

    fPanel = new QFrame(this);
    fPanel->setObjectName(QStringLiteral("Panel1"));
    fPanel->setFrameShape(QFrame::StyledPanel);
    fPanel->setFrameShadow(QFrame::Sunken);

    auto* icon = new QLabel(fPanel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(16, 16, 32, 32);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));

    auto* product = new QLabel(Tr("Zelcor"), fPanel);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont big = product->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    product->setFont(big);
    product->setGeometry(64, 12, kWidth - 2 * kMargin - 80, 32);

    fVersion = new QLabel(AboutInfo::VersionText(fileVersion), fPanel);
    fVersion->setObjectName(QStringLiteral("Version"));
    fVersion->setGeometry(64, 50, kWidth - 2 * kMargin - 80, 20);

    fProgramName = new QLabel(AboutInfo::ProgramNameText(executablePath), fPanel);
    fProgramName->setObjectName(QStringLiteral("ProgramName"));
    fProgramName->setGeometry(64, 74, kWidth - 2 * kMargin - 80, 20);

    fToggle = new QPushButton(fPanel);
    fToggle->setObjectName(QStringLiteral("btnProComb"));
    // Ends at 140, above the hidden layout's panel height of 161, so the button can be reached in
    // both states. Its caption is set by ApplyLayout.
    fToggle->setGeometry(16, 112, 220, 28);
    connect(fToggle, &QPushButton::clicked, this, [this] { Toggle(); });

    auto* header1 = new QLabel(Tr("CU Versions"), fPanel);
    header1->setObjectName(QStringLiteral("Header1"));
    auto* header2 = new QLabel(Tr("Compatible Firmware Versions"), fPanel);
    header2->setObjectName(QStringLiteral("Header2"));
    QFont bold = header1->font();
    bold.setBold(true);
    header1->setFont(bold);
    header2->setFont(bold);

    // One row more than the data: eight entries give nine rows, with row 0 kept free for the
    // headers.
    fTable = new QTableWidget(static_cast<int>(AboutInfo::CompatibilityRows().size()) + 1, 3, fPanel);
    fTable->setObjectName(QStringLiteral("sgProdComp"));
    fTable->horizontalHeader()->hide();
    fTable->verticalHeader()->hide();
    fTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fTable->setSelectionMode(QAbstractItemView::NoSelection);
    fTable->setFocusPolicy(Qt::NoFocus);
    // setItemDelegate doesn't take ownership; the table as parent is what deletes the delegate.
    fTable->setItemDelegate(new TCompatibilityCell(fTable));
    fTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const auto& rows = AboutInfo::CompatibilityRows();
    // The designed widths, widened where this system's font needs more for a text or header.
    const QFontMetrics metrics(bold);
    // Measured with the bold font, since TCompatibilityCell draws in bold. The 6 extra pixels
    // cover its 2 pixel inset and leave some room on the right.
    int widths[3] = {kColumnWidths[0], kColumnWidths[1], kColumnWidths[2]};
    // Only the first header is measured, because the second one spans two columns.
    widths[0] = std::max(widths[0], metrics.horizontalAdvance(header1->text()) + 6);
    for (const TCompatibilityRow& row : rows) {
        widths[0] = std::max(widths[0], metrics.horizontalAdvance(row.ProgramVersion) + 6);
        widths[1] = std::max(widths[1], metrics.horizontalAdvance(row.LatestFirmware) + 6);
        widths[2] = std::max(widths[2], metrics.horizontalAdvance(row.FirmwareVersions) + 6);
    }
    // The frame lies inside the widget's geometry, so both sides are added; otherwise the columns
    // would be cut, with the scroll bars switched off.
    int tableWidth = 2 * fTable->frameWidth();
    for (int column = 0; column < 3; ++column) {
        fTable->setColumnWidth(column, widths[column]);
        tableWidth += widths[column];
    }
    for (int row = 0; row <= rows.size(); ++row)
        fTable->setRowHeight(row, kRowHeight);
    for (int row = 0; row < rows.size(); ++row) {
        fTable->setItem(row + 1, 0, new QTableWidgetItem(rows[row].ProgramVersion));
        fTable->setItem(row + 1, 1, new QTableWidgetItem(rows[row].LatestFirmware));
        fTable->setItem(row + 1, 2, new QTableWidgetItem(rows[row].FirmwareVersions));
    }
    // Centres the table in the panel, but never closer than 4 pixels to its left edge. With the
    // minimum widths and a frame of 1 the table is 463 wide and starts at (497 - 463) / 2 = 17.
    const int tableLeft = std::max(4, (kWidth - 2 * kMargin - tableWidth) / 2);
    // Nine rows of 24 and a frame of 1 make 218, so the table ends at 382, within the shown
    // layout's panel height of 385.
    fTable->setGeometry(tableLeft, kTableTop, tableWidth,
                        (static_cast<int>(rows.size()) + 1) * kRowHeight + 2 * fTable->frameWidth());
    // The headers stand over row 0, which stays empty.
    header1->setGeometry(tableLeft + fTable->frameWidth() + 2, kTableTop + 2, widths[0] - 2, kRowHeight - 4);
    header2->setGeometry(tableLeft + fTable->frameWidth() + widths[0] + 2, kTableTop + 2, widths[1] + widths[2] - 2,
                         kRowHeight - 4);
    // The headers were created before the table, and later siblings are stacked on top; without
    // raising them the table would cover them.
    header1->raise();
    header2->raise();

    fOk = new QPushButton(Tr("OK"), this);
    fOk->setObjectName(QStringLiteral("OKButton"));
    fOk->setDefault(true);
    connect(fOk, &QPushButton::clicked, this, &QDialog::accept);

    // Has to come last, as it uses the toggle button, the panel and the OK button.
    ApplyLayout(false);
}

void TAboutBox::ApplyLayout(bool expanded)
{
    const TAboutLayout layout = AboutInfo::Layout(expanded);
    fExpanded = layout.Expanded;
    fToggle->setText(layout.ToggleCaption);
    fPanel->setGeometry(kMargin, kMargin, kWidth - 2 * kMargin, layout.PanelHeight);
    fOk->setGeometry((kWidth - 88) / 2, layout.OkButtonTop, 88, 28);
    // The fixed size keeps the user from resizing the box, which would uncover space that no
    // layout fills.
    setFixedSize(kWidth, layout.WindowHeight);
}

void TAboutBox::Toggle() { ApplyLayout(!fExpanded); }

} // namespace zel
