/*
 * Fetches the agreed prices and lets the user filter them and choose one. An outer stack shows one
 * of four panes: loading, error, empty or content; within the content an inner stack shows the
 * table, the cards or a "no results" text. Table and cards share one model, which also holds the
 * filter, so switching between them keeps the same rows. Each filter change copies the model's
 * filter, alters it, sets it back and calls showResults. Clicks and keys end in choose, which
 * hands a copy of the price to the owner's callback.
 */
#include "combined_price_list.h"

#include "combined_price_card_delegate.h"
#include "combined_price_cell_delegate.h"
#include "core/request_texts.h"
#include "widgets/theme.h"
#include "service/transport_service.h"
#include "widgets/breakpoints.h"
#include "widgets/centred.h"
#include "widgets/labelled_field.h"
#include "widgets/list_views.h"
#include "widgets/material_icon.h"
#include "widgets/progress_ring.h"
#include "widgets/shown_text.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <utility>

namespace {

using Key = RequestTexts::Key;
using Column = CombinedPriceModel::Column;

const QString linguaKey = QStringLiteral("Lingua");
// The dropdowns and the search field share one height, so that a row of them lines up.
constexpr int fieldHeight = 40;
// Dropdown entries longer than this (in pixels of the box's font) end in an ellipsis.
constexpr int entryWidth = 280;

// Starting widths in pixels. fitColumns may widen the button column for a long text and lets
// origin and destination take up spare room.
int columnWidth(Column column)
{
    switch (column) {
    case Column::number:
        return 90;
    case Column::origin:
    case Column::destination:
        return 190;
    case Column::cargo:
        return 150;
    case Column::price:
        return 120;
    case Column::choose:
        return 120;
    }
    return 100;
}

// The type is tested before the cast, since only key events can be read as QKeyEvent. Return is
// the main key, Enter the one on the keypad.
bool isActivationKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// Plain text keeps any markup in a message from being interpreted. The label has no parent yet;
// the layout or stack it is added to takes it over.
QLabel* centredText(const QString& name)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

CombinedPriceList::CombinedPriceList(StringMap session, std::function<void(const CombinedPrice&)> onSelect,
                                     QWidget* parent)
    : QWidget(parent), session(std::move(session)), onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("combined"));
    // Made before the views, which are given it in buildResults.
    model = new CombinedPriceModel(this);
    // This order is relied on by index: the object names in buildFilters, the labels in
    // retranslate and the grid places in arrange all follow origin, destination, cargo.
    dropdowns = {Dropdown{Column::origin}, Dropdown{Column::destination}, Dropdown{Column::cargo}};

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("combined-panel"));
    panel->setProperty("role", QStringLiteral("panel"));
    outer->addWidget(panel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(16, 16, 16, 16);

    body = new QStackedWidget;
    body->setObjectName(QStringLiteral("combined-body"));
    panelLayout->addWidget(body);

    auto* ring = new ProgressRing;
    ring->setObjectName(QStringLiteral("combined-loading"));
    loadingPane = centred(ring);
    body->addWidget(loadingPane);
    body->addWidget(buildErrorView());
    emptyLabel = centredText(QStringLiteral("combined-empty"));
    body->addWidget(emptyLabel);

    content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildFilters());
    column->addWidget(buildCountLine());
    column->addWidget(buildResults(), 1);
    body->addWidget(content);

    // F5 fetches again wherever the focus is inside the list.
    auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, [this] { reload(); });

    // Created after the widgets, since its callback runs arrange, which moves the filter boxes and
    // switches the result views.
    widths = new Breakpoints(this, {tableWidth, filtersInRowAbove + 1}, [this](int) { arrange(); });
    // Sets the text of widgets from all the build functions, so it has to come after them.
    retranslate();
    arrange();
    // The task is not awaited: it runs up to the request here in the constructor and continues
    // from the event loop once the answer arrives.
    reload();
}

// Read from the session on each call, not stored, so it follows a changed session. Without an
// entry the language is "PT".
QString CombinedPriceList::lingua() const { return session.valueOr(linguaKey, QStringLiteral("PT")); }

