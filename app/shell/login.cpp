/*
 * Shows the sign-in form and runs the sign-in as coroutines on the event loop. The constructor
 * builds the widgets, fills in their texts and starts startUp, which restores the user name and
 * may go straight on to a sign-in. Typed, biometric and test sign-ins all end in signIn, which
 * passes the session record to the owner's onLogin. The owner may delete the view while a
 * coroutine waits, so each one holds a QPointer to it and checks that before touching members
 * again. The fields busy, obscured, version and failure hold the visible state, and retranslate
 * turns them into texts and icons.
 */
#include "login.h"

#include "core/app_state.h"
#include "core/build_settings.h"
#include "service/config.h"
#include "core/login_texts.h"
#include "platform/platform.h"
#include "service/soap_client.h"
#include "service/test_session.h"
#include "service/transport_service.h"
#include "settings.h"
#include "widgets/theme.h"
#include "widgets/focus_keeper.h"
#include "widgets/material_icon.h"
#include "widgets/page_stack.h"
#include "widgets/sharp_image_label.h"
#include "widgets/xml_safe_input.h"

#include <QCoroTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The label starts without text; retranslate writes it in the current language.
QLabel* fieldLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setProperty("role", QStringLiteral("fieldLabel"));
    return label;
}

} // namespace

// The order matters: retranslate writes to widgets that buildForm creates, and startUp uses both.
// startUp runs up to its first suspension inside this constructor and continues from the event
// loop; dropping the returned task does not stop it.
Login::Login(Actions actions, bool testMode, QString lingua, QWidget* parent)
    : QWidget(parent), actions(std::move(actions)), testMode(testMode), lingua(std::move(lingua))
{
    setObjectName(QStringLiteral("login"));
    pages = new PageStack(buildForm(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
    retranslate();
    startUp();
}

// Creates the widgets and connects them, but leaves the translated texts to retranslate. The
// result has no parent yet; the constructor hands it to the PageStack, on which the settings are
// later pushed.
QWidget* Login::buildForm()
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget;
    scroll->setWidget(canvas);
    auto* outer = new QVBoxLayout(canvas);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    gear = new QToolButton;
    gear->setObjectName(QStringLiteral("login-settings"));
    gear->setProperty("role", QStringLiteral("icon"));
    gear->setIcon(MaterialIcon::icon(MaterialIcon::gear, Theme::primary));
    gear->setIconSize(QSize(24, 24));
    connect(gear, &QToolButton::clicked, this, &Login::openSettings);
    bar->addWidget(gear);
    outer->addLayout(bar);

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("login-column"));
    column->setMaximumWidth(columnWidth);
    auto* content = new QVBoxLayout(column);
    content->setSpacing(10);

    auto* logo = new SharpImageLabel;
    logo->setObjectName(QStringLiteral("login-logo"));
    logo->setImage(QStringLiteral(":/assets/vardeno.png"), QSize(82, 82));
    logo->setAlignment(Qt::AlignCenter);
    content->addWidget(logo);

    auto* product = new QLabel(QStringLiteral("Vardeno"));
    product->setObjectName(QStringLiteral("login-title"));
    product->setAlignment(Qt::AlignCenter);
    product->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: 700; color: %1;").arg(Theme::primary.name()));
    content->addWidget(product);

    subtitle = new QLabel;
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    content->addWidget(subtitle);

    auto* card = new QFrame;
    card->setProperty("role", QStringLiteral("card"));
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(8);

    userLabel = fieldLabel(card);
    userField = new QLineEdit;
    userField->setObjectName(QStringLiteral("login-user"));
    XmlSafeInput::guard(userField);
    userField->addAction(MaterialIcon::icon(MaterialIcon::person, Theme::fieldLabel), QLineEdit::LeadingPosition);
    userField->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    userLabel->setBuddy(userField);
    // passwordField is created further down; the lambda reads the member only when Return is
    // pressed, so the order does no harm.
    connect(userField, &QLineEdit::returnPressed, this, [this] { passwordField->setFocus(); });
    form->addWidget(userLabel);
    form->addWidget(userField);

    passwordLabel = fieldLabel(card);
    passwordField = new QLineEdit;
    passwordField->setObjectName(QStringLiteral("login-password"));
    XmlSafeInput::guard(passwordField);
    passwordField->setEchoMode(QLineEdit::Password);
    passwordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                       | Qt::ImhNoAutoUppercase);
    passwordField->addAction(MaterialIcon::icon(MaterialIcon::lock, Theme::fieldLabel), QLineEdit::LeadingPosition);
    // The filter lets eventFilter see taps on this field.
    passwordField->installEventFilter(this);
    passwordLabel->setBuddy(passwordField);
    // The check keeps Return from starting a second sign-in beside a running one.
    connect(passwordField, &QLineEdit::returnPressed, this, [this] {
        if (!busy)
            signIn();
    });
    auto* passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(4);
    passwordRow->addWidget(passwordField, 1);
    eyeButton = new QToolButton;
    eyeButton->setObjectName(QStringLiteral("login-eye"));
    eyeButton->setProperty("role", QStringLiteral("icon"));
    connect(eyeButton, &QToolButton::clicked, this, &Login::toggleObscured);
    passwordRow->addWidget(eyeButton);
    form->addWidget(passwordLabel);
    form->addLayout(passwordRow);

    errorLabel = new QLabel;
    // Plain text keeps characters such as "<" in a message from being read as markup.
    errorLabel->setTextFormat(Qt::PlainText);
    errorLabel->setObjectName(QStringLiteral("login-error"));
    errorLabel->setProperty("role", QStringLiteral("error"));
    errorLabel->setWordWrap(true);
    errorLabel->hide();
    form->addWidget(errorLabel);

    signInButton = new QPushButton;
    signInButton->setObjectName(QStringLiteral("login-submit"));
    signInButton->setProperty("role", QStringLiteral("filled"));
    signInButton->setMinimumHeight(50);
    signInButton->setDefault(true);
    connect(signInButton, &QPushButton::clicked, this, [this] { signIn(); });
    // The bar is a child of the button outside any layout, so setBusy places it, finding it by its
    // object name. The range 0 to 0 makes it an indeterminate indicator.
    auto* progress = new QProgressBar(signInButton);
    progress->setObjectName(QStringLiteral("login-progress"));
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(120, 6);
    progress->hide();
    form->addWidget(signInButton);

    biometricButton = new QPushButton;
    biometricButton->setObjectName(QStringLiteral("login-biometric"));
    biometricButton->setProperty("role", QStringLiteral("outlined"));
    biometricButton->setMinimumHeight(48);
    biometricButton->setIcon(MaterialIcon::icon(MaterialIcon::fingerprint, Theme::primary));
    // Stays hidden until startUp has found that a biometric sign-in can be offered.
    biometricButton->hide();
    connect(biometricButton, &QPushButton::clicked, this, [this] { biometricSignIn(); });
    form->addWidget(biometricButton);

    testButton = new QPushButton;
    testButton->setObjectName(QStringLiteral("login-test"));
    testButton->setProperty("role", QStringLiteral("outlined"));
    connect(testButton, &QPushButton::clicked, this, [this] {
        if (actions.onTest)
            actions.onTest();
    });
    form->addWidget(testButton);
    content->addWidget(card);

    footer = new QLabel;
    footer->setObjectName(QStringLiteral("login-footer"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(Theme::fieldLabel.name()));
    content->addWidget(footer);

    // The column takes the width it is allowed (up to 440), not its size hint:
    // an aligned widget would get only the hint (about 240), which cuts a
    // remembered e-mail address and gives a wrapped error text too little room.
    // Without an alignment, the wrapped texts also get the height their width needs.
    auto* middle = new QHBoxLayout;
    // The factors 1, 1000 and 1 give a narrow row almost entirely to the column. Once the column
    // reaches its maximum of 440, the two stretches share the rest: a row 1000 wide leaves about
    // 280 on each side.
    middle->addStretch(1);
    middle->addWidget(column, 1000);
    middle->addStretch(1);
    outer->addStretch();
    outer->addLayout(middle);
    outer->addStretch();
    return scroll;
}

