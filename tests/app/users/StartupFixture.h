#pragma once
// A fresh program folder and settings for one start of the main window's model, with scripted
// log-on answers and recorded message boxes. The channel and program folder the start sets are
// put back afterwards.

#include "app/users/AnswersLogonUi.h"
#include "app/mainwindow/MainWindowModel.h"
#include "app/dialogs/ScriptedAnswers.h"
#include "core/ADXFiles.h"
#include "core/ProgramValues.h"
#include "core/UserDialogs.h"
#include "devices/ADXDeviceStorage.h"
#include "schemas/ActivitiesDocument.h"
#include "tests/TestDialogs.h"
#include "tests/TestSandbox.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace zel::test {

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Sandbox.IsValid());
        fSavedChannel = CurrentChannel();
        fSavedFolder = ProgramFolder();
        TADXFiles::Free();
        TADXDeviceStorage::Install();
    }
    void TearDown() override
    {
        Model.reset();
        TADXFiles::Free();
        SetCurrentChannel(fSavedChannel);
        SetProgramFolder(fSavedFolder);
    }

    // A model of the executable name whose log-on dialogs answer from the script text.
    TMainWindowModel& Make(const char* executable, const QString& script = QString())
    {
        Model.reset();
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(script);
        TMainWindowModel::TServices services;
        services.Dialogs = &Dialogs;
        services.MakeLogonUi = LogonFactory();
        services.ExecutablePath = Sandbox.Home() + QLatin1Char('/') + QString::fromUtf8(executable);
        Model = std::make_unique<TMainWindowModel>(services);
        return *Model;
    }

    // Log-on dialogs answering from Answers; what they tell the user goes to LogonMessages.
    std::function<std::unique_ptr<ILogonUi>(TUsers&)> LogonFactory()
    {
        return [this](TUsers& users) -> std::unique_ptr<ILogonUi> {
            return std::make_unique<TAnswersLogonUi>(*Answers, users,
                                                     [this](const QString& line) { LogonMessages << line; });
        };
    }

    static QString FirstRun() { return QStringLiteral("NewUser|User=admin\nNewUser|Password=Secret1\n"); }
    static QString LogonAs(const char* user, const char* password)
    {
        return QStringLiteral("Logon|User=%1\nLogon|Password=%2\n").arg(QString::fromUtf8(user), QString::fromUtf8(password));
    }

    QString Home(const char* name) const { return Sandbox.Home() + QLatin1Char('/') + QString::fromUtf8(name); }

    // The actions of the activity log on disk, newest first, as "user: action".
    QStringList Activities() const
    {
        QStringList out;
        const IXMLActivities log = LoadActivities(Home("Activity.XML"));
        for (int i = 0; i < log.Count(); ++i)
            out << log.Items(i).Get_UserName() + QStringLiteral(": ") + log.Items(i).Get_Action();
        return out;
    }

    TestSandbox Sandbox;
    TRecordingDialogs Dialogs;
    QStringList LogonMessages;
    std::unique_ptr<TScriptedAnswers> Answers;
    std::unique_ptr<TMainWindowModel> Model;

private:
    TChannel fSavedChannel = TChannel::Pelk;
    QString fSavedFolder;
};

} // namespace zel::test