QWidget* CombinedPriceList::buildErrorView()
{
    errorView = new QWidget;
    errorView->setObjectName(QStringLiteral("combined-error-view"));
    auto* layout = new QVBoxLayout(errorView);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    // This stretch and the one after the button keep the message in the middle of the height.
    layout->addStretch();
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("combined-error-icon"));
    icon->setPixmap(MaterialIcon::icon(MaterialIcon::cloudOff, Theme::fieldLabel, 48).pixmap(48, 48));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    errorLabel = centredText(QStringLiteral("combined-error"));
    layout->addWidget(errorLabel);
    retryButton = new QPushButton;
    retryButton->setObjectName(QStringLiteral("combined-retry"));
    retryButton->setProperty("role", QStringLiteral("outlined"));
    retryButton->setIcon(MaterialIcon::icon(MaterialIcon::refresh, Theme::primary, 20));
    connect(retryButton, &QPushButton::clicked, this, [this] { reload(); });
    layout->addWidget(retryButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    return errorView;
}

QWidget* CombinedPriceList::buildFilters()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("combined-filters"));
    filterGrid = new QGridLayout(bar);
    filterGrid->setContentsMargins(0, 0, 0, 0);
    filterGrid->setHorizontalSpacing(12);
    filterGrid->setVerticalSpacing(8);

    const std::array<const char*, 3> names{"combined-origin", "combined-destination", "combined-cargo"};
    for (std::size_t i = 0; i < dropdowns.size(); ++i) {
        Dropdown& dropdown = dropdowns[i];
        dropdown.box = new QComboBox;
        dropdown.box->setObjectName(QString::fromLatin1(names[i]));
        dropdown.box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        dropdown.box->setMinimumContentsLength(6);
        // Ignoring the box's own width lets the grid divide the room evenly, whatever the entries'
        // lengths.
        dropdown.box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        dropdown.box->setFixedHeight(fieldHeight);
        const Column column = dropdown.column;
        QComboBox* box = dropdown.box;
        // activated is emitted only for a choice by the user, so filling the box in code doesn't
        // set a filter. Column and box are captured by value because the reference dropdown ends
        // with each turn of the loop.
        connect(box, &QComboBox::activated, this, [this, column, box](int index) {
            const QVariant value = box->itemData(index);
            // The "all" entry carries no data, so its null value becomes nullopt and lifts the
            // filter.
            pick(column, value.isNull() ? std::nullopt : std::optional<QString>(value.toString()));
        });
        filterBoxes[i] = labelledField(dropdown.caption, dropdown.box);
    }

    searchField = new QLineEdit;
    searchField->setObjectName(QStringLiteral("combined-search"));
    searchField->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    searchField->setFixedHeight(fieldHeight);
    searchField->addAction(MaterialIcon::icon(MaterialIcon::search, Theme::fieldLabel), QLineEdit::LeadingPosition);
    refreshAction = searchField->addAction(MaterialIcon::icon(MaterialIcon::refresh, Theme::primary),
                                           QLineEdit::TrailingPosition);
    refreshAction->setObjectName(QStringLiteral("combined-refresh"));
    connect(refreshAction, &QAction::triggered, this, [this] { reload(); });
    // Filters the prices already read, at every change of the text and without a new request.
    // Starting from the current filter keeps the dropdown choices.
    connect(searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        CombinedPriceModel::Filter next = model->filter();
        next.query = text;
        model->setFilter(next);
        showResults();
    });
    // The fourth box, after the three dropdowns; arrange places the boxes by this index.
    filterBoxes[3] = labelledField(searchCaption, searchField);
    return bar;
}

QWidget* CombinedPriceList::buildCountLine()
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("combined-count-line"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    countLabel = new QLabel;
    countLabel->setObjectName(QStringLiteral("combined-count"));
    countLabel->setProperty("role", QStringLiteral("fieldLabel"));
    row->addWidget(countLabel, 1);
    clearButton = new QPushButton;
    clearButton->setObjectName(QStringLiteral("combined-clear"));
    clearButton->setFlat(true);
    clearButton->setCursor(Qt::PointingHandCursor);
    connect(clearButton, &QPushButton::clicked, this, [this] { clearFilters(); });
    row->addWidget(clearButton);
    return line;
}

