/*
 * Runs the conversation with the assistant, from the typed question to the rated answer. send()
 * adds an entry and its view, awaits the service and stores the outcome in the entry; refresh()
 * then redraws the views from the entries. Streamed text takes a shorter path, through
 * partialTimer to showNewestPartial(). busy keeps send() and clear() from overlapping, while a
 * rating is locked by its own entry's flag. These three are coroutines, so after a wait they ask
 * gone() before touching the page again.
 */
#include "tavio_page.h"

#include "widgets/theme.h"
#include "platform/platform.h"
#include "service/web_address.h"
#include "tavio_bubble.h"
#include "tavio_comment_dialog.h"
#include "tavio_entry_view.h"
#include "tavio_question_field.h"
#include "tavio_service.h"
#include "widgets/app_bar.h"
#include "widgets/confirm_dialog.h"
#include "widgets/focus_keeper.h"
#include "widgets/material_icon.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Key = TavioTexts::Key;

// How close to the end of the conversation still counts as being at its end.
constexpr int endSlack = 4;

// These are the combo box's item data, which model() hands to the service, so they stay the same
// while refresh() changes the visible names with the language.
const QString fastModel = QStringLiteral("rapido");
const QString mediumModel = QStringLiteral("medio");

} // namespace

TavioPage::TavioPage(StringMap session, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), session(std::move(session)), onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("tavio-page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The parameter of the same name was moved from above, so the member has to be reached through
    // this.
    bar = new AppBar(QStringLiteral("tavio"), this->onBack);
    clearButton = bar->addIconAction(QStringLiteral("clear"), MaterialIcon::clearAll, [this] { clear(); });
    layout->addWidget(bar);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 12, 20, 4);
    header->setSpacing(10);
    modelLabel = new QLabel;
    header->addWidget(modelLabel);
    modelBox = new QComboBox;
    modelBox->setObjectName(QStringLiteral("tavio-model"));
    // The names come from refresh(), which sets them by index: 0 is the fast model and 1 the
    // medium one, so the order here must match.
    modelBox->addItem(QString(), fastModel);
    modelBox->addItem(QString(), mediumModel);
    modelLabel->setBuddy(modelBox);
    header->addWidget(modelBox);
    companyLabel = new QLabel;
    companyLabel->setObjectName(QStringLiteral("tavio-company"));
    companyLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::fieldLabel.name()));
    header->addWidget(companyLabel);
    header->addStretch();
    layout->addLayout(header);

    scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tavio-conversation"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    column = new QVBoxLayout(list);
    column->setContentsMargins(20, 8, 20, 16);
    column->setSpacing(0);
    welcome = new TavioBubble(QStringLiteral("Tavio"), false);
    welcomeText = new QLabel;
    welcomeText->setObjectName(QStringLiteral("tavio-welcome"));
    welcomeText->setWordWrap(true);
    welcome->content()->addWidget(welcomeText);
    column->addWidget(welcome->inRow());
    // This stretch stays last and pushes the bubbles up; addView() inserts each new view just
    // before it.
    column->addStretch();
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    partialTimer = new QTimer(this);
    partialTimer->setSingleShot(true);
    connect(partialTimer, &QTimer::timeout, this, &TavioPage::showNewestPartial);
    scrolling = new QPropertyAnimation(scroll->verticalScrollBar(), "value", this);
    scrolling->setDuration(scrollMs);
    scrolling->setEasingCurve(QEasingCurve::OutCubic);
    // While gliding to the end, or resting there, content that grows (an answer
    // wrapping into more lines once laid out) keeps the end in view.
    QScrollBar* vertical = scroll->verticalScrollBar();
    connect(vertical, &QScrollBar::rangeChanged, this, [this, vertical](int, int maximum) {
        if (scrolling->state() == QAbstractAnimation::Running)
            scrolling->setEndValue(maximum);
        else if (followingEnd)
            vertical->setValue(maximum);
    });
    // Values set by a running glide are skipped, or its first steps would count as leaving the
    // end. Otherwise a maximum of 1000 gives 1000 - 4 = 996: resting at 996 still follows the end,
    // 995 does not.
    connect(vertical, &QScrollBar::valueChanged, this, [this, vertical](int value) {
        if (scrolling->state() != QAbstractAnimation::Running)
            followingEnd = value >= vertical->maximum() - endSlack;
    });
    connect(scrolling, &QPropertyAnimation::finished, this,
            [this, vertical] { followingEnd = vertical->value() >= vertical->maximum() - endSlack; });

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(20, 8, 20, 16);
    footer->setSpacing(8);
    input = new TavioQuestionField;
    connect(input, &TavioQuestionField::submitted, this, [this] { send(); });
    footer->addWidget(input, 1, Qt::AlignBottom);
    sendButton = new QToolButton;
    sendButton->setObjectName(QStringLiteral("tavio-send"));
    sendButton->setProperty("role", QStringLiteral("icon"));
    sendButton->setIcon(MaterialIcon::icon(MaterialIcon::send, Theme::secondary, 26));
    sendButton->setIconSize(QSize(26, 26));
    connect(sendButton, &QToolButton::clicked, this, [this] { send(); });
    footer->addWidget(sendButton, 0, Qt::AlignBottom);
    layout->addLayout(footer);

    messageBar = new MessageBar(this);
    setFocusProxy(input);
    refresh();
}

