/*
 * Shows a customer's requests, drafts or confirmed ones, as a table or as cards over one shared
 * model, with text filters above. reload fetches the rows, has them prepared off the GUI thread
 * and puts them in the model; showBody then picks the visible pane from the loading and failure
 * flags, the row count and the width. The filter fields lead to applyFilter. Clicks and keys both
 * end in runAction, which cancels a draft or opens a page on top. The coroutines check that the
 * page still exists after each wait before touching it.
 */
#include "customer_requests.h"

#include "core/client_texts.h"
#include "core/request_texts.h"
#include "widgets/theme.h"
#include "draft_page.h"
#include "request_card_delegate.h"
#include "request_cell_delegate.h"
#include "request_list_model.h"
#include "service/client_service.h"
#include "service/off_thread.h"
#include "transports/transport_detail_page.h"
#include "widgets/app_bar.h"
#include "widgets/breakpoints.h"
#include "widgets/centred.h"
#include "widgets/confirm_dialog.h"
#include "widgets/icon_button_text.h"
#include "widgets/labelled_field.h"
#include "widgets/list_views.h"
#include "widgets/material_icon.h"
#include "widgets/message_bar.h"
#include "widgets/progress_ring.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

using Key = ClientTexts::Key;
using RequestKey = RequestTexts::Key;
using Column = RequestListModel::Column;
using Action = RequestRows::Action;

const QString linguaKey = QStringLiteral("Lingua");
const QString prefix = QStringLiteral("requests");

// Base widths of the table's columns; the text columns share any spare room.
int columnWidth(Column column)
{
    // Together they fit the narrowest table.
    switch (column) {
    // The seven columns without icons add up to 2 x 64 + 2 x 110 + 3 x 90 = 618 pixels.
    case Column::number:
    case Column::quantity:
        return 64;
    case Column::origin:
    case Column::destination:
        return 110;
    case Column::cargo:
    case Column::guide:
    case Column::status:
        return 90;
    case Column::actions:
        // Room for two action icons, measured by the delegate so that the column follows their
        // size.
        return RequestActionDelegate::actionsWidth(2) + RequestCellDelegate::padding;
    }
    return 90;
}

} // namespace

