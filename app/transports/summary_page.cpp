/*
 * Shows the figures of one summary read as clickable tiles and charts, with a loading pane and an
 * error text as the other two states of a stacked body. load() awaits the read and hands its
 * result to showData(), which builds the whole scrolled content anew; placeTiles() then positions
 * the tiles by hand, again after each resize or column change. Clicks and keys on tiles arrive
 * through eventFilter(), which passes the tile's section number to onOpen. A generation counter
 * decides which of several overlapping reads may touch the page.
 */
#include "summary_page.h"

#include "cargo_chart.h"
#include "core/app_formats.h"
#include "core/client_texts.h"
#include "core/request_texts.h"
#include "widgets/figure_label.h"
#include "widgets/theme.h"
#include "core/current_account_rows.h"
#include "widgets/centred.h"
#include "widgets/app_bar.h"
#include "widgets/breakpoints.h"
#include "widgets/material_icon.h"
#include "widgets/progress_ring.h"
#include "widgets/shown_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Key = ClientTexts::Key;
using RequestKey = RequestTexts::Key;

const QString linguaKey = QStringLiteral("Lingua");
// Dynamic property that holds a tile's section number; its presence is also how eventFilter()
// tells a tile from other watched objects.
const char* const sectionProperty = "section";

// One figure tile. The element is both the key of the figure in the summary and the ending of the
// tile's object names, and the section is handed unchanged to onOpen.
struct Tile {
    const char* element;
    Key label;
    int section;
    bool money;
};

// In the order they are shown; the money tiles need financial access.
constexpr Tile tileTable[] = {
    {"Transportes", Key::transports, 9, false},
    {"Proximos", Key::upcoming, 3, false},
    {"Rascunhos", Key::draftCount, 8, false},
    {"Pendentes", Key::pending, 9, false},
    {"Aceites", Key::accepted, 9, false},
    {"Realizados", Key::completed, 9, false},
    {"NaoFacturados", Key::unbilled, 9, false},
    {"Divida", Key::debtAmount, 5, true},
    {"PorFacturar", Key::unbilledAmount, 9, true},
};

// One chart card. The identifier is compared with the Grafico value of the chart rows to pick the
// card's rows.
struct Chart {
    const char* identifier;
    Key title;
    bool weight;
};

constexpr Chart chartTable[] = {
    {"Todos", Key::chartAll, false},
    {"Dias30", Key::chart30, false},
    {"Peso30", Key::chartWeight, true},
};

// The colour as #rrggbb text, the form the style sheets below take.
const QString navy = Theme::primary.name();

// Formats an amount for a money tile. The sign is taken from the amount before it is rounded to
// cents and passed on separately. One unreadable amount gives a dash in its own tile and leaves
// the rest of the page intact.
QString moneyText(const std::optional<QString>& text, const QString& lingua)
{
    try {
        const Money money = financialMoney(text);
        return AppFormats(lingua).euros(roundedCents(money), money < 0);
    } catch (const std::exception&) {
        // An amount the money rule cannot read is not shown as a figure.
        return QStringLiteral("—");
    }
}

} // namespace

