/*
 * Runs one finance screen, debts or statement: filters on top, and below them a pane for loading,
 * error, empty or rows. load() and loadAddresses() are coroutines that wait on the service, store
 * the answer in the page and call refresh(), which alone chooses the pane. Before they touch the
 * page again they check that it still exists and that the answer is still wanted; for the rows a
 * generation number tells. printRow() lets one document through at a time and tells the grid
 * through the same refresh().
 */
#include "finance_page.h"

#include "core/current_account_rows.h"
#include "finance_grid.h"
#include "finance_service.h"
#include "service/off_thread.h"
#include "finance_texts.h"
#include "widgets/theme.h"
#include "platform/platform.h"
#include "widgets/centred.h"
#include "widgets/app_bar.h"
#include "widgets/date_dialog.h"
#include "widgets/material_icon.h"
#include "widgets/message_bar.h"
#include "widgets/csv_export.h"
#include "finance_grid_model.h"
#include "widgets/icon_button_text.h"
#include "core/export_texts.h"
#include "core/request_texts.h"
#include "widgets/progress_ring.h"
#include "widgets/shown_text.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Key = FinanceTexts::Key;

const QString linguaKey = QStringLiteral("Lingua");
// The value of the first entry in the address box, and what an empty or missing code falls back
// to.
const QString allAddresses = QStringLiteral("%");

QString isoDate(QDate date) { return date.toString(Qt::ISODate); }

// Gives an invalid date for text that is not an ISO date; callers test isValid().
QDate readDate(const QString& text) { return QDate::fromString(text, Qt::ISODate); }


QLabel* fieldLabel()
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setProperty("role", QStringLiteral("fieldLabel"));
    return label;
}

