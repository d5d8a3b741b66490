/*
 * Answers table and card views about the prices that pass the current filter, out of all that were
 * fetched. setPrices stores a whole reply with one prepared search text per price, and setFilter
 * changes the choices; applyFilter then runs passes over the stored prices. Row numbers given to
 * price, data and headerData's sibling calls count shown rows, not fetched ones. The dropdown
 * choices are taken from the whole reply, so they do not shrink as the filter narrows the list.
 */
#include "combined_price_model.h"

#include "core/request_texts.h"
#include "core/filtered_rows.h"

#include <algorithm>

namespace {

using Key = RequestTexts::Key;

QString columnText(const CombinedPrice& price, CombinedPriceModel::Column column)
{
    using Column = CombinedPriceModel::Column;
    // The choose column has no text of its own here; data answers for it before calling this.
    switch (column) {
    case Column::number:
        return QStringLiteral("#") + price.combined();
    case Column::origin:
        return price.originCity();
    case Column::destination:
        return price.destinationCity();
    case Column::cargo:
        return price.cargoDescription();
    case Column::price:
        return price.price();
    case Column::choose:
        break;
    }
    return {};
}

} // namespace

CombinedPriceModel::CombinedPriceModel(QObject* parent) : FilteredListModel(parent) {}

QString CombinedPriceModel::searchText(const CombinedPrice& price)
{
    // Neighbouring fields are joined, so a query may span two of them: number 12 from Porto gives
    // "12 porto ...", which "12 po" finds.
    return QStringList{price.combined(),        price.originCity(),      price.originName(),
                       price.destinationCity(), price.destinationName(), price.cargoDescription()}
        .join(QLatin1Char(' '))
        .toLower();
}

bool CombinedPriceModel::passes(const CombinedPrice& price, const QString& haystack, const Filter& filter)
{
    // A query of spaces trims to the empty string, which every search text contains, so the
    // choices below decide alone.
    if (!haystack.contains(filter.query.trimmed().toLower()))
        return false;
    // Choices compare whole and case-sensitively, unlike the query; an unset one lets every price
    // through.
    if (filter.origin && price.originCity() != *filter.origin)
        return false;
    if (filter.destination && price.destinationCity() != *filter.destination)
        return false;
    return !filter.cargo || price.cargoDescription() == *filter.cargo;
}

void CombinedPriceModel::setPrices(std::vector<CombinedPrice> next)
{
    resetRows([&] { prices.assign(std::move(next), searchText); });
}

void CombinedPriceModel::setFilter(const Filter& filter) { changeFilter(current, filter); }

void CombinedPriceModel::applyFilter()
{
    prices.filter([this](const CombinedPrice& price, const QString& haystack) { return passes(price, haystack, current); });
}

const CombinedPrice& CombinedPriceModel::price(int shown) const { return prices.shownAt(shown); }

int CombinedPriceModel::rowOf(const QString& combined) const
{
    // With duplicate numbers the first shown row wins; a fetched price that is filtered out is not
    // found.
    for (int row = 0; row < prices.shownCount(); ++row) {
        if (price(row).combined() == combined)
            return row;
    }
    return -1;
}

QStringList CombinedPriceModel::choices(Column column) const
{
    QStringList values;
    for (const CombinedPrice& price : prices.all()) {
        // Columns other than origin and destination read the cargo, so pass one of the three
        // filter columns.
        const QString value = column == Column::origin        ? price.originCity()
                              : column == Column::destination ? price.destinationCity()
                                                              : price.cargoDescription();
        if (!value.isEmpty())
            values << value;
    }
    // Plain string order: by UTF-16 code units, not by the locale's collation.
    std::sort(values.begin(), values.end());
    // unique removes only neighbouring duplicates, hence the sort first: Porto, Lisboa, Porto
    // becomes Lisboa, Porto, Porto and then Lisboa, Porto.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

void CombinedPriceModel::setLingua(const QString& next)
{
    if (next == lingua)
        return;
    lingua = next;
    // Sections 0 to 5, as there are six columns.
    emit headerDataChanged(Qt::Horizontal, 0, columnTotal - 1);
}

int CombinedPriceModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnTotal; }

QVariant CombinedPriceModel::data(const QModelIndex& index, int role) const
{
    // Checked before price is called, since an index may be older than the last filtering and lie
    // past the shown rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CombinedPrice& shown = price(index.row());
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // The last column's text is its button's.
        if (column == Column::choose)
            return RequestTexts(lingua)[Key::choose];
        return columnText(shown, column);
    case Qt::AccessibleTextRole:
        // The number tells the otherwise identical buttons apart for a screen reader.
        if (column == Column::choose)
            return RequestTexts(lingua)[Key::choose] + QStringLiteral(" #") + shown.combined();
        return columnText(shown, column);
    case Qt::TextAlignmentRole:
        return column == Column::price ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case keyRole:
        return QStringLiteral("combined-row-") + shown.combined();
    default:
        return {};
    }
}

QVariant CombinedPriceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Past this check the section is a valid Column, so the cast below is in range.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnTotal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto column = Column(section);
    if (role == Qt::TextAlignmentRole)
        return column == Column::price ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const RequestTexts texts(lingua);
    switch (column) {
    case Column::number:
        return QStringLiteral("#");
    case Column::origin:
        return texts[Key::origin];
    case Column::destination:
        return texts[Key::destination];
    case Column::cargo:
        return texts[Key::cargo];
    case Column::price:
        return texts[Key::price];
    case Column::choose:
        return QString();
    }
    return {};
}
