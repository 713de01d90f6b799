/*
 * Collects the codes of a settings block that must name a value of their enumeration, compares
 * them with the number of values, then tests the transmission time. The two objects passed in are
 * used only to label the lines; no property is set here. The verdict compares the line count
 * before and after, so the list may already hold lines from earlier blocks.
 */
#include "comm/conventional/ConvDialerSettingsCheck.h"

#include "comm/CommLog.h"
#include "comm/conventional/ConvCodecSupport.h"
#include "core/CommonRoutines.h"
#include "core/Enumerations.h"

#include <QTime>
#include <vector>

namespace zel {

namespace {

struct TCodeField {
    int code;
    int count; // values of the property's enumeration
    const TPropBase* object;
    const char* propName;
};

} // namespace

QString ConvRefusedCodeLine(const QString& label, const char* propName, int code)
{
    qCWarning(lcComm) << "Code" << code << "for" << label << propName << "has no value: the block is refused";
    return LocalizeText(QStringLiteral("%1 %2: the panel sent the code %3, which has no value"))
        .arg(label, QLatin1String(propName))
        .arg(code);
}

bool CheckDialerSettings(TConvDialerKind kind, QByteArrayView data, const TPropBase* dialer, const TPropBase* panel,
                         QStringList& lines)
{
    const bool tor = kind == TConvDialerKind::TorDact;
    const qsizetype before = lines.size();
    std::vector<TCodeField> fields;
    if (tor) {
        fields.push_back({ConvByte(data, 2) & 0x0F, EnumCount<TRingType>(), dialer, "Ring_Type"});
    } else {
        fields.push_back({ConvByte(data, 11) & 0x0F, EnumCount<TDialerMode>(), dialer, "Dialer_Mode"});
        // Bits 1 and 2 hold the code: a byte of 0x05 gives 2.
        fields.push_back({(ConvByte(data, 22) >> 1) & 0x03, EnumCount<TCountry>(), panel, "Marketplace"});
    }
    // Values count from 0, so a code equal to the count is already refused.
    for (const TCodeField& f : fields)
        if (f.code >= f.count)
            lines << ConvRefusedCodeLine(ConvObjectLabel(f.object), f.propName, f.code);
    const int timeAt = tor ? 5 : 8;
    const int hour = ConvByte(data, timeAt);
    const int minute = ConvByte(data, timeAt + 1);
    // Hour and minute are reported as one number: 25 and 10 give 2510.
    if (!QTime(hour, minute).isValid())
        lines << ConvRefusedCodeLine(ConvObjectLabel(dialer), "Transmission_Test_Time", hour * 100 + minute);
    return lines.size() == before;
}

} // namespace zel
