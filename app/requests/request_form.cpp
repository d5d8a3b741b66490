/*
 * Builds the whole form once in the constructor and afterwards changes its texts, layout direction
 * and enabled state in place. The flags saving, saved and timedOut decide through refresh() what
 * can be used, so code that changes one of them calls refresh() next. A save runs validate(), then
 * for a submit the confirmation, then parameters() and one service call, whose outcome is stored
 * as a text key and worded by message(). Code that waits for a dialog or for the service holds a
 * QPointer to the form and checks it before touching a member. A language change enters through
 * setSession(), which redraws the texts and leaves what was typed.
 */
#include "request_form.h"

#include "widgets/country_label.h"
#include "core/client_texts.h"
#include "core/request_texts.h"
#include "widgets/theme.h"
#include "core/timeout_error.h"
#include "freight_count.h"
#include "service/soap_client.h"
#include "service/transport_service.h"
#include "widgets/breakpoints.h"
#include "widgets/confirm_dialog.h"
#include "widgets/date_dialog.h"
#include "widgets/focus_keeper.h"
#include "widgets/labelled_field.h"
#include "widgets/material_icon.h"
#include "widgets/progress_ring.h"
#include "widgets/typing_limit.h"
#include "widgets/xml_safe_input.h"
#include "widgets/shown_text.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <cmath>

namespace {

using Key = RequestTexts::Key;

const QString linguaKey = QStringLiteral("Lingua");
const QString savedColour = QStringLiteral("#E7F4EC");
const QString warningColour = QStringLiteral("#FFF3D6");
const QString green = QStringLiteral("#16865B");

// Limits the two phone fields as well as the two names, so a change here moves all four.
constexpr int nameLength = 50;
constexpr int guideLength = 25;

// The quantity as the service takes it: trimmed, with a decimal point.
QString quantityText(const QString& text) { return text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')); }

// Tests the same converted text that parameters() sends, so the check and the sent value cannot
// disagree. The C locale reads the point as decimal whatever the form's language: " 2,5 " becomes
// "2.5" and passes, "1,234" counts as 1.234 and not as a thousand, and "1.234,5" becomes "1.234.5"
// and fails.
bool isPositiveQuantity(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(quantityText(text), &ok);
    // A value that is infinite or not a number is refused even when the conversion reports
    // success; "0" and "-1" fail the last test.
    return ok && std::isfinite(value) && value > 0;
}

// A draft's loading date, written as a date or a date and time.
QDate draftDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The size test comes first because it guards the index. "2030-05-06T08:00" and "2030-05-06
    // 08:00" go on to the date part, while "2030-05-061" is refused rather than cut down to a date
    // it does not state.
    if (trimmed.size() > 10 && trimmed[10] != QLatin1Char('T') && trimmed[10] != QLatin1Char(' '))
        return {};
    // An empty or malformed text gives an invalid date here, which takeDraft() recognises with
    // isValid().
    return QDate::fromString(trimmed.left(10), Qt::ISODate);
}

} // namespace

QDate nextWorkingDay(QDate date)
{
    // Starting a day later means the result is never date itself. From a Friday the loop passes
    // Saturday and Sunday and stops on Monday, three days on; it takes two steps at most. An
    // invalid date has day of week 0, so it skips the loop and comes back invalid.
    QDate day = date.addDays(1);
    while (day.dayOfWeek() == Qt::Saturday || day.dayOfWeek() == Qt::Sunday)
        day = day.addDays(1);
    return day;
}

