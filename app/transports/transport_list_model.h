#pragma once

#include "core/string_map.h"
#include "core/filtered_rows.h"
#include "widgets/filtered_list_model.h"

#include <QDate>
#include <memory>
#include <optional>
#include <vector>

// The transports of a date range as a table, narrowed by the history and agenda
// filters. Every row keeps its reply order; filtering only chooses which rows
// are shown, so a keystroke over thousands of rows costs one pass over texts
// prepared when the rows arrived.
class TransportListModel : public FilteredListModel {
    Q_OBJECT

public:
    // The columns of the wide table; the agenda's lines start with a selection box.
    enum class Column { select, transport, origin, destination, cargo, quantity, vehicle, view };

    struct Filter {
        QString query;  // trimmed, lower case; in the row's values joined by spaces
        QString number; // in Agenda, letter case kept
        QString guide;  // in Guia_Transporte, any letter case
        QString status; // Estado exactly; empty for every status
        std::optional<QDate> day; // Data_Origem written as that day

        bool operator==(const Filter&) const = default;
    };

    // Rows with everything the table needs made in advance: search texts,
    // status labels and the rows a filter shows. Made on any thread.
    struct Prepared {
        FilteredRows<StringMap>::Shared rows;
        std::shared_ptr<const std::vector<QString>> labels; // status labels, by place among all rows
        QString lingua;
        Filter filter;         // the filter `shown` was made for
        std::vector<int> shown;
    };

    explicit TransportListModel(bool agenda, QObject* parent = nullptr);
    // A long list is freed on the thread pool, so leaving it never holds up the window.
    ~TransportListModel() override;

    static Prepared prepare(std::vector<StringMap> rows, const QString& lingua, const Filter& filter);
    // Prepared rows in place of the old ones, which are freed on the thread pool.
    void setPrepared(Prepared prepared);
    // New rows, with their status labels in the given language.
    void setRows(std::vector<StringMap> rows, const QString& lingua);
    void setFilter(const Filter& filter);
    const Filter& filter() const { return current; }

    // Every row of the reply, shown or not.
    const std::vector<StringMap>& allRows() const { return rows.all(); }
    // A shown row and its status label.
    const StringMap& row(int shown) const;
    QString statusLabel(int shown) const;

    Column column(int index) const;
    int columnOf(Column column) const;
    bool isAgenda() const { return agenda; }

    // Whether a row passes the filter; haystack is the row's values joined by
    // single spaces, in lower case.
    static bool passes(const StringMap& row, const QString& haystack, const Filter& filter);
    static QString haystackOf(const StringMap& row);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Header texts follow the page's language.
    void setLingua(const QString& lingua);

private:
    void applyFilter() override;
    int shownCount() const override { return rows.shownCount(); }
    std::size_t itemCount() const override { return rows.all().size(); }
    FilterWork filterWork() const override;
    void show(std::vector<int> places) override { rows.show(std::move(places)); }
    QString cellText(int shown, Column column) const;

    const bool agenda;
    QString lingua;
    FilteredRows<StringMap> rows;
    std::shared_ptr<const std::vector<QString>> labels; // status labels, by place among all rows
    Filter current;
};
