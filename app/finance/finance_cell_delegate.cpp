#include "finance_cell_delegate.h"

#include "finance_grid_model.h"
#include "widgets/shown_text.h"

#include <QApplication>

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

QStringList FinanceCellDelegate::lines(const QString& text, const QFont& font, int width, bool figure)
{
    QStringList result;
    if (text.isEmpty() || width <= 0)
        return result;
    if (figure) {
        // An amount never breaks at a group separator: one line, whole or with
        // "…" (the cell's tooltip gives the whole amount).
        return {QFontMetricsF(font).elidedText(text, Qt::ElideRight, width)};
    }
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (result.size() < maximumLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (result.size() == maximumLines - 1) {
            // The last line takes the rest of the text, cut with an ellipsis.
            const QString rest = text.mid(line.textStart()).simplified();
            result << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        result << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return result;
}

QRect FinanceCellDelegate::textArea(const QRect& cell, const QModelIndex& index)
{
    const int left = index.column() == 0 ? edgeMargin : columnSpacing / 2;
    return cell.adjusted(left, 0, -columnSpacing / 2, 0);
}

QStringList FinanceCellDelegate::shownLines(const QFont& font, const QRect& cell, const QModelIndex& index)
{
    const auto* grid = qobject_cast<const FinanceGridModel*>(index.model());
    const bool figure = grid && index.column() < int(grid->columnSet().size())
        && FinanceGridModel::numeric(grid->columnSet()[std::size_t(index.column())].key);
    // The platform's text, painted as typed, without direction overrides.
    return lines(ShownText::of(index.data().toString()), font, textArea(cell, index).width(), figure);
}

void FinanceCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The platform's text is painted below, as typed, without direction overrides.
    cell.text.clear();
    // Rows show no selection: the band stays the row's own colour.
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // The style draws the band and nothing else: the base class would fill the
    // text in again from the model and draw it a second time.
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

    const QRect area = textArea(option.rect, index);
    const QStringList shown = shownLines(cell.font, option.rect, index);
    if (shown.isEmpty())
        return;
    const QFontMetrics metrics(cell.font);
    const int height = metrics.lineSpacing() * int(shown.size());
    int top = area.top() + (area.height() - height) / 2;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(QPalette::Text));
    if (const QVariant foreground = index.data(Qt::ForegroundRole); foreground.canConvert<QBrush>())
        painter->setPen(foreground.value<QBrush>().color());
    const Qt::Alignment horizontal = cell.displayAlignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : shown) {
        painter->drawText(QRect(area.left(), top, area.width(), metrics.lineSpacing()), horizontal | Qt::AlignVCenter, line);
        top += metrics.lineSpacing();
    }
    painter->restore();
}