// The parameters hide the members of the same name and have been moved from by the time the body
// runs, hence the this-> in front of session, started and onBack. A started read that does not fit
// the session is dropped, and load() then makes its own.
SummaryPage::SummaryPage(StringMap session, std::function<void()> onBack, std::function<void(int)> onOpen,
                         std::unique_ptr<SummaryRead> started, QWidget* parent)
    : QWidget(parent), session(std::move(session)), onBack(std::move(onBack)), onOpen(std::move(onOpen))
{
    // A read for another record (another language) would show other texts.
    if (started && started->session() == this->session)
        this->started = std::move(started);
    setObjectName(QStringLiteral("summary"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new AppBar(QStringLiteral("summary"), this->onBack);
    backButton = bar->backButton();
    title = bar->titleLabel();
    // The button stays usable during a read; a second click simply starts a newer one, and the
    // generation check in load() drops the older answer.
    refreshButton = bar->addIconAction(QStringLiteral("refresh"), MaterialIcon::refresh, [this] { load(); });
    layout->addWidget(bar);

    body = new QStackedWidget;
    layout->addWidget(body, 1);

    auto* ring = new ProgressRing;
    ring->setObjectName(QStringLiteral("summary-loading"));
    loadingPane = centred(ring);
    body->addWidget(loadingPane);

    errorLabel = new QLabel;
    errorLabel->setObjectName(QStringLiteral("summary-error"));
    errorLabel->setTextFormat(Qt::PlainText);
    errorLabel->setAlignment(Qt::AlignCenter);
    errorLabel->setWordWrap(true);
    body->addWidget(errorLabel);

    scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("summary-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->addWidget(scroll);

    // The body is as wide as the list in every state, so its width decides the columns.
    breakpoints = new Breakpoints(body, threeColumnWidth, [this](bool reached) {
        columns = reached ? 3 : 2;
        if (tileArea)
            placeTiles();
    });

    // These come last because they use the labels, buttons and panes made above.
    retranslate();
    load();
}

QString SummaryPage::lingua() const { return session.valueOr(linguaKey, QStringLiteral("PT")); }

// When followSession reports the change as dealt with, nothing is left to do. Otherwise the fixed
// texts are set again and the content is rebuilt. During a read the rebuild is skipped, as it
// would replace the loading pane; load() calls showData() at its end with the session of that
// moment.
void SummaryPage::setSession(const StringMap& next)
{
    if (followSession(session, next, [this] { retranslate(); }, [this] { load(); }))
        return;
    retranslate();
    if (data && !loading)
        showData();
}

QCoro::Task<void> SummaryPage::load()
{
    // If a refresh starts while read 1 is under way, generation becomes 2. When read 1 answers,
    // its mine is still 1, so it leaves the page and the loading flag to read 2.
    const int mine = ++generation;
    loading = true;
    body->setCurrentWidget(loadingPane);

    // The page can be destroyed while the read is awaited; the guarded pointer then turns null.
    QPointer<SummaryPage> self(this);
    QCoro::Task<ClientService::Summary> reading = started ? started->result() : SummaryRead(session).result();
    // Only the first load can use the read handed to the constructor; later ones ask for new
    // figures.
    started.reset();
    std::optional<ClientService::Summary> result;
    try {
        result = co_await std::move(reading);
    } catch (...) {
        // Every failure shows the page's own text, never the failure's.
        result.reset();
    }
    // The pointer is tested first because generation is a member and must not be read once the
    // page is gone.
    if (!self || generation != mine)
        co_return;
    loading = false;
    // A failed read also clears the earlier figures, so a later setSession() cannot bring them
    // back in place of the error.
    data = std::move(result);
    if (data) {
        showData();
    } else {
        errorLabel->setText(ClientTexts(lingua())[Key::summaryError]);
        body->setCurrentWidget(errorLabel);
    }
}

// Covers only the widgets that live as long as the page. The texts in the scrolled content are set
// by showData() when it builds them.
void SummaryPage::retranslate()
{
    const ClientTexts texts(lingua());
    const RequestTexts requestTexts(lingua());
    title->setText(texts[Key::home]);
    backButton->setToolTip(texts[Key::backToMain]);
    backButton->setAccessibleName(texts[Key::backToMain]);
    refreshButton->setToolTip(requestTexts[RequestKey::refresh]);
    refreshButton->setAccessibleName(requestTexts[RequestKey::refresh]);
    errorLabel->setText(texts[Key::summaryError]);
}

// Needs tileArea to exist, as the tile is created inside it. The tile gets no position here;
// placeTiles() gives it one.
QWidget* SummaryPage::makeTile(const QString& element, const QString& value, const QString& label, int section,
                               bool money)
{
    auto* tile = new QFrame(tileArea);
    tile->setObjectName(QStringLiteral("summary-tile-") + element);
    Theme::makePanel(tile);
    tile->setCursor(Qt::PointingHandCursor);
    // Lets the keyboard reach the tile, so that the key branch of eventFilter() can open it.
    tile->setFocusPolicy(Qt::StrongFocus);
    tile->setAccessibleName(label + QStringLiteral(": ") + value);
    tile->setProperty(sectionProperty, section);
    tile->installEventFilter(this);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    // The figures come from the platform as text and are shown as received.
    // A figure is never cut: it takes a smaller font or ends in "…" with a tooltip.
    auto* figure = new FigureLabel(value, tile);
    figure->setObjectName(QStringLiteral("summary-value-") + element);
    figure->setStyleSheet(
        QStringLiteral("font-size: %1px; font-weight: 800; color: %2;").arg(money ? 21 : 28).arg(navy));
    column->addWidget(figure);
    auto* caption = new QLabel(label, tile);
    caption->setTextFormat(Qt::PlainText);
    caption->setObjectName(QStringLiteral("summary-label-") + element);
    caption->setWordWrap(true);
    column->addWidget(caption);
    // Tiles in a row share the height of the tallest; the stretch puts the spare room below the
    // caption.
    column->addStretch();
    return tile;
}

void SummaryPage::showData()
{
    const ClientTexts texts(lingua());
    const StringMap& figures = data->summary;

    // Every part is made inside its final parent, the new list widget first:
    // a widget moved into another parent has the style of its whole subtree
    // worked out again. Replacing the list's widget deletes the previous one
    // with its tiles.
    tileArea = nullptr;
    // tileArea and tiles point into the content that setWidget() deletes. With both emptied first,
    // a width change during the rebuild finds no old tile to place.
    tiles.clear();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("summary-content"));
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);

    // The platform's user name may look like markup; it is shown as typed.
    auto* name = new QLabel(ShownText::of(session.valueOr(QStringLiteral("Name"), QString())), content);
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("summary-name"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(navy));
    column->addWidget(name);
    column->addSpacing(8);
    auto* heading = new QLabel(texts[Key::summary], content);
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("summary-heading"));
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    column->addWidget(heading);
    column->addSpacing(16);

    tileArea = new QWidget(content);
    tileArea->setObjectName(QStringLiteral("summary-tiles"));
    tileArea->installEventFilter(this);
    // A session without a Level compares unequal, so it gets no money tiles: 7 tiles instead of 9.
    const bool financial = session.value(QStringLiteral("Level")) == QStringLiteral("7");
    for (const Tile& tile : tileTable) {
        if (tile.money && !financial)
            continue;
        const QString element = QString::fromLatin1(tile.element);
        // A missing count shows as 0, whereas a missing amount goes to moneyText() still marked as
        // absent, for the money rule to judge.
        const QString value = tile.money ? moneyText(figures.value(element), lingua())
                                         : figures.valueOr(element, QStringLiteral("0"));
        tiles.push_back(makeTile(element, value, texts[tile.label], tile.section, tile.money));
    }
    column->addWidget(tileArea);
    column->addSpacing(16);

    const QString updated = figures.valueOr(QStringLiteral("Actualizado"), QString());
    if (!updated.isEmpty()) {
        // The T between date and time becomes a space, so T10:30 reads as 10:30. Only the value is
        // changed, so a capital T in the translated caption survives.
        auto* line = new QLabel(ShownText::of(texts[Key::updated] + QStringLiteral(": ")
                                              + QString(updated).replace(QLatin1Char('T'), QLatin1Char(' '))),
                                 content);
        line->setTextFormat(Qt::PlainText);
        line->setObjectName(QStringLiteral("summary-updated"));
        line->setWordWrap(true);
        line->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(Theme::fieldLabel.name()));
        column->addWidget(line);
    }

    // Each chart gets its card even when no row matches; the card then shows its empty text. Rows
    // keep the order they were received in.
    for (const Chart& chart : chartTable) {
        const QString identifier = QString::fromLatin1(chart.identifier);
        std::vector<StringMap> rows;
        for (const StringMap& row : data->chart) {
            if (row.value(QStringLiteral("Grafico")) == identifier)
                rows.push_back(row);
        }
        column->addSpacing(16);
        auto* card = new CargoChart(lingua(), texts[chart.title], texts[Key::empty], chart.weight, std::move(rows),
                                    content);
        card->setObjectName(QStringLiteral("summary-chart-") + identifier);
        column->addWidget(card);
    }
    column->addStretch();

    // Read afresh, because the breakpoint callback reports changes and may have had no tiles to
    // place at the time.
    columns = breakpoints->reached(threeColumnWidth) ? 3 : 2;
    placeTiles();
    body->setCurrentWidget(scroll);
}