QWidget* CombinedPriceList::buildResults()
{
    results = new QStackedWidget;
    results->setObjectName(QStringLiteral("combined-list"));
    noResultsLabel = centredText(QStringLiteral("combined-no-results"));
    results->addWidget(noResultsLabel);

    table = new QTableView;
    table->setObjectName(QStringLiteral("combined-table"));
    table->setModel(model);
    // A view doesn't take ownership of its delegate, so the table is also made its parent. The
    // same goes for the cards below.
    table->setItemDelegate(new CombinedPriceCellDelegate(model, table));
    ListViews::setUpRowTable(table, CombinedPriceCellDelegate::rowHeight, this);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setFrameShape(QFrame::NoFrame);
    // A single click counts only on the button column; elsewhere in the row it takes a double
    // click to choose.
    connect(table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (Column(index.column()) == Column::choose)
            choose(index.row());
    });
    connect(table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
    // Titles in another language need other widths.
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fitColumns(); });
    results->addWidget(table);

    cards = new QListView;
    cards->setObjectName(QStringLiteral("combined-results"));
    cards->setModel(model);
    // A list view shows one column. Which one hardly matters for the drawing, as the card delegate
    // looks up the whole price by row.
    cards->setModelColumn(int(Column::number));
    cards->setItemDelegate(new CombinedPriceCardDelegate(model, cards));
    ListViews::setUpCardList(cards, this);
    // Heights differ with the countries and names a price has; uniform sizes would give every card
    // the height of the first.
    cards->setUniformItemSizes(false);
    // A card's outline darkens under the mouse.
    cards->setMouseTracking(true);
    cards->setCursor(Qt::PointingHandCursor);
    connect(cards, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    results->addWidget(cards);
    return results;
}

void CombinedPriceList::setSession(const StringMap& next)
{
    // Both actions use the session member, the first through lingua() and the second for the
    // request, so it must hold the new values when they run.
    followSession(
        session, next,
        [this] {
            // Cargo descriptions come back in the new language: the old choice would match nothing.
            CombinedPriceModel::Filter filter = model->filter();
            filter.cargo.reset();
            model->setFilter(filter);
            retranslate();
        },
        [this] { reload(); });
}

void CombinedPriceList::retranslate()
{
    const RequestTexts texts(lingua());
    setLocale(texts.locale());
    // Comes before the dropdowns and the count are refreshed, as both read from the model.
    model->setLingua(lingua());
    const std::array<Key, 3> labels{Key::origin, Key::destination, Key::cargo};
    for (std::size_t i = 0; i < dropdowns.size(); ++i) {
        dropdowns[i].caption->setText(texts[labels[i]]);
        dropdowns[i].box->setAccessibleName(texts[labels[i]]);
        // Gives the "all" entry its new text; the selection is restored from the model's filter.
        rebuildDropdown(dropdowns[i]);
    }
    searchCaption->setText(texts[Key::search]);
    searchField->setPlaceholderText(texts[Key::search]);
    searchField->setAccessibleName(texts[Key::search]);
    refreshAction->setText(texts[Key::refresh]);
    refreshAction->setToolTip(texts[Key::refresh]);
    clearButton->setText(texts[Key::clear]);
    errorLabel->setText(texts[Key::readError]);
    retryButton->setText(texts[Key::retry]);
    emptyLabel->setText(texts[Key::empty]);
    noResultsLabel->setText(texts[Key::noResults]);
    table->setAccessibleName(texts[Key::combinedPrices]);
    cards->setAccessibleName(texts[Key::combinedPrices]);
    showResults();
    fitColumns();
}

// Returns a reference into the caller's filter, so that pick can assign through it; it is valid
// only as long as that filter. Any column other than origin and destination means cargo.
std::optional<QString>& CombinedPriceList::filterOf(Column column, CombinedPriceModel::Filter& filter) const
{
    switch (column) {
    case Column::origin:
        return filter.origin;
    case Column::destination:
        return filter.destination;
    default:
        return filter.cargo;
    }
}

