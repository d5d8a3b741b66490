/*
 * Presents requests or drafts as a filtered table whose status keys and actions are worked out
 * once per row. prepare() builds these facts and the list of shown rows from its arguments alone,
 * and setPrepared() takes the result over; setRows() does both in turn. Facts are stored by
 * position in the full list, so a shown row number goes through rows.indexOf() before they are
 * read. Changes of language or of the cancelling state announce changed cells and leave the rows
 * alone.
 */
#include "request_list_model.h"

#include "core/request_texts.h"
#include "core/filtered_rows.h"
#include "transports/transport_list_model.h"
#include "transports/transport_search.h"
#include "service/off_thread.h"

#include <utility>

namespace {

using Key = ClientTexts::Key;
using RequestKey = RequestTexts::Key;

QString field(const StringMap& row, const char* name) { return row.valueOr(QString::fromLatin1(name), QString()); }

} // namespace

RequestListModel::RequestListModel(bool showDrafts, QObject* parent) : FilteredListModel(parent), drafts(showDrafts) {}

bool RequestListModel::passes(const StringMap& row, const QString& haystack, const Filter& filter, bool showDrafts)
{
    if (!RequestRows::inView(row, showDrafts))
        return false;
    if (!haystack.contains(filter.query))
        return false;
    // The guide and number filters count for requests only; the drafts view ignores them.
    return showDrafts || matchesTransportIdentifiers(row, filter.guide, filter.number);
}

RequestListModel::~RequestListModel()
{
    dropRows(rows, facts);
}

RequestListModel::Prepared RequestListModel::prepare(std::vector<StringMap> rows, bool showDrafts, const Filter& filter)
{
    Prepared prepared;
    auto facts = std::make_shared<RowFacts>();
    facts->statuses.reserve(rows.size());
    facts->actions.reserve(rows.size());
    // Both vectors get one entry per row in row order, so index 4 means the same row in each. This
    // has to happen before the rows are moved away below.
    for (const StringMap& line : rows) {
        facts->statuses.push_back(RequestRows::statusKey(line));
        facts->actions.push_back(RequestRows::actions(line, showDrafts));
    }
    prepared.facts = std::move(facts);
    prepared.rows = FilteredRows<StringMap>::prepare(std::move(rows), TransportListModel::haystackOf);
    prepared.shown = FilteredRows<StringMap>::shownOf(*prepared.rows, [&](const StringMap& row, const QString& haystack) {
        return passes(row, haystack, filter, showDrafts);
    });
    prepared.filter = filter;
    return prepared;
}

void RequestListModel::setPrepared(Prepared prepared)
{
    // The comparison tells whether the filter has changed since prepare() ran, in which case the
    // prepared list of shown rows no longer fits it.
    takePrepared(rows, facts, std::move(prepared.rows), std::move(prepared.facts), std::move(prepared.shown),
                 prepared.filter != current, [] {});
}

// Prepares with the model's own filter, so setPrepared() finds no difference between the two.
void RequestListModel::setRows(std::vector<StringMap> next) { setPrepared(prepare(std::move(next), drafts, current)); }

void RequestListModel::setFilter(const Filter& filter) { changeFilter(current, filter); }

void RequestListModel::applyFilter()
{
    rows.filter([this](const StringMap& row, const QString& haystack) { return passes(row, haystack, current, drafts); });
}

RequestListModel::FilterWork RequestListModel::filterWork() const
{
    // The filter and the view flag are copied into the closure instead of capturing this, so a
    // later change in the model does not reach work already handed out.
    return filterOver(rows, [filter = current, showDrafts = drafts](const StringMap& row, const QString& haystack) {
        return passes(row, haystack, filter, showDrafts);
    });
}

void RequestListModel::setLingua(const QString& language)
{
    lingua = language;
    emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    // With no rows, rowCount() - 1 is -1 and would give an invalid index, so no signal is sent.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
}

void RequestListModel::setCancelling(bool value)
{
    if (cancelling == value)
        return;
    // The flag affects every row's buttons through isEnabled(), so the whole table is announced as
    // changed.
    cancelling = value;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
}

const StringMap& RequestListModel::row(int shown) const { return rows.shownAt(shown); }

QString RequestListModel::statusText(int shown) const
{
    // If the filter hides the first three rows, shown row 0 is row 3 of the full list, and it is
    // that position the facts are stored under.
    return ClientTexts(lingua)[facts->statuses.at(rows.indexOf(shown))];
}

// The reference points into facts, so it must not be kept beyond the next setPrepared() or
// setRows().
const std::vector<RequestRows::Action>& RequestListModel::actions(int shown) const
{
    return facts->actions.at(rows.indexOf(shown));
}

bool RequestListModel::isEnabled(RequestRows::Action action) const
{
    // During a cancellation only viewing stays possible, on all rows and not just the one being
    // cancelled.
    return action == RequestRows::Action::view || !cancelling;
}

int RequestListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns; }

QString RequestListModel::cellText(int shown, Column column) const
{
    const StringMap& line = row(shown);
    switch (column) {
    case Column::number:
        return QStringLiteral("#") + field(line, "Pedido");
    case Column::origin:
        return field(line, "Nome_Origem");
    case Column::destination:
        return field(line, "Nome_Destino");
    case Column::cargo:
        return field(line, "Tipo_Carga_Descricao");
    case Column::quantity:
        return field(line, "Quantidade");
    case Column::guide:
        return field(line, "Guia_Transporte");
    case Column::status:
        return statusText(shown);
    case Column::actions: {
        // What a screen reader says for the cell: the actions' names.
        const ClientTexts texts(lingua);
        QStringList names;
        for (const RequestRows::Action action : actions(shown))
            names << texts[RequestRows::labelKey(action)];
        return names.join(QStringLiteral(", "));
    }
    }
    return {};
}

QVariant RequestListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns)
        return {};
    const auto which = Column(index.column());
    // The actions cell answers only the accessible role; asked for display text it gives nothing,
    // so a view does not paint the action names as plain text.
    if (role == Qt::AccessibleTextRole || (role == Qt::DisplayRole && which != Column::actions))
        return cellText(index.row(), which);
    return {};
}

QVariant RequestListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns)
        return {};
    const RequestTexts requestTexts(lingua);
    switch (Column(section)) {
    case Column::number:
        return QStringLiteral("#");
    case Column::origin:
        return requestTexts[RequestKey::origin];
    case Column::destination:
        return requestTexts[RequestKey::destination];
    case Column::cargo:
        return requestTexts[RequestKey::cargo];
    case Column::quantity:
        return requestTexts[RequestKey::quantity];
    case Column::guide:
        return requestTexts[RequestKey::guide];
    case Column::status:
        return ClientTexts(lingua)[Key::status];
    case Column::actions:
        break;
    }
    // Reached by the actions column, whose heading is a valid empty string, unlike the invalid
    // value returned for other roles or sections out of range.
    return QString();
}