void Login::setLanguage(const QString& code)
{
    lingua = code;
    retranslate();
}

// Rewrites every text that depends on the language or on the view's state, so it is also called
// after a change of busy, obscured or version. It can run any number of times, but not before
// buildForm.
void Login::retranslate()
{
    const LoginTexts texts(lingua);
    subtitle->setText(texts.at(LoginTexts::subtitle));
    userLabel->setText(texts.at(LoginTexts::userLabel));
    passwordLabel->setText(texts.at(LoginTexts::passwordLabel));
    userField->setAccessibleName(texts.at(LoginTexts::userLabel));
    passwordField->setAccessibleName(texts.at(LoginTexts::passwordLabel));
    // The text and icon name what a click will do, not the present state: while the password is
    // hidden they offer to show it.
    const QString eyeText = texts.at(obscured ? LoginTexts::showPassword : LoginTexts::hidePassword);
    eyeButton->setToolTip(eyeText);
    eyeButton->setAccessibleName(eyeText);
    eyeButton->setIcon(MaterialIcon::icon(obscured ? MaterialIcon::visibility : MaterialIcon::visibilityOff, Theme::fieldLabel));
    // While busy the caption makes room for the progress bar; the accessible name stays, so a
    // screen reader can still name the button.
    signInButton->setText(busy ? QString() : texts.at(LoginTexts::signIn));
    signInButton->setAccessibleName(texts.at(LoginTexts::signIn));
    biometricButton->setText(texts.at(LoginTexts::biometricSignIn));
    testButton->setText(texts.test());
    // The version is empty during the constructor's first call, so the footer shows the address
    // alone until a later call, after startUp has read the version.
    footer->setText(version.isEmpty() ? BuildSettings::webAddress()
                                      : BuildSettings::webAddress() + QStringLiteral(" · v") + version);
    showFailure();
}