CustomerRequestsPage::CustomerRequestsPage(StringMap session, std::function<void()> onBack, bool showDrafts,
                                           PageOpener openOnTop, QWidget* parent)
    : QWidget(parent), session(std::move(session)), onBack(std::move(onBack)), drafts(showDrafts),
      openOnTop(std::move(openOnTop))
{
    setObjectName(prefix);
    // Made before buildList, which hands the model to both views and their delegates.
    model = new RequestListModel(drafts, this);
    model->setLingua(lingua());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The member, not the parameter: the parameter was moved from in the initialiser list.
    auto* bar = new AppBar(prefix, this->onBack);
    backButton = bar->backButton();
    title = bar->titleLabel();
    refreshButton = bar->addIconAction(QStringLiteral("refresh"), MaterialIcon::refresh, [this] { reload(); });
    layout->addWidget(bar);

    auto* content = new QWidget;
    content->setObjectName(prefix + QStringLiteral("-content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(buildFilters());
    column->addWidget(buildList(), 1);
    layout->addWidget(content, 1);

    messageBar = new MessageBar(this);
    messageBar->setObjectName(prefix + QStringLiteral("-message"));

    // Needs every label, field and view to exist, so it comes after the building steps.
    retranslate();
    reload();
}

QString CustomerRequestsPage::lingua() const { return session.valueOr(linguaKey, QStringLiteral("PT")); }

QWidget* CustomerRequestsPage::buildFilters()
{
    auto* panel = new QWidget;
    panel->setObjectName(prefix + QStringLiteral("-filters"));
    auto* lines = new QVBoxLayout(panel);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);

    const auto textField = [](const QString& name) {
        auto* field = new QLineEdit;
        field->setObjectName(name);
        field->setClearButtonEnabled(true);
        return field;
    };

    // Drafts are searched by free text alone. The two extra fields are then not made, which is why
    // later code tests them for null.
    if (!drafts) {
        numberField = textField(prefix + QStringLiteral("-os"));
        guideField = textField(prefix + QStringLiteral("-guide"));
        for (QLineEdit* field : {numberField, guideField})
            connect(field, &QLineEdit::textChanged, this, [this] {
                // While clearFilters empties the fields this stays quiet, so clearing filters the
                // list once and not once per field.
                if (!clearing)
                    applyFilter();
            });
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(labelledField(numberCaption, numberField), 1);
        row->addWidget(labelledField(guideCaption, guideField), 1);
        lines->addLayout(row);
    }

    searchField = textField(prefix + QStringLiteral("-search"));
    searchField->addAction(MaterialIcon::icon(MaterialIcon::search, Theme::fieldLabel), QLineEdit::LeadingPosition);
    connect(searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The query is kept ready for comparison: " Porto " is stored as "porto". It is updated
        // even while clearing, when only the filtering waits.
        query = text.trimmed().toLower();
        if (!clearing)
            applyFilter();
    });
    connect(searchField, &QLineEdit::returnPressed, this, [this] { search(); });
    lines->addWidget(labelledField(searchCaption, searchField));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    clearButton = new QPushButton;
    clearButton->setObjectName(prefix + QStringLiteral("-clear"));
    clearButton->setFlat(true);
    connect(clearButton, &QPushButton::clicked, this, [this] { clearFilters(); });
    buttons->addWidget(clearButton);
    searchButton = new QPushButton;
    searchButton->setObjectName(prefix + QStringLiteral("-search-button"));
    searchButton->setProperty("role", QStringLiteral("filled"));
    connect(searchButton, &QPushButton::clicked, this, [this] { search(); });
    buttons->addWidget(searchButton);
    lines->addLayout(buttons);
    return panel;
}

QWidget* CustomerRequestsPage::buildList()
{
    body = new QStackedWidget;
    body->setObjectName(prefix + QStringLiteral("-list"));

    auto* ring = new ProgressRing;
    ring->setObjectName(prefix + QStringLiteral("-loading"));
    loadingPane = centred(ring);
    body->addWidget(loadingPane);

    const auto centredLabel = [](const QString& name) {
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        return label;
    };
    errorLabel = centredLabel(prefix + QStringLiteral("-error"));
    body->addWidget(errorLabel);
    emptyLabel = centredLabel(prefix + QStringLiteral("-empty"));
    body->addWidget(emptyLabel);

    table = new QTableView;
    table->setObjectName(prefix + QStringLiteral("-table"));
    table->setModel(model);
    auto* cellDelegate = new RequestCellDelegate(model, table);
    table->setItemDelegate(cellDelegate);
    ListViews::setUpRowTable(table, RequestCellDelegate::rowHeight, this);
    // Tab leaves the table; arrows move between rows.
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A reset can empty the list or fill an empty one, so the visible pane is chosen again along
    // with the column widths.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        fitColumns();
        showBody();
    });
    // Titles in another language need other widths.
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fitColumns(); });
    body->addWidget(table);

    cards = new QListView;
    cards->setObjectName(prefix + QStringLiteral("-cards"));
    cards->setModel(model);
    // A list view shows a single model column; the card delegate is given the model itself so that
    // it can draw from the whole row.
    cards->setModelColumn(int(Column::number));
    auto* cardDelegate = new RequestCardDelegate(model, cards);
    cards->setItemDelegate(cardDelegate);
    ListViews::setUpCardList(cards, this);
    // Items are laid out in batches, so a long list does not hold up the window while the cards
    // are placed.
    cards->setLayoutMode(QListView::Batched);
    // The action icons light up under the mouse.
    cards->setMouseTracking(true);
    body->addWidget(cards);

    // Both delegates report through the same signal, so a click in the table and one on a card
    // take the same path as the keys in eventFilter.
    for (RequestActionDelegate* delegate : {static_cast<RequestActionDelegate*>(cellDelegate),
                                            static_cast<RequestActionDelegate*>(cardDelegate)}) {
        connect(delegate, &RequestActionDelegate::actionTriggered, this,
                [this](int shown, RequestRows::Action action) { runAction(shown, int(action)); });
    }

    // Crossing the width swaps table and cards; both show the same model, so nothing is fetched or
    // filtered again.
    listWidth = new Breakpoints(body, tableWidth, [this](bool) { showBody(); });
    return body;
}

