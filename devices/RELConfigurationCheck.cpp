/*
 * Walks the loop devices, picks out the pre-release outputs of releasing modules and looks up the
 * reset option of the correlation groups they belong to. Findings go into one of two lists,
 * depending on whether the output has no group or has groups without a Restore among them; the
 * second kind alone makes the result false. The reset masks are parsed once into TResetOptions and
 * shared by the rest of the walk. Mask text passes through HexMask before a bit array is built
 * from it, so malformed text ends the check with an exception.
 */
#include "devices/RELConfigurationCheck.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/PropADXEvent.h"
#include "devices/LoopDeviceWalk.h"
#include "devices/PropDevice.h"

#include <optional>

namespace zel {

namespace {

static_assert(int(TDeviceModel::Sarna_REL) == 43, "the releasing module is device model 43");

constexpr int PreReleaseOffset = 4;

// A correlation mask's text, checked to be hexadecimal (EConvertError otherwise; an empty text
// is the empty mask), for a 199-bit array.
QString HexMask(const QString& mask)
{
    // Surrounding blanks are dropped before the test, but a blank between digits is still an
    // error. The message quotes the untrimmed text.
    const QString text = mask.trimmed();
    for (QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            throw EConvertError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(mask).toStdString());
    return text;
}

// The reset options of every group, read once from the reset event's two masks.
class TResetOptions {
public:
    explicit TResetOptions(const TADXPanel& panel)
    {
        // With fewer than 43 events both masks stay unset, and Option then answers None for any
        // group.
        if (int(panel.PropEvents().size()) < ResetEventPosition)
            return;
        TPropADXEvent* reset = panel.GetPropEvent(ResetEventPosition);
        fActivate.emplace(HexMask(reset->Correlation_IN1()), TPropRelation::CorrelationBits);
        fRestore.emplace(HexMask(reset->Correlation_IN2()), TPropRelation::CorrelationBits);
    }

    TCorrelationResetOption Option(int group) const
    {
        // Activate is tested first, so a group set in both masks counts as Activate and does not
        // satisfy the check.
        if (fActivate && fActivate->GetBit(group))
            return TCorrelationResetOption::Activate;
        if (fRestore && fRestore->GetBit(group))
            return TCorrelationResetOption::Restore;
        return TCorrelationResetOption::None;
    }

private:
    std::optional<TBitArrayHelper> fActivate, fRestore;
};

TRELError Finding(int loop, int address, QString message)
{
    return TRELError{loop, address, std::move(message)};
}

} // namespace

TCorrelationResetOption CorrelationResetOption(const TADXPanel& panel, int group)
{
    return TResetOptions(panel).Option(group);
}

bool Check_REL_Configuration(const TADXPanel& panel, TRELErrors& errorsREL)
{
    const QString crlf = QStringLiteral("\r\n");
    std::optional<TResetOptions> options;   // read at the first output that needs them
    bool passed = true;
    ForEachDevice(&panel, [&](int loop, TPropDevice* device) {
        // The returns in this lambda end the work on one device; the walk goes on with the next.
        if (int(device->Model()) != int(TDeviceModel::Sarna_REL))
            return;
        const int address = device->Device_Address();
        // With Start_Address 10, the device at address 14 is examined and the module's other
        // addresses are passed over.
        if (address != device->Start_Address() + PreReleaseOffset)
            return;
        const TBitArrayHelper groups(HexMask(device->Correlation_OUT()), TPropRelation::CorrelationBits);
        const int first = groups.FindFirstSetBitOffset(0);
        if (first < 0 || first >= TPropRelation::CorrelationBits) {
            errorsREL.m_listNoCoorelation.push_back(Finding(
                loop, address,
                FormatTr("REL pre-release with Loop Number: %d, and Address: %d is NOT in any correlations.",
                         {loop, address}) + crlf));
            return;
        }
        // Because of the late read, a malformed reset mask raises only when some pre-release
        // output belongs to a group.
        if (!options)
            options.emplace(panel);
        // One Restore group is enough. With bits 0 and 2 set, the search from 1 yields 2, and the
        // search from 3 finds nothing and ends the loop.
        for (int g = first; g >= 0 && g < TPropRelation::CorrelationBits; g = groups.FindFirstSetBitOffset(g + 1))
            if (options->Option(g) == TCorrelationResetOption::Restore)
                return;
        errorsREL.m_listCoorelationWrong.push_back(Finding(
            loop, address,
            FormatTr("REL pre-release with Loop Number: %d, and Address: %d is not ", {loop, address}) + crlf
                + Tr("in any Correlation Group with Reset-Restore setting.") + crlf));
        // Stays false for the rest of the walk, since nothing sets it back to true.
        passed = false;
    });
    return passed;
}

} // namespace zel