void SummaryPage::placeTiles()
{
    constexpr int gap = 12;
    // An area 652 wide in 3 columns gives (652 − 24) / 3 = 209 for each tile, the remainder
    // staying free at the right. The lower bound keeps a very narrow area from giving a negative
    // width.
    const int width = std::max(0, (tileArea->width() - gap * (columns - 1)) / columns);
    int top = 0;
    for (std::size_t first = 0; first < tiles.size(); first += std::size_t(columns)) {
        const std::size_t end = std::min(tiles.size(), first + std::size_t(columns));
        int height = 0;
        for (std::size_t i = first; i < end; ++i) {
            // Captions wrap, so a tile's height depends on the width it gets; the size hint serves
            // where no such height is available.
            const int wanted = tiles[i]->hasHeightForWidth() ? tiles[i]->heightForWidth(width) : -1;
            height = std::max(height, wanted > 0 ? wanted : tiles[i]->sizeHint().height());
        }
        for (std::size_t i = first; i < end; ++i) {
            tiles[i]->setGeometry(int(i - first) * (width + gap), top, width, height);
            // A child created after its parent became visible stays hidden until it is shown, and
            // no layout does that for these tiles.
            tiles[i]->show();
        }
        top += height + gap;
    }
    // The last row adds a gap that nothing follows, so it is taken off; without tiles the height
    // is 0. The new height can cause one more resize event, but at the same width the result is
    // the same and it ends there.
    tileArea->setFixedHeight(std::max(0, top - gap));
}

bool SummaryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tileArea && event->type() == QEvent::Resize) {
        placeTiles();
        // The resize is only observed; the area still handles it itself.
        return false;
    }
    const QVariant section = watched->property(sectionProperty);
    if (section.isValid()) {
        bool activated = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* tile = static_cast<QWidget*>(watched);
            // Releasing the button outside the tile does not open it, so a press can be called off
            // by dragging away.
            activated = mouse->button() == Qt::LeftButton && tile->rect().contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            activated = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (activated) {
            if (onOpen)
                onOpen(section.toInt());
            // The event that opened a section is consumed; all others go on to the base class.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
