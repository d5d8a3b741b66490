/*
 * Runs the transport list page in two forms: a history with date buttons and filters, and an
 * agenda with a month calendar. A change of dates goes through setRange() and reload(), which
 * fetches the rows, prepares them off the page's thread and swaps them into the model. A change of
 * filter goes through applyFilter() and works on the rows already held. Reads may overlap, so each
 * takes a number from generation, and an answer whose number is no longer current is dropped. The
 * table, the cards and the empty text share one stack, in which showList() picks what is seen.
 */
#include "transport_pages.h"

#include "core/client_texts.h"
#include "core/request_texts.h"
#include "widgets/theme.h"
#include "service/client_service.h"
#include "service/off_thread.h"
#include "status_texts.h"
#include "transport_card_delegate.h"
#include "transport_cell_delegate.h"
#include "transport_detail_page.h"
#include "transport_list_model.h"
#include "widgets/app_bar.h"
#include "widgets/breakpoints.h"
#include "widgets/centred.h"
#include "widgets/date_dialog.h"
#include "widgets/day_name_fitter.h"
#include "widgets/icon_button_text.h"
#include "widgets/labelled_field.h"
#include "widgets/list_views.h"
#include "widgets/material_icon.h"
#include "widgets/progress_ring.h"
#include "widgets/retry_pane.h"
#include "widgets/csv_export.h"
#include "widgets/message_bar.h"
#include "core/export_texts.h"
#include "widgets/shown_text.h"

#include <QBoxLayout>
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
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
#include <utility>