// A fixed pattern, independent of the form's locale, because the service gets the same text as the
// button. An invalid date gives an empty string.
QString dateText(QDate date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// The parameters bear the members' names and are moved from in the initialiser list, so the body
// has to write this->price, this->draft and this->onDone; the bare names would mean the emptied
// parameters.
CustomerRequestForm::CustomerRequestForm(StringMap session, AgreedPrice price, std::function<void()> onDone,
                                         std::optional<StringMap> draft, QWidget* parent)
    : QWidget(parent), session(std::move(session)), price(std::move(price)), onDone(std::move(onDone)),
      draft(std::move(draft)), loading(nextWorkingDay(QDate::currentDate()))
{
    setObjectName(QStringLiteral("request-form"));
    setLocale(RequestTexts::localeOf(lingua()));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("request-form-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without a horizontal scroll bar the content has to fit the width, so long labels wrap and
    // arrange() stacks the panels on a narrow form.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    // The agreed price.
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("request-header"));
    // The rule names the frame by its object name, which keeps the background and rounded corners
    // off the labels inside it.
    header->setStyleSheet(QStringLiteral("#request-header { background: %1; border-radius: 10px; }").arg(savedColour));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 12, 16, 12);
    // The agreed price's number, price and cargo are the platform's text, shown as typed.
    headerLine = new QLabel;
    headerLine->setTextFormat(Qt::PlainText);
    headerLine->setObjectName(QStringLiteral("request-header-line"));
    headerLine->setWordWrap(true);
    headerLine->setStyleSheet(QStringLiteral("font-weight: bold;"));
    headerColumn->addWidget(headerLine);
    headerCargo = new QLabel;
    headerCargo->setTextFormat(Qt::PlainText);
    headerCargo->setObjectName(QStringLiteral("request-header-cargo"));
    headerCargo->setWordWrap(true);
    headerColumn->addWidget(headerCargo);
    column->addWidget(header);

    // The route.
    originName = makeField(QStringLiteral("Nome_Origem"), nameLength);
    // These names serve three purposes: field() and fieldError() find the widgets by them,
    // takeDraft() reads the draft row by them and parameters() sends them. A renamed field has to
    // change in all of these places.
    originPhone = makeField(QStringLiteral("Telefone_Origem"), nameLength);
    destinationName = makeField(QStringLiteral("Nome_Destino"), nameLength);
    destinationPhone = makeField(QStringLiteral("Telefone_Destino"), nameLength);
    guide = makeField(QStringLiteral("Guia_Transporte"), guideLength);
    quantity = makeField(QStringLiteral("Quantidade"), 32767);
    freights = makeField(QStringLiteral("Quantidade_Fretes"), 2);
    // A validator restrains typing but not setText(), so a draft's value can get past it;
    // validate() therefore checks the text again before a save.
    freights.edit->setValidator(FreightCount::inputFormatter(freights.edit));

    auto* route = new QWidget;
    routeLayout = new QBoxLayout(QBoxLayout::LeftToRight, route);
    routeLayout->setContentsMargins(0, 0, 0, 0);
    routeLayout->setSpacing(12);
    QWidget* originPanel = panel(originTitle);
    originPanel->setObjectName(QStringLiteral("request-origin"));
    // panel() installs a QVBoxLayout on the box it returns, which is what makes this cast valid.
    // The layout is kept because setAgreedPrice() later exchanges the country label in it.
    originLayout = static_cast<QBoxLayout*>(originPanel->layout());
    originCountry = new CountryLabel(this->price.originCountry, this->price.originPlace);
    originLayout->addWidget(originCountry);
    originLayout->addWidget(originName.box);
    originLayout->addWidget(originPhone.box);
    dateButton = new QPushButton;
    dateButton->setObjectName(QStringLiteral("request-date"));
    dateButton->setProperty("role", QStringLiteral("outlined"));
    dateButton->setIcon(MaterialIcon::icon(MaterialIcon::calendar, Theme::secondary));
    connect(dateButton, &QPushButton::clicked, this, [this] { pickDate(); });
    originLayout->addWidget(dateButton);
    originLayout->addStretch();
    routeLayout->addWidget(originPanel, 1);

    QWidget* destinationPanel = panel(destinationTitle);
    destinationPanel->setObjectName(QStringLiteral("request-destination"));
    destinationLayout = static_cast<QBoxLayout*>(destinationPanel->layout());
    destinationCountry = new CountryLabel(this->price.destinationCountry, this->price.destinationPlace);
    destinationLayout->addWidget(destinationCountry);
    destinationLayout->addWidget(destinationName.box);
    destinationLayout->addWidget(destinationPhone.box);
    // This stretch has to stay the last item: on a narrow form arrange() inserts the guide field
    // at count() - 1, directly above it.
    destinationLayout->addStretch();
    routeLayout->addWidget(destinationPanel, 1);
    column->addWidget(route);

    // The transport.
    QWidget* transportPanel = panel(transportTitle);
    transportPanel->setObjectName(QStringLiteral("request-transport"));
    transportRow = new QBoxLayout(QBoxLayout::LeftToRight);
    transportRow->setSpacing(12);
    // At the top of the row: a field whose error shows grows downwards and
    // leaves its neighbours' fields in line.
    transportRow->addWidget(quantity.box, 1, Qt::AlignTop);
    transportRow->addWidget(freights.box, 1, Qt::AlignTop);
    static_cast<QBoxLayout*>(transportPanel->layout())->addLayout(transportRow);
    column->addWidget(transportPanel);

    messageBox = new QLabel;
    messageBox->setObjectName(QStringLiteral("request-message"));
    messageBox->setWordWrap(true);
    messageBox->setTextFormat(Qt::PlainText);
    // Reachable by keyboard, so that a screen reader reads the outcome.
    messageBox->setFocusPolicy(Qt::TabFocus);
    column->addWidget(messageBox);

    // The buttons.
    auto* buttons = new QHBoxLayout;
    auto* ring = new ProgressRing;
    ring->setObjectName(QStringLiteral("request-saving"));
    busy = ring;
    buttons->addWidget(busy, 0, Qt::AlignCenter);
    draftButton = new QPushButton;
    draftButton->setObjectName(QStringLiteral("request-save-draft"));
    draftButton->setProperty("role", QStringLiteral("outlined"));
    // The returned task is dropped on purpose of the call style: a QCoro task starts at once and
    // runs on without a holder, so the click handler does not wait for the save.
    connect(draftButton, &QPushButton::clicked, this, [this] { save(false); });
    buttons->addWidget(draftButton);
    buttons->addStretch();
    submitButton = new QPushButton;
    submitButton->setObjectName(QStringLiteral("request-submit"));
    submitButton->setProperty("role", QStringLiteral("filled"));
    submitButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; }").arg(green));
    connect(submitButton, &QPushButton::clicked, this, [this] { save(true); });
    buttons->addWidget(submitButton);
    backButton = new QPushButton;
    backButton->setObjectName(QStringLiteral("request-done"));
    backButton->setProperty("role", QStringLiteral("filled"));
    // refresh() shows this button once the form has ended. With an empty onDone a click does
    // nothing.
    connect(backButton, &QPushButton::clicked, this, [this] {
        if (this->onDone)
            this->onDone();
    });
    buttons->addWidget(backButton);
    column->addLayout(buttons);
    column->addStretch();

    // The agreed price's values go in first and takeDraft() then overwrites them. A draft row
    // without Nome_Origem therefore leaves that name empty; it does not fall back to the agreed
    // price's name.
    quantity.edit->setText(this->price.defaultQuantity);
    freights.edit->setText(QStringLiteral("1"));
    originName.edit->setText(this->price.originName);
    destinationName.edit->setText(this->price.destinationName);
    if (this->draft)
        takeDraft(*this->draft);

    width = new Breakpoints(this, wideWidth, [this](bool wide) { arrange(wide); });
    // guide.box belongs to no layout until arrange() has run, so the first arrangement is made
    // here and does not wait for a change of width.
    arrange(width->reached(wideWidth));
    // Comes after takeDraft(), because the date button's text and spoken name are built from
    // loading. The captions have no text before this call.
    retranslate();
    // Sets the starting state: the ring, the message and the back button are hidden, the draft and
    // submit buttons shown.
    refresh();
}

