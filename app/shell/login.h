#pragma once

#include "core/string_map.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>

class PageStack;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The sign-in view: user name and password against the service, the remembered
// user and password, biometric sign-in with the stored password, and the way
// into the test service.
class Login : public QWidget {
    Q_OBJECT

public:
    // The form column's width when the window has the room.
    static constexpr int columnWidth = 440;

    struct Actions {
        // Opens the session of the record; the view stays busy until the task ends.
        std::function<QCoro::Task<>(const StringMap&)> onLogin;
        std::function<void(const QString&)> onLanguage;
        std::function<void()> onTest;
        // Leaves the test service for the configured one, keeping this view.
        std::function<void()> onLeaveTest;
    };

    // lingua is the window's locale name, e.g. "pt-PT".
    Login(Actions actions, bool testMode, QString lingua, QWidget* parent = nullptr);

    void setLanguage(const QString& lingua);

    bool isBusy() const { return busy; }
    bool isInTestMode() const { return testMode; }
    bool biometricIsOffered() const { return biometricOffered; }
    QString errorText() const;
    // Finishes when the start-up (and a sign-in it started) has finished (tests).
    bool startupFinished() const { return startupDone; }

    QCoro::Task<void> signIn();
    QCoro::Task<void> biometricSignIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> startUp();
    QWidget* buildForm();
    void retranslate();
    void setBusy(bool value);
    // Which failure the view shows: kept as its kind, not its text, so that
    // the message follows a language change.
    enum class Failure { none, missingCredentials, signInFailed, biometricFailed };
    void setFailure(Failure value);
    void showFailure();
    void toggleObscured();
    void openSettings();

    Actions actions;
    bool testMode;
    QString lingua;

    bool busy = false;
    bool obscured = true;
    bool biometricOffered = false;
    bool startupDone = false;
    bool focusedOnce = false;
    QString version;
    Failure failure = Failure::none;

    PageStack* pages = nullptr;
    QLabel* subtitle = nullptr;
    QLabel* userLabel = nullptr;
    QLabel* passwordLabel = nullptr;
    QLineEdit* userField = nullptr;
    QLineEdit* passwordField = nullptr;
    QToolButton* eyeButton = nullptr;
    QToolButton* gear = nullptr;
    QLabel* errorLabel = nullptr;
    QPushButton* signInButton = nullptr;
    QPushButton* biometricButton = nullptr;
    QPushButton* testButton = nullptr;
    QLabel* footer = nullptr;
};
