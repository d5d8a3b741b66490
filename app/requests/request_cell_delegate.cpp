/*
 * Paints one table cell at a time and gives rows a fixed height. Text cells share one path that
 * shortens the text to the space left, after a flag where one is painted; the actions column is
 * handed to the base class, which places the buttons through actionArea.
 */
#include "request_cell_delegate.h"

#include "widgets/theme.h"
#include "request_list_model.h"
#include "widgets/flag_painter.h"
#include "widgets/item_painting.h"
#include "widgets/shown_text.h"

#include <QPainter>

namespace {

using Column = RequestListModel::Column;

} // namespace

RequestCellDelegate::RequestCellDelegate(const RequestListModel* model, QObject* parent)
    : RequestActionDelegate(model, parent)
{
}

QSize RequestCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight};
}

QRect RequestCellDelegate::actionArea(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Clicks reach the delegate for any cell of the row; only the last column holds buttons.
    if (Column(index.column()) != Column::actions)
        return {};
    // Half the padding of the text cells: a cell of 150 leaves 140, enough for three buttons at
    // 104.
    return option.rect.adjusted(padding / 2, 0, -padding / 2, 0);
}

void RequestCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    ItemPainting::paintRowCell(painter, option);

    const QRect area = option.rect.adjusted(padding, 0, -padding, 0);
    const Column which = Column(index.column());
    QFont font = option.font;
    // Set before the metrics are taken, so that bold text is shortened by its own width.
    font.setBold(which == Column::number);
    painter->setFont(font);
    const QFontMetrics metrics(font);

    if (which == Column::actions) {
        paintActions(painter, option, index);
    } else {
        QRect textArea = area;
        const bool place = which == Column::origin || which == Column::destination;
        if (place && !model->showsDrafts()) {
            const StringMap& row = model->row(index.row());
            const QString code = row.valueOr(which == Column::origin ? QStringLiteral("Pais_Origem")
                                                                     : QStringLiteral("Pais_Destino"),
                                             QString())
                                     .trimmed()
                                     .toUpper();
            // A strip of text height in the middle of the cell: with a height of 16 in a row of 52
            // it starts 17 down.
            const QRect line(area.left(), area.center().y() - metrics.height() / 2, area.width(), metrics.height());
            // setLeft keeps the right edge, so the flag's share comes off the width used for
            // shortening below.
            textArea.setLeft(area.left() + FlagPainter::paint(*painter, line, code, option.font));
            painter->setFont(font);
            painter->setPen(Theme::primary);
        }
        // The platform's text, painted as typed, without direction overrides.
        const QString text = ShownText::of(index.data(Qt::DisplayRole).toString());
        painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(text, Qt::ElideRight, textArea.width()));
    }
    painter->restore();
}
