/*
 * Builds the settings page, fills it from the stored configuration and writes it back. The
 * constructor creates every widget with first values, then retranslate sets the texts and
 * loadConfiguration puts the stored values in. selectedLanguage drives all texts: pickLanguage
 * changes it, redraws the page, tells the owner and stores it at once, while the switches and the
 * interval wait for save. The password and profile entries hand a page factory to pageOpener.
 * Leaving is only signalled through closeRequested; the owner closes the page.
 */
#include "settings.h"

#include "core/client_settings_texts.h"
#include "core/client_texts.h"
#include "core/transport_notice_texts.h"
#include "platform/platform.h"
#include "account/password_page.h"
#include "account/password_texts.h"
#include "profile/entity_profile_page.h"
#include "profile/entity_profile_texts.h"
#include "service/soap_client.h"
#include "core/request_texts.h"
#include "widgets/theme.h"
#include "widgets/app_bar.h"
#include "widgets/material_icon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Turns a locale name such as pt_PT into pt-PT, the form of the codes in languageChoices, so that
// the two can be compared.
QString localeTag(const QString& lingua) { return RequestTexts::localeOf(lingua).name().replace(QLatin1Char('_'), QLatin1Char('-')); }

// A switch row: the check box carries the title, a second line the subtitle.
QCheckBox* addSwitch(QVBoxLayout* card, const QString& objectName, MaterialIcon::Glyph glyph, QLabel*& subtitle)
{
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(MaterialIcon::icon(glyph, Theme::secondary).pixmap(24, 24));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* box = new QCheckBox;
    box->setObjectName(objectName);
    box->setStyleSheet(QStringLiteral("font-weight: 600;"));
    // Handed back through the reference parameter: the caller keeps it to set its text later and,
    // for some rows, to hide it.
    subtitle = new QLabel;
    subtitle->setWordWrap(true);
    subtitle->setProperty("role", QStringLiteral("fieldLabel"));
    texts->addWidget(box);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    // The widgets have no parent until here; adding the row to the layout of a card makes the card
    // their owner.
    card->addLayout(row);
    return box;
}

} // namespace

const QList<QPair<QString, QString>>& Settings::languageChoices()
{
    // The codes must keep the form localeTag gives, or retranslate finds no row to select for the
    // current language.
    static const QList<QPair<QString, QString>> choices = {
        {QStringLiteral("pt-PT"), QStringLiteral("Português")},
        {QStringLiteral("es-ES"), QStringLiteral("Castellano")},
        {QStringLiteral("gl-ES"), QStringLiteral("Galego")},
        {QStringLiteral("eu-ES"), QStringLiteral("Euskara")},
        {QStringLiteral("ca-ES"), QStringLiteral("Català")},
        {QStringLiteral("en-GB"), QStringLiteral("English")},
        {QStringLiteral("fr-FR"), QStringLiteral("Français")},
        {QStringLiteral("de-DE"), QStringLiteral("Deutsch")},
        {QStringLiteral("it-IT"), QStringLiteral("Italiano")},
        {QStringLiteral("nl-NL"), QStringLiteral("Nederlands")},
        {QStringLiteral("ga-IE"), QStringLiteral("Gaeilge")},
        {QStringLiteral("sv-SE"), QStringLiteral("Svenska")},
        {QStringLiteral("da-DK"), QStringLiteral("Dansk")},
        {QStringLiteral("fi-FI"), QStringLiteral("Suomi")},
        {QStringLiteral("nb-NO"), QStringLiteral("Norsk bokmål")},
    };
    return choices;
}

// Needs Level "7" or "8" and a Test other than "1". A missing field reads as an empty text, so a
// record without Level is refused, while one without Test can pass: Level "7" alone gives true,
// Level "7" with Test "1" gives false.
bool Settings::offersPasswordChange(const std::optional<StringMap>& session)
{
    if (!session)
        return false;
    const QString level = session->valueOr(QStringLiteral("Level"), QString());
    return (level == QLatin1String("7") || level == QLatin1String("8"))
        && session->valueOr(QStringLiteral("Test"), QString()) != QLatin1String("1");
}

bool Settings::offersProfile(const std::optional<StringMap>& session) { return session.has_value(); }