namespace {

using Key = ClientTexts::Key;
using RequestKey = RequestTexts::Key;
using Column = TransportListModel::Column;

const QString linguaKey = QStringLiteral("Lingua");
// The Estado code that rebuildStatusBox() offers even when no row carries it, provided the page
// was opened with it.
const QString completed = QStringLiteral("F");
// These limits bind the calendar and both date dialogs alike, so a date picked in one can be shown
// in the other.
const QDate firstDate(2000, 1, 1);
const QDate lastDate(2100, 1, 1);

constexpr int calendarWidth = 320;
constexpr int calendarHeight = 360;

// Base widths of the table's columns; origin and destination share any spare room.
int columnWidth(Column column)
{
    switch (column) {
    case Column::select:
        return 44;
    case Column::transport:
        return 130;
    case Column::origin:
    case Column::destination:
        return 170;
    case Column::cargo:
        return 120;
    case Column::quantity:
        return 90;
    case Column::vehicle:
        return 130;
    case Column::view:
        return 48;
    }
    return 100;
}

QDate monthStart(QDate date) { return QDate(date.year(), date.month(), 1); }
QDate monthEnd(QDate date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

// The type is tested first because the cast to QKeyEvent is valid only for key events.
bool isActivationKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

std::pair<QDate, QDate> TransportHistoryPage::initialRange(QDate today, bool agenda)
{
    if (agenda)
        return {monthStart(today), monthEnd(today)};
    // The same day number three months back; a day the month lacks rolls into
    // the next month (31 May → 31 February → 3 March, or 2 March in a leap year).
    const QDate threeBack = monthStart(today).addMonths(-3);
    // On 15 May the range runs from 15 February to 16 May, one day past today. Counting days from
    // the first of the month is what makes a missing day roll over; addMonths() on the 31st itself
    // would stop at the last day of the shorter month.
    return {threeBack.addDays(today.day() - 1), today.addDays(1)};
}

TransportHistoryPage::TransportHistoryPage(StringMap session, std::function<void()> onBack, bool agenda,
                                           QString initialStatus, PageOpener openOnTop, QWidget* parent)
    : QWidget(parent), session(std::move(session)), onBack(std::move(onBack)), agenda(agenda),
      initialStatus(std::move(initialStatus)), openOnTop(std::move(openOnTop))
{
    const QString prefix = agenda ? QStringLiteral("agenda") : QStringLiteral("history");
    // Must be set before buildList(), which takes the prefix of its object names from here.
    setObjectName(prefix);
    std::tie(first, last) = initialRange(QDate::currentDate(), agenda);
    // The member is read through this-> because the parameter of the same name has already been
    // moved from. The agenda starts without a status filter.
    status = agenda ? QString() : this->initialStatus;
    model = new TransportListModel(agenda, this);
    model->setLingua(lingua());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The page reports its own minimum (see minimumSizeHint).
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    // As with the status, this-> picks the member; the parameter onBack was emptied by the move in
    // the initialiser list.
    auto* bar = new AppBar(prefix, this->onBack);
    backButton = bar->backButton();
    title = bar->titleLabel();
    exportButton = bar->addIconAction(QStringLiteral("export"), MaterialIcon::download, [this] { exportList(); });
    refreshButton = bar->addIconAction(QStringLiteral("refresh"), MaterialIcon::refresh, [this] { reload(); });
    layout->addWidget(bar);

    area = new QWidget;
    area->setObjectName(prefix + QStringLiteral("-area"));
    auto* areaLayout = new QBoxLayout(QBoxLayout::LeftToRight, area);
    // The agenda keeps 12 units around calendar and list; the history's column keeps its own 16.
    const int around = agenda ? 12 : 0;
    areaLayout->setContentsMargins(around, around, around, around);
    areaLayout->setSpacing(12);
    layout->addWidget(area, 1);

    if (agenda) {
        calendarCard = new QFrame;
        calendarCard->setObjectName(QStringLiteral("agenda-calendar-card"));
        calendarCard->setProperty("role", QStringLiteral("panel"));
        auto* cardLayout = new QVBoxLayout(calendarCard);
        cardLayout->setContentsMargins(8, 8, 8, 8);
        calendar = new QCalendarWidget;
        calendar->setObjectName(QStringLiteral("agenda-calendar"));
        calendar->setDateRange(firstDate, lastDate);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Done before the connections below, so that setting the first date cannot start a read of
        // its own.
        calendar->setSelectedDate(first);
        DayNameFitter::fit(calendar);
        cardLayout->addWidget(calendar);
        connect(calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
            nameCalendarArrows();
            // When pickDay() moves the calendar it sets the range and reloads itself, so the page
            // change it causes is ignored here.
            if (!movingCalendar)
                showMonth(year, month);
        });
        connect(calendar, &QCalendarWidget::clicked, this, [this](QDate date) { chooseDay(date); });
        // Qt sends this for Enter or a double click. Choosing the same day twice only filters
        // again, so overlapping with clicked does no harm.
        connect(calendar, &QCalendarWidget::activated, this, [this](QDate date) { chooseDay(date); });
        areaLayout->addWidget(calendarCard);
        nameCalendarArrows();

        dayButton = new QPushButton;
        dayButton->setObjectName(QStringLiteral("agenda-pick-day"));
        dayButton->setProperty("role", QStringLiteral("outlined"));
        dayButton->setIcon(MaterialIcon::icon(MaterialIcon::calendar, Theme::secondary));
        connect(dayButton, &QPushButton::clicked, this, [this] { pickDay(); });
        areaLayout->addWidget(dayButton);
    }

    body = new QStackedWidget;
    body->setObjectName(prefix + QStringLiteral("-body"));
    auto* ring = new ProgressRing;
    ring->setObjectName(prefix + QStringLiteral("-loading"));
    loadingPane = centred(ring);
    body->addWidget(loadingPane);
    errorPane = new RetryPane(prefix, [this] { reload(); });
    messageBar = new MessageBar(this);
    body->addWidget(errorPane);

    content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(agenda ? 0 : 16, agenda ? 0 : 16, agenda ? 0 : 16, agenda ? 0 : 16);
    column->setSpacing(8);
    column->addWidget(agenda ? buildPeriodLine() : buildFilters());
    column->addWidget(buildList(), 1);
    body->addWidget(content);
    areaLayout->addWidget(body, 1);

    // Comes after the widgets are built, since it writes to them without checking, apart from
    // those that exist in one form only.
    retranslate();
    if (agenda)
        arrangeCalendar();
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    reload();
}

QString TransportHistoryPage::lingua() const { return session.valueOr(linguaKey, QStringLiteral("PT")); }

QWidget* TransportHistoryPage::buildFilters()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("history-filters"));
    auto* lines = new QVBoxLayout(panel);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);

    const auto pair = [](QWidget* left, QWidget* right, int spacing) {
        auto* row = new QHBoxLayout;
        row->setSpacing(spacing);
        row->addWidget(left, 1);
        row->addWidget(right, 1);
        return row;
    };

    const auto dateButton = [this](const QString& name, bool first) {
        auto* button = new QPushButton;
        button->setObjectName(name);
        button->setProperty("role", QStringLiteral("outlined"));
        button->setMinimumHeight(52);
        // The parameter first hides the page's member of the same name: here it is true for the
        // start button and false for the end button.
        connect(button, &QPushButton::clicked, this, [this, first] { pick(first); });
        return button;
    };
    startButton = dateButton(QStringLiteral("history-start"), true);
    endButton = dateButton(QStringLiteral("history-end"), false);
    lines->addLayout(pair(startButton, endButton, 10));

    const auto textField = [this](const QString& name, QString& filter, bool lowerCase) {
        auto* field = new QLineEdit;
        field->setObjectName(name);
        field->setClearButtonEnabled(true);
        // The filter is a reference to one of the page's own strings, and the page is the
        // connection's context, so the reference stays valid for as long as the handler can run.
        connect(field, &QLineEdit::textChanged, this, [this, &filter, lowerCase](const QString& text) {
            filter = lowerCase ? text.trimmed().toLower() : text.trimmed();
            if (!clearing)
                applyFilter();
        });
        connect(field, &QLineEdit::returnPressed, this, [this] { search(); });
        return field;
    };
    // Only the search text is lowered, because it is compared with lower-case haystacks. The
    // number is matched with its letter case kept, so lowering it here would lose matches.
    numberField = textField(QStringLiteral("history-number"), number, false);
    guideField = textField(QStringLiteral("history-guide"), guide, false);
    lines->addLayout(pair(labelledField(numberCaption, numberField), labelledField(guideCaption, guideField), 12));

    statusBox = new QComboBox;
    statusBox->setObjectName(QStringLiteral("history-status"));
    statusBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    statusBox->setMinimumContentsLength(8);
    // The activated signal comes from the user's choice only, so refilling the box in
    // rebuildStatusBox() does not filter the list again.
    connect(statusBox, &QComboBox::activated, this, [this](int index) {
        status = statusBox->itemData(index).toString();
        applyFilter();
    });
    searchField = textField(QStringLiteral("history-search"), query, true);
    searchField->addAction(MaterialIcon::icon(MaterialIcon::search, Theme::fieldLabel), QLineEdit::LeadingPosition);
    lines->addLayout(pair(labelledField(statusCaption, statusBox), labelledField(searchCaption, searchField), 12));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    clearButton = new QPushButton;
    clearButton->setObjectName(QStringLiteral("history-clear"));
    clearButton->setFlat(true);
    connect(clearButton, &QPushButton::clicked, this, [this] { clearFilters(); });
    buttons->addWidget(clearButton);
    searchButton = new QPushButton;
    searchButton->setObjectName(QStringLiteral("history-search-button"));
    searchButton->setProperty("role", QStringLiteral("filled"));
    connect(searchButton, &QPushButton::clicked, this, [this] { search(); });
    buttons->addWidget(searchButton);
    lines->addLayout(buttons);
    return panel;
}