TavioPage::~TavioPage()
{
    // Exchanges ended here may resume before this object is gone; they stop at
    // the disposing flag and their answers are dropped.
    disposing = true;
    scrolling->stop();
    // A page that asked nothing has no service to close. Waiting coroutines hold their own shared
    // pointer to it, so the object lasts until they have ended.
    if (serviceInstance)
        serviceInstance->close();
}

std::shared_ptr<TavioService> TavioPage::service()
{
    if (!serviceInstance)
        serviceInstance = TavioService::factory();
    return serviceInstance;
}

// While the destructor's body runs, the QPointer is still set, which is why the flag is tested as
// well.
bool TavioPage::gone(const QPointer<TavioPage>& self) { return !self || self->disposing; }

TavioTexts TavioPage::texts() const { return TavioTexts(session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT"))); }

QString TavioPage::model() const { return modelBox->currentData().toString(); }

QString TavioPage::userTitle() const
{
    const QString email = session.valueOr(QStringLiteral("Email"), QString());
    return !email.isEmpty() ? email : session.valueOr(QStringLiteral("User"), QString());
}

void TavioPage::setSession(const StringMap& next)
{
    session = next;
    refresh();
}

// Null once clear() has removed the view, which can happen while a rating of that entry is still
// being sent; callers must test the result.
TavioEntryView* TavioPage::viewOf(const TavioEntry* entry) const
{
    for (const auto& [shown, view] : views) {
        if (shown == entry)
            return view;
    }
    return nullptr;
}

void TavioPage::refresh()
{
    const TavioTexts table = texts();
    bar->titleLabel()->setText(table[Key::title]);
    bar->backButton()->setAccessibleName(table[Key::title]);
    clearButton->setToolTip(table[Key::clear]);
    clearButton->setAccessibleName(table[Key::clear]);
    clearButton->setEnabled(!busy);
    modelLabel->setText(table[Key::model]);
    modelBox->setItemText(0, table[Key::fast]);
    modelBox->setItemText(1, table[Key::medium]);
    modelBox->setEnabled(!busy);
    companyLabel->setText(QStringLiteral("Brelko · ") + table.transport());
    welcomeText->setText(table[Key::welcome]);
    input->setPlaceholderText(table[Key::question]);
    sendButton->setToolTip(table[Key::send]);
    sendButton->setAccessibleName(table[Key::send]);
    sendButton->setEnabled(!busy);
    for (const auto& entry : conversation)
        refresh(*entry);
}

void TavioPage::refresh(const TavioEntry& entry)
{
    if (TavioEntryView* view = viewOf(&entry))
        view->update(entry, userTitle(), texts(), busy);
}

// The entry must already be at the end of conversation: its index there names the view, so the
// first becomes tavio-entry-0.
void TavioPage::addView(const std::shared_ptr<TavioEntry>& entry)
{
    auto* view = new TavioEntryView(*entry);
    view->setObjectName(QStringLiteral("tavio-entry-%1").arg(conversation.size() - 1));
    // A shared pointer in the handler would keep the entry alive as long as the view; with the
    // weak one, rate() runs only while the entry still exists.
    const std::weak_ptr<TavioEntry> weak = entry;
    connect(view, &TavioEntryView::copyRequested, this, [](const QString& text) { Platform::clipboard().setText(text); });
    connect(view, &TavioEntryView::editRequested, this, [this, question = entry->question] { editQuestion(question); });
    connect(view, &TavioEntryView::rateRequested, this, [this, weak](bool like) {
        if (auto shown = weak.lock())
            rate(shown, like);
    });
    connect(view, &TavioEntryView::documentRequested, this, &TavioPage::openDocument);
    // With only the welcome row and the stretch, count() is 2 and the view goes in at 1, between
    // them.
    column->insertWidget(column->count() - 1, view);
    // Has to precede refresh(), which finds the view through this list.
    views.emplace_back(entry.get(), view);
    refresh(*entry);
}

void TavioPage::editQuestion(const QString& question)
{
    if (busy)
        return;
    input->setPlainText(question);
    input->moveCursor(QTextCursor::End);
    input->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> TavioPage::send()
{
    const QString question = input->toPlainText().trimmed();
    if (busy || question.isEmpty())
        co_return;
    input->clearFocus();
    auto entry = std::make_shared<TavioEntry>(question);
    conversation.push_back(entry);
    // Set before the view is added and the page refreshed, so both are drawn locked and a second
    // submit returns at the top.
    busy = true;
    input->clear();
    addView(entry);
    refresh();
    bottom();

    QPointer<TavioPage> self(this);
    auto asker = service();
    arriving = entry;
    // Each partial line carries the whole text so far: keeping the newest is
    // enough, and the view takes it at its own pace.
    const TavioService::Progress progress = [this, self, entry](const QString& text) {
        if (gone(self))
            return;
        entry->partial = text;
        // A line after a pause shows at once; a fast run of lines waits for the
        // rest of the frame, and its newest text is the one shown.
        if (!partialTimer->isActive()) {
            // Before the first showing sincePartialShown is invalid, which counts as a full
            // partialMs gone by and gives a wait of 0. A longer pause would give a negative wait,
            // so max() holds it at 0.
            const qint64 since = sincePartialShown.isValid() ? sincePartialShown.elapsed() : partialMs;
            partialTimer->start(int(std::max<qint64>(0, partialMs - since)));
        }
    };
    std::optional<TavioAnswer> answer;
    try {
        answer = co_await asker->ask(model(), question, session, progress);
    } catch (const std::exception&) {
        // The conversation shows its own text for every failure. Nothing of the
        // server's words goes to the log: they could forge lines in it.
    }
    if (gone(self))
        co_return;
    partialTimer->stop();
    arriving.reset();
    entry->answer = std::move(answer);
    // An exception above leaves the answer empty, and that alone marks the entry as failed.
    entry->failed = !entry->answer;
    entry->pending = false;
    busy = false;
    refresh();
    bottom();
    // The field gave up the focus while the answer came; on a desktop the next
    // question is typed straight away, unless the user went elsewhere meanwhile.
    if (!QApplication::focusWidget() || QApplication::focusWidget() == this)
        input->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> TavioPage::clear()
{
    if (busy)
        co_return;
    QPointer<TavioPage> self(this);
    const TavioTexts table = texts();
    const ConfirmDialog::Request question{table[Key::clearQuestion], QString(), table[Key::cancel], table[Key::clear]};
    const bool yes = co_await ConfirmDialog::ask(this, question);
    // The event loop ran while the dialog was open, so busy is tested a second time.
    if (!yes || gone(self) || busy)
        co_return;
    busy = true;
    refresh();

    auto asker = service();
    bool cleared = false;
    try {
        // Clearing is sent as a question with a fixed command text; only a reply of type
        // historyCleared empties the page, and an exception or another reply leaves the
        // conversation as it was.
        const TavioAnswer answer = co_await asker->ask(model(), TavioService::clearCommand, session);
        cleared = answer.type == TavioService::historyCleared;
    } catch (const std::exception&) {
        // Said in the message bar below; the server's words stay out of the log.
    }
    if (gone(self))
        co_return;
    if (cleared) {
        for (const auto& [entry, view] : views)
            delete view;
        // views holds raw pointers to the entries, so it is emptied together with conversation. A
        // rating still under way keeps its entry through its own shared pointer and then finds no
        // view.
        views.clear();
        conversation.clear();
    } else {
        notice(texts()[Key::error]);
    }
    busy = false;
    refresh();
}

// Takes the pointer by value so that the coroutine's frame owns the entry across its waits. A like
// is sent at once with an empty comment, a dislike first asks for one; saving an empty comment
// still sends the rating, dismissing the dialog sends nothing.
QCoro::Task<void> TavioPage::rate(std::shared_ptr<TavioEntry> entry, bool like)
{
    if (!entry || entry->rating || !entry->answer)
        co_return;
    QPointer<TavioPage> self(this);
    QString comment;
    if (!like) {
        const std::optional<QString> written = co_await TavioCommentDialog::ask(this, texts());
        if (!written || gone(self) || entry->rating)
            co_return;
        comment = *written;
    }
    // The rating buttons lock themselves while the rating is sent; the question
    // field takes the focus rather than whatever follows them in the window.
    if (FocusKeeper::isWithin(this))
        input->setFocus(Qt::OtherFocusReason);
    entry->rating = true;
    refresh(*entry);

    auto rater = service();
    bool recorded = false;
    try {
        co_await rater->feedback(*entry->answer, comment, like, entry->question, session);
        recorded = true;
    } catch (const std::exception&) {
        // Said in the message bar below; the server's words stay out of the log.
    }
    if (gone(self))
        co_return;
    // A failed rating keeps the icons of the last one recorded.
    if (recorded)
        entry->liked = like;
    notice(texts()[recorded ? Key::saved : Key::error]);
    entry->rating = false;
    refresh(*entry);
}

void TavioPage::openDocument(const TavioDocument& document)
{
    // The check gets both the written address and its parsed form. An address it refuses is
    // dropped with no message, while a failed launch shows the error text.
    const QUrl url(document.url, QUrl::StrictMode);
    if (!WebAddress::isPlainWeb(document.url, url))
        return;
    bool opened = false;
    try {
        opened = Platform::urlLauncher().open(url);
    } catch (const std::exception&) {
        opened = false;
    }
    if (!opened)
        notice(texts()[Key::error]);
}

void TavioPage::notice(const QString& text) { messageBar->showMessage(text); }

void TavioPage::showNewestPartial()
{
    const std::shared_ptr<TavioEntry> entry = arriving.lock();
    if (!entry || disposing)
        return;
    // The next wait in send() is measured from this showing.
    sincePartialShown.start();
    if (TavioEntryView* view = viewOf(entry.get()))
        view->setPartial(entry->partial, texts());
    bottom();
}

void TavioPage::bottom()
{
    // After the new content is laid out, glide to the end; one glide waits at a time.
    if (bottomQueued)
        return;
    bottomQueued = true;
    // Waiting one turn of the event loop lets the new content reach the layout first, so maximum()
    // is the new end. The flag is cleared before the glide starts, so later content can queue
    // another; with this as context, the call is dropped when the page is destroyed.
    QTimer::singleShot(0, this, [this] {
        bottomQueued = false;
        if (disposing)
            return;
        QScrollBar* bar = scroll->verticalScrollBar();
        scrolling->stop();
        scrolling->setStartValue(bar->value());
        scrolling->setEndValue(bar->maximum());
        scrolling->start();
    });
}
