/*
 * Builds the filter dialogs and converts between their controls and typed choices. The base class
 * supplies a client layout above the OK and Cancel buttons, and the derived constructors put their
 * own controls in it. Radio choices travel as numbers: AddRadios numbers the buttons from 0 in
 * caption order, Choice casts the checked number to the enumeration and SetChoice finds the button
 * by it. The order of the captions must therefore match the order of the enumeration values.
 */
#include "reports/pipeline/FormFilters.h"
#include "core/ProgramDate.h"

#include "core/CommonRoutines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zel {
namespace {

QString T(const char* english)
{
    return LocalizeText(QString::fromUtf8(english));
}

// The captions must not be empty, since button 0 is checked at the end. The group belongs to the
// box and is freed with it.
QButtonGroup* AddRadios(QGroupBox* box, const std::initializer_list<const char*>& captions)
{
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    int id = 0;
    for (const char* caption : captions) {
        auto* radio = new QRadioButton(T(caption), box);
        // The explicit ids matter: without them QButtonGroup hands out negative ones, which could
        // not be cast to the enumerations.
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    group->button(0)->setChecked(true);
    return group;
}

} // namespace

int WindowTitleFitWidth(const QWidget& window)
{
    // Qt hands the window manager the title followed by the program's display name.
    QString shown = window.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    // A title that already ends with the program's name does not get it a second time.
    if (!program.isEmpty() && !shown.endsWith(program))
        shown += QStringLiteral(" \u2014 ") + program;
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The window's icon and up to three buttons, each about a line high, and the padding.
    return metrics.horizontalAdvance(shown) + 6 * metrics.height();
}

TFormBaseFilter::TFormBaseFilter(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fClient(new QVBoxLayout),
      fOk(new QPushButton(T("OK"), this)),
      fCancel(new QPushButton(T("Cancel"), this))
{
    // This title stays for the history filter; the other dialogs replace it in their constructors.
    setWindowTitle(T("Select History Filter"));
    fOk->setObjectName(QStringLiteral("OkButton"));
    fCancel->setObjectName(QStringLiteral("CancelButton"));
    fOk->setDefault(true);
    connect(fOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(fCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // The client layout is created without a parent and is owned by the dialog from here on.
    // Adding it before the button row keeps the derived controls above the buttons, although they
    // are added later.
    layout->addLayout(fClient);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fOk);
    buttons->addWidget(fCancel);
    layout->addLayout(buttons);
}

QSize TFormBaseFilter::sizeHint() const
{
    const QSize hint = QDialog::sizeHint();
    // Only the width is raised: a hint of 180 with a title that needs 296 gives 296, while a wider
    // hint stays as it is.
    return {qMax(hint.width(), WindowTitleFitWidth(*this)), hint.height()};
}

// fFilterType has to be declared before fTypes, because AddRadios fills the box while the members
// are being initialized.
TFormHistoryFilter::TFormHistoryFilter(QWidget* parent)
    : TFormBaseFilter(parent),
      fFilterType(new QGroupBox(T(" History Filter Types "), this)),
      fTypes(AddRadios(fFilterType, {"All Events", "All Alarms", "All Troubles"})),
      fDateCB(new QCheckBox(T("From Date"), this)),
      fDateEdit(new QDateEdit(QDate(2007, 4, 17), this))
{
    fFilterType->setObjectName(QStringLiteral("FilterType"));
    fDateCB->setObjectName(QStringLiteral("DateCB"));
    fDateEdit->setObjectName(QStringLiteral("DateEdit"));
    fDateEdit->setCalendarPopup(true);
    fDateEdit->setDisplayFormat(ProgramDateFormat());
    ClientLayout()->addWidget(fFilterType);
    auto* date = new QHBoxLayout;
    date->addWidget(fDateCB);
    date->addWidget(fDateEdit, 1);
    ClientLayout()->addLayout(date);
}

THistoryFilterChoice TFormHistoryFilter::Choice() const
{
    THistoryFilterChoice choice;
    // checkedId gives -1 when no button is checked; qMax turns that into 0, the first type.
    choice.Type = THistoryFilterType(qMax(0, fTypes->checkedId()));
    choice.FromDate = fDateCB->isChecked();
    // The date is filled in even when the check box is off, so FromDate has to be looked at before
    // Date is used.
    choice.Date = fDateEdit->date();
    return choice;
}

void TFormHistoryFilter::SetChoice(const THistoryFilterChoice& choice)
{
    // The type must be one of the ids 0 to 2, the only ones that have a button.
    fTypes->button(int(choice.Type))->setChecked(true);
    fDateCB->setChecked(choice.FromDate);
    fDateEdit->setDate(choice.Date);
}

TFormWalkTestFilter::TFormWalkTestFilter(QWidget* parent)
    : TFormHistoryFilter(parent)
{
    setWindowTitle(T("Select Walk Test Filter"));
    FilterType()->setTitle(T(" Walk Test Filter Types "));
    // The hidden radio buttons still count in Choice, which gives type 0 unless SetChoice checked
    // another; the user can change only the date part.
    FilterType()->hide();
}

TFormSensitivityFilter::TFormSensitivityFilter(QWidget* parent)
    : TFormBaseFilter(parent)
{
    setWindowTitle(T("Select Device Filter"));
    auto* box = new QGroupBox(T(" Sensitivity Filter Types "), this);
    box->setObjectName(QStringLiteral("SensitivityFilter"));
    fTypes = AddRadios(box, {"All Devices", "Devices >= 20% Dirty", "Devices >= 80% Dirty"});
    ClientLayout()->addWidget(box);
}

TSensitivityFilterType TFormSensitivityFilter::Choice() const
{
    return TSensitivityFilterType(qMax(0, fTypes->checkedId()));
}

void TFormSensitivityFilter::SetChoice(TSensitivityFilterType type)
{
    fTypes->button(int(type))->setChecked(true);
}

TFormDeviceStatusFilter::TFormDeviceStatusFilter(QWidget* parent)
    : TFormBaseFilter(parent), fGroup(new QGroupBox(T(" Status Filter Types "), this))
{
    setWindowTitle(T("Select Device Status Filters"));
    // The position of a caption ties the parts together: caption i labels fBoxes[i], which is read
    // into and set from Checked[i]. Reordering the captions alone would change what a check box
    // selects.
    static const char* const captions[DeviceStatusConditionCount] = {
        "Devices in MONITOR condition",  "Devices in ALARM condition",
        "Devices in SUPERVISORY condition", "Devices in TROUBLE condition",
        "Devices in DISABLED condition", "Devices in conditions other than above",
        "Devices in LATCHED OUTPUTS condition", "Groups in DISABLED condition"};
    auto* rows = new QHBoxLayout(fGroup);
    auto* boxes = new QVBoxLayout;
    for (int i = 0; i < DeviceStatusConditionCount; ++i) {
        fBoxes[i] = new QCheckBox(T(captions[i]), fGroup);
        // Object names count from 1, so index 0 is CheckBox1.
        fBoxes[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        fBoxes[i]->setChecked(true);
        boxes->addWidget(fBoxes[i]);
    }
    rows->addLayout(boxes, 1);
    auto* buttons = new QVBoxLayout;
    auto* all = new QToolButton(fGroup);
    all->setText(QStringLiteral("+"));
    all->setToolTip(T("Select ALL"));
    auto* none = new QToolButton(fGroup);
    none->setText(QStringLiteral("-"));
    none->setToolTip(T("Select NONE"));
    connect(all, &QToolButton::clicked, this, [this] { SelectAll(true); });
    connect(none, &QToolButton::clicked, this, [this] { SelectAll(false); });
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    rows->addLayout(buttons);
    ClientLayout()->addWidget(fGroup);
}

void TFormDeviceStatusFilter::SelectAll(bool checked)
{
    // The boxes are found because they were created with the group as parent. A check box added to
    // the group for another purpose would be switched too.
    for (QCheckBox* box : fGroup->findChildren<QCheckBox*>())
        box->setChecked(checked);
}

TDeviceStatusChoice TFormDeviceStatusFilter::Choice() const
{
    TDeviceStatusChoice choice;
    for (int i = 0; i < DeviceStatusConditionCount; ++i)
        choice.Checked[i] = fBoxes[i]->isChecked();
    return choice;
}

void TFormDeviceStatusFilter::SetChoice(const TDeviceStatusChoice& choice)
{
    for (int i = 0; i < DeviceStatusConditionCount; ++i)
        fBoxes[i]->setChecked(choice.Checked[i]);
}

} // namespace zel