// A session without a language counts as PT. RequestFrame::retitle() has the same fallback, which
// keeps the title and the form in one language.
QString CustomerRequestForm::lingua() const { return session.valueOr(linguaKey, QStringLiteral("PT")); }

CustomerRequestForm::Field CustomerRequestForm::makeField(const QString& name, int maxLength)
{
    Field made;
    made.edit = new QLineEdit;
    made.edit->setObjectName(QStringLiteral("request-") + name);
    // Only typing is limited: a value from the agreed price or a continued
    // draft is kept whole and sent back whole.
    new TypingLimit(made.edit, maxLength);
    XmlSafeInput::guard(made.edit);
    // The caption stays without text here; retranslate() fills it, now and after each language
    // change.
    made.box = labelledField(made.caption, made.edit);
    // The field's error stands under it, in the same column.
    made.error = new QLabel;
    made.error->setTextFormat(Qt::PlainText);
    made.error->setObjectName(QStringLiteral("request-") + name + QStringLiteral("-error"));
    made.error->setProperty("role", QStringLiteral("error"));
    made.error->setWordWrap(true);
    // Sets the label's own hidden flag, which fieldError() reads to tell a field that passes from
    // one with an error.
    made.error->hide();
    made.box->layout()->addWidget(made.error);
    return made;
}

