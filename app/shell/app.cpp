#include "app.h"

#include "core/app_state.h"
#include "service/config.h"
#include "login.h"
#include "core/qt_texts_translator.h"
#include "core/request_texts.h"
#include "service/api_endpoint.h"
#include "service/soap_client.h"
#include "section_memory.h"
#include "shell.h"
#include "service/update_checker.h"
#include "service/update_switch.h"
#include "update_notice.h"
#include "widgets/focus_keeper.h"
#include "widgets/test_ribbon.h"

#include <QApplication>
#include <QCoroTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

// What the sign-in view calls once the platform has accepted the user: the
// root may be gone by then.
QCoro::Task<> openSessionOf(QPointer<App> app, StringMap record)
{
    if (app)
        co_await app->openSession(std::move(record));
}

} // namespace

App::App(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("app"));
    setWindowTitle(QStringLiteral("Vardeno"));
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The update notice sits flush on the view below it.
    layout->setSpacing(0);

    // Everything the endpoint observer touches exists before it is connected:
    // loading a stored address other than the built-in one changes the
    // endpoint, and its observer rebuilds the view.
    ribbon = new TestRibbon(this);
    notice = new UpdateNotice;
    layout->addWidget(notice);
    endpointConnection = connect(&ApiEndpoint::current(), &ApiEndpoint::changed, this, &App::endpointChanged);

    holdRebuild = true;
    try {
        const Config config = Config::load();
        if (!sessionRecord && !chosen)
            displayLanguage = config.language;
    } catch (const std::exception&) {
        // An unusable stored address: Portuguese and the built-in endpoint stay.
    }
    holdRebuild = false;
    rebuild();

    // Loading the settings above set the switch; saving them later turns the
    // checks on or off.
    updates = new UpdateChecker(this);
    connect(updates, &UpdateChecker::releaseAvailable, notice, &UpdateNotice::announce);
    connect(&UpdateSwitch::current(), &UpdateSwitch::changed, updates, &UpdateChecker::setEnabled);
    updates->setEnabledAtStart(UpdateSwitch::current().isOn());
}

App::~App()
{
    disconnect(endpointConnection);
    // Quitting while signed in: the next sign-in opens the same section.
    rememberSection();
}

void App::rememberSection() const
{
    if (sessionRecord && shell)
        SectionMemory::remember(*sessionRecord, shell->shownSection());
}

bool App::showsTestRibbon() const { return ribbon->isVisible(); }

QString App::windowLanguage() const
{
    if (sessionRecord) {
        if (auto lingua = sessionRecord->value(QStringLiteral("Lingua")))
            return *lingua;
    }
    return displayLanguage;
}

QString App::loginIdentity() const
{
    return ApiEndpoint::current().text() + QLatin1Char(':') + QString::number(generation);
}

void App::applyLocale()
{
    // Qt's own texts (text-field menus, dialog buttons) follow the window's
    // language in every language, whether or not the system has Qt's.
    QtTextsTranslator::install(windowLanguage());
    const QLocale locale = RequestTexts::resolve(RequestTexts::localeOf(windowLanguage()));
    if (locale == this->locale())
        return;
    setLocale(locale);
    QLocale::setDefault(locale);
}

void App::replaceContent(QWidget* view)
{
    bool keyboardLeaves = false;
    for (QWidget* old : {static_cast<QWidget*>(login.data()), static_cast<QWidget*>(shell.data())}) {
        if (old && old != view) {
            keyboardLeaves = keyboardLeaves || FocusKeeper::isWithin(old);
            layout->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    layout->addWidget(view);
    view->show();
    // Qt hands the keyboard of a hidden view to the next control in the chain,
    // the update notice's button above, where the Enter after a sign-in would
    // start a download. It goes to the new view instead; Tab goes on from there.
    if (keyboardLeaves)
        view->setFocus(Qt::OtherFocusReason);
}

void App::rebuild()
{
    if (holdRebuild)
        return;
    applyLocale();
    const QString lingua = locale().name().replace(QLatin1Char('_'), QLatin1Char('-'));

    if (sessionRecord) {
        if (shell) {
            shell->setSession(*sessionRecord);
        } else {
            QPointer<App> self(this);
            auto* view = new Shell(
                *sessionRecord, [self] { if (self) self->logout(); },
                [self](const QString& code) { if (self) self->changeLanguage(code); }, std::move(homeRead));
            // Before it is shown: the shell is arranged once, on that section.
            view->open(std::exchange(firstSection, 0));
            replaceContent(view);
            login = nullptr;
            shell = view;
        }
    } else if (!login || builtIdentity != loginIdentity()) {
        QPointer<App> self(this);
        Login::Actions actions{
            [self](const StringMap& record) { return openSessionOf(self, record); },
            [self](const QString& code) { if (self) self->changeLanguage(code); },
            [self] { if (self) self->startTest(); },
            [self] { if (self) self->leaveTest(); },
        };
        builtIdentity = loginIdentity();
        auto* view = new Login(actions, generation > 0, lingua);
        replaceContent(view);
        shell = nullptr;
        login = view;
    } else {
        login->setLanguage(lingua);
    }

    const bool testSession = sessionRecord && sessionRecord->valueOr(QStringLiteral("Test"), QString()) == QLatin1String("1");
    ribbon->setVisible(testSession);
    ribbon->raise();
}

QCoro::Task<> App::openSession(StringMap record)
{
    // The shell opens on the section this user left it on, if any.
    const int first = SectionMemory::recall(record).value_or(0);
    // The dashboard's figures are asked for before anything is built, when
    // the first page is the home page (the shell fills the window; section 0
    // is the home page when wide, the menu when narrow). Qt starts a request
    // from the event loop: after one turn of it the request's connection opens
    // while the shell is made, and the platform answers about when the shell
    // is first painted.
    if (Shell::opensOnHomePage(width(), first)) {
        QPointer<App> self(this);
        homeRead = std::make_unique<SummaryRead>(record);
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!self)
            co_return;
    }
    sessionRecord = std::move(record);
    generation = 0;
    firstSection = first;
    rebuild();
    homeRead.reset();
    emit sessionOpened();
}

void App::logout()
{
    rememberSection();
    AppState::testApiSelected = false;
    sessionRecord.reset();
    // The configured endpoint comes back before the sign-in view is built, so
    // that view is made once, for the endpoint it will use.
    holdRebuild = true;
    try {
        Config::load();
    } catch (const std::exception&) {
        // The built-in endpoint stays; sign-in will report the failure.
    }
    holdRebuild = false;
    rebuild();
}

void App::changeLanguage(const QString& code)
{
    displayLanguage = code;
    chosen = true;
    if (sessionRecord)
        sessionRecord->set(QStringLiteral("Lingua"), CustomerSoap::languageCode(code));
    rebuild();
}

void App::startTest()
{
    AppState::testApiSelected = true;
    // One rebuild for the endpoint change and the new generation together.
    holdRebuild = true;
    ApiEndpoint::current().set(ApiEndpoint::test());
    ++generation;
    holdRebuild = false;
    rebuild();
}

void App::leaveTest()
{
    AppState::testApiSelected = false;
    generation = 0;
    // The configured endpoint comes back; the sign-in view on screen is kept,
    // with what the user typed in it, and is known by its new identity.
    holdRebuild = true;
    try {
        Config::load();
    } catch (const std::exception&) {
        // The built-in endpoint stays; the sign-in will report the failure.
    }
    holdRebuild = false;
    builtIdentity = loginIdentity();
}

void App::endpointChanged()
{
    rememberSection();
    sessionRecord.reset();
    rebuild();
}