void CustomerRequestsPage::setSession(const StringMap& next)
{
    // Both callbacks read the session member, directly or through lingua(), so it must hold the
    // new session by the time they run.
    followSession(session, next, [this] { retranslate(); }, [this] { reload(); });
}

void CustomerRequestsPage::retranslate()
{
    const ClientTexts texts(lingua());
    const RequestTexts requestTexts(lingua());
    title->setText(texts[drafts ? Key::drafts : Key::confirmed]);
    setIconButtonText(backButton, texts[Key::backToMain]);
    setIconButtonText(refreshButton, requestTexts[RequestKey::refresh]);
    if (numberField) {
        // The transport number's label is the same word in every language.
        numberCaption->setText(QStringLiteral("OS"));
        numberField->setAccessibleName(QStringLiteral("OS"));
        guideCaption->setText(requestTexts[RequestKey::guide]);
        guideField->setAccessibleName(requestTexts[RequestKey::guide]);
    }
    searchCaption->setText(requestTexts[RequestKey::search]);
    searchField->setAccessibleName(requestTexts[RequestKey::search]);
    clearButton->setText(requestTexts[RequestKey::clear]);
    searchButton->setText(requestTexts[RequestKey::search]);
    errorLabel->setText(texts[Key::requestsError]);
    emptyLabel->setText(texts[Key::empty]);
    // Copied from the title label, so this has to follow the setText on the title above.
    table->setAccessibleName(title->text());
    cards->setAccessibleName(title->text());
    model->setLingua(lingua());
}

QCoro::Task<void> CustomerRequestsPage::reload()
{
    // Each call takes a new number, and only the latest may change the page. If a refresh starts
    // as 2 while call 1 still waits, call 1 finds 1 != 2 when its reply comes and drops it.
    const int mine = ++generation;
    loading = true;
    failed = false;
    showBody();

    // After a wait this may no longer exist, so the guard is tested before any member is read.
    const QPointer<CustomerRequestsPage> self(this);
    const ClientService service(session);
    std::optional<RequestListModel::Prepared> prepared;
    try {
        std::vector<StringMap> rows = co_await service.requests();
        // The page may have closed, or a newer read begun, while the reply came.
        if (!self || generation != mine)
            co_return;
        // Search texts, status words and actions are made on the thread pool too.
        auto prepare = [rows = std::move(rows), drafts = model->showsDrafts(), filter = model->filter()]() mutable {
            // Runs on a pool thread, so it uses only the moved rows and the values captured on the
            // GUI thread, and never reads the model object.
            return RequestListModel::prepare(std::move(rows), drafts, filter);
        };
        auto preparing = OffThread::run(std::move(prepare));
        prepared = co_await std::move(preparing);
    } catch (...) {
        // Every failure shows the page's own text; the fields stay usable.
        prepared.reset();
    }
    // Needed again here: an exception skips the check inside the try, and the page may also have
    // closed or reloaded during the preparation.
    if (!self || generation != mine) {
        // A result that nobody will show can be large, so it is handed to OffThread instead of
        // being destroyed with this coroutine.
        if (prepared)
            OffThread::dispose(std::move(*prepared), true);
        co_return;
    }
    loading = false;
    // Only an exception leaves prepared empty. A reply without rows still counts as success and
    // leads to the empty text, not the error. After a failure the model is emptied, so no earlier
    // rows remain behind the error.
    failed = !prepared;
    if (prepared)
        model->setPrepared(std::move(*prepared));
    else
        model->setRows({});
    showBody();
}