// Hands the heading label back through title, so that the caller's member points to it and
// retranslate() can fill it. The box has no parent yet; it gets one from the layout it is added
// to.
QWidget* CustomerRequestForm::panel(QLabel*& title)
{
    auto* box = new QFrame;
    Theme::makePanel(box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    title = new QLabel;
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: %1;").arg(Theme::primary.name()));
    layout->addWidget(title);
    return box;
}

void CustomerRequestForm::takeDraft(const StringMap& row)
{
    const auto valueOr = [&row](const char* key, const QString& fallback) {
        return row.valueOr(QString::fromLatin1(key), fallback);
    };
    quantity.edit->setText(valueOr("Quantidade", price.defaultQuantity));
    freights.edit->setText(valueOr("Quantidade_Fretes", QStringLiteral("1")));
    originName.edit->setText(valueOr("Nome_Origem", QString()));
    destinationName.edit->setText(valueOr("Nome_Destino", QString()));
    originPhone.edit->setText(valueOr("Telefone_Origem", QString()));
    destinationPhone.edit->setText(valueOr("Telefone_Destino", QString()));
    guide.edit->setText(valueOr("Guia_Transporte", QString()));
    // A past loading date cannot be asked for; the default stays then.
    const QDate date = draftDate(valueOr("Data_Origem", QString()));
    // Today itself is accepted from a draft, although a new form's default is at the earliest
    // tomorrow. A missing or unreadable date is invalid and also leaves the default.
    if (date.isValid() && date >= QDate::currentDate())
        loading = date;
}

// Searches by the object name that makeField() gave: "Quantidade" finds "request-Quantidade". An
// unknown name gives null, so callers have to check or use a name from the constructor.
QLineEdit* CustomerRequestForm::field(const QString& name) const
{
    return findChild<QLineEdit*>(QStringLiteral("request-") + name);
}

QString CustomerRequestForm::fieldError(const QString& name) const
{
    const auto* error = findChild<QLabel*>(QStringLiteral("request-") + name + QStringLiteral("-error"));
    // isHidden() looks at the label's own flag. isVisible() would also be false while the form is
    // off screen, and a standing error would then seem to be gone.
    return error && !error->isHidden() ? error->text() : QString();
}

// The new names and default quantity are stored in price but not written to the fields, which is
// how typed text survives. price has to be set before setSession(), because retranslate() builds
// the header from it.
void CustomerRequestForm::setAgreedPrice(const AgreedPrice& next, const StringMap& nextSession)
{
    price = next;
    const auto replaceCountry = [](QWidget*& slot, QBoxLayout* layout, const QString& code, const QString& text) {
        auto* made = new CountryLabel(code, text);
        // The layout hands back the old widget's item for the caller to delete.
        delete layout->replaceWidget(slot, made);
        // replaceWidget() takes the old label out of the layout without deleting it. slot refers
        // to the member itself, so the member must move on to the new label right after the
        // deletion.
        delete slot;
        slot = made;
    };
    replaceCountry(originCountry, originLayout, price.originCountry, price.originPlace);
    replaceCountry(destinationCountry, destinationLayout, price.destinationCountry, price.destinationPlace);
    setSession(nextSession);
}

void CustomerRequestForm::setSession(const StringMap& nextSession)
{
    session = nextSession;
    setLocale(RequestTexts::localeOf(lingua()));
    retranslate();
    // retranslate() does not touch the outcome message; refresh() words it again from its stored
    // key in the new language.
    refresh();
    // Error texts follow the language too.
    if (!fieldError(QStringLiteral("Quantidade")).isEmpty() || !fieldError(QStringLiteral("Quantidade_Fretes")).isEmpty())
        validate();
}

QString CustomerRequestForm::message() const
{
    if (!outcome)
        return QString();
    const RequestTexts texts(lingua());
    // Saved and submitted outcomes carry the request's number, which goes into the text.
    // Unconfirmed, timed-out and failed ones have an empty number and use the plain text.
    return outcome->number.isEmpty() ? texts[outcome->key] : texts.withId(outcome->key, outcome->number);
}

void CustomerRequestForm::retranslate()
{
    const RequestTexts texts(lingua());
    headerLine->setText(ShownText::of(texts[Key::agreedPrice] + QStringLiteral(" #") + price.combined
                                      + QStringLiteral(" · ") + price.priceText));
    headerCargo->setText(ShownText::of(price.cargoDescription));
    originTitle->setText(texts[Key::origin]);
    destinationTitle->setText(texts[Key::destination]);
    transportTitle->setText(texts[Key::transport]);
    for (Field* name : {&originName, &destinationName})
        name->caption->setText(texts[Key::name]);
    for (Field* phone : {&originPhone, &destinationPhone})
        phone->caption->setText(texts[Key::phone]);
    guide.caption->setText(texts[Key::guide]);
    quantity.caption->setText(texts[Key::quantity]);
    freights.caption->setText(texts[Key::freights]);
    // Copies the captions for screen readers, so it has to follow the lines that set them; earlier
    // it would copy the previous language's words.
    for (const Field* each : {&originName, &originPhone, &destinationName, &destinationPhone, &guide, &quantity, &freights})
        each->edit->setAccessibleName(each->caption->text());
    dateButton->setText(dateText(loading));
    dateButton->setAccessibleName(texts[Key::date] + QLatin1Char(' ') + dateText(loading));
    draftButton->setText(texts[Key::draft]);
    submitButton->setText(texts[Key::confirmRequest]);
    // A continued draft's form returns to the drafts list, a new request's to
    // the agreed prices.
    backButton->setText(draft ? ClientTexts(lingua())[ClientTexts::Key::backToDrafts] : texts[Key::back]);
}

void CustomerRequestForm::arrange(bool wide)
{
    routeLayout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    transportRow->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The transport document sits with the transport on a wide form, under the
    // destination on a narrow one.
    if (wide) {
        // On the first call guide.box is in neither layout, and removeWidget() then does nothing.
        destinationLayout->removeWidget(guide.box);
        transportRow->addWidget(guide.box, 1, Qt::AlignTop);
    } else {
        transportRow->removeWidget(guide.box);
        // Coming from the wide form, the destination panel holds five items: title, country, name,
        // phone and stretch. The index is then 4, which puts the guide field below the phone and
        // above the stretch.
        destinationLayout->insertWidget(destinationLayout->count() - 1, guide.box);
    }
    // Moving the box between the two panels gives it a new parent, and Qt hides a widget whose
    // parent changes until it is shown again.
    guide.box->show();
}

void CustomerRequestForm::refresh()
{
    // The text fields lock during a save and stay locked once it has succeeded or timed out, since
    // neither flag is ever reset. A failed or unconfirmed save unlocks them.
    const bool editable = !saving && !saved && !timedOut;
    for (const Field* each : {&originName, &originPhone, &destinationName, &destinationPhone, &guide, &quantity, &freights})
        each->edit->setEnabled(editable);
    dateButton->setEnabled(!saving && !saved);
    dateButton->setText(dateText(loading));

    const QString shown = message();
    messageBox->setVisible(!shown.isEmpty());
    messageBox->setText(ShownText::of(shown));
    // Every outcome other than a confirmed save gets the warning colour, a time-out included.
    messageBox->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px; padding: 10px 12px; color: %2;")
                                  .arg(saved ? savedColour : warningColour, Theme::primary.name()));

    // Exactly one group is visible at a time: the ring during a save, the draft and submit buttons
    // while the form is open, or the back button once it has ended.
    const bool ended = saved || timedOut;
    busy->setVisible(saving);
    draftButton->setVisible(!saving && !ended);
    submitButton->setVisible(!saving && !ended);
    backButton->setVisible(!saving && ended);
}

