/*
 * Shows the company's profile as cards of inputs and sends the user's edits as a proposal for
 * approval. load() reads the profile, copies its texts into controllers and rebuilds the cards;
 * the inputs write each change back to that map, and send() builds the proposal from the map and
 * the loaded profile. refresh() derives what is shown and enabled from loaded, busy, blocked and
 * errorKey, so it has to run after these change. Both exchanges are coroutines and must check that
 * the page still exists after each wait.
 */
#include "entity_profile_page.h"

#include "entity_profile_failure.h"
#include "entity_profile_service.h"
#include "finance/finance_texts.h"
#include "profile_input.h"
#include "profile_keys.h"
#include "profile_proposal.h"
#include "widgets/app_bar.h"
#include "widgets/centred.h"
#include "widgets/message_bar.h"
#include "widgets/progress_ring.h"
#include "widgets/theme.h"
#include "widgets/shown_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Key = EntityProfileTexts::Key;

const QString linguaKey = QStringLiteral("Lingua");
// One limit for the name, number and extension inputs of a contact; address fields bring their own
// from fieldKeys().
constexpr int contactLength = 50;

} // namespace

// The plain names session and onBack mean the parameters, which have been moved from, hence this->
// for the members. table reads the session member, so session must be declared before table in the
// class.
EntityProfilePage::EntityProfilePage(StringMap session, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), session(std::move(session)), onBack(std::move(onBack)),
      table(this->session.valueOr(linguaKey, QStringLiteral("PT")))
{
    setObjectName(QStringLiteral("profile-page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new AppBar(QStringLiteral("profile"), this->onBack);
    bar->titleLabel()->setText(table[Key::title]);
    if (bar->backButton())
        bar->backButton()->setAccessibleName(table[Key::title]);
    refreshButton = bar->addIconAction(QStringLiteral("refresh"), MaterialIcon::refresh, [this] { load(); });
    const QString retry = FinanceTexts(this->session.valueOr(linguaKey, QStringLiteral("PT")))[FinanceTexts::Key::retry];
    refreshButton->setToolTip(retry);
    refreshButton->setAccessibleName(retry);
    layout->addWidget(bar);

    body = new QStackedWidget;
    layout->addWidget(body, 1);

    auto* ring = new ProgressRing;
    ring->setObjectName(QStringLiteral("profile-loading"));
    loadingPane = centred(ring);
    body->addWidget(loadingPane);

    scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("profile-content"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget;
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(12);
    column->addWidget(note(table[Key::explain], QStringLiteral("profile-explain")));
    errorLabel = note(QString(), QStringLiteral("profile-error"));
    errorLabel->setProperty("role", QStringLiteral("error"));
    column->addWidget(errorLabel);
    profileColumnHolder = new QWidget;
    profileColumn = new QVBoxLayout(profileColumnHolder);
    profileColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(profileColumnHolder);
    topColumn = column;
    column->addStretch();
    scroll->setWidget(canvas);
    body->addWidget(scroll);

    messageBar = new MessageBar(this);
    messageBar->setObjectName(QStringLiteral("profile-message"));

    refresh();
    // A QCoro task starts at once and runs to its first suspension inside this call, so every
    // widget that refresh() touches must exist by now.
    load();
}

EntityProfilePage::~EntityProfilePage()
{
    // Exchanges aborted here may resume before this object is gone; they stop
    // at the disposing flag.
    disposing = true;
    controllers = StringMap();
    if (serviceInstance)
        serviceInstance->dispose();
}

// Created on first use. load() and send() each keep their own shared pointer during the wait, so
// the service outlives an exchange even when the page is destroyed meanwhile.
std::shared_ptr<EntityProfileService> EntityProfilePage::service()
{
    if (!serviceInstance)
        serviceInstance = EntityProfileService::factory(session);
    return serviceInstance;
}

// The pointer turns null only in the base class destructors; the flag covers the time before that,
// while this class's destructor runs.
bool EntityProfilePage::gone(const QPointer<EntityProfilePage>& self) { return !self || self->disposing; }

// True implies that a profile is loaded, which send() relies on when it dereferences loaded.
// Because busy counts too, a second click on Send during an exchange does nothing.
bool EntityProfilePage::editable() const { return loaded && loaded->editable && !loaded->pending && !busy && !blocked; }

QString EntityProfilePage::value(const QString& key) const { return controllers.valueOr(key, QString()).trimmed(); }

QCoro::Task<void> EntityProfilePage::load()
{
    // Only the newest load may touch the page. If a second call raises generation from 1 to 2, the
    // first resumes with mine at 1 and leaves the result, and busy, to the second.
    const int mine = ++generation;
    busy = true;
    errorKey.reset();
    refresh();

    QPointer<EntityProfilePage> self(this);
    auto reader = service();
    std::optional<EntityProfile> result;
    try {
        result = co_await reader->load();
    } catch (const std::exception&) {
        // Every kind of read failure shows the same text.
        result.reset();
    }
    if (gone(self) || generation != mine)
        co_return;
    if (result) {
        // The map must be filled before rebuild(), whose inputs take their starting text from it.
        // A successful reload therefore replaces unsent edits, while a failed one keeps them.
        setControllers(*result);
        loaded = std::move(result);
        blocked = false;
        rebuild();
    } else {
        errorKey = EntityProfileFailure::loadError;
        // Locks the inputs until a later load succeeds; a profile read earlier stays on screen.
        blocked = true;
    }
    busy = false;
    refresh();
}

QCoro::Task<void> EntityProfilePage::send()
{
    if (!editable())
        co_return;
    if (!validate())
        co_return;
    const ProfileElement change = proposal();
    // With neither an address nor a contact in the proposal there is nothing to save, so no
    // request is made and the page stays editable.
    if (!change.containsElement(QStringLiteral("Address")) && !change.containsElement(QStringLiteral("Contact"))) {
        errorKey = QStringLiteral("noChanges");
        refresh();
        showError();
        co_return;
    }
    busy = true;
    errorKey.reset();
    refresh();

    QPointer<EntityProfilePage> self(this);
    auto writer = service();
    // The code is carried out of the try block because C++ forbids co_await inside a catch
    // handler, and the pending case below has to await load().
    std::optional<QString> failure;
    try {
        co_await writer->save(change);
    } catch (const EntityProfileFailure& error) {
        // Only this type carries a code with its own text; other exceptions are shown as
        // saveError.
        failure = error.code();
    } catch (const std::exception&) {
        failure = EntityProfileFailure::saveError;
    }
    if (gone(self))
        co_return;
    if (!failure) {
        // The pending mark makes editable() false, so the inputs lock and Send disappears without
        // another read.
        loaded = loaded->markedPending();
        messageBar->showMessage(table[Key::sent]);
    } else {
        errorKey = failure;
        // After invalid the user can correct the inputs and send again; any other code blocks
        // editing until a load succeeds.
        blocked = *failure != EntityProfileFailure::invalid;
        if (*failure == EntityProfileFailure::pending) {
            // load() resets errorKey and blocked, so after a successful reload the fresh profile
            // is shown without the error text; after a failed one loadError replaces it.
            co_await load();
            if (gone(self))
                co_return;
        }
    }
    busy = false;
    refresh();
    if (failure)
        showError();
}

void EntityProfilePage::showError()
{
    // Where the user is looking: the message stands over the Send button and is
    // scrolled into view.
    if (QLayout* layout = scroll->widget()->layout())
        layout->activate();
    // The activation above gives the label its place now; otherwise this would scroll by the
    // geometry from before the message appeared. For the same reason refresh() has to come before
    // showError().
    scroll->ensureWidgetVisible(errorLabel);
}

ProfileElement EntityProfilePage::proposal() const
{
    return loaded ? ProfileProposal(*loaded, controllers).element() : ProfileProposal::emptyElement();
}

// Keys are made from positions in the profile, and rebuild() must make them the same way or its
// inputs would start empty. A contact with two numbers sets five entries: the name, then a value
// and an extension for each number. An e-mail address gets an extension entry too, although no
// input is built for it.
void EntityProfilePage::setControllers(const EntityProfile& profile)
{
    controllers = StringMap();
    const ProfileKeys keys(profile);
    for (std::size_t a = 0; a < profile.addresses.size(); ++a) {
        for (const auto& [field, text] : profile.addresses[a].fields)
            controllers.set(keys.address(a, field), text);
    }
    for (std::size_t c = 0; c < profile.contacts.size(); ++c) {
        const EntityContact& contact = profile.contacts[c];
        controllers.set(keys.name(c), contact.name);
        for (std::size_t n = 0; n < contact.numbers.size(); ++n) {
            controllers.set(keys.value(c, n), contact.numbers[n].value);
            controllers.set(keys.extension(c, n), contact.numbers[n].extension);
        }
    }
}

QLabel* EntityProfilePage::note(const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    // Texts from the profile pass through here, so anything that looks like markup must be shown
    // as typed, not rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget* EntityProfilePage::panel(const QString& title, const QList<QWidget*>& children)
{
    auto* card = new QFrame;
    Theme::makePanel(card);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(6);
    auto* heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 16px; color: %1;").arg(Theme::primary.name()));
    layout->addWidget(heading);
    // Adding a child to the layout makes the card its parent, so deleting the card deletes its
    // inputs and notes.
    for (QWidget* child : children)
        layout->addWidget(child);
    return card;
}

ProfileInput* EntityProfilePage::input(const QString& key, Key labelKey, int maxLength, bool itemEditable,
                                       Qt::InputMethodHints keyboard, bool required)
{
    auto* field = new ProfileInput(key, table[labelKey], maxLength, itemEditable, keyboard, required);
    field->setText(controllers.valueOr(key, QString()));
    // The key is captured by value because the parameter is a reference that may end with the
    // call. The text is stored as typed; trimming is left to value().
    connect(field, &ProfileInput::textChanged, this, [this, key](const QString& text) { controllers.set(key, text); });
    inputs.push_back(field);
    return field;
}

void EntityProfilePage::rebuild()
{
    // These pointers do not own the inputs, which go with the old area below, so the list must not
    // keep them.
    inputs.clear();
    // The message stands by the Send button of the shown profile; it is kept
    // while that profile goes.
    topColumn->insertWidget(topColumn->indexOf(profileColumnHolder), errorLabel);
    // Deletes the old cards, notes and Send button with their parent. Members such as pendingLabel
    // and sendButton are invalid until set again below, so refresh() must not run in between.
    delete profileArea;
    profileArea = new QWidget;
    auto* column = new QVBoxLayout(profileArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const EntityProfile& profile = *loaded;

    auto* name = note(ShownText::of(profile.name), QStringLiteral("profile-name"));
    name->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600; color: %1;").arg(Theme::primary.name()));
    column->addWidget(name);
    pendingLabel = note(table[Key::pending], QStringLiteral("profile-pending"));
    pendingLabel->setStyleSheet(QStringLiteral("font-weight: 600; color: %1;").arg(Theme::secondary.name()));
    column->addWidget(pendingLabel);
    readOnlyLabel = note(table[Key::readOnly], QStringLiteral("profile-readonly"));
    column->addWidget(readOnlyLabel);
    emptyLabel = note(table[Key::empty], QStringLiteral("profile-empty"));
    column->addWidget(emptyLabel);

    const ProfileKeys keys(profile);
    for (std::size_t a = 0; a < profile.addresses.size(); ++a) {
        const EntityAddress& address = profile.addresses[a];
        QList<QWidget*> children;
        if (!address.editable)
            children << note(table[Key::shared], QStringLiteral("profile-shared-a:") + address.id);
        for (const auto& [field, length] : EntityAddress::fieldKeys()) {
            // A field without a text key of its own falls back to the general address label.
            const auto labelKey = EntityProfileTexts::keyOf(field);
            children << input(keys.address(a, field), labelKey.value_or(Key::address), length, address.editable,
                              Qt::ImhNone, field == QLatin1String("Morada1"));
        }
        QWidget* card = panel(table[Key::address], children);
        card->setObjectName(QStringLiteral("profile-card-a:") + address.id);
        column->addWidget(card);
    }

    for (std::size_t c = 0; c < profile.contacts.size(); ++c) {
        const EntityContact& contact = profile.contacts[c];
        QList<QWidget*> children;
        if (!contact.editable)
            children << note(table[Key::shared], QStringLiteral("profile-shared-c:") + contact.id);
        children << input(keys.name(c), Key::name, contactLength, contact.editable, Qt::ImhNone, true);
        for (std::size_t n = 0; n < contact.numbers.size(); ++n) {
            const EntityContactNumber& number = contact.numbers[n];
            // The e-mail test comes first, so a number of kind "email" and type "Movel" is
            // labelled as e-mail; whatever is neither e-mail nor mobile counts as a phone.
            const Key label = number.isEmail() ? Key::email : number.isMobile() ? Key::mobile : Key::phone;
            const Qt::InputMethodHints keyboard = number.isEmail() ? Qt::ImhEmailCharactersOnly : Qt::ImhDialableCharactersOnly;
            children << input(keys.value(c, n), label, contactLength, contact.editable, keyboard);
            if (!number.isEmail())
                children << input(keys.extension(c, n), Key::extension, contactLength, contact.editable);
        }
        QWidget* card = panel(table[Key::contact], children);
        card->setObjectName(QStringLiteral("profile-card-c:") + contact.id);
        column->addWidget(card);
    }

    sendButton = new QPushButton;
    sendButton->setObjectName(QStringLiteral("profile-send"));
    sendButton->setProperty("role", QStringLiteral("filled"));
    sendButton->setMinimumHeight(Theme::buttonMinHeight);
    // refresh() empties the button's text while busy, leaving the ring alone inside it; this name
    // still tells assistive tools what the button does.
    sendButton->setAccessibleName(table[Key::send]);
    auto* inside = new QHBoxLayout(sendButton);
    inside->setContentsMargins(0, 0, 0, 0);
    sendRing = new ProgressRing(18, 2);
    sendRing->setObjectName(QStringLiteral("profile-send-busy"));
    inside->addWidget(sendRing, 0, Qt::AlignCenter);
    connect(sendButton, &QPushButton::clicked, this, [this] { send(); });
    // Adding the label here takes it out of topColumn and makes it part of the area, which is why
    // the next rebuild() has to move it back before deleting.
    column->addWidget(errorLabel);
    column->addWidget(sendButton);

    profileColumn->addWidget(profileArea);
    // Shown now rather than on the layout's queued show, so the new inputs and
    // notes are on screen together with the state that refresh() sets next.
    profileArea->show();
}

void EntityProfilePage::refresh()
{
    refreshButton->setEnabled(!busy);
    // The loading pane appears only until a first profile has been read; a reload keeps the old
    // one visible, and a failed first read shows the error in the scroll area.
    body->setCurrentWidget(busy && !loaded ? loadingPane : static_cast<QWidget*>(scroll));

    const auto errorText = errorKey ? EntityProfileTexts::keyOf(*errorKey) : std::nullopt;
    // A code without a text of its own is shown as saveError.
    errorLabel->setText(errorKey ? table[errorText.value_or(Key::saveError)] : QString());
    errorLabel->setVisible(errorKey.has_value());

    // The widgets below exist only after the first rebuild(), but refresh() already runs from the
    // constructor.
    if (!loaded || !profileArea)
        return;
    pendingLabel->setVisible(loaded->pending);
    readOnlyLabel->setVisible(!loaded->editable);
    emptyLabel->setVisible(loaded->addresses.empty() && loaded->contacts.empty());
    // A read-only or pending profile hides Send, whereas busy or blocked only disables it.
    sendButton->setVisible(loaded->editable && !loaded->pending);
    sendButton->setEnabled(editable());
    sendButton->setText(busy ? QString() : table[Key::send]);
    sendRing->setVisible(busy);
    const bool open = editable();
    for (ProfileInput* field : inputs)
        field->setPageEditable(open);
}

bool EntityProfilePage::validate()
{
    bool valid = true;
    // The call stands left of && so that every input is checked. With the operands swapped, an
    // invalid second input of three would keep the third from being validated.
    for (ProfileInput* field : inputs)
        valid = field->validate(table[Key::invalid]) && valid;
    return valid;
}

void EntityProfilePage::keyPressEvent(QKeyEvent* event)
{
    // onBack may close the page, so nothing here touches it after the call. Without a callback the
    // key goes on to the base class.
    if ((event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) && onBack) {
        onBack();
        return;
    }
    QWidget::keyPressEvent(event);
}