QWidget* TransportHistoryPage::buildPeriodLine()
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("agenda-period-line"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(4, 0, 0, 0);
    periodLabel = new QLabel;
    periodLabel->setObjectName(QStringLiteral("agenda-period"));
    periodLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    row->addWidget(periodLabel, 1);
    allButton = new QPushButton;
    allButton->setObjectName(QStringLiteral("agenda-all"));
    allButton->setFlat(true);
    connect(allButton, &QPushButton::clicked, this, [this] { chooseDay(std::nullopt); });
    row->addWidget(allButton);
    return line;
}

QWidget* TransportHistoryPage::buildList()
{
    const QString prefix = objectName();
    listStack = new QStackedWidget;
    listStack->setObjectName(prefix + QStringLiteral("-list"));

    emptyLabel = new QLabel;
    emptyLabel->setObjectName(prefix + QStringLiteral("-empty"));
    emptyLabel->setAlignment(Qt::AlignCenter);
    listStack->addWidget(emptyLabel);

    table = new QTableView;
    table->setObjectName(prefix + QStringLiteral("-table"));
    table->setModel(model);
    table->setItemDelegate(new TransportCellDelegate(model, table));
    ListViews::setUpRowTable(table, TransportCellDelegate::rowHeight, this);
    table->setWordWrap(true);
    table->setCursor(Qt::PointingHandCursor);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(table, &QTableView::clicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
    // A reset replaces the rows, so both the column widths and the choice between list and empty
    // text are settled anew.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        fitColumns();
        showList();
    });
    // Titles in another language need other widths.
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fitColumns(); });
    listStack->addWidget(table);

    cards = new QListView;
    cards->setObjectName(prefix + QStringLiteral("-cards"));
    cards->setModel(model);
    // A list view shows a single column. The transport column is 1 in the agenda and 0 in the
    // history, so its place is asked for, not written down.
    cards->setModelColumn(model->columnOf(Column::transport));
    cards->setItemDelegate(new TransportCardDelegate(model, cards));
    ListViews::setUpCardList(cards, this);
    // Items are laid out in batches with event handling between them, so a long list does not
    // block the window while it is laid out.
    cards->setLayoutMode(QListView::Batched);
    cards->setCursor(Qt::PointingHandCursor);
    connect(cards, &QListView::clicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
    listStack->addWidget(cards);

    // Crossing the width limit ends in showList(), which swaps table and cards. Until this line
    // has run listWidth is not available, which is why showList() tests it.
    listWidth = new Breakpoints(listStack, tableWidth, [this](bool) { applyFilter(); });
    return listStack;
}

