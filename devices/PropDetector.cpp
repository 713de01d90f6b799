/*
 * Holds a detector's own settings and keeps the dependent ones consistent. A new base passes its
 * veto hook, is stored, then decides which settings are offered and resets those that no longer
 * apply; this can run on into the follow option, which in turn settles the correlation and
 * Follow_CO. While Getting() is true these resets are skipped, so loading a value does not alter
 * its neighbours. Copying and comparing work on the fields directly, outside this chain.
 */
#include "devices/PropDetector.h"

#include "core/ADXPropDecl.h"
#include "core/EnumNames.h"

namespace zel {

TPropDetector::TPropDetector(QObject* owner) : TPropDevice(owner)
{
    // These defaults go straight into the fields, so no setter hook or dependent reset runs during
    // construction.
    fDetector = true;
    fFollow_Option = TSarnaBaseFollowOption::foFollow_Head;
    DeclareClassMetadata(staticMetaObject, [this] {
        AddDescDisplayStr(QStringLiteral("Sensitivity"), Tr("Sensitivity"));
        AddDescDisplayStr(QStringLiteral("Alt_Sensitivity"), Tr("Alt Sensitivity"));
        for (const char* name : {"Sensitivity", "Alt_Sensitivity"}) {
            const QString prop = QString::fromLatin1(name);
            AddValueDisplayStr(prop, QStringLiteral("sgMost"), Tr("Most"));
            AddValueDisplayStr(prop, QStringLiteral("sgMore"), Tr("More"));
            AddValueDisplayStr(prop, QStringLiteral("sgNormal"), Tr("Normal"));
            AddValueDisplayStr(prop, QStringLiteral("sgLess"), Tr("Less"));
            AddValueDisplayStr(prop, QStringLiteral("sgLeast"), Tr("Least"));
        }
        AddDescDisplayStr(QStringLiteral("Pre_Alarm"), Tr("Pre Alarm"));
        AddDescDisplayStr(QStringLiteral("Alt_Pre_Alarm"), Tr("Alt PreAlarm"));
        AddDescDisplayStr(QStringLiteral("Verification"), Tr("Verification"));
        AddDescDisplayStr(QStringLiteral("Alt_Verification"), Tr("Alt Verification"));
        AddDescDisplayStr(QStringLiteral("Base"), Tr("Base"));
        const QString follow = QStringLiteral("Follow_Option");
        AddDescDisplayStr(follow, QStringLiteral("   ") + Tr("Follow"));
        AddValueDisplayStr(follow, QStringLiteral("foFollow_Head"), Tr("Head"));
        AddValueDisplayStr(follow, QStringLiteral("foFollow_Alarm"), Tr("Alarm"));
        AddValueDisplayStr(follow, QStringLiteral("foFollow_Alarm_Verify"), Tr("Alarm and Verify"));
        AddValueDisplayStr(follow, QStringLiteral("foFollow_Alarm_PreAlarm"), Tr("Alarm and Pre Alarm"));
        AddValueDisplayStr(follow, QStringLiteral("foFollow_Riser"), Tr("Riser"));
        AddValueDisplayStr(follow, QStringLiteral("foFollow_None"), Tr("None"));
        AddDescDisplayStr(QStringLiteral("Follow_CO"), QStringLiteral("   ") + Tr("Follow CO"));
        AddDescDisplayStr(QStringLiteral("Latched"), QStringLiteral("   ") + Tr("Latched"));
        AddDescDisplayStr(QStringLiteral("Operation"), Tr("Operation"));
        AddDescDisplayStr(QStringLiteral("AltOperation"), Tr("Alt Operation"));
    });
}

TSarnaBaseType TPropDetector::Base()
{
    // The hook is moved out while BeforeGetProperty runs, so a SetBase reached from that call
    // finds no hook and cannot be vetoed. It is put back before the value is returned.
    TBeforeBaseTypeChange hook = std::exchange(OnBeforeBaseTypeChange, nullptr);
    static const TPropKey key(QStringLiteral("Base"));
    BeforeGetProperty(key);
    OnBeforeBaseTypeChange = std::move(hook);
    return fBase;
}

void TPropDetector::SetBase(const TSarnaBaseType& value)
{
    // The hook runs before anything changes, so an abort leaves the field, the stored value and
    // the shown settings as they were.
    if (OnBeforeBaseTypeChange) {
        bool abort = false;
        OnBeforeBaseTypeChange(this, value, abort);
        if (abort)
            return;
    }
    fBase = value;
    static const TPropKey key(QStringLiteral("Base"));
    AfterSetProperty(key);
    const bool relay = value == TSarnaBaseType::Relay;
    const bool sounder = value == TSarnaBaseType::Sounder;
    const QString follow = QStringLiteral("Follow_Option");
    // Visibility is updated during a refresh too. For example, Sounder shows Follow_Option with
    // the riser choice and hides Latched, while Relay shows both settings without that choice.
    Show(follow, relay || sounder);
    Show(QStringLiteral("Latched"), relay);
    if (sounder)
        ShowEnum(follow, QStringLiteral("foFollow_Riser"));
    else
        HideEnum(follow, QStringLiteral("foFollow_Riser"));
    // A refresh from storage changes no other stored value.
    if (Getting())
        return;
    // Going from Relay to Sounder clears Latched but keeps the follow option and correlation; a
    // base that is neither loses all three.
    if (!relay)
        SetLatched(TNoYes::No);
    if (!relay && !sounder) {
        SetCorrelation_OUT(QStringLiteral("0"));
        // Going through the setter also hides Follow_CO and sets it to No, since foFollow_None is
        // never compatible, but the follow hook may still veto the change.
        SetFollow_Option(TSarnaBaseFollowOption::foFollow_None);
    }
}

TSarnaBaseFollowOption TPropDetector::Follow_Option()
{
    TBeforeFollowOptionChange hook = std::exchange(OnBeforeFollowOptionChange, nullptr);
    static const TPropKey key(QStringLiteral("Follow_Option"));
    BeforeGetProperty(key);
    OnBeforeFollowOptionChange = std::move(hook);
    return fFollow_Option;
}

void TPropDetector::SetFollow_Option(const TSarnaBaseFollowOption& value)
{
    if (OnBeforeFollowOptionChange) {
        bool abort = false;
        OnBeforeFollowOptionChange(this, value, abort);
        if (abort)
            return;
    }
    fFollow_Option = value;
    static const TPropKey key(QStringLiteral("Follow_Option"));
    AfterSetProperty(key);
    if (Getting())
        return;
    // Only head and riser clear the correlation here; foFollow_None and the alarm choices leave it
    // alone.
    if (value == TSarnaBaseFollowOption::foFollow_Head || value == TSarnaBaseFollowOption::foFollow_Riser)
        SetCorrelation_OUT(QStringLiteral("0"));
    // The check reads fFollow_Option, not the argument, so it must come after the field is stored.
    const bool compatible = FollowCOCmpatibility();
    Show(QStringLiteral("Follow_CO"), compatible);
    if (!compatible)
        SetFollow_CO(TNoYes::No);
}

bool TPropDetector::FollowCOCmpatibility()
{
    const int modelId = ModelID();
    // The answer is remembered for later calls without a model: 82 stores true and a following 0
    // keeps it, while 81 stores false.
    if (modelId > 0)
        COCapability() = modelId == 80 || modelId == 82 || modelId == 83 || modelId == 84;
    const TSarnaBaseFollowOption f = fFollow_Option;
    return COCapability()
        && (f == TSarnaBaseFollowOption::foFollow_Alarm || f == TSarnaBaseFollowOption::foFollow_Alarm_Verify
            || f == TSarnaBaseFollowOption::foFollow_Alarm_PreAlarm);
}

bool TPropDetector::GetIsOutput()
{
    // A set fIsOutput settles the answer without calling Base() and its refresh.
    if (fIsOutput)
        return true;
    const TSarnaBaseType base = Base();
    return base == TSarnaBaseType::Relay || base == TSarnaBaseType::Sounder;
}

bool TPropDetector::IsRelaySounder()
{
    // Unlike GetIsOutput, this ignores fIsOutput and judges by the base alone.
    const TSarnaBaseType base = Base();
    return base == TSarnaBaseType::Relay || base == TSarnaBaseType::Sounder;
}

// Both CopyFields and SameFields expand this list, so a new setting must be added here or it is
// neither copied nor compared. The hooks and XMLDetector are left out of both.
#define ZEL_DETECTOR_FIELDS(X)                                                                      \
    X(fSensitivity) X(fAlt_Sensitivity) X(fPre_Alarm) X(fAlt_Pre_Alarm) X(fVerification)              \
    X(fAlt_Verification) X(fBase) X(fFollow_Option) X(fFollow_CO) X(fLatched)

void TPropDetector::CopyFields(const TPropDevice& other)
{
    TPropDevice::CopyFields(other);
    // The cast is unchecked: the caller must pass a TPropDetector.
    const auto& o = static_cast<const TPropDetector&>(other);
#define ZEL_COPY_FIELD(f) f = o.f;
    ZEL_DETECTOR_FIELDS(ZEL_COPY_FIELD)
#undef ZEL_COPY_FIELD
}

bool TPropDetector::SameFields(const TPropDevice& other) const
{
    if (!TPropDevice::SameFields(other))
        return false;
    const auto& o = static_cast<const TPropDetector&>(other);
#define ZEL_SAME_FIELD(f) &&f == o.f
    // The leading true gives the first && a left operand: true && fSensitivity == o.fSensitivity
    // && and so on.
    return true ZEL_DETECTOR_FIELDS(ZEL_SAME_FIELD);
#undef ZEL_SAME_FIELD
}

#undef ZEL_DETECTOR_FIELDS

} // namespace zel