Settings::Settings(std::optional<QString> lingua, std::optional<StringMap> session,
                   std::function<void(const QString&)> onLanguage, QWidget* parent)
    : QWidget(parent), lingua(std::move(lingua)), session(std::move(session)), onLanguage(std::move(onLanguage))
{
    setObjectName(QStringLiteral("settings"));
    // this-> is needed: the bare name is the parameter, which has already been moved from. The
    // same holds for session further down.
    selectedLanguage = localeTag(this->lingua.value_or(QStringLiteral("pt-PT")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new AppBar(QStringLiteral("settings"));
    backButton = bar->backButton();
    title = bar->titleLabel();
    connect(bar, &AppBar::backRequested, this, &Settings::closeRequested);
    saveButton = new QPushButton;
    saveButton->setObjectName(QStringLiteral("settings-save"));
    saveButton->setProperty("role", QStringLiteral("filled"));
    // The returned task is dropped on purpose of the call: a QCoro task starts at once and carries
    // on without its handle.
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    bar->addAction(saveButton);
    layout->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget;
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(12);
    scroll->setWidget(canvas);
    layout->addWidget(scroll, 1);

    // Without the right session the entry is not made and its pointer stays null, which is why
    // retranslate tests both entries before use.
    if (offersPasswordChange(this->session)) {
        passwordEntry = entryButton(QStringLiteral("settings-password"), MaterialIcon::lock);
        connect(passwordEntry, &QPushButton::clicked, this, &Settings::openPasswordChange);
        column->addWidget(passwordEntry);
    }
    if (offersProfile(this->session)) {
        profileEntry = entryButton(QStringLiteral("settings-profile"), MaterialIcon::contactCard);
        connect(profileEntry, &QPushButton::clicked, this, &Settings::openProfile);
        column->addWidget(profileEntry);
    }

    languageHeading = new QLabel;
    languageHeading->setStyleSheet(QStringLiteral("font-weight: 600; color: %1;").arg(Theme::primary.name()));
    column->addWidget(languageHeading);
    languageList = new QListWidget;
    languageList->setObjectName(QStringLiteral("settings-language"));
    QIcon languageIcon = MaterialIcon::icon(MaterialIcon::language, Theme::secondary);
    // A selected row draws this white pixmap in place of the coloured one.
    languageIcon.addPixmap(MaterialIcon::icon(MaterialIcon::language, Qt::white).pixmap(24, 24), QIcon::Selected);
    for (const auto& [code, name] : languageChoices()) {
        auto* item = new QListWidgetItem(languageIcon, name, languageList);
        // The code travels with the row: pickLanguage receives it and retranslate compares it,
        // while the visible name is only for display.
        item->setData(Qt::UserRole, code);
    }
    // Tall enough to show every language without scrolling.
    languageList->setMinimumHeight(languageList->sizeHintForRow(0) * languageList->count() + 2 * languageList->frameWidth() + 4);
    // Activation covers the keyboard and itemClicked below covers the mouse. Where the platform
    // activates on a click, one click raises both signals, and pickLanguage drops the second call.
    connect(languageList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { pickLanguage(item->data(Qt::UserRole).toString()); });
    connect(languageList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pickLanguage(item->data(Qt::UserRole).toString()); });
    column->addWidget(languageList);

    auto* biometricCard = new QFrame;
    biometricCard->setProperty("role", QStringLiteral("card"));
    auto* biometricLayout = new QVBoxLayout(biometricCard);
    biometricSwitch = addSwitch(biometricLayout, QStringLiteral("settings-biometric"), MaterialIcon::fingerprint, biometricSubtitle);
    automaticSwitch = addSwitch(biometricLayout, QStringLiteral("settings-automatic"), MaterialIcon::fingerprint, automaticSubtitle);
    column->addWidget(biometricCard);

    auto* updatesCard = new QFrame;
    updatesCard->setProperty("role", QStringLiteral("card"));
    auto* updatesLayout = new QVBoxLayout(updatesCard);
    updatesSwitch = addSwitch(updatesLayout, QStringLiteral("settings-updates"), MaterialIcon::bell, updatesSubtitle);
    column->addWidget(updatesCard);

    auto* noticesCard = new QFrame;
    noticesCard->setProperty("role", QStringLiteral("card"));
    auto* noticesLayout = new QVBoxLayout(noticesCard);
    noticesSwitch = addSwitch(noticesLayout, QStringLiteral("settings-transport-notices"), MaterialIcon::bell, noticesSubtitle);
    auto* intervalRow = new QHBoxLayout;
    intervalRow->setContentsMargins(32, 0, 0, 0); // under the switch's text, past its icon
    noticeIntervalLabel = new QLabel;
    noticeMinutes = new QSpinBox;
    noticeMinutes->setObjectName(QStringLiteral("settings-transport-notice-minutes"));
    // The range comes before the value, because setValue clamps to the range in force and a spin
    // box starts with 0 to 99.
    noticeMinutes->setRange(Config::minNoticeMinutes, Config::maxNoticeMinutes);
    noticeMinutes->setValue(Config::defaultNoticeMinutes);
    // A typed number outside the range becomes the nearest bound instead of going back to the
    // previous value.
    noticeMinutes->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    noticeIntervalLabel->setBuddy(noticeMinutes);
    intervalRow->addWidget(noticeIntervalLabel);
    intervalRow->addWidget(noticeMinutes);
    intervalRow->addStretch();
    noticesLayout->addLayout(intervalRow);
    column->addWidget(noticesCard);
    column->addStretch();

    // These first values stay if the configuration cannot be loaded. They are set before the
    // signals are connected, so no handler runs yet.
    biometricSwitch->setChecked(true);
    automaticSwitch->setChecked(false);
    updatesSwitch->setChecked(true);
    // Turning biometric sign-in off also clears the automatic switch, so it is not left on while
    // hidden.
    connect(biometricSwitch, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            automaticSwitch->setChecked(false);
        showAutomaticSwitch();
    });
    // The handler missed the values set above, so the visibility is worked out once by hand; the
    // same goes for showNoticeInterval below.
    showAutomaticSwitch();
    connect(noticesSwitch, &QCheckBox::toggled, this, &Settings::showNoticeInterval);
    showNoticeInterval();
    // Texts come first, so the page is readable even if loading fails. loadConfiguration never
    // suspends, so it has finished when the constructor returns.
    retranslate();
    loadConfiguration();
}