bool CustomerRequestForm::validate()
{
    const RequestTexts texts(lingua());
    // Passing nullopt clears and hides an earlier error, so one call both reports a problem and
    // removes a solved one. The result is true when the field passes.
    const auto show = [](Field& field, const std::optional<QString>& error) {
        field.error->setText(error.value_or(QString()));
        field.error->setVisible(error.has_value());
        return !error.has_value();
    };
    const bool quantityPasses =
        show(quantity, isPositiveQuantity(quantity.edit->text()) ? std::nullopt
                                                                 : std::optional<QString>(texts[Key::positive]));
    const bool freightsPass = show(freights, FreightCount::validate(freights.edit->text(), texts));
    // Both checks have already run and are joined only here. Joining the calls themselves with &&
    // would skip the second after a failed quantity, and its error would appear only at the next
    // attempt.
    return quantityPasses && freightsPass;
}

void CustomerRequestForm::pickDate()
{
    const RequestTexts texts(lingua());
    const QDate today = QDate::currentDate();
    // Today and 1 January five years on bound the choice: opened on any day of 2030, the dialog
    // ends at 2035-01-01.
    DateDialog::Request request{loading,           today,
                                QDate(today.year() + 5, 1, 1), texts.locale(),
                                texts[Key::date],  texts[Key::confirm],
                                texts[Key::cancel]};
    const QPointer<CustomerRequestForm> self(this);
    DateDialog::ask(this, request, [self](QDate chosen) {
        // The form may have been deleted while the dialog was open. An invalid date leaves the
        // loading date as it was.
        if (!self || !chosen.isValid())
            return;
        self->loading = chosen;
        // refresh() would renew only the visible date; retranslate() also renews the one in the
        // button's accessible name.
        self->retranslate();
    });
}

