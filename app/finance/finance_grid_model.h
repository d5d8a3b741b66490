#pragma once

#include "core/string_map.h"

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <vector>

// The finance rows as a table: one column per field of the list's column set
// (statement or outstanding documents) and a last, empty column that the grid
// covers with its print buttons.
class FinanceGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Column { due, date, document, amount, outstanding, running, description, debit, credit, balance };

    struct ColumnSpec {
        Column key;
        QString field;
        int width; // base width in logical pixels
    };

    // The row itself, for the print action.
    static constexpr int rowRole = Qt::UserRole + 1;

    // The rows are shared with the page that read them, never copied.
    using Rows = std::shared_ptr<const std::vector<StringMap>>;

    FinanceGridModel(Rows rows, bool debt, QString lingua, QObject* parent = nullptr);
    // A long list is freed on the thread pool, so leaving it never holds up the window.
    ~FinanceGridModel() override;

    static const std::vector<ColumnSpec>& columns(bool debt);
    static bool numeric(Column key);
    static bool isDate(Column key);
    // The cell text of a row for a column.
    static QString display(const StringMap& row, const ColumnSpec& column, const QString& lingua);
    // A balance row (Sistema exactly "1" or "true") is drawn in bold.
    static bool isBalanceRow(const StringMap& row);

    const std::vector<ColumnSpec>& columnSet() const { return columns(debt); }
    int printColumn() const { return int(columnSet().size()); }
    const StringMap& row(int index) const { return items->at(std::size_t(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString header(Column key) const;

    Rows items;
    bool debt;
    QString lingua;
};