QLabel* centredText(const QString& objectName)
{
    // Also used for the platform's own error text, which is shown as typed.
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Debts start two years back, statements three months back. From 31 January 2024 the month goes 1
// - 3 = -2, then + 12 gives 10 and the year 2023: 31 October 2023.
QDate financeStart(QDate now, bool debt)
{
    int year = now.year();
    int month = now.month();
    if (debt) {
        year -= 2;
    } else {
        month -= 3;
        if (month < 1) {
            month += 12;
            year -= 1;
        }
    }
    // The first of the month always exists, so it can tell the month's length. 31 May 2024 less
    // three months would be 31 February, so the day is held at 29. Likewise 29 February 2024 gives
    // 28 February 2022 for debts.
    const QDate anchor(year, month, 1);
    return QDate(year, month, std::min(now.day(), anchor.daysInMonth()));
}

FinanceGridModel::Rows FinancePage::noRows()
{
    // One empty list shared by all callers. It stands in for null, so shownRows can be
    // dereferenced without a check after a failed load.
    static const FinanceGridModel::Rows none = std::make_shared<const std::vector<StringMap>>();
    return none;
}

qint64 FinancePage::documentCount(const std::vector<StringMap>& rows)
{
    // Rows whose Documento does not pass this test are still listed, so the summary can show a
    // smaller number than the table has rows.
    return std::count_if(rows.begin(), rows.end(), [](const StringMap& row) {
        return isPositiveInteger(row.valueOr(QStringLiteral("Documento"), QString()));
    });
}

// Builds the widgets first, then fills in dates and texts, and only then loads: refresh() and
// retranslate() use widgets from all parts of the page, and load() would stop at its date check if
// the two fields were still empty.
FinancePage::FinancePage(StringMap session, bool debt, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), session(std::move(session)), debt(debt), onBack(std::move(onBack))
{
    setObjectName(debt ? QStringLiteral("finance-debt") : QStringLiteral("finance-statement"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new AppBar(QStringLiteral("finance"), this->onBack);
    backButton = bar->backButton();
    title = bar->titleLabel();
    exportButton = bar->addIconAction(QStringLiteral("export"), MaterialIcon::download, [this] { exportList(); });
    refreshButton = bar->addIconAction(QStringLiteral("refresh"), MaterialIcon::refresh, [this] { load(); });
    layout->addWidget(bar);

    body = new QStackedWidget;
    layout->addWidget(body, 1);

    deniedLabel = centredText(QStringLiteral("finance-denied"));
    // Index 0 of body; the main part added below is index 1. refresh() switches by these numbers,
    // so the order must stay.
    body->addWidget(deniedLabel);

    auto* main = new QWidget;
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* filters = new QFrame;
    filters->setObjectName(QStringLiteral("finance-filters"));
    filters->setProperty("role", QStringLiteral("card"));
    filters->setStyleSheet(QStringLiteral("#finance-filters { border: 1px solid %1; }").arg(Theme::fieldOutline.name()));
    buildFilters(filters);
    column->addWidget(filters);

    auto* results = new QFrame;
    results->setObjectName(QStringLiteral("finance-results"));
    results->setProperty("role", QStringLiteral("card"));
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    content = new QStackedWidget;
    resultsLayout->addWidget(content);

    auto* ring = new ProgressRing;
    ring->setObjectName(QStringLiteral("finance-loading"));
    loadingPane = centred(ring);
    content->addWidget(loadingPane);

    errorLabel = centredText(QStringLiteral("finance-error"));
    retryButton = new QPushButton;
    retryButton->setObjectName(QStringLiteral("finance-retry"));
    retryButton->setProperty("role", QStringLiteral("outlined"));
    connect(retryButton, &QPushButton::clicked, this, [this] { load(); });
    errorPane = new QWidget;
    auto* errorLayout = new QVBoxLayout(errorPane);
    errorLayout->addStretch();
    errorLayout->addWidget(errorLabel);
    errorLayout->addWidget(retryButton, 0, Qt::AlignHCenter);
    errorLayout->addStretch();
    content->addWidget(errorPane);

    emptyLabel = centredText(QStringLiteral("finance-empty"));
    content->addWidget(emptyLabel);

    rowsPane = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rowsPane);
    rowsLayout->setContentsMargins(0, 8, 0, 0);
    rowsLayout->setSpacing(8);
    summary = new QLabel;
    summary->setTextFormat(Qt::PlainText);
    summary->setObjectName(QStringLiteral("finance-summary"));
    summary->setStyleSheet(QStringLiteral("font-size: 12px; color: %1; padding-left: 8px;").arg(Theme::fieldLabel.name()));
    rowsLayout->addWidget(summary);
    grid = new FinanceGrid([this](const StringMap& row) { printRow(row); });
    rowsLayout->addWidget(grid, 1);
    content->addWidget(rowsPane);

    column->addWidget(results, 1);
    body->addWidget(main);

    messageBar = new MessageBar(this);
    messageBar->setObjectName(QStringLiteral("finance-message"));

    const QDate today = QDate::currentDate();
    startField->setText(isoDate(financeStart(today, debt)));
    endField->setText(isoDate(today));

    retranslate();
    if (allowed()) {
        load();
        loadAddresses();
    }
    refresh();
}

void FinancePage::buildFilters(QWidget* card)
{
    auto* layout = new QGridLayout(card);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);

    const auto dateField = [this](const QString& objectName, bool first) {
        auto* field = new QLineEdit;
        field->setObjectName(objectName);
        field->setReadOnly(true);
        // Read-only only to typing: a click opens the date dialog.
        field->setProperty("role", QStringLiteral("picker"));
        field->setCursor(Qt::PointingHandCursor);
        auto* calendar = field->addAction(MaterialIcon::icon(MaterialIcon::calendar, Theme::secondary),
                                          QLineEdit::TrailingPosition);
        // The calendar icon is a button of its own inside the field, so its clicks do not reach
        // the field's event filter and need this connection.
        connect(calendar, &QAction::triggered, this, [this, first] { pick(first); });
        field->installEventFilter(this);
        return field;
    };
    startLabel = fieldLabel();
    endLabel = fieldLabel();
    addressLabel = fieldLabel();
    startField = dateField(QStringLiteral("finance-start"), true);
    endField = dateField(QStringLiteral("finance-end"), false);
    startLabel->setBuddy(startField);
    endLabel->setBuddy(endField);

    addressBox = new QComboBox;
    addressBox->setObjectName(QStringLiteral("finance-address-") + address);
    // The box is sized for 12 characters, not for its longest address, so one long address cannot
    // widen the page.
    addressBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    addressBox->setMinimumContentsLength(12);
    addressBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addressBox->view()->setTextElideMode(Qt::ElideRight);
    addressLabel->setBuddy(addressBox);
    // Runs when the user picks an entry; fillAddresses() blocks it while it rebuilds the list.
    // Choosing an address only stores it: the rows change at the next load().
    connect(addressBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString code = index < 0 ? QString() : addressBox->itemData(index).toString();
        address = code.isEmpty() ? allAddresses : code;
        addressBox->setObjectName(QStringLiteral("finance-address-") + address);
    });

    searchButton = new QPushButton;
    searchButton->setObjectName(QStringLiteral("finance-search"));
    searchButton->setProperty("role", QStringLiteral("filled"));
    connect(searchButton, &QPushButton::clicked, this, [this] { load(); });

    addressRetry = new QPushButton;
    addressRetry->setObjectName(QStringLiteral("finance-address-retry"));
    addressRetry->setFlat(true);
    addressRetry->setCursor(Qt::PointingHandCursor);
    connect(addressRetry, &QPushButton::clicked, this, [this] { loadAddresses(); });

    layout->addWidget(startLabel, 0, 0);
    layout->addWidget(endLabel, 0, 1);
    layout->addWidget(startField, 1, 0);
    layout->addWidget(endField, 1, 1);
    layout->addWidget(addressLabel, 2, 0, 1, 2);
    layout->addWidget(addressBox, 3, 0);
    layout->addWidget(searchButton, 3, 1);
    layout->addWidget(addressRetry, 4, 0, 1, 2, Qt::AlignLeft);
    fillAddresses();
}