void TransportHistoryPage::setSession(const StringMap& next)
{
    // In the model, retranslate() reaches only header and tooltip texts; status labels in a new
    // language need the rows prepared again by reload().
    followSession(session, next, [this] { retranslate(); }, [this] { reload(); });
}

void TransportHistoryPage::retranslate()
{
    const ClientTexts texts(lingua());
    const RequestTexts requestTexts(lingua());
    title->setText(texts[agenda ? Key::agenda : Key::history]);
    setIconButtonText(backButton, texts[Key::backToMain]);
    setIconButtonText(refreshButton, requestTexts[RequestKey::refresh]);
    setIconButtonText(exportButton, ExportTexts(lingua()).text(ExportTexts::exportList));
    errorPane->setTexts(texts[Key::transportsError], requestTexts[RequestKey::retry]);
    emptyLabel->setText(texts[Key::empty]);
    // The model answers with headerDataChanged, which makes fitColumns() run for the new titles.
    model->setLingua(lingua());

    // Month and day names, and the first day of the week, follow the page's language.
    const QLocale locale = requestTexts.locale();
    setLocale(locale);
    if (calendar) {
        calendar->setLocale(locale);
        calendar->setFirstDayOfWeek(locale.firstDayOfWeek());
    }
    if (allButton)
        allButton->setText(requestTexts[RequestKey::all]);
    // These fields are built by buildFilters(), which only the history calls; in the agenda the
    // pointers lead nowhere.
    if (!agenda) {
        numberCaption->setText(QStringLiteral("OS"));
        numberField->setAccessibleName(QStringLiteral("OS"));
        guideCaption->setText(requestTexts[RequestKey::guide]);
        guideField->setAccessibleName(requestTexts[RequestKey::guide]);
        statusCaption->setText(texts[Key::status]);
        statusBox->setAccessibleName(texts[Key::status]);
        searchCaption->setText(requestTexts[RequestKey::search]);
        searchField->setAccessibleName(requestTexts[RequestKey::search]);
        clearButton->setText(requestTexts[RequestKey::clear]);
        searchButton->setText(requestTexts[RequestKey::search]);
        rebuildStatusBox();
    }
    showPeriod();
}

