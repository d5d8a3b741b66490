/*
 * Turns the shared row list into table cells for two kinds of list, whose fields, order and widths
 * come from columns(). data() picks the field by column number and passes it through display(),
 * which formats amounts, cuts dates and leaves other text alone; numeric() decides both the format
 * and the alignment. The column after the last field has no entry in the set, so it is tested for
 * before the set is read. Rows, kind and language are fixed at construction: another list or
 * language needs a new model.
 */
#include "finance_grid_model.h"

#include "core/current_account_rows.h"
#include "finance_texts.h"
#include "service/off_thread.h"
#include "core/money_format_error.h"
#include "widgets/theme.h"
#include "widgets/shown_text.h"

#include <QBrush>
#include <QFont>

namespace {

using Column = FinanceGridModel::Column;

const QColor bandTint{0xF4, 0xF8, 0xFB};

// The text up to the first mark, or all of it when the mark is absent.
QString before(const QString& text, QChar mark)
{
    const auto at = text.indexOf(mark);
    return at < 0 ? text : text.left(at);
}

} // namespace

// A null list becomes an empty one here, so the other methods can use items without a check.
FinanceGridModel::FinanceGridModel(Rows rows, bool debt, QString lingua, QObject* parent)
    : QAbstractTableModel(parent), items(rows ? std::move(rows) : std::make_shared<const std::vector<StringMap>>()),
      debt(debt), lingua(std::move(lingua))
{
}

FinanceGridModel::~FinanceGridModel()
{
    // The size is read first because the move leaves items empty. A list of 1000 rows is not
    // large, one of 1001 is.
    const bool large = items->size() > 1000;
    OffThread::dispose(std::move(items), large);
}

const std::vector<FinanceGridModel::ColumnSpec>& FinanceGridModel::columns(bool debt)
{
    // Built once and kept, so the references handed out stay valid. FinanceGrid::columnWidths
    // widens the column whose field is Descricao, so each set needs exactly one.
    static const std::vector<ColumnSpec> debtColumns = {
        {Column::due, QStringLiteral("Data_Vencimento"), 112},
        {Column::date, QStringLiteral("Data_Documento"), 112},
        {Column::document, QStringLiteral("Descricao"), 230},
        {Column::amount, QStringLiteral("Valor_Total"), 112},
        {Column::outstanding, QStringLiteral("Valor_Divida"), 112},
        {Column::running, QStringLiteral("Subtotal"), 128},
    };
    static const std::vector<ColumnSpec> statementColumns = {
        {Column::date, QStringLiteral("Data_Movimento"), 112},
        {Column::description, QStringLiteral("Descricao"), 250},
        {Column::debit, QStringLiteral("Valor_Debito"), 112},
        {Column::credit, QStringLiteral("Valor_Credito"), 112},
        {Column::balance, QStringLiteral("Subtotal"), 112},
    };
    return debt ? debtColumns : statementColumns;
}

// Also read by FinanceCellDelegate, which keeps these columns on one line.
bool FinanceGridModel::numeric(Column key)
{
    switch (key) {
    case Column::amount:
    case Column::outstanding:
    case Column::debit:
    case Column::credit:
    case Column::balance:
    case Column::running:
        return true;
    default:
        return false;
    }
}

bool FinanceGridModel::isDate(Column key) { return key == Column::due || key == Column::date; }

QString FinanceGridModel::display(const StringMap& row, const ColumnSpec& column, const QString& lingua)
{
    const std::optional<QString> value = row.value(column.field);
    if (numeric(column.key)) {
        try {
            return financialAmount(value, lingua);
        } catch (const MoneyFormatError&) {
            // An amount outside the running balance may be malformed without
            // spoiling the list: the cell shows what the service sent.
            return value.value_or(QString()).trimmed();
        }
    }
    // Trimmed first, or a leading space would cut the text to nothing. 2024-03-05T00:00:00 and
    // 2024-03-05 00:00:00 both give 2024-03-05.
    if (isDate(column.key))
        return before(before(value.value_or(QString()).trimmed(), QLatin1Char('T')), QLatin1Char(' '));
    return value.value_or(QString());
}

bool FinanceGridModel::isBalanceRow(const StringMap& row)
{
    return exactFlag(row.value(QStringLiteral("Sistema")));
}

// A flat table: a cell has no rows under it.
int FinanceGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(items->size()); }

int FinanceGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : printColumn() + 1; }

QVariant FinanceGridModel::data(const QModelIndex& index, int role) const
{
    // A row past the end gives an empty answer instead of the exception that at() would throw in
    // row().
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const StringMap& item = row(index.row());
    const bool printCell = index.column() == printColumn();
    switch (role) {
    case Qt::DisplayRole:
        // As received: the export writes this text. The delegate makes it safe to paint.
        return printCell ? QVariant() : QVariant(display(item, columnSet()[std::size_t(index.column())], lingua));
    case Qt::ToolTipRole:
        return printCell ? QVariant()
                         : QVariant(ShownText::tooltip(display(item, columnSet()[std::size_t(index.column())], lingua)));
    case Qt::TextAlignmentRole: {
        const bool right = !printCell && numeric(columnSet()[std::size_t(index.column())].key);
        return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    case Qt::FontRole: {
        QFont font;
        font.setPixelSize(12);
        font.setWeight(isBalanceRow(item) ? QFont::Bold : QFont::Normal);
        return font;
    }
    // The print column gets the band too, so rows 0, 2, 4 and so on stay tinted right across both
    // views.
    case Qt::BackgroundRole:
        return QBrush(index.row() % 2 == 0 ? bandTint : Theme::surface);
    case Qt::ForegroundRole:
        return QBrush(Theme::primary);
    // The row's number, which row() takes to give the StringMap.
    case rowRole:
        return QVariant::fromValue(index.row());
    default:
        return {};
    }
}

QVariant FinanceGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings and sections outside the table go to the base class, so the set is not read
    // past its end below.
    if (orientation != Qt::Horizontal || section < 0 || section > printColumn())
        return QAbstractTableModel::headerData(section, orientation, role);
    const bool printCell = section == printColumn();
    switch (role) {
    case Qt::DisplayRole:
        return printCell ? QString() : header(columnSet()[std::size_t(section)].key);
    case Qt::TextAlignmentRole: {
        const bool right = !printCell && numeric(columnSet()[std::size_t(section)].key);
        return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    case Qt::FontRole: {
        QFont font;
        font.setPixelSize(12);
        font.setWeight(QFont::ExtraBold);
        return font;
    }
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

// Worked out on each call from the model's own language; running is the one heading that has a
// method of its own in FinanceTexts.
QString FinanceGridModel::header(Column key) const
{
    using Key = FinanceTexts::Key;
    const FinanceTexts texts(lingua);
    switch (key) {
    case Column::due:
        return texts[Key::due];
    case Column::date:
        return texts[Key::date];
    case Column::document:
        return texts[Key::document];
    case Column::amount:
        return texts[Key::amount];
    case Column::outstanding:
        return texts[Key::outstanding];
    case Column::running:
        return texts.running();
    case Column::description:
        return texts[Key::description];
    case Column::debit:
        return texts[Key::debit];
    case Column::credit:
        return texts[Key::credit];
    case Column::balance:
        return texts[Key::balance];
    }
    return {};
}