StringMap CustomerRequestForm::parameters(bool submit) const
{
    StringMap job;
    // Only a continued draft sends its own number and a language. save() chooses the service
    // action by the same test, so the two have to stay in step.
    if (draft) {
        job.set(QStringLiteral("Pedido"), draft->valueOr(QStringLiteral("Pedido"), QString()));
        job.set(QStringLiteral("Language"), CustomerSoap::languageCode(lingua()));
    }
    job.set(QStringLiteral("Combinado"), price.combined);
    job.set(QStringLiteral("Quantidade"), quantityText(quantity.edit->text()));
    job.set(QStringLiteral("Quantidade_Fretes"), freights.edit->text().trimmed());
    job.set(QStringLiteral("Data_Origem"), dateText(loading));
    job.set(QStringLiteral("Nome_Origem"), originName.edit->text().trimmed());
    job.set(QStringLiteral("Nome_Destino"), destinationName.edit->text().trimmed());
    job.set(QStringLiteral("Telefone_Origem"), originPhone.edit->text().trimmed());
    job.set(QStringLiteral("Telefone_Destino"), destinationPhone.edit->text().trimmed());
    job.set(QStringLiteral("Guia_Transporte"), guide.edit->text().trimmed());
    // The one parameter that differs between submitting and saving a draft.
    job.set(QStringLiteral("Marcar"), submit ? QStringLiteral("1") : QStringLiteral("0"));
    return job;
}