void TransportHistoryPage::showPeriod()
{
    const QString range = isoDate(first) + QStringLiteral(" — ") + isoDate(last);
    if (agenda) {
        periodLabel->setText(chosenDay ? isoDate(*chosenDay) : range);
        dayButton->setText(range);
        // "All" turns itself off: its focus goes to the calendar, not to the next control.
        if (!chosenDay && allButton->hasFocus() && calendar->isVisible())
            calendar->setFocus(Qt::OtherFocusReason);
        allButton->setEnabled(chosenDay.has_value());
        markChosenDay();
        return;
    }
    const ClientTexts texts(lingua());
    startButton->setText(texts[Key::start] + QLatin1Char('\n') + isoDate(first));
    endButton->setText(texts[Key::end] + QLatin1Char('\n') + isoDate(last));
    startButton->setAccessibleName(texts[Key::start] + QLatin1Char(' ') + isoDate(first));
    endButton->setAccessibleName(texts[Key::end] + QLatin1Char(' ') + isoDate(last));
}

void TransportHistoryPage::nameCalendarArrows()
{
    // The month arrows show only an icon; a screen reader says the month they lead to.
    if (!calendar)
        return;
    // Counting months from the first day keeps every step valid and carries the year: with January
    // 2024 shown, the arrows lead to December 2023 and February 2024.
    const QDate shown(calendar->yearShown(), calendar->monthShown(), 1);
    const QLocale locale = calendar->locale();
    const auto name = [&locale](const char* arrow, QDate month, QCalendarWidget* owner) {
        // The arrows are private children of Qt's calendar, found by object name. If a Qt version
        // names them otherwise, they merely go without these texts.
        if (auto* button = owner->findChild<QAbstractButton*>(QLatin1String(arrow)))
            button->setAccessibleName(locale.standaloneMonthName(month.month()) + QLatin1Char(' ') + QString::number(month.year()));
    };
    name("qt_calendar_prevmonth", shown.addMonths(-1), calendar);
    name("qt_calendar_nextmonth", shown.addMonths(1), calendar);
}

void TransportHistoryPage::markChosenDay()
{
    // A month calendar always has a selected date, and moves it along to a new
    // month; without a chosen day the selection is drawn as a plain day.
    auto* days = calendar ? calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")) : nullptr;
    // The day grid is found by Qt's internal name as well; without it the selection keeps its
    // usual look.
    if (!days)
        return;
    // Colours are taken from the calendar's own palette, which is never changed here. Reading them
    // back from the grid would lose the real highlight after the first time it was painted over.
    const QPalette normal = calendar->palette();
    QPalette palette = days->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, normal.color(group, chosenDay ? QPalette::Highlight : QPalette::Base));
        palette.setColor(group, QPalette::HighlightedText,
                         normal.color(group, chosenDay ? QPalette::HighlightedText : QPalette::Text));
    }
    days->setPalette(palette);
}

void TransportHistoryPage::exportList()
{
    // Only the first day of the range goes into the name: an agenda read from 1 May 2024 gives
    // agenda-2024-05-01.csv.
    const QString name = (agenda ? QStringLiteral("agenda-") : QStringLiteral("history-"))
        + first.toString(Qt::ISODate) + QStringLiteral(".csv");
    if (!CsvExport::save(this, *model, RequestTexts(lingua()).locale(), name))
        messageBar->showMessage(ExportTexts(lingua()).text(ExportTexts::notSaved));
}