std::optional<StringMap> Settings::profileSession() const
{
    if (!session)
        return std::nullopt;
    // Works on a copy, so the page's own record keeps the language it came with, even after the
    // user has picked another.
    StringMap copy = *session;
    copy.set(QStringLiteral("Lingua"), CustomerSoap::languageCode(selectedLanguage));
    return copy;
}

// The button is made without a text, which retranslate supplies, and without a parent, which it
// gets when added to the column.
QPushButton* Settings::entryButton(const QString& name, MaterialIcon::Glyph glyph)
{
    auto* entry = new QPushButton;
    entry->setObjectName(name);
    entry->setProperty("role", QStringLiteral("outlined"));
    entry->setIcon(MaterialIcon::icon(glyph, Theme::secondary));
    entry->setIconSize(QSize(24, 24));
    entry->setMinimumHeight(Theme::buttonMinHeight);
    entry->setStyleSheet(QStringLiteral("text-align: left; padding-left: 12px;"));
    return entry;
}

void Settings::openPasswordChange()
{
    if (!session || !pageOpener)
        return;
    // Record and language are copied and captured by value, so the factory does not depend on this
    // page and uses the language of the moment of the click.
    const StringMap record = *session;
    const QString language = selectedLanguage;
    pageOpener([record, language](std::function<void()> close) -> QWidget* {
        return new PasswordPage(record, language, std::move(close));
    });
}

void Settings::openProfile()
{
    const std::optional<StringMap> record = profileSession();
    // This test is also what allows the lambda to dereference record.
    if (!record || !pageOpener)
        return;
    pageOpener([record](std::function<void()> close) -> QWidget* { return new EntityProfilePage(*record, std::move(close)); });
}

void Settings::showAutomaticSwitch()
{
    const bool visible = biometricSwitch->isChecked();
    automaticSwitch->setVisible(visible);
    automaticSubtitle->setVisible(visible);
}

// Takes no argument and reads the switch itself, so it serves both the toggled signal and the
// direct call in the constructor.
void Settings::showNoticeInterval()
{
    const bool visible = noticesSwitch->isChecked();
    noticeIntervalLabel->setVisible(visible);
    noticeMinutes->setVisible(visible);
}

// Sets every text again from selectedLanguage, so it can run any number of times, but only once
// all the widgets exist.
void Settings::retranslate()
{
    const ClientSettingsTexts texts(selectedLanguage);
    title->setText(ClientTexts(selectedLanguage)[ClientTexts::Key::settings]);
    // Accessible names are read back from the texts just set, so each must follow its setText.
    backButton->setAccessibleName(title->text());
    saveButton->setText(texts.at(ClientSettingsTexts::save));
    if (passwordEntry) {
        passwordEntry->setText(PasswordTexts(selectedLanguage).text(PasswordTexts::changePassword));
        passwordEntry->setAccessibleName(passwordEntry->text());
    }
    if (profileEntry) {
        profileEntry->setText(EntityProfileTexts(selectedLanguage)[EntityProfileTexts::Key::title]);
        profileEntry->setAccessibleName(profileEntry->text());
    }
    languageHeading->setText(texts.at(ClientSettingsTexts::languageHeading));
    languageList->setAccessibleName(texts.at(ClientSettingsTexts::languageHeading));
    biometricSwitch->setText(texts.at(ClientSettingsTexts::biometricTitle));
    biometricSubtitle->setText(texts.at(ClientSettingsTexts::biometricSubtitle));
    automaticSwitch->setText(texts.at(ClientSettingsTexts::automaticTitle));
    automaticSubtitle->setText(texts.at(ClientSettingsTexts::automaticSubtitle));
    updatesSwitch->setText(texts.at(ClientSettingsTexts::updatesTitle));
    updatesSubtitle->setText(texts.at(ClientSettingsTexts::updatesSubtitle));
    const TransportNoticeTexts notices(selectedLanguage);
    noticesSwitch->setText(notices.at(TransportNoticeTexts::switchTitle));
    noticesSubtitle->setText(notices.at(TransportNoticeTexts::switchSubtitle));
    noticeIntervalLabel->setText(notices.at(TransportNoticeTexts::interval));
    noticeMinutes->setSuffix(QLatin1Char(' ') + notices.at(TransportNoticeTexts::minutes));
    noticeMinutes->setAccessibleName(noticeIntervalLabel->text());
    for (int i = 0; i < languageList->count(); ++i) {
        QListWidgetItem* item = languageList->item(i);
        // Moves the selection to the current language. Selecting from code raises neither
        // itemClicked nor itemActivated, so this does not lead back into pickLanguage.
        item->setSelected(item->data(Qt::UserRole).toString() == selectedLanguage);
        if (item->isSelected())
            languageList->setCurrentItem(item);
    }
    // Child widgets without a locale of their own inherit this one, among them the spin box with
    // its number format.
    setLocale(RequestTexts::resolve(RequestTexts::localeOf(selectedLanguage)));
}