QString FinancePage::lingua() const { return session.valueOr(linguaKey, QStringLiteral("PT")); }

bool FinancePage::allowed() const { return FinanceService(session).allowed(); }

void FinancePage::setSession(const StringMap& next)
{
    // The first callback redraws from what has been read, with a new grid model because headings
    // and amounts depend on the language. The second goes back to the service, and only when the
    // session allows it.
    const bool changed = followSession(
        session, next,
        [this] {
            retranslate();
            grid->setRows(shownRows, debt, lingua());
        },
        [this] {
            if (allowed()) {
                load();
                loadAddresses();
            }
        });
    if (changed)
        refresh();
}

QCoro::Task<void> FinancePage::load()
{
    const QString start = startField->text();
    const QString end = endField->text();
    const QDate first = readDate(start);
    const QDate last = readDate(end);
    // Equal dates are accepted, as a list of one day. A refused range leaves shownRows as it was;
    // the error pane covers it and showsRows() keeps it from being exported.
    if (!first.isValid() || !last.isValid() || first > last) {
        error = FinanceTexts(lingua())[Key::dates];
        refresh();
        co_return;
    }
    // If a session change starts load 2 while load 1 is waiting, load 1 comes back with 1 against
    // a generation of 2 and drops its answer. loading stays true until the newest load ends it.
    const int mine = ++generation;
    loading = true;
    error.reset();
    refresh();

    // The page can be destroyed during a wait, so after one its members may be touched only once
    // self has been tested. The service is a local built from the session, so it does not live in
    // the page.
    QPointer<FinancePage> self(this);
    const FinanceService service(session);
    std::optional<std::pair<FinanceGridModel::Rows, qint64>> result;
    try {
        std::vector<StringMap> rows = co_await service.read(address, debt, start, end);
        // Counting needs the rows alone, so it can run off the window's thread. It comes before
        // the move, which empties rows; from then on the list is const and shared with the grid.
        auto count = [rows = std::move(rows)]() mutable {
            const qint64 documents = documentCount(rows);
            return std::pair(std::make_shared<const std::vector<StringMap>>(std::move(rows)), documents);
        };
        auto counting = OffThread::run(std::move(count));
        result = co_await std::move(counting);
    } catch (...) {
        // Whatever went wrong, the page shows its own text, never the failure's.
        result.reset();
    }
    // self comes first in the test: generation belongs to the page, which may be gone.
    if (!self || generation != mine) {
        if (result)
            OffThread::dispose(std::move(result->first), true);
        co_return;
    }
    if (!result)
        error = FinanceTexts(lingua())[Key::error];
    // After a failure the earlier rows go too, so no list from other filters stays behind the
    // error.
    FinanceGridModel::Rows old = std::exchange(shownRows, result ? std::move(result->first) : noRows());
    shownDocuments = result ? result->second : 0;
    loading = false;
    grid->setRows(shownRows, debt, lingua());
    // The grid has let go of the old rows: they are freed on the thread pool.
    // Moved, not copied: a copy left here would free them on this thread.
    const bool large = old->size() > 1000;
    OffThread::dispose(std::move(old), large);
    refresh();
}