QCoro::Task<void> TransportHistoryPage::reload()
{
    // Taking a new number makes every read still under way outdated. Each one compares its number
    // after a wait and leaves the page alone if it differs.
    const int mine = ++generation;
    loading = true;
    failed = false;
    exportButton->setEnabled(false);
    body->setCurrentWidget(loadingPane);

    // The page can be deleted while the coroutine waits, so after each wait this pointer is tested
    // before any member is touched, generation included.
    const QPointer<TransportHistoryPage> self(this);
    // Kept in the coroutine's frame, so it lives until the read is over even if the page goes
    // first.
    const ClientService service(session);
    // Reading, parsing and everything the list needs run on the thread pool;
    // the page takes the finished list in one swap.
    struct Read {
        TransportListModel::Prepared list;
        std::vector<std::pair<QString, StringMap>> statuses;
    };
    std::optional<Read> read;
    try {
        std::vector<StringMap> rows = co_await service.history(first, last);
        // The page may have closed, or a newer read begun, while the reply came.
        if (!self || generation != mine)
            co_return;
        // Language, filter and form are read here, before the work leaves the page's thread, and
        // travel inside the lambda. It holds no pointer to the page, so it can finish after the
        // page has closed.
        auto prepare = [rows = std::move(rows), language = lingua(), filter = model->filter(),
                        statuses = !agenda]() mutable {
            Read made;
            // The status rows are copied out first, because the next step moves the rows into the
            // list.
            if (statuses)
                made.statuses = statusRowsOf(rows);
            made.list = TransportListModel::prepare(std::move(rows), language, filter);
            return made;
        };
        auto preparing = OffThread::run(std::move(prepare));
        read = co_await std::move(preparing);
    } catch (...) {
        // Every failure shows the page's own text; filters, dates and day stay.
        read.reset();
    }
    // A second wait has passed, or an exception skipped the first test, so the check is repeated.
    // A finished list that nobody wants is handed over for disposal instead of being freed here.
    if (!self || generation != mine) {
        if (read)
            OffThread::dispose(std::move(*read), true);
        co_return;
    }
    loading = false;
    failed = !read;
    if (failed) {
        body->setCurrentWidget(errorPane);
        co_return;
    }
    statusRows = std::move(read->statuses);
    // Runs before applyFilter(), since a status missing from the new reply is cleared here and
    // must not go on filtering the rows.
    if (!agenda)
        rebuildStatusBox();
    model->setPrepared(std::move(read->list));
    // The list was prepared with the model's filter of that moment. pickDay() and showMonth()
    // change the chosen day without filtering, so this call is what brings their change into the
    // model.
    applyFilter();
    body->setCurrentWidget(content);
    exportButton->setEnabled(true);
}

// Rows with the codes F, A, F give two entries: F with the third row, then A. Replacing the row
// inside its entry keeps the order of first appearance. The search is linear, which suits the
// short list of codes.
std::vector<std::pair<QString, StringMap>> TransportHistoryPage::statusRowsOf(const std::vector<StringMap>& rows)
{
    std::vector<std::pair<QString, StringMap>> found;
    for (const StringMap& row : rows) {
        const QString code = row.valueOr(QStringLiteral("Estado"), QString());
        // An empty code cannot be an entry of its own, because the box uses the empty value for
        // showing every status.
        if (code.isEmpty())
            continue;
        const auto same = std::find_if(found.begin(), found.end(), [&code](const auto& entry) { return entry.first == code; });
        if (same == found.end())
            found.emplace_back(code, row);
        else
            same->second = row;
    }
    return found;
}

void TransportHistoryPage::rebuildStatusBox()
{
    // Every status of the reply, labelled by its last row, in order of first appearance.
    std::vector<std::pair<QString, QString>> options;
    const StatusTexts statusTexts(lingua());
    const auto put = [&options](const QString& code, const QString& label) {
        for (auto& option : options) {
            if (option.first == code) {
                option.second = label;
                return;
            }
        }
        options.emplace_back(code, label);
    };
    for (const auto& [code, row] : statusRows)
        put(code, statusTexts.label(row));
    // Before the first reply there are no status rows, and without this entry the test below would
    // clear the filter the page was opened with. If a row already supplied the code, its label is
    // replaced by the standard one.
    if (initialStatus == completed)
        put(completed, statusTexts[StatusTexts::Key::completed]);
    // A status that is no longer offered is dropped, so the list cannot be narrowed by something
    // the box does not show.
    const bool known = std::any_of(options.begin(), options.end(),
                                   [this](const auto& option) { return option.first == status; });
    if (!known)
        status.clear();

    const QSignalBlocker quiet(statusBox);
    statusBox->clear();
    statusBox->addItem(RequestTexts(lingua())[RequestKey::all], QString());
    // A status the platform describes in its own words is shown as typed.
    for (const auto& [code, label] : options)
        statusBox->addItem(ShownText::of(label), code);
    // findData() gives -1 when nothing matches; max turns that into 0, the entry for every status.
    statusBox->setCurrentIndex(std::max(0, statusBox->findData(status)));
}

void TransportHistoryPage::applyFilter()
{
    // The values follow the member order of Filter. The first four are all strings, so a swapped
    // pair would compile and filter by the wrong field.
    model->setFilter({query, number, guide, status, chosenDay});
    showList();
}

