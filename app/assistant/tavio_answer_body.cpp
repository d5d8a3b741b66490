/*
 * Shows one answer as selectable text, with a real table in the middle when the answer holds an
 * HTML table that can be read. content() finds the first table, has readTable() turn it into rows
 * and plain() strip the markup around it; a table that cannot be read sends the whole answer
 * through plain(). The constructor builds the labels and the table view from that result. Later
 * size changes of rows, columns or the view come back to fitTableHeight(), and copying takes the
 * full cell texts stored in the items.
 */
#include "tavio_answer_body.h"

#include "service/xml_document.h"
#include "widgets/shown_text.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace {

// The tags that end a line: "a<br>b</p>c" gives a, b and c on three lines. Opening tags such as
// <p> are left to anyTag().
const QRegularExpression& lineBreakTag()
{
    static const QRegularExpression pattern(QStringLiteral("<(?:br\\s*/?|/p|/div|/li|/tr)>"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& anyTag()
{
    static const QRegularExpression pattern(QStringLiteral("<[^>]*>"));
    return pattern;
}

// [\s\S] crosses line breaks, where a dot would stop. The lazy *? ends the match at the first
// </table>, so two tables in a row are not taken as one.
const QRegularExpression& firstTable()
{
    static const QRegularExpression pattern(QStringLiteral("<table\\b[^>]*>[\\s\\S]*?</table>"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Every `tr` at any depth, in document order. pugixml's walk keeps its own
// place instead of recursing, so an answer nested thousands of levels deep
// costs time in proportion to its size, never the stack.
struct RowCollector : pugi::xml_tree_walker {
    // No real table nests this deep; deeper, each row's cells would repeat
    // the text of all the rows inside them, so the answer is shown as text.
    static constexpr int depthLimit = 64;

    QList<QStringList> rows;
    bool tooDeep = false;

    bool for_each(pugi::xml_node& node) override
    {
        // depth() is 0 at the top element, so 64 is the last level allowed. Returning false ends
        // the whole walk, while true goes on into the children, which is how rows inside other
        // rows are found.
        if (depth() > depthLimit) {
            tooDeep = true;
            return false;
        }
        if (node.type() != pugi::node_element || !XmlDocument::isNamed(node, "tr"))
            return true;
        QStringList cells;
        for (const auto& cell : node.children()) {
            if (cell.type() == pugi::node_element && (XmlDocument::isNamed(cell, "td") || XmlDocument::isNamed(cell, "th")))
                cells << XmlDocument::innerText(cell);
        }
        // Rows without cells are dropped, so the first row kept has at least one column.
        if (!cells.isEmpty())
            rows << cells;
        return true;
    }
};

constexpr int cellPadding = 8;

} // namespace

QString TavioAnswerBody::plain(const QString& html)
{
    QString text = html;
    // The order matters: line ends are replaced before anyTag() would remove them, and entities
    // are decoded after the tags are gone, so "&lt;b&gt;" stays in the text as a visible "<b>".
    text.replace(lineBreakTag(), QStringLiteral("\n"));
    text.remove(anyTag());
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    return text.trimmed();
}

std::optional<QList<QStringList>> TavioAnswerBody::readTable(const QString& tableText)
{
    QString text = tableText;
    // XML does not define &nbsp;, so it becomes a plain space before parsing.
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    const auto document = XmlDocument::parse(text);
    if (!document)
        return std::nullopt;

    RowCollector collector;
    // traverse() is not a const method, hence the cast; the collector only reads the nodes.
    const_cast<pugi::xml_document&>(document->root()).traverse(collector);
    QList<QStringList> rows = std::move(collector.rows);
    if (collector.tooDeep || rows.isEmpty())
        return std::nullopt;

    // The first row sets the width. If it has two cells, a row of three loses its last and a row
    // of one gains an empty one, so makeTable() can index every row alike.
    const qsizetype columns = rows.first().size();
    for (auto& row : rows) {
        if (row.size() > columns)
            row.resize(columns);
        while (row.size() < columns)
            row << QString();
    }
    return rows;
}

TavioAnswerBody::Content TavioAnswerBody::content(const QString& answer)
{
    const auto match = firstTable().match(answer);
    if (!match.hasMatch())
        return {plain(answer), std::nullopt, {}};
    auto rows = readTable(match.captured());
    if (!rows)
        return {plain(answer), std::nullopt, {}};
    // Only the first table becomes a grid; a later one is in the part after it and is flattened to
    // text by plain().
    return {plain(answer.left(match.capturedStart())), std::move(rows), plain(answer.mid(match.capturedEnd()))};
}

TavioAnswerBody::TavioAnswerBody(const QString& answer, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    const Content shown = content(answer);
    // Without a table the label is added even when its text is empty; beside a table, empty text
    // gets no label and so leaves no gap.
    if (!shown.table) {
        before = textLabel(shown.before, QStringLiteral("tavio-answer-text"));
        layout->addWidget(before);
        return;
    }
    if (!shown.before.isEmpty()) {
        before = textLabel(shown.before, QStringLiteral("tavio-answer-before"));
        layout->addWidget(before);
    }
    table = makeTable(*shown.table);
    layout->addWidget(table, 0, Qt::AlignLeft);
    if (!shown.after.isEmpty()) {
        after = textLabel(shown.after, QStringLiteral("tavio-answer-after"));
        layout->addWidget(after);
    }
}

QLabel* TavioAnswerBody::textLabel(const QString& text, const QString& name)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    // plain() may have decoded "&lt;b&gt;" into "<b>"; as plain text it is shown, not taken for
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setOpenExternalLinks(false);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setText(ShownText::of(text, ShownText::proseBound));
    label->setAccessibleName(text);
    return label;
}

QTableWidget* TavioAnswerBody::makeTable(const QList<QStringList>& rows)
{
    // Needs at least one row, and all rows of the same length, as readTable() returns them.
    const int columns = int(rows.first().size());
    auto* view = new QTableWidget(int(rows.size()), columns, this);
    view->setObjectName(QStringLiteral("tavio-answer-table"));
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    view->setStyleSheet(QStringLiteral("QTableView { gridline-color: palette(mid); border: 1px solid palette(mid); }"
                                       "QTableView::item { padding: %1px; }")
                            .arg(cellPadding));

    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(ShownText::of(rows[r][c]));
            // The item shows what ShownText makes of the cell; the text as it came is kept here
            // for copySelectedCells().
            item->setData(Qt::UserRole, rows[r][c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            view->setItem(r, c, item);
        }
    }
    // Columns as wide as their content, rows as tall; both follow the style
    // (cell padding) once the table is polished.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(view->verticalHeader(), &QHeaderView::sectionResized, this, &TavioAnswerBody::fitTableHeight);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, &TavioAnswerBody::fitTableHeight);

    auto* copy = new QAction(view);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while this table has the focus, so the tables of several answers in
    // one window do not compete for it.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &TavioAnswerBody::copySelectedCells);
    view->addAction(copy);

    view->installEventFilter(this);
    // Set here already, because fitTableHeight() works on the member and does nothing while it is
    // null.
    table = view;
    fitTableHeight();
    return view;
}

// The conversation scrolls vertically, so the table is as tall as its rows,
// plus the sideways scroll bar when its columns do not fit.
void TavioAnswerBody::fitTableHeight()
{
    if (!table)
        return;
    // For example, rows adding up to 90 with a frame of 1 give 92. If the columns add up to 400
    // and the view is 300 wide, a scroll bar 14 high makes it 106.
    const int frame = 2 * table->frameWidth();
    const bool tooWide = table->horizontalHeader()->length() + frame > table->width();
    const int bar = tooWide ? table->horizontalScrollBar()->sizeHint().height() : 0;
    table->setFixedHeight(table->verticalHeader()->length() + frame + bar);
}

bool TavioAnswerBody::eventFilter(QObject* watched, QEvent* event)
{
    // The width decides whether the scroll bar is needed, so each resize measures again. Setting
    // the height causes another resize, but the result does not depend on the height, so the
    // second pass sets the same value and it ends there.
    if (watched == table && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fitTableHeight();
    return QWidget::eventFilter(watched, event);
}

void TavioAnswerBody::copySelectedCells()
{
    const auto ranges = table->selectedRanges();
    if (ranges.isEmpty())
        return;
    // Selected cells in reading order, tab between cells of a row.
    std::map<int, std::map<int, QString>> cells;
    for (const auto& range : ranges) {
        for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
            // The maps sort by row, then column, whatever the order of selection. Only selected
            // cells are entered, so picking the first and third of a row gives two texts with one
            // tab between them. Each cell has an item, since makeTable() fills them all.
            for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
                cells[r][c] = table->item(r, c)->data(Qt::UserRole).toString();
        }
    }
    QStringList lines;
    for (const auto& [row, columns] : cells) {
        QStringList line;
        for (const auto& [column, text] : columns)
            line << text;
        lines << line.join(QLatin1Char('\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}