QCoro::Task<void> FinancePage::loadAddresses()
{
    const FinanceService service(session);
    // Remembered so that an answer in a language the session has since left is dropped.
    const QString language = service.language();
    QPointer<FinancePage> self(this);
    std::optional<std::vector<StringMap>> result;
    try {
        result = co_await service.addresses();
    } catch (...) {
        result.reset();
    }
    if (!self || FinanceService(session).language() != language)
        co_return;
    if (result) {
        addressRows = std::move(*result);
        addressesFailed = false;
        fillAddresses();
    } else {
        // Addresses read earlier stay in the box; only the retry button appears.
        addressesFailed = true;
    }
    refresh();
}

void FinancePage::pick(bool first)
{
    QLineEdit* field = first ? startField : endField;
    const QDate written = readDate(field->text());
    const FinanceTexts texts(lingua());
    // The dialog is named after the field it fills, in the page's language.
    DateDialog::Request request{written.isValid() ? written : QDate::currentDate(),
                                QDate(1900, 1, 1),
                                QDate(2100, 1, 1),
                                texts.locale(),
                                texts[first ? Key::start : Key::end],
                                texts[Key::confirm],
                                texts[Key::cancel]};
    // The answer comes through a callback, when the field may be gone. A chosen date is only
    // written in the field; the next load() reads it.
    const QPointer<QLineEdit> guard(field);
    DateDialog::ask(this, request, [guard](QDate chosen) {
        if (guard && chosen.isValid())
            guard->setText(isoDate(chosen));
    });
}

