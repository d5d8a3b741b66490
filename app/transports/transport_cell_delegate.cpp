/*
 * Paints a table cell by cell, choosing what to draw from the Column the model gives for the index
 * and reading the values from the model's row. The text cells share one padded area: transport and
 * vehicle go through paintLines(), the places through TransportPlacePainter, while cargo and
 * quantity wrap instead of being shortened. The checkbox and the eye are only drawn, centred in
 * the whole cell; this delegate handles no input.
 */
#include "transport_cell_delegate.h"

#include "widgets/theme.h"
#include "transport_list_model.h"
#include "transport_place_painter.h"
#include "widgets/item_painting.h"
#include "widgets/material_icon.h"
#include "widgets/shown_text.h"

#include <QApplication>
#include <QPainter>

namespace {

using Column = TransportListModel::Column;

constexpr int iconSize = 22;

QString field(const StringMap& row, const char* name) { return row.valueOr(QString::fromLatin1(name), QString()); }

// Lines from the top of the cell, each shortened to the cell's width.
void paintLines(QPainter& painter, const QRect& area, const QList<std::pair<QString, QFont>>& lines)
{
    // The height of the area is not checked here, and an empty text still moves top: a transport
    // without a status shows a blank second line rather than its document pulled up. The pen stays
    // as the caller left it.
    int top = area.top();
    for (const auto& [text, font] : lines) {
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.drawText(QRect(area.left(), top, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(ShownText::of(text), Qt::ElideRight, area.width()));
        top += metrics.height() + 3;
    }
}

} // namespace

TransportCellDelegate::TransportCellDelegate(const TransportListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model(model)
{
}

QSize TransportCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the width comes from the base class. The fixed height leaves 92 - 2 * 10 = 72 pixels
    // for the contents, whatever the row holds.
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight};
}

void TransportCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    ItemPainting::paintRowCell(painter, option);

    const QRect area = option.rect.adjusted(padding, padding, -padding, -padding);
    const StringMap& row = model->row(index.row());
    const QFont base = option.font;
    QFont bold = base;
    bold.setBold(true);
    QFont small = base;
    small.setPixelSize(TransportPlacePainter::smallSize);

    // The model turns the position into a Column, so these cases do not depend on the order in
    // which the columns stand.
    switch (model->column(index.column())) {
    case Column::select: {
        QStyleOptionButton box;
        box.rect = QRect(0, 0, 18, 18);
        box.rect.moveCenter(option.rect.center());
        box.state = QStyle::State_Enabled | QStyle::State_Off;
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
        break;
    }
    case Column::transport:
        paintLines(*painter, area,
                   {{QStringLiteral("#") + field(row, "Agenda"), bold},
                    {model->statusLabel(index.row()), base},
                    {field(row, "Guia_Transporte"), small}});
        break;
    case Column::origin:
    case Column::destination:
        // Both places share this case; the last argument is true for the origin and false for the
        // destination.
        TransportPlacePainter(base, !model->isAgenda())
            .paint(*painter, area, row, model->column(index.column()) == Column::origin);
        break;
    case Column::cargo:
    case Column::quantity: {
        const QString text = field(row, model->column(index.column()) == Column::cargo ? "Tipo_Carga_Descricao"
                                                                                        : "Quantidade");
        painter->setFont(base);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ShownText::of(text));
        break;
    }
    case Column::vehicle:
        paintLines(*painter, area,
                   {{field(row, "Chave"), base},
                    {field(row, "Reboque") + QStringLiteral(" · ") + field(row, "Reboque2"), base}});
        break;
    case Column::view: {
        const QIcon eye = MaterialIcon::icon(MaterialIcon::visibility, Theme::secondary, iconSize);
        QRect icon(0, 0, iconSize, iconSize);
        icon.moveCenter(option.rect.center());
        eye.paint(painter, icon);
        break;
    }
    }
    painter->restore();
}
