#pragma once

#include "service/combined_price.h"
#include "core/filtered_rows.h"
#include "widgets/filtered_list_model.h"

#include <QStringList>
#include <optional>
#include <vector>

// The agreed prices as a table, narrowed by the free-text query and the origin,
// destination and cargo choices. Every price keeps its reply order; filtering
// only chooses which are shown, over search texts prepared when they arrived.
class CombinedPriceModel : public FilteredListModel {
    Q_OBJECT

public:
    enum class Column { number, origin, destination, cargo, price, choose };
    static constexpr int columnTotal = int(Column::choose) + 1;

    // Identifies a shown price in the table and the card list: "combined-row-" and its number.
    static constexpr int keyRole = Qt::UserRole + 1;

    struct Filter {
        QString query; // as typed; compared trimmed and in lower case
        std::optional<QString> origin;
        std::optional<QString> destination;
        std::optional<QString> cargo;

        bool operator==(const Filter&) const = default;
    };

    explicit CombinedPriceModel(QObject* parent = nullptr);

    void setPrices(std::vector<CombinedPrice> prices);
    void setFilter(const Filter& filter);
    const Filter& filter() const { return current; }

    // Every fetched price, shown or not.
    const std::vector<CombinedPrice>& allPrices() const { return prices.all(); }
    // A shown price.
    const CombinedPrice& price(int shown) const;
    // The shown row of a price number, or -1.
    int rowOf(const QString& combined) const;

    // The distinct non-empty values of a field over every fetched price, in plain
    // string order: the choices of that field's dropdown.
    QStringList choices(Column column) const;

    // Whether a price passes; haystack is its search text (searchText).
    static bool passes(const CombinedPrice& price, const QString& haystack, const Filter& filter);
    // Number, origin city and name, destination city and name and cargo, joined by
    // single spaces, in lower case.
    static QString searchText(const CombinedPrice& price);

    // Column headings follow the list's language.
    void setLingua(const QString& lingua);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void applyFilter() override;
    int shownCount() const override { return prices.shownCount(); }
    std::size_t itemCount() const override { return prices.all().size(); }
    void show(std::vector<int> places) override { prices.show(std::move(places)); }

    QString lingua = QStringLiteral("PT");
    FilteredRows<CombinedPrice> prices;
    Filter current;
};