// The row is taken by value because the coroutine outlives the click: the grid may drop the
// button, and the row it holds, during the wait.
QCoro::Task<void> FinancePage::printRow(StringMap row)
{
    // printing doubles as the lock. It counts as set even with an empty Documento, so a second
    // click is ignored until the reset at the end.
    if (printing)
        co_return;
    printing = row.valueOr(QStringLiteral("Documento"), QString());
    refresh();

    QPointer<FinancePage> self(this);
    const FinanceService service(session);
    bool failed = false;
    try {
        const QUrl copy = co_await service.printDocument(row);
        if (!self)
            co_return;
        // A browser that could not be started is a failure too.
        failed = !Platform::urlLauncher().open(copy);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        messageBar->showMessage(FinanceTexts(lingua())[Key::error]);
    // Reached after success and failure alike; without it every print button would stay disabled.
    printing.reset();
    refresh();
}

bool FinancePage::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event here, so the field does not act on it as well. Other keys,
    // such as Tab, go on as usual.
    if (watched == startField || watched == endField) {
        const bool first = watched == startField;
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            pick(first);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                pick(first);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FinancePage::retranslate()
{
    const FinanceTexts texts(lingua());
    title->setText(texts[debt ? Key::debt : Key::statement]);
    backButton->setToolTip(texts[Key::back]);
    backButton->setAccessibleName(texts[Key::back]);
    refreshButton->setToolTip(texts[Key::retry]);
    refreshButton->setAccessibleName(texts[Key::retry]);
    setIconButtonText(exportButton, ExportTexts(lingua()).text(ExportTexts::exportList));
    deniedLabel->setText(texts[Key::denied]);
    startLabel->setText(texts[Key::start]);
    endLabel->setText(texts[Key::end]);
    addressLabel->setText(texts[Key::address]);
    startField->setAccessibleName(texts[Key::start]);
    endField->setAccessibleName(texts[Key::end]);
    addressBox->setAccessibleName(texts[Key::address]);
    searchButton->setText(texts[Key::search]);
    addressRetry->setText(texts[Key::address] + QStringLiteral(" · ") + texts[Key::retry]);
    retryButton->setText(texts[Key::retry]);
    emptyLabel->setText(texts[Key::empty]);
    // The first entry's text depends on the language, so the list is rebuilt; the chosen address
    // is kept.
    fillAddresses();
}

void FinancePage::fillAddresses()
{
    // clear() and the first addItem() change the current index. Unblocked, their signals would set
    // address back to all and lose the user's choice before findData() looks for it.
    const QSignalBlocker blocker(addressBox);
    addressBox->clear();
    addressBox->addItem(FinanceTexts(lingua())[Key::all], allAddresses);
    for (const StringMap& row : addressRows) {
        // The platform's address, shown as typed; the code it selects is kept whole.
        const QString label = row.valueOr(QStringLiteral("Morada"), QString()).simplified();
        addressBox->addItem(ShownText::of(label), row.valueOr(QStringLiteral("Codigo_Morada"), QString()));
        addressBox->setItemData(addressBox->count() - 1, ShownText::tooltip(label), Qt::ToolTipRole);
    }
    // An address missing from the new list falls back to the first entry, index 0. The object name
    // is set by hand because the blocked signal cannot do it.
    const int selected = addressBox->findData(address);
    if (selected < 0)
        address = allAddresses;
    addressBox->setCurrentIndex(std::max(selected, 0));
    addressBox->setObjectName(QStringLiteral("finance-address-") + address);
}

bool FinancePage::showsRows() const
{
    // Only the list on screen is exported: never the one an error, a refused
    // date range or a load in progress has replaced.
    return !loading && !error && !shownRows->empty() && grid->model() && grid->model()->rowCount() > 0;
}

void FinancePage::exportList()
{
    if (!showsRows())
        return;
    // For example debt-2024-05-31.csv. The export is given the grid's model, so this page does not
    // read the rows from the service again.
    const QString name = (debt ? QStringLiteral("debt-") : QStringLiteral("statement-"))
        + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".csv");
    if (!CsvExport::save(this, *grid->model(), RequestTexts(lingua()).locale(), name))
        messageBar->showMessage(ExportTexts(lingua()).text(ExportTexts::notSaved));
}

// Brings the widgets in line with the page's state, so a method that changes loading, error,
// printing or the rows has to call it afterwards.
void FinancePage::refresh()
{
    const bool open = allowed();
    refreshButton->setEnabled(open && !loading);
    exportButton->setEnabled(open && showsRows());
    body->setCurrentIndex(open ? 1 : 0);
    startField->setEnabled(!loading);
    endField->setEnabled(!loading);
    addressBox->setEnabled(!loading);
    searchButton->setEnabled(!loading);
    addressRetry->setVisible(addressesFailed);

    // The order decides which state wins: loading hides an old error, and an error hides rows that
    // are still held, as after a refused date range.
    if (loading) {
        content->setCurrentWidget(loadingPane);
    } else if (error) {
        errorLabel->setText(ShownText::of(*error));
        content->setCurrentWidget(errorPane);
    } else if (shownRows->empty()) {
        content->setCurrentWidget(emptyLabel);
    } else {
        summary->setText(QStringLiteral("EUR · ") + FinanceTexts(lingua()).recordCount(debt, shownDocuments));
        content->setCurrentWidget(rowsPane);
    }
    // The grid's buttons follow printing from here, so a set or reset takes effect only at the
    // next refresh().
    grid->setPrinting(printing);
}
