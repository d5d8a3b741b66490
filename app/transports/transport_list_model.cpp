/*
 * Holds the transport rows of one reply and presents the ones that pass the filter as a table. The
 * static prepare() builds search texts, status labels and the first shown rows without touching
 * the model, and setPrepared() swaps that bundle in; later filter changes run passes() over the
 * texts already made. Labels are stored by place among all rows while views ask by shown position,
 * so lookups go through rows.indexOf(). Column numbers also need translating, because only the
 * agenda has the selection column.
 */
#include "transport_list_model.h"

#include "core/client_texts.h"
#include "core/filtered_rows.h"
#include "core/request_texts.h"
#include "service/client_service.h"
#include "service/off_thread.h"
#include "status_texts.h"
#include "transport_search.h"

#include <utility>

namespace {

using Key = ClientTexts::Key;
using RequestKey = RequestTexts::Key;

QString field(const StringMap& row, const char* name) { return row.valueOr(QString::fromLatin1(name), QString()); }

} // namespace

TransportListModel::TransportListModel(bool agenda, QObject* parent) : FilteredListModel(parent), agenda(agenda) {}

TransportListModel::~TransportListModel()
{
    dropRows(rows, labels);
}

// The values "12" and "Porto" become "12 porto". The space keeps a query such as "2p" from
// matching across two values, though "12 p" still does.
QString TransportListModel::haystackOf(const StringMap& row)
{
    QString joined;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            joined += QLatin1Char(' ');
        joined += row.valueAt(i);
    }
    return joined.toLower();
}

bool TransportListModel::passes(const StringMap& row, const QString& haystack, const Filter& filter)
{
    // An empty query is contained in every text, so it lets each row through. The query must
    // already be lower case, as the haystack is.
    if (!haystack.contains(filter.query))
        return false;
    if (!matchesTransportIdentifiers(row, filter.guide, filter.number))
        return false;
    if (!filter.status.isEmpty() && row.view(QStringLiteral("Estado")) != filter.status)
        return false;
    // Compared as text, so a value written in any other form than isoDate() gives does not match.
    return !filter.day || row.view(QStringLiteral("Data_Origem")) == isoDate(*filter.day);
}

TransportListModel::Prepared TransportListModel::prepare(std::vector<StringMap> rows, const QString& lingua,
                                                        const Filter& filter)
{
    Prepared prepared;
    const StatusTexts statusTexts(lingua);
    // The labels are read from the rows, so they must be finished before the rows are moved away
    // below.
    auto labels = std::make_shared<std::vector<QString>>();
    labels->reserve(rows.size());
    for (const StringMap& row : rows)
        labels->push_back(statusTexts.label(row));
    prepared.labels = std::move(labels);
    prepared.rows = FilteredRows<StringMap>::prepare(std::move(rows), haystackOf);
    prepared.shown = FilteredRows<StringMap>::shownOf(
        *prepared.rows, [&filter](const StringMap& row, const QString& haystack) { return passes(row, haystack, filter); });
    prepared.lingua = lingua;
    prepared.filter = filter;
    return prepared;
}

void TransportListModel::setPrepared(Prepared prepared)
{
    // The flag says that the shown rows were chosen for a filter other than the current one, as
    // happens when the filter changes during preparation.
    takePrepared(rows, labels, std::move(prepared.rows), std::move(prepared.labels), std::move(prepared.shown),
                 prepared.filter != current, [&] { lingua = prepared.lingua; });
}

void TransportListModel::setRows(std::vector<StringMap> next, const QString& language)
{
    setPrepared(prepare(std::move(next), language, current));
}

void TransportListModel::setFilter(const Filter& filter) { changeFilter(current, filter); }

void TransportListModel::applyFilter()
{
    rows.filter([this](const StringMap& row, const QString& haystack) { return passes(row, haystack, current); });
}

TransportListModel::FilterWork TransportListModel::filterWork() const
{
    // The filter is copied into the work, so a later change of the current filter does not alter
    // the conditions halfway.
    return filterOver(rows, [filter = current](const StringMap& row, const QString& haystack) {
        return passes(row, haystack, filter);
    });
}

void TransportListModel::setLingua(const QString& language)
{
    // Header and tooltip texts follow at once; the status labels stay in the language they were
    // prepared in until new rows are set.
    lingua = language;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

const StringMap& TransportListModel::row(int shown) const { return rows.shownAt(shown); }

QString TransportListModel::statusLabel(int shown) const
{
    return labels->at(rows.indexOf(shown));
}

TransportListModel::Column TransportListModel::column(int index) const
{
    // Index 0 is the selection box in the agenda; in the history 0 + 1 gives the transport column.
    return Column(agenda ? index : index + 1);
}

// The inverse of column(). In the history the selection column has no place and gives -1.
int TransportListModel::columnOf(Column column) const { return agenda ? int(column) : int(column) - 1; }

int TransportListModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The view column has the value 7 and comes last, so the agenda has 8 columns and the history
    // 7.
    return agenda ? int(Column::view) + 1 : int(Column::view);
}

QString TransportListModel::cellText(int shown, Column column) const
{
    const StringMap& line = row(shown);
    const auto place = [&line](const char* town, const char* name, const char* date) {
        // Empty fields keep their line, so the date stays on the third line even without a name.
        return QStringList{field(line, town), field(line, name), field(line, date)}.join(QLatin1Char('\n'));
    };
    switch (column) {
    case Column::transport:
        return QStringList{QStringLiteral("#") + field(line, "Agenda"), statusLabel(shown), field(line, "Guia_Transporte")}
            .join(QLatin1Char('\n'));
    case Column::origin:
        return place("Cidade_Origem", "Nome_Origem", "Data_Origem");
    case Column::destination:
        return place("Cidade_Destino", "Nome_Destino", "Data_Destino");
    case Column::cargo:
        return field(line, "Tipo_Carga_Descricao");
    case Column::quantity:
        return field(line, "Quantidade");
    case Column::vehicle:
        return field(line, "Chave") + QLatin1Char('\n') + field(line, "Reboque") + QStringLiteral(" · ")
            + field(line, "Reboque2");
    case Column::select:
    case Column::view:
        break;
    }
    return {};
}

QVariant TransportListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Column which = column(index.column());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return cellText(index.row(), which);
    if (role == Qt::ToolTipRole && which == Column::view)
        return ClientTexts(lingua)[Key::view];
    return {};
}

QVariant TransportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const ClientTexts texts(lingua);
    const RequestTexts requestTexts(lingua);
    switch (column(section)) {
    case Column::transport:
        return texts[Key::transport];
    case Column::origin:
        return requestTexts[RequestKey::origin];
    case Column::destination:
        return requestTexts[RequestKey::destination];
    case Column::cargo:
        return requestTexts[RequestKey::cargo];
    case Column::quantity:
        return requestTexts[RequestKey::quantity];
    case Column::vehicle:
        return texts[Key::vehicle] + QStringLiteral(" / ") + texts[Key::trailers];
    case Column::select:
    case Column::view:
        break;
    }
    return QString();
}
