/*
 * Paints the wide table one cell at a time, choosing the drawing by the column and taking the
 * price from the model by row. The row tint and the bottom bar fill the whole cell rectangle,
 * while texts stay inside the padding. The button is only a picture: this class handles no clicks.
 * buttonWidth is public so that the column can be sized with the same measure that paint uses.
 */
#include "combined_price_cell_delegate.h"

#include "combined_price_model.h"
#include "widgets/theme.h"
#include "country_line_painter.h"
#include "widgets/shown_text.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using Column = CombinedPriceModel::Column;

QFont boldOf(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

} // namespace

CombinedPriceCellDelegate::CombinedPriceCellDelegate(const CombinedPriceModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model(model)
{
}

// Measured in bold because paint draws the text in bold. The 32 leaves 16 on each side; paint
// shortens the text only beyond the button's width less 16, so a text of 60 gets a button of 92
// with room for 76.
int CombinedPriceCellDelegate::buttonWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(boldOf(font)).horizontalAdvance(text) + 32;
}

// The height is fixed whatever the font or content; only the width comes from the base class.
QSize CombinedPriceCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight};
}

void CombinedPriceCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // White for the first, third… row, a light tint for the second, fourth….
    painter->fillRect(option.rect, index.row() % 2 == 0 ? Theme::surface : Theme::background);
    // Both flags are needed, so the keyboard mark disappears while the window is inactive. Where a
    // cell is both current and hovered, the current colour wins.
    const bool current = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Active);
    const bool hovered = option.state & QStyle::State_MouseOver;
    // bottom() is the last pixel row inside the cell, so starting one above it with a height of 2
    // stays within the cell.
    if (current || hovered) {
        // The row under the pointer or the keyboard: a thin bar along its bottom.
        painter->fillRect(QRect(option.rect.left(), option.rect.bottom() - 1, option.rect.width(), 2),
                          current ? Theme::secondary : Theme::fieldOutline);
    }

    const QRect area = option.rect.adjusted(padding, padding, -padding, -padding);
    const CombinedPrice& price = model->price(index.row());
    const QFont base = option.font;
    const QFont bold = boldOf(base);
    const QFontMetrics baseMetrics(base);
    const QFontMetrics boldMetrics(bold);

    // Sets font and pen on every call, so it doesn't depend on what was painted before. Text too
    // long for the cell ends in an ellipsis.
    const auto centredLine = [&](const QString& text, const QFont& font, Qt::Alignment alignment) {
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(Theme::primary);
        // The platform's text, painted as typed, without direction overrides.
        painter->drawText(area, alignment | Qt::AlignVCenter,
                          metrics.elidedText(ShownText::of(text), Qt::ElideRight, area.width()));
    };

    // The column number is cast straight to the enum, so the enum's values must follow the model's
    // column order.
    switch (Column(index.column())) {
    case Column::number:
        centredLine(QStringLiteral("#") + price.combined(), bold, Qt::AlignLeft);
        break;
    case Column::origin:
    case Column::destination: {
        const bool origin = Column(index.column()) == Column::origin;
        const QString& name = origin ? price.originName() : price.destinationName();
        // The height of both lines together, so that the pair is centred as a block. With line
        // heights of 16 it is 16 + 3 + 16 = 35; without a name the single line is centred alone.
        const int height = baseMetrics.height() + (name.isEmpty() ? 0 : 3 + boldMetrics.height());
        QRect line(area.left(), area.center().y() - height / 2, area.width(), baseMetrics.height());
        CountryLinePainter::paint(*painter, line, origin ? price.originCountry() : price.destinationCountry(),
                                  origin ? price.originCity() : price.destinationCity(), base, Theme::primary);
        if (!name.isEmpty()) {
            // bottom() is still inside the first line, so + 4 leaves the gap of 3 counted in
            // height: a line from 10 to 25 is followed by one at 29.
            line = QRect(area.left(), line.bottom() + 4, area.width(), boldMetrics.height());
            painter->setFont(bold);
            painter->setPen(Theme::primary);
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                              boldMetrics.elidedText(ShownText::of(name), Qt::ElideRight, line.width()));
        }
        break;
    }
    case Column::cargo:
        centredLine(price.cargoDescription(), base, Qt::AlignLeft);
        break;
    case Column::price:
        centredLine(price.price(), bold, Qt::AlignRight);
        break;
    case Column::choose: {
        const QString text = index.data().toString();
        // A column too narrow for the text limits the button to the cell less its padding: in a
        // column of 120 a button may take at most 100.
        const int width = std::min(buttonWidth(base, text), option.rect.width() - 2 * padding);
        QRect button(0, 0, width, buttonHeight);
        button.moveCenter(option.rect.center());
        QPainterPath shape;
        shape.addRoundedRect(QRectF(button), Theme::buttonRadius, Theme::buttonRadius);
        painter->fillPath(shape, current || hovered ? Theme::secondary : Theme::primary);
        painter->setFont(bold);
        painter->setPen(Qt::white);
        painter->drawText(button, Qt::AlignCenter, boldMetrics.elidedText(text, Qt::ElideRight, button.width() - 16));
        break;
    }
    }
    painter->restore();
}