void TransportHistoryPage::showList()
{
    // A long list may still be filtering; the last shown rows stay until it lands.
    if (model->rowCount() == 0 && !model->isFiltering())
        listStack->setCurrentWidget(emptyLabel);
    else
        listStack->setCurrentWidget(listWidth && listWidth->reached(tableWidth) ? static_cast<QWidget*>(table)
                                                                                 : cards);
}

void TransportHistoryPage::search()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // The three texts are taken from the fields again and applied to the rows already held; no new
    // read is made.
    query = searchField->text().trimmed().toLower();
    number = numberField->text().trimmed();
    guide = guideField->text().trimmed();
    applyFilter();
}

void TransportHistoryPage::clearFilters()
{
    {
        // Not with signals blocked: the fields' clear buttons follow their text.
        const QScopedValueRollback once(clearing, true);
        // Each field that loses its text would start a filter pass through its handler. The flag
        // holds those back, and one pass at the end covers them all.
        for (QLineEdit* field : {numberField, guideField, searchField})
            field->clear();
    }
    query.clear();
    number.clear();
    guide.clear();
    status.clear();
    chosenDay.reset();
    // With the status empty, rebuilding the box also puts its selection back on the first entry.
    rebuildStatusBox();
    applyFilter();
}

// Only stores and shows the dates. The rows still belong to the old range until the caller runs
// reload().
void TransportHistoryPage::setRange(QDate start, QDate end)
{
    first = start;
    last = end;
    showPeriod();
}

void TransportHistoryPage::pick(bool choosingStart)
{
    const RequestTexts requestTexts(lingua());
    // The dialog is named after the date it changes, in the page's language.
    const DateDialog::Request request{choosingStart ? first : last,
                                      firstDate,
                                      lastDate,
                                      requestTexts.locale(),
                                      ClientTexts(lingua())[choosingStart ? Key::start : Key::end],
                                      requestTexts[RequestKey::confirm],
                                      requestTexts[RequestKey::cancel]};
    const QPointer<TransportHistoryPage> self(this);
    DateDialog::ask(this, request, [self, choosingStart](QDate chosen) {
        // The answer may arrive after the page has closed, so the pointer is tested before the
        // page's dates are read.
        if (!self || !chosen.isValid())
            return;
        const QDate start = choosingStart ? chosen : self->first;
        QDate end = choosingStart ? self->last : chosen;
        // The start wins over the end. With 10 to 15 May, choosing 20 May as start gives 20 to 20
        // May, and choosing 5 May as end gives 10 to 10 May.
        if (end < start)
            end = start;
        self->chosenDay.reset();
        self->setRange(start, end);
        self->reload();
    });
}

void TransportHistoryPage::pickDay()
{
    const RequestTexts requestTexts(lingua());
    const DateDialog::Request request{chosenDay.value_or(first),
                                      firstDate,
                                      lastDate,
                                      requestTexts.locale(),
                                      ClientTexts(lingua())[Key::agenda],
                                      requestTexts[RequestKey::confirm],
                                      requestTexts[RequestKey::cancel]};
    const QPointer<TransportHistoryPage> self(this);
    DateDialog::ask(this, request, [self](QDate chosen) {
        if (!self || !chosen.isValid())
            return;
        self->chosenDay = chosen;
        // The whole month is read although one day is shown: 17 May reads 1 to 31 May and filters
        // to the 17th, so the button for all days can show the rest without another read.
        self->setRange(monthStart(chosen), monthEnd(chosen));
        if (self->calendar) {
            // Selecting a day in another month turns the calendar's page. Unguarded, showMonth()
            // would then clear the day just chosen and start a read of its own.
            self->movingCalendar = true;
            self->calendar->setSelectedDate(chosen);
            self->movingCalendar = false;
        }
        self->reload();
    });
}

void TransportHistoryPage::chooseDay(std::optional<QDate> day)
{
    // Narrows the rows already read, or shows them all when no day is given; the range stays as it
    // is.
    chosenDay = day;
    showPeriod();
    applyFilter();
}

void TransportHistoryPage::showMonth(int year, int month)
{
    const QDate start(year, month, 1);
    if (!start.isValid())
        return;
    // A day kept from the old month would filter out every row of the new one.
    chosenDay.reset();
    setRange(start, monthEnd(start));
    reload();
}

