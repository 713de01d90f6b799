/*
 * Edits the port settings held by fSettings and the separately stored Debug flag. LoadSettings
 * fills the controls, in the constructor and again at each showing; OkClicked writes the port
 * settings back. The button ids tie the two together: a radio button's id is its index in
 * PortTexts and also the number of its TComPort value.
 */
#include "app/commands/FormComport.h"

#include "core/CommonRoutines.h"
#include "core/PropComPort.h"
#include "core/RegIniObj.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zel {

namespace {
QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }
// The first four TComPort values must stay in the order of these texts, because the index is cast
// to TComPort: "COM 3" has id 2.
constexpr int ListedPorts = 4;
const char* const PortTexts[ListedPorts] = {"COM 1", "COM 2", "COM 3", "COM 4"};
} // namespace

TFormComport::TFormComport(TPropComPort& settings, QWidget* parent)
    : QDialog(parent)
    , fSettings(settings)
{
    setWindowTitle(Tr("COM Port Setting"));
    rgComport = new QGroupBox(Tr("Comport"), this);
    rgComportButtons = new QButtonGroup(this);
    auto* ports = new QVBoxLayout(rgComport);
    for (int i = 0; i < ListedPorts; ++i) {
        auto* button = new QRadioButton(Tr(PortTexts[i]), rgComport);
        rgComportButtons->addButton(button, i);
        ports->addWidget(button);
    }
    BitBtnOk = new QPushButton(Tr("OK"), this);
    BitBtnCancel = new QPushButton(Tr("Cancel"), this);
    cbUseComPort = new QCheckBox(Tr("Use COM Port"), this);
    cbDebug = new QCheckBox(Tr("Debug"), this);
    cbUseNetwork = new QCheckBox(Tr("Use Network"), this);
    BitBtnOk->setDefault(true);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(cbUseComPort);
    boxes->addWidget(cbDebug);
    boxes->addWidget(cbUseNetwork);
    boxes->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(rgComport);
    top->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // clicked is emitted for the user's clicks but not for setChecked, so loading the settings
    // does not write Debug back. For the same reason LoadSettings has to enable the port group
    // itself.
    connect(cbUseComPort, &QCheckBox::clicked, this, [this](bool on) { rgComport->setEnabled(on); });
    connect(cbDebug, &QCheckBox::clicked, this, [](bool on) { TRegIniObj().SetDebug(on); });
    connect(BitBtnOk, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadSettings();
}

void TFormComport::showEvent(QShowEvent* event)
{
    // Drops the port choices left over from an earlier showing that was cancelled.
    LoadSettings();
    QDialog::showEvent(event);
}

void TFormComport::LoadSettings()
{
    cbUseComPort->setChecked(fSettings.UseComPort() == TNoYes::Yes);
    cbUseNetwork->setChecked(fSettings.UseNetwork() == TNoYes::Yes);
    rgComport->setEnabled(cbUseComPort->isChecked());
    const int index = static_cast<int>(fSettings.ComPort());
    // An exclusive group does not let its checked button be unchecked. With a stored port of index
    // 6 no button matches, so the group is opened to clear them all; ItemIndex then returns -1.
    rgComportButtons->setExclusive(false);
    for (QAbstractButton* button : rgComportButtons->buttons())
        button->setChecked(rgComportButtons->id(button) == index);
    rgComportButtons->setExclusive(true);
    cbDebug->setChecked(TRegIniObj().Debug());
}

int TFormComport::ItemIndex() const { return rgComportButtons->checkedId(); }

void TFormComport::OkClicked()
{
    fSettings.SetUseNetwork(cbUseNetwork->isChecked() ? TNoYes::Yes : TNoYes::No);
    fSettings.SetUseComPort(cbUseComPort->isChecked() ? TNoYes::Yes : TNoYes::No);
    const int index = ItemIndex();
    // No item selected (a stored port the group does not list): the stored port stays.
    fSettings.SetComPort(index >= 0 ? static_cast<TComPort>(index) : fSettings.ComPort());
    accept();
}

} // namespace zel