QCoro::Task<void> Settings::loadConfiguration()
{
    try {
        const Config config = Config::load();
        // Kept so that save starts from the stored values and changes only the fields shown on
        // this page.
        loaded = config;
        // The stored language counts only when the caller gave none and the user has not picked
        // one yet.
        if (!lingua && !languageChanged)
            selectedLanguage = localeTag(config.language);
        biometricSwitch->setChecked(config.biometric);
        // A stored automatic sign-in without biometric sign-in shows as off: false && true gives
        // false.
        automaticSwitch->setChecked(config.biometric && config.biometricAutomatic);
        updatesSwitch->setChecked(config.updates);
        noticesSwitch->setChecked(config.transportNotices);
        // A stored number outside the spin box range is shown as the nearest bound, and the next
        // save then writes that bound.
        noticeMinutes->setValue(config.transportNoticeMinutes);
        retranslate();
    } catch (const std::exception&) {
        // The page keeps its first values; Save tries to load again.
    }
    co_return;
}

void Settings::pickLanguage(const QString& code)
{
    // The first pick goes through even if it is the language already shown, so a default can be
    // stored by choosing it. With pt-PT shown, the first click on pt-PT stores it and the next one
    // returns here.
    if (code == selectedLanguage && languageChanged)
        return;
    selectedLanguage = code;
    languageChanged = true;
    retranslate();
    // The owner hears of the language before it is written, so it applies even when the write
    // fails.
    if (onLanguage)
        onLanguage(code);
    writeLanguage(code);
}

void Settings::writeLanguage(const QString& code)
{
    // Writes are synchronous, so each one finishes before the next starts and the
    // last language picked is the one stored.
    try {
        Platform::preferences().setString(QStringLiteral("lang"), code);
    } catch (const std::exception&) {
        // Kept for this run; the next Save writes it again.
    }
}

QCoro::Task<void> Settings::save()
{
    // While the first save waits in co_await, the event loop runs on; this stops a second one from
    // starting.
    if (saving)
        co_return;
    // The page may be destroyed during the wait. The pointer then turns null, and no member may be
    // touched after co_await without testing it.
    QPointer<Settings> self(this);
    saving = true;
    saveButton->setEnabled(false);
    try {
        // If the first load failed, it is tried again here; a second failure throws to the handler
        // below before anything is written.
        Config config = loaded ? *loaded : Config::load();
        config.language = selectedLanguage;
        config.biometric = biometricSwitch->isChecked();
        // Keeps the rule that automatic sign-in needs biometric sign-in, also in what is stored.
        config.biometricAutomatic = config.biometric && automaticSwitch->isChecked();
        config.updates = updatesSwitch->isChecked();
        config.transportNotices = noticesSwitch->isChecked();
        config.transportNoticeMinutes = noticeMinutes->value();
        // All widgets are read before this point, and config lives in the coroutine, so the write
        // does not need the page.
        co_await config.save();
        if (self)
            emit closeRequested();
    } catch (const std::exception&) {
        // The page stays open; what was written before the failure stays written.
    }
    // Tested again because a receiver of closeRequested may have deleted the page. After a failure
    // this lets the user press Save once more.
    if (self) {
        saving = false;
        saveButton->setEnabled(true);
    }
}

void Settings::keyPressEvent(QKeyEvent* event)
{
    // Leaves without saving: changed switches and interval are lost, while a picked language was
    // already handled by pickLanguage. Key_Back is the back key of devices that have one.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}