// Translates the stored kind of failure at the time of the call; an empty string means there is
// nothing to show.
QString Login::errorText() const
{
    const LoginTexts texts(lingua);
    switch (failure) {
    case Failure::none:
        return QString();
    case Failure::missingCredentials:
        return texts.at(LoginTexts::missingCredentials);
    case Failure::signInFailed:
        return texts.failed();
    case Failure::biometricFailed:
        return texts.at(LoginTexts::biometricFailed);
    }
    return QString();
}

void Login::setFailure(Failure value)
{
    failure = value;
    showFailure();
}

// Hides the label when there is no message, so that it takes no room in the form.
void Login::showFailure()
{
    const QString text = errorText();
    errorLabel->setText(text);
    errorLabel->setVisible(!text.isEmpty());
}

void Login::setBusy(bool value)
{
    // While a sign-in runs nothing can be changed: not the fields, not the
    // settings (a language picked meanwhile would miss the new session).
    const bool hadFocus = value ? FocusKeeper::holdOn(this) : FocusKeeper::isWithin(this);
    // The new value has to be set before the controls and retranslate below read it.
    busy = value;
    for (QWidget* control : std::initializer_list<QWidget*>{signInButton, biometricButton, testButton, gear, userField,
                                                            passwordField, eyeButton})
        control->setEnabled(!busy);
    // A disabled control cannot take the focus, so this comes after the controls are enabled
    // again. The password field gets it only if the view itself still holds it, not when another
    // control in the view has taken it meanwhile.
    if (!busy && hadFocus && focusWidget() == this)
        passwordField->setFocus(Qt::OtherFocusReason);
    auto* progress = signInButton->findChild<QProgressBar*>(QStringLiteral("login-progress"));
    // The position is worked out on each change because the button's width follows the window: on
    // a button of 400 by 50 the bar of 120 by 6 goes to 140, 22.
    progress->move((signInButton->width() - progress->width()) / 2, (signInButton->height() - progress->height()) / 2);
    progress->setVisible(busy);
    retranslate();
}

