// Names and texts the program's files cannot hold, and failures of the project's files, met as a
// technician meets them: refused where they are typed, with the message naming the characters,
// and every failure naming the file and why.

#include "ProgramFixture.h"

#include "app/users/AnswersLogonUi.h"
#include "core/Latin1Text.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/PropLineEdit.h"
#include "schemas/Users.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

namespace zel::test {
namespace {

class StoredNames : public ProgramFixture {
protected:
    // The users in Users.XML as the next start reads them.
    int StoredUsers() const
    {
        TUsers users;
        if (!users.OpenUser(Sandbox.Home() + QStringLiteral("/Users.XML")))
            return -1;
        return users.NumUsers();
    }
};

// The first administrator named "Łukasz" is refused as typed with the inspector's message:
// nothing reaches Users.XML, and a valid name then logs on.
TEST_F(StoredNames, AFirstUserNameTheUsersFileCannotHoldIsRefused)
{
    TScriptedAnswers answers;
    answers.LoadText(QString::fromUtf8("NewUser|User=\xC5\x81ukasz\nNewUser|Password=Secret1\n"));
    QStringList said;
    auto logon = [&](TUsers& users) -> std::unique_ptr<ILogonUi> {
        return std::make_unique<TAnswersLogonUi>(answers, users, [&said](const QString& line) { said << line; });
    };
    {
        std::unique_ptr<TProgram> refused =
            ComposeProgramUnderTest(Dialogs, logon, Sandbox.Home() + QStringLiteral("/zelcor"), {});
        EXPECT_FALSE(refused->Start()) << "the only answer was refused; the dialog was then cancelled";
    }
    TADXFiles::Free();
    EXPECT_EQ(said, QStringList{RefusedCharactersMessage(QString::fromUtf8("\xC5\x81"))});
    EXPECT_EQ(StoredUsers(), 0);

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(StoredUsers(), 1);
    EXPECT_TRUE(Window->Model().Users()->HasCurrentUser());
}

// A panel name with "ł" is refused as it is typed in the inspector (and told when the editor is
// left), and the rename the inspector passes on refuses it too: the panel keeps its name and its
// files.
TEST_F(StoredNames, APanelNameTheFilesCannotHoldIsRefusedAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString name = AddPanel("KvrA");
    ASSERT_FALSE(name.isEmpty());
    Settle();
    TFormObjectInspector& inspector = *Window->ObjectInspector();
    int row = -1;
    for (int r = 0; r < inspector.Rows().RowCount(); ++r)
        if (inspector.Rows().PropName(r) == QLatin1String("Panel_Name"))
            row = r;
    ASSERT_GE(row, 0);
    inspector.SelectRow(row);
    auto* editor = qobject_cast<QLineEdit*>(inspector.ActiveEditor());
    ASSERT_NE(editor, nullptr);
    ClearDialogs();
    editor->end(false);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xC5\x82"));
    QApplication::sendEvent(editor, &key);
    Settle();
    EXPECT_EQ(editor->text(), name);
    // Told once the editor is left.
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
    auto* line = qobject_cast<TPropLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    line->Core().Leave();
    Settle();
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedCharactersMessage(QString::fromUtf8("\xC5\x82"))});

    ClearDialogs();
    QString oldName = name;
    QString newName = QString::fromUtf8("\xC5\x81\xC3\xB3""d\xC5\xBA");
    EXPECT_FALSE(Window->Model().RenamePanelFromInspector(oldName, newName));
    Settle();
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedCharactersMessage(QString::fromUtf8("\xC5\x81\xC5\xBA"))});
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), name);
    EXPECT_TRUE(QFile::exists(ProjectFolder() + name + QStringLiteral(".XML")));
}

} // namespace
} // namespace zel::test