void TransportHistoryPage::openRow(int shown)
{
    // The position counts shown rows, and a filter may have shortened the list since the view
    // produced it.
    if (shown < 0 || shown >= model->rowCount())
        return;
    openDetail(model->row(shown).valueOr(QStringLiteral("Agenda"), QString()));
}

void TransportHistoryPage::openDetail(const QString& transport)
{
    // A second click while the detail is opening would stack a second copy.
    if (detailPage || !openOnTop)
        return;
    const QPointer<TransportHistoryPage> self(this);
    // The callback gets its own copy of the session and a guarded pointer, so it can still build
    // the detail page if this page has gone by then.
    const StringMap pageSession = session;
    openOnTop([self, pageSession, transport](std::function<void()> close) -> QWidget* {
        auto* page = new TransportDetailPage(pageSession, transport, std::move(close));
        if (self)
            self->detailPage = page;
        return page;
    });
}

void TransportHistoryPage::arrangeCalendar()
{
    if (!agenda)
        return;
    CalendarPlace place = CalendarPlace::button;
    // Width is tried first, so a page that is both wide and high gets the calendar beside the
    // list. One too narrow and too low for either place falls back to the day button.
    if (width() >= calendarBesideWidth)
        place = CalendarPlace::beside;
    else if (height() >= calendarAboveHeight)
        place = CalendarPlace::above;
    // Every resize leads here; leaving early keeps the layout untouched until the calendar really
    // has to move.
    if (calendarPlace == place)
        return;
    calendarPlace = place;
    // The cast relies on the constructor giving this area a QBoxLayout.
    auto* areaLayout = static_cast<QBoxLayout*>(area->layout());
    areaLayout->setDirection(place == CalendarPlace::beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    areaLayout->setSpacing(place == CalendarPlace::beside ? 12 : 8);
    calendarCard->setVisible(place != CalendarPlace::button);
    dayButton->setVisible(place == CalendarPlace::button);
    if (place == CalendarPlace::beside) {
        calendarCard->setFixedWidth(calendarWidth);
        // A fixed height sets both minimum and maximum, so both are released here, just as the
        // other branch releases the fixed width. Otherwise the card would keep the limits of its
        // former place.
        calendarCard->setMinimumHeight(0);
        calendarCard->setMaximumHeight(QWIDGETSIZE_MAX);
        areaLayout->setAlignment(calendarCard, Qt::AlignTop);
    } else {
        calendarCard->setMinimumWidth(0);
        calendarCard->setMaximumWidth(QWIDGETSIZE_MAX);
        calendarCard->setFixedHeight(calendarHeight);
        areaLayout->setAlignment(calendarCard, {});
    }
}

QSize TransportHistoryPage::minimumSizeHint() const
{
    // With the calendar above the list the layout needs more height than the
    // point where the calendar gives way to a button; asking for it would keep
    // the window from ever getting that low.
    const QSize laidOut = QWidget::minimumSizeHint();
    if (!agenda)
        return laidOut;
    // One unit below the limit is enough: at that height the test in arrangeCalendar() fails and,
    // on a narrow page, the button replaces the calendar.
    return {laidOut.width(), std::min(laidOut.height(), calendarAboveHeight - 1)};
}

void TransportHistoryPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeCalendar();
}

bool TransportHistoryPage::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == table || watched == cards) && isActivationKey(event)) {
        const auto* view = static_cast<QAbstractItemView*>(watched);
        // Without a current row the key is not consumed and goes on to the view as usual.
        if (view->currentIndex().isValid()) {
            openRow(view->currentIndex().row());
            return true;
        }
    }
    // The viewport is watched, not the table, because a scroll bar appearing changes the room for
    // columns while the table keeps its size.
    if (watched == table->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void TransportHistoryPage::fitColumns()
{
    // Positions are translated by the model, so one set of widths serves both forms. The base
    // widths add up to 858 in the history and, with the selection box, to 902 in the agenda.
    ListViews::fitColumns(
        table, model->columnCount(), [this](int i) { return columnWidth(model->column(i)); },
        [this](int i) { return model->column(i) == Column::origin || model->column(i) == Column::destination; });
}