void Login::toggleObscured()
{
    obscured = !obscured;
    passwordField->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    retranslate();
}

// Only the first show moves the focus; when the view is hidden and shown again, the focus is left
// alone.
void Login::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The password field takes the focus when the view opens (the widget only
    // joins the window's focus chain once it is shown there).
    if (!focusedOnce) {
        focusedOnce = true;
        passwordField->setFocus();
    }
}

bool Login::eventFilter(QObject* watched, QEvent* event)
{
    // Tapping the password field asks for the on-screen keyboard where there is one.
    if (watched == passwordField && event->type() == QEvent::MouseButtonRelease)
        QGuiApplication::inputMethod()->show();
    return QWidget::eventFilter(watched, event);
}

// The settings open on top of the form within the same view, so what was typed is still there
// after closeRequested pops them. A language picked there goes to the owner through onLanguage.
void Login::openSettings()
{
    auto* settings = new Settings(std::nullopt, std::nullopt, actions.onLanguage);
    connect(settings, &Settings::closeRequested, pages, &PageStack::pop);
    pages->push(settings);
}

// Restores the remembered user, then either signs in to the test service or finds out whether a
// biometric sign-in can be offered. startupDone is set at the end of both paths, unless the view
// has gone by then.
QCoro::Task<void> Login::startUp()
{
    // Becomes null when the view is deleted, which can happen during any co_await below.
    QPointer<Login> self(this);
    version = Platform::packageInfo().version();
    userField->setText(Platform::preferences().string(QStringLiteral("user")).value_or(QString()));

    std::optional<Config> config;
    try {
        config = Config::load();
    } catch (const std::exception&) {
        // An unusable stored address: sign-in will show its failure text.
    }

    // Test mode fills both fields with the test word, so signIn takes its test branch. The
    // biometric check is skipped, and the retranslate call brings the version into the footer.
    if (testMode) {
        userField->setText(BuildSettings::testWord());
        passwordField->setText(BuildSettings::testWord());
        retranslate();
        co_await signIn();
        if (self)
            startupDone = true;
        co_return;
    }

    bool offered = false;
    try {
        // The offer needs the setting switched on, a device that passes either of the two checks,
        // and a stored password that is not empty. An exception on the way counts as no offer and
        // shows no message.
        if (config && config->biometric) {
            Biometrics& biometrics = Platform::biometrics();
            bool capable = co_await biometrics.canCheckBiometrics();
            if (!capable)
                capable = co_await biometrics.isDeviceSupported();
            if (capable) {
                const auto stored = co_await Platform::secureStore().read(Config::passwordKey());
                offered = stored && !stored->isEmpty();
            }
        }
    } catch (const std::exception&) {
        offered = false;
    }
    if (!self)
        co_return;
    biometricOffered = offered;
    biometricButton->setVisible(offered);
    retranslate();
    // offered can be true only if config was loaded, so config holds a value here. The automatic
    // sign-in comes after the button is shown, leaving the button for another try if the prompt is
    // cancelled.
    if (offered && config->biometricAutomatic)
        co_await biometricSignIn();
    if (self)
        startupDone = true;
}

