#pragma once
// TPropBanner: the two text lines of a panel's LCD banner, bound by line number. Each line
// reads and writes under its own number (LCDNum), and every change of a line is reported to
// OnUpdateLCD so the faceplate can follow it.

#include "core/IndexedEvents.h"
#include "core/PropBase.h"

namespace zel {

using TOnUpdateLCD = std::function<void(int aLCDNum, const QString& aMessage)>;

class TPropBanner : public TPropBase {
    Q_OBJECT
    ZPROP_GS(QString, Line_1)
    ZPROP_GS(QString, Line_2)
public:
    explicit TPropBanner(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    int LCDNum = 0; // the line being read or written
    TSetLCDProperty OnSetLCD;
    TGetLCDProperty OnGetLCD;
    TOnUpdateLCD OnUpdateLCD;

private:
    QString GetLine(int number, QString& field);
    void SetLine(int number, QString& field, const QString& value);
};

} // namespace zel
