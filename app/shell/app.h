#pragma once

#include "login.h"
#include "shell.h"
#include "core/string_map.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class TestRibbon;
class UpdateChecker;
class UpdateNotice;
class QVBoxLayout;

// The root of the window: shows the sign-in view while signed out and the shell
// while signed in, and owns the session record, the display language and the
// selection of the test service.
class App : public QWidget {
    Q_OBJECT

public:
    explicit App(QWidget* parent = nullptr);
    ~App() override;

    const std::optional<StringMap>& session() const { return sessionRecord; }
    int loginGeneration() const { return generation; }
    QString language() const { return displayLanguage; }
    bool languageChosen() const { return chosen; }

    Login* loginView() const { return login; }
    Shell* shellView() const { return shell; }
    bool showsTestRibbon() const;
    UpdateChecker* updateChecker() const { return updates; }
    UpdateNotice* updateNotice() const { return notice; }

    void logout();
    // Keeps the section shown for the signed-in user's next sign-in (see
    // SectionMemory); nothing while signed out. Signing out, a change of
    // service address and the end of the window (quitting) call it.
    void rememberSection() const;
    void changeLanguage(const QString& code);
    void startTest();
    // A normal sign-in begins on the test service's sign-in view.
    void leaveTest();

    // Signed in: the session of the record opens and the shell replaces the
    // sign-in view (what the sign-in view calls).
    QCoro::Task<> openSession(StringMap record);

signals:
    // A session's shell is in place (after openSession).
    void sessionOpened();

private:
    void endpointChanged();
    void rebuild();
    QString loginIdentity() const;
    QString windowLanguage() const;
    void applyLocale();
    void replaceContent(QWidget* view);

    std::optional<StringMap> sessionRecord;
    int generation = 0;
    QString displayLanguage = QStringLiteral("pt-PT");
    bool chosen = false;
    bool holdRebuild = false;

    QVBoxLayout* layout = nullptr;
    QPointer<Login> login;
    QPointer<Shell> shell;
    QString builtIdentity;
    // The home page's figures, asked for at sign-in until the new shell takes them.
    std::unique_ptr<SummaryRead> homeRead;
    // The section the next shell opens on: the user's remembered one.
    int firstSection = 0;
    TestRibbon* ribbon = nullptr;
    // Above the sign-in view and the shell alike, so a user sees it in either.
    UpdateNotice* notice = nullptr;
    UpdateChecker* updates = nullptr;
    QMetaObject::Connection endpointConnection;
};