QString CustomerRequestsPage::status(const StringMap& row) const
{
    return ClientTexts(lingua())[RequestRows::statusKey(row)];
}

void CustomerRequestsPage::applyFilter()
{
    // Number and guide go in as typed, while query is already trimmed and in lower case. For
    // drafts both keep their default values.
    RequestListModel::Filter filter;
    filter.query = query;
    if (numberField) {
        filter.number = numberField->text();
        filter.guide = guideField->text();
    }
    model->setFilter(filter);
    showBody();
}

void CustomerRequestsPage::showBody()
{
    // The order matters: loading hides an earlier result, and a failure hides the emptied model.
    // The empty text is only for a list that is empty without a filter; when a filter hides every
    // row, the table or the cards stay, with no lines.
    if (loading)
        body->setCurrentWidget(loadingPane);
    else if (failed)
        body->setCurrentWidget(errorLabel);
    else if (model->rowCount() == 0 && !model->isFiltering())
        body->setCurrentWidget(emptyLabel);
    else if (listWidth && listWidth->reached(tableWidth))
        body->setCurrentWidget(table);
    else
        body->setCurrentWidget(cards);
}

void CustomerRequestsPage::search()
{
    // Typing has already set this query and filtered; Enter and the search button apply the same
    // text again on demand.
    query = searchField->text().trimmed().toLower();
    applyFilter();
}

void CustomerRequestsPage::clearFilters()
{
    {
        // Not with signals blocked: the fields' clear buttons follow their text.
        const QScopedValueRollback once(clearing, true);
        // In the drafts view the first two are null.
        for (QLineEdit* field : {numberField, guideField, searchField}) {
            if (field)
                field->clear();
        }
    }
    // The inner block has ended, so clearing has its old value again before the one filtering for
    // all the fields.
    query.clear();
    applyFilter();
}

void CustomerRequestsPage::setCancelling(bool value)
{
    // The page's own flag guards the actions; the model is told as well, because the views and the
    // enabled state of the actions depend on it.
    cancelling = value;
    model->setCancelling(value);
}

void CustomerRequestsPage::runAction(int shown, int action)
{
    // The row number comes from a view or a delegate and may be older than the last reset.
    if (shown < 0 || shown >= model->rowCount())
        return;
    // A copy, because the model's rows may be replaced while a question or a form is open.
    const StringMap row = model->row(shown);
    switch (Action(action)) {
    case Action::continueDraft:
        // Otherwise a form could open on the very draft that is being cancelled.
        if (!cancelling)
            continueDraft(row);
        break;
    case Action::cancel:
        cancel(row);
        break;
    case Action::view:
        openTransport(row.valueOr(QStringLiteral("Agenda"), QString()));
        break;
    }
}

// The row is taken by value so that the coroutine keeps its own copy through the question and the
// request. The steps are ask, mark as cancelling, send, report and, on success, fetch again.
QCoro::Task<void> CustomerRequestsPage::cancel(StringMap row)
{
    if (cancelling || !isDraft(row))
        co_return;
    const ClientTexts texts(lingua());
    const RequestTexts requestTexts(lingua());
    ConfirmDialog::Request question{texts[Key::cancelDraft], texts[Key::cancelConfirm],
                                    texts[Key::keepDraft], requestTexts[RequestKey::confirm]};
    const QPointer<CustomerRequestsPage> self(this);
    const bool yes = co_await ConfirmDialog::ask(this, std::move(question));
    // Another question may have been answered meanwhile.
    if (!yes || !self || self->cancelling)
        co_return;

    // Set only after a yes, so a declined question leaves nothing to undo. From here until the end
    // a second cancel or a continue is turned away.
    setCancelling(true);
    const ClientService service(session);
    bool done = false;
    try {
        co_await service.cancel(row.valueOr(QStringLiteral("Pedido"), QString()));
        done = true;
    } catch (...) {
        // Any failure is shown below and goes no further.
    }
    // The request itself may have outlasted the page, and everything below uses its members.
    if (!self)
        co_return;
    if (done) {
        // The texts are looked up afresh, as the language may have changed since the question was
        // asked.
        messageBar->showMessage(ClientTexts(lingua())[Key::cancelled]);
        // Not awaited: the call runs to its first wait and shows the loading pane, and the
        // cancelling flag is lifted below while the fetch is still under way.
        reload();
    } else {
        messageBar->showMessage(ClientTexts(lingua())[Key::cancelError]);
    }
    setCancelling(false);
}