void CombinedPriceList::rebuildDropdown(const Dropdown& dropdown)
{
    CombinedPriceModel::Filter filter = model->filter();
    const std::optional<QString> selected = filterOf(dropdown.column, filter);
    QStringList values = model->choices(dropdown.column);
    // A choice kept over a new fetch stays visible even when no price has it any more.
    if (selected && !values.contains(*selected))
        values << *selected;

    QComboBox* box = dropdown.box;
    // Clearing and refilling change the current index; without the blocker, listeners would hear
    // of changes the user didn't make.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(RequestTexts(lingua())[Key::all]);
    const QFontMetrics metrics(box->font());
    for (const QString& value : values) {
        // The entry shows the platform's place or cargo as typed; the value it filters on is kept whole.
        box->addItem(metrics.elidedText(ShownText::of(value), Qt::ElideRight, entryWidth), value);
        box->setItemData(box->count() - 1, ShownText::tooltip(value), Qt::ToolTipRole);
    }
    // Looks for the whole value stored with the entry, not the shortened text shown. With "all" at
    // 0 and the values A and B, a selected B is at 2; a value that isn't found falls back to 0.
    box->setCurrentIndex(selected ? std::max(0, box->findData(*selected)) : 0);
    box->setToolTip(selected ? ShownText::tooltip(*selected) : QString());
}

// Rebuilding the picked dropdown also brings its tooltip in line with the new choice.
void CombinedPriceList::pick(Column column, const std::optional<QString>& value)
{
    CombinedPriceModel::Filter filter = model->filter();
    filterOf(column, filter) = value;
    model->setFilter(filter);
    for (const Dropdown& dropdown : dropdowns) {
        if (dropdown.column == column)
            rebuildDropdown(dropdown);
    }
    showResults();
}

// Lifts the three dropdown choices but leaves the search text in force, so rows may still be
// hidden afterwards.
void CombinedPriceList::clearFilters()
{
    CombinedPriceModel::Filter filter = model->filter();
    filter.origin.reset();
    filter.destination.reset();
    filter.cargo.reset();
    model->setFilter(filter);
    for (const Dropdown& dropdown : dropdowns)
        rebuildDropdown(dropdown);
    showResults();
}

QCoro::Task<void> CombinedPriceList::reload()
{
    // Numbers the requests so that only the latest is shown. If F5 starts request 2 while 1 is
    // under way, the answer to 1 finds generation at 2 and is dropped, and the loading pane stays
    // until 2 is done.
    const int mine = ++generation;
    loading = true;
    failed = false;
    // The field the user was in gets the focus back when the prices are shown again.
    QPointer<QWidget> focused = content->isAncestorOf(focusWidget()) ? focusWidget() : nullptr;
    // Done after the focus was noted, since hiding the content takes the focus away from its
    // fields.
    body->setCurrentWidget(loadingPane);

    // Becomes null if the list is destroyed while the request is under way.
    const QPointer<CombinedPriceList> self(this);
    // Empty means the request failed; an empty vector inside means it succeeded without prices.
    // The two lead to different panes.
    std::optional<std::vector<CombinedPrice>> fetched;
    try {
        fetched = co_await TransportService::combined(session);
    } catch (...) {
        // Whatever went wrong (service fault, time-out, no connection), the list says it could not read.
        fetched.reset();
    }
    // self is tested first, because generation is a member and can't be read once the list is
    // gone.
    if (!self || generation != mine)
        co_return;
    loading = false;
    failed = !fetched;
    // Returns before the model is touched, so a failed refresh leaves the earlier prices and
    // filter in place behind the error pane.
    if (failed) {
        body->setCurrentWidget(errorView);
        co_return;
    }
    // Has to precede the dropdowns, whose choices come from the model's prices.
    model->setPrices(std::move(*fetched));
    for (const Dropdown& dropdown : dropdowns)
        rebuildDropdown(dropdown);
    showResults();
    // Tests all prices, not the filtered rows. When only the filter hides everything, the content
    // stays up so that the user can still change it.
    if (model->allPrices().empty()) {
        body->setCurrentWidget(emptyLabel);
        co_return;
    }
    body->setCurrentWidget(content);
    // The noted field may have been destroyed, or hidden by a switch between table and cards. The
    // test works only after the content is shown again, as nothing inside it is visible before.
    if (focused && focused->isVisible())
        focused->setFocus();
}