QCoro::Task<void> CustomerRequestForm::save(bool submit)
{
    // confirming stops a second save while the question is still open. validate() stands last, so
    // a call refused for another reason does not change the errors on screen.
    if (saving || saved || timedOut || confirming || !validate())
        co_return;
    const QPointer<CustomerRequestForm> self(this);
    const RequestTexts texts(lingua());
    if (submit) {
        confirming = true;
        const ConfirmDialog::Request question{texts[Key::confirmRequest], texts[Key::confirmation], texts[Key::cancel],
                                              texts[Key::confirm]};
        // Control returns to the event loop here and the form can be deleted before the answer
        // comes. self lives in the coroutine's frame and can still be read then; members cannot.
        const bool yes = co_await ConfirmDialog::ask(this, question);
        if (!self)
            co_return;
        // Reset before the answer is looked at: if it stayed true after a "no", every later save
        // would stop at the first test.
        confirming = false;
        if (!yes)
            co_return;
    }
    // The buttons hide and the fields lock while saving: the form keeps the
    // focus so that it does not fall on to a control that leaves the page.
    QPushButton* pressed = submit ? submitButton : draftButton;
    // Has to come before refresh(), which hides the pressed button and would make it lose the
    // focus.
    const bool hadFocus = FocusKeeper::holdOn(this);
    saving = true;
    // Removes the message of an earlier failure, so that it does not stand beside the ring during
    // a new attempt.
    outcome.reset();
    refresh();

    const QString action = draft ? QStringLiteral("Trans.Client.Update") : QStringLiteral("Trans.CustomerRequest.Save");
    // The action, the parameters and the session id are copied into locals before the call, so a
    // session change while it runs does not alter this request.
    const StringMap job = parameters(submit);
    const QString sessionId = session.valueOr(QStringLiteral("Sessao"), QString());
    // The result is gathered in locals because the form may be gone when the reply arrives; the
    // members are set only after the check of self below.
    Outcome result{Key::error, QString()};
    bool done = false;
    bool expired = false;
    try {
        // A fresh client for every save.
        const std::unique_ptr<CustomerSoap> soap = TransportService::soapFactory();
        // The client and the job live in the coroutine's frame, so they outlast the call even if
        // the form is deleted meanwhile.
        const XmlDocument reply = co_await soap->call(action, job, sessionId);
        const QString number = CustomerSoap::value(reply, QStringLiteral("Pedido"));
        // A reply alone does not count as success: it must name the request by a positive whole
        // number. Without one, done and expired both stay false and the form remains open with a
        // warning.
        if (CustomerSoap::isPositiveWholeNumber(number)) {
            done = true;
            result = {submit ? Key::required : Key::saved, number};
        } else {
            result = {Key::unconfirmed, QString()};
        }
    } catch (const TimeoutError&) {
        // The request may exist on the platform now; it is never sent again.
        expired = true;
        result = {Key::timeout, QString()};
    } catch (...) {
        // The click handlers drop the task, so an exception let out here would reach nobody and
        // saving would stay true, with the form locked and the ring showing.
        result = {Key::error, QString()};
    }
    if (!self)
        co_return;
    // All the state changes before the single refresh(), so no half-finished combination is drawn.
    saved = done;
    timedOut = expired;
    outcome = result;
    saving = false;
    refresh();
    // After a failure the pressed button can be pressed again; when the form
    // has ended, the message (which says why) takes the focus.
    if (hadFocus && focusWidget() == this) {
        // Comes after refresh(), because a hidden widget cannot take the focus: by now the message
        // or the pressed button is visible again. Focus that moved elsewhere during the save is
        // left there.
        if (saved || timedOut)
            messageBox->setFocus(Qt::OtherFocusReason);
        else
            pressed->setFocus(Qt::OtherFocusReason);
    }
}
