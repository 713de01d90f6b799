/*
 * Serves both banner lines through one getter and one setter, which select the line in LCDNum
 * before the base class calls back into push or pull.
 */
#include "core/PropBanner.h"

namespace zel {

namespace {
// Every number other than 1 gives Line_2.
QString LineName(int number) { return number == 1 ? QStringLiteral("Line_1") : QStringLiteral("Line_2"); }
} // namespace

TPropBanner::TPropBanner(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("BANNER_"));
    OnUpdateLCD = nullptr;

    AddMaxLength(QStringLiteral("Line_1"), 16);
    AddMaxLength(QStringLiteral("Line_2"), 16);
}

// The field is passed by reference because the pull may run SetLine on it, and the return must see
// the new text.
QString TPropBanner::GetLine(int number, QString& field)
{
    LCDNum = number;
    BeforeGetProperty(LineName(number));
    return field;
}

void TPropBanner::SetLine(int number, QString& field, const QString& value)
{
    LCDNum = number;
    field = value;
    AfterSetProperty(LineName(number));
    // Also reached after a refused store and during a pull, since AfterSetProperty returns
    // normally in both cases.
    if (OnUpdateLCD)
        OnUpdateLCD(number, field);
}

QString TPropBanner::Line_1() { return GetLine(1, fLine_1); }
QString TPropBanner::Line_2() { return GetLine(2, fLine_2); }
void TPropBanner::SetLine_1(const QString& value) { SetLine(1, fLine_1, value); }
void TPropBanner::SetLine_2(const QString& value) { SetLine(2, fLine_2, value); }

void TPropBanner::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetLCD, LCDNum, propName);
}

bool TPropBanner::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetLCD, LCDNum, propName, value);
}

} // namespace zel