// Reads the fields once at the start and works with those copies. Exceptions from loading the
// settings, from the service or from onLogin end up as one failure message, while trouble with
// remembering the user or password does not undo the sign-in.
QCoro::Task<void> Login::signIn()
{
    QPointer<Login> self(this);
    // Spaces around the user name are dropped; the password is used exactly as typed.
    const QString user = userField->text().trimmed();
    const QString password = passwordField->text();
    // The test word is recognised whatever the case of the letters typed, and then an empty
    // password is accepted too.
    const bool isTest = user.toLower() == BuildSettings::testWord();
    if (!isTest && (user.isEmpty() || password.isEmpty())) {
        setFailure(Failure::missingCredentials);
        co_return;
    }
    setBusy(true);
    // Clears the message of the previous attempt before the new one runs.
    setFailure(Failure::none);

    // What the rest needs once this view may be gone (a changed endpoint replaces it).
    const Actions acts = actions;
    // testMode can change further down and the view can go away, so the mode at the start is kept
    // in a local.
    const bool inTestMode = testMode;
    try {
        // The test word typed in a normal view only asks the owner to switch to the test service;
        // no request is made here. This path returns early and so has to end the busy state
        // itself.
        if (isTest && !inTestMode) {
            if (acts.onTest)
                acts.onTest();
            if (self)
                setBusy(false);
            co_return;
        }
        if (!isTest && inTestMode && acts.onLeaveTest) {
            // A normal sign-in after a failed test sign-in: the root puts the
            // configured endpoint back without replacing this view.
            acts.onLeaveTest();
            if (self)
                testMode = false;
        }
        if (!isTest)
            AppState::testApiSelected = false;
        // Loaded afresh, since the settings may have changed after startUp read them. An unusable
        // configuration throws here and is shown as a failed sign-in.
        const Config config = Config::load();
        if (isTest) {
            const StringMap record = co_await TestAccess::open(config.language, user, password);
            if (acts.onLogin)
                co_await acts.onLogin(record);
        } else {
            StringMap record = co_await TransportService::login(user, password);
            record.set(QStringLiteral("Lingua"), CustomerSoap::languageCode(config.language));
            // The key is taken before onLogin runs, so a configuration changed while the session
            // opens cannot file the password under another key.
            const QString passwordKey = Config::passwordKey();
            if (acts.onLogin)
                co_await acts.onLogin(record);
            // The busy state ends before anything is stored, so a slow credential store does not
            // keep the form locked.
            if (self)
                setBusy(false);
            // Writing the settings file and the credential store (tens of
            // milliseconds with a real keyring) waits for the next turn of the
            // event loop, once the shell has been painted and the requests it
            // started are on their way. Only locals from here on, since showing
            // the shell may have deleted this view.
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            // This has its own try block because the session is already open: the outer handler
            // would report a failed sign-in.
            try {
                Platform::preferences().setString(QStringLiteral("user"), user);
            } catch (const std::exception&) {
                // A read-only or full settings folder: signed in without remembering the user.
            }
            // The mode at the start decides: a sign-in begun in test mode leaves the credential
            // store untouched.
            if (!inTestMode) {
                try {
                    co_await Platform::secureStore().write(passwordKey, password);
                    // An older version's entry names no address: it is never sent anywhere.
                    co_await Platform::secureStore().remove(Config::unboundPasswordKey);
                } catch (const std::exception&) {
                    // No reachable credential store: signed in without remembering.
                }
            }
        }
    } catch (const std::exception&) {
        if (self)
            setFailure(Failure::signInFailed);
    }
    if (self)
        setBusy(false);
}

// Confirms the user, puts the stored password into its field and continues as if it had been
// typed; the user name comes from the form. A declined prompt or a missing password ends quietly,
// and only an exception shows the biometric failure.
QCoro::Task<void> Login::biometricSignIn()
{
    QPointer<Login> self(this);
    try {
        const bool confirmed = co_await Platform::biometrics().authenticate(LoginTexts(lingua).at(LoginTexts::biometricReason));
        if (!confirmed || !self)
            co_return;
        const auto stored = co_await Platform::secureStore().read(Config::passwordKey());
        if (!self || !stored || stored->isEmpty())
            co_return;
        passwordField->setText(*stored);
    } catch (const std::exception&) {
        if (self)
            setFailure(Failure::biometricFailed);
        co_return;
    }
    // Outside the try block, so a failed sign-in shows its own message and not the biometric one.
    // Nothing suspends between the last check of self and this call, so the view still exists.
    co_await signIn();
}