// Has to run after every change of prices, filter, language or width, since the count and the
// visible view are set only here.
void CombinedPriceList::showResults()
{
    const int shown = model->rowCount();
    countLabel->setText(RequestTexts(lingua()).count(shown, qint64(model->allPrices().size())));
    if (shown == 0)
        results->setCurrentWidget(noResultsLabel);
    else
        results->setCurrentWidget(widths && widths->reached(tableWidth) ? static_cast<QWidget*>(table) : cards);
}

void CombinedPriceList::arrange()
{
    // The same value as given to Breakpoints in the constructor; change both together, so that
    // crossing it still leads here.
    const bool wide = widths->reached(filtersInRowAbove + 1);
    // The grid is laid out again only when the arrangement changes, not at every call.
    if (oneRow != wide) {
        oneRow = wide;
        for (QWidget* box : filterBoxes)
            filterGrid->removeWidget(box);
        // In one row the boxes take columns 0 to 3. Otherwise they stand two by two: boxes 0 and 1
        // in the first row, 2 and 3 in the second.
        for (int i = 0; i < 4; ++i) {
            if (wide)
                filterGrid->addWidget(filterBoxes[std::size_t(i)], 0, i);
            else
                filterGrid->addWidget(filterBoxes[std::size_t(i)], i / 2, i % 2);
            // In the two-by-two layout columns 2 and 3 are empty, and a stretch left over from the
            // single row would still take up width.
            filterGrid->setColumnStretch(i, wide || i < 2 ? 1 : 0);
        }
    }
    // Outside the test above, because table and cards switch at a different width from the
    // filters.
    showResults();
}

// The row counts among the filtered prices, as in the views. A row out of range, or a missing
// callback, is ignored.
void CombinedPriceList::choose(int shown)
{
    if (shown < 0 || shown >= model->rowCount() || !onSelect)
        return;
    // A copy: the owner may replace this list while handling the choice.
    const CombinedPrice chosen = model->price(shown);
    // The callback is copied too: if it destroys this list, the member onSelect goes with it while
    // the call is still running.
    const auto handler = onSelect;
    handler(chosen);
}

// Lets Return, Enter and Space choose the current row in either view. The key is then consumed, so
// the view doesn't also act on it; without a current row it passes on as usual.
bool CombinedPriceList::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == table || watched == cards) && isActivationKey(event)) {
        const auto* view = static_cast<QAbstractItemView*>(watched);
        if (view->currentIndex().isValid()) {
            choose(view->currentIndex().row());
            return true;
        }
    }
    // Watches the viewport because its width is the room the columns really have, without a
    // vertical scroll bar. The null test covers events that arrive before buildResults has made
    // the table.
    if (table && watched == table->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void CombinedPriceList::fitColumns()
{
    // The button column fits its text; origin and destination share the room left.
    const QString chooseText = RequestTexts(lingua())[Key::choose];
    // The cell's padding is added because the delegate takes it off again when placing the button.
    // A text 60 wide needs 92 + 20 = 112, so the column stays at 120; one of 100 needs 132 + 20 =
    // 152 and widens it.
    const auto widthOf = [&](int i) {
        const auto which = Column(i);
        if (which == Column::choose)
            return std::max(columnWidth(which), CombinedPriceCellDelegate::buttonWidth(table->font(), chooseText)
                                                    + 2 * CombinedPriceCellDelegate::padding);
        return columnWidth(which);
    };
    ListViews::fitColumns(table, CombinedPriceModel::columnTotal, widthOf,
                          [](int i) { return Column(i) == Column::origin || Column(i) == Column::destination; });
}