void CustomerRequestsPage::continueDraft(const StringMap& row)
{
    // One form at a time: a second click while it opens would stack a copy.
    if (!isDraft(row) || draftPage || !openOnTop)
        return;
    // The factory holds copies and a guarded pointer, not this, so it does not depend on the page
    // still being there when the opener calls it. If the page is gone, the form is still built and
    // only the bookkeeping is skipped.
    const QPointer<CustomerRequestsPage> self(this);
    const StringMap pageSession = session;
    openOnTop([self, pageSession, row](std::function<void()> close) -> QWidget* {
        auto* page = new DraftPage(pageSession, row, std::move(close));
        if (self) {
            self->draftPage = page;
            // Closing the form may leave the draft changed or confirmed, so the list is fetched
            // again once the form is destroyed. With the page as context the connection ends with
            // it.
            QObject::connect(page, &QObject::destroyed, self.data(), [self] {
                if (self)
                    self->reload();
            });
        }
        return page;
    });
}

void CustomerRequestsPage::openTransport(const QString& transport)
{
    // As with drafts, one page at a time, and nothing happens without an opener. Closing this page
    // does not fetch the list again.
    if (detailPage || !openOnTop)
        return;
    const QPointer<CustomerRequestsPage> self(this);
    const StringMap pageSession = session;
    openOnTop([self, pageSession, transport](std::function<void()> close) -> QWidget* {
        auto* page = new TransportDetailPage(pageSession, transport, std::move(close));
        if (self)
            self->detailPage = page;
        return page;
    });
}

bool CustomerRequestsPage::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == table || watched == cards) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto* view = static_cast<QAbstractItemView*>(watched);
        // No current row gives -1, and both keys then pass on to the view untouched.
        const int shown = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
        if (shown >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The row's first action: continue a draft, or view its transport.
            const auto& actions = model->actions(shown);
            // A disabled first action is not run, but the key still counts as handled, so the view
            // does not act on it either.
            if (!actions.empty() && model->isEnabled(actions.front()))
                runAction(shown, int(actions.front()));
            return true;
        }
        if (shown >= 0 && key == Qt::Key_Delete) {
            const auto& actions = model->actions(shown);
            // Delete works only on rows that offer cancelling, and it asks first like a click
            // does, since both go through runAction.
            if (std::find(actions.begin(), actions.end(), Action::cancel) != actions.end())
                runAction(shown, int(Action::cancel));
            return true;
        }
    }
    // The viewport is watched, not the table, because a scroll bar appearing changes the room for
    // columns without resizing the table. The event is passed on, not consumed.
    if (watched == table->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void CustomerRequestsPage::fitColumns()
{
    // The first function gives each column's base width and the second names those that share the
    // spare room: origin, destination, cargo and guide. Number, quantity, status and actions keep
    // their base width.
    ListViews::fitColumns(
        table, RequestListModel::columns, [](int i) { return columnWidth(Column(i)); },
        [](int i) {
            const Column column = Column(i);
            return column == Column::origin || column == Column::destination || column == Column::cargo
                || column == Column::guide;
        });
}
