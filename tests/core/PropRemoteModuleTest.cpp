/*
 * Checks the remote-module property object: its list of names, its default texts and where its
 * values are kept. Without events a value lives in the object's own field. Once the remote-module
 * pair of events is assigned, a set value goes out through one as text and a read value comes back
 * through the other, with the field as the fallback. Each test works on objects of its own, made
 * without an owner.
 */
#include "core/PropRemoteModule.h"

#include <gtest/gtest.h>
#include <QMap>
#include <memory>

using namespace zel;

namespace {

std::unique_ptr<TPropRemoteModule> MakeModule()
{
    return std::unique_ptr<TPropRemoteModule>(CreateProp<TPropRemoteModule>(nullptr));
}

TEST(PropRemoteModule, FourteenReadOnlyPropertiesDefaultUnknown)
{
    auto m = MakeModule();
    // The whole list is compared, so order counts too: the seven names ending in _A come before
    // the seven ending in _B.
    const QStringList expected = {"RSI_A", "RZI1_A", "RZI2_A", "RRM1_A", "RRM2_A", "RRM3_A", "RRM4_A",
                                  "RSI_B", "RZI1_B", "RZI2_B", "RRM1_B", "RRM2_B", "RRM3_B", "RRM4_B"};
    EXPECT_EQ(m->PropNames(), expected);
    for (const QString& name : expected) {
        EXPECT_EQ(GetPropText(m.get(), name), QString("Unknown")) << name.toStdString();
        EXPECT_TRUE(m->IsDisable(name)) << name.toStdString();
    }
    EXPECT_TRUE(m->HelpFolder().isEmpty());
}

TEST(PropRemoteModule, StoresThroughItsOwnPairOfEvents)
{
    auto m = MakeModule();
    QMap<QString, QString> store;
    int plainCalls = 0;
    // Both plain events count their calls, so the zero at the end of the test proves that neither
    // setters nor getters went through them.
    m->OnSetProperty = [&](TPropBase*, const QString&, const QString&) { return ++plainCalls > 0; };
    m->OnGetProperty = [&](TPropBase*, const QString&) { ++plainCalls; return QString("Present"); };

    m->SetRRM3_B(TRemoteModule::Not_Present);       // no remote-module events yet: the field only
    EXPECT_EQ(m->RRM3_B(), TRemoteModule::Not_Present);

    m->OnSetRemoteModule = [&](TPropBase* sender, const QString& name, const QString& value) {
        EXPECT_EQ(sender, m.get());
        store[name] = value;
        return true;
    };
    m->OnGetRemoteModule = [&](TPropBase*, const QString& name) { return store.value(name); };
    m->SetRSI_A(TRemoteModule::Present);
    EXPECT_EQ(store.value("RSI_A"), QString("Present"));
    // Text from the store is matched without regard to case, so not_present reads as Not_Present.
    store["RZI2_B"] = "not_present";
    EXPECT_EQ(m->RZI2_B(), TRemoteModule::Not_Present);
    EXPECT_EQ(m->RRM1_A(), TRemoteModule::Unknown);   // empty store text: the field
    EXPECT_EQ(plainCalls, 0);
}

TEST(PropRemoteModule, FreeStandingCopyTakesThePanelsValues)
{
    auto panel = MakeModule();
    panel->SetRRM4_A(TRemoteModule::Present);
    panel->SetRSI_B(TRemoteModule::Not_Present);
    auto copy = MakeModule();
    copy->Clone(panel.get());
    EXPECT_EQ(copy->RRM4_A(), TRemoteModule::Present);
    EXPECT_EQ(copy->RSI_B(), TRemoteModule::Not_Present);
    EXPECT_EQ(copy->RSI_A(), TRemoteModule::Unknown);
}

} // namespace
