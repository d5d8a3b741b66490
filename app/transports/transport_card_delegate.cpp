/*
 * Draws a transport as one card of a list and tells the view how tall that card is. sizeHint() and
 * paint() go through the same row separately: the first adds up heights, the second moves a
 * running top downwards, and both leave out the transport document and the vehicle when the row
 * has none. A gap, font or line changed in one must be changed in the other, or the text no longer
 * fits its card. Both take their fonts from fontsOf(), and the heights that do not depend on the
 * row are kept between calls.
 */
#include "transport_card_delegate.h"

#include "widgets/theme.h"
#include "transport_list_model.h"
#include "transport_place_painter.h"
#include "widgets/item_painting.h"
#include "widgets/material_icon.h"
#include "widgets/shown_text.h"

#include <QPainter>

namespace {

constexpr int iconSize = 24;
constexpr int dividerSpace = 10;
constexpr int arrowWidth = 32;

QString field(const StringMap& row, const char* name) { return row.valueOr(QString::fromLatin1(name), QString()); }

// The 3 pixels are the gap below a line. The line lambda in paint() moves down by the same amount,
// so a font 18 pixels high takes 21 in both.
int lineHeight(const QFont& font) { return QFontMetrics(font).height() + 3; }

} // namespace

TransportCardDelegate::TransportCardDelegate(const TransportListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model(model)
{
}

TransportCardDelegate::Fonts TransportCardDelegate::fontsOf(const QFont& base)
{
    Fonts fonts{base, base, base};
    fonts.number.setPixelSize(17);
    fonts.number.setWeight(QFont::ExtraBold);
    fonts.status.setBold(true);
    return fonts;
}

const TransportCardDelegate::Heights& TransportCardDelegate::heightsFor(const QFont& base) const
{
    // A line height of 0 means that nothing has been measured yet. The font alone cannot tell,
    // since a default-made measuredFont may equal the one asked for.
    if (measured.line > 0 && base == measuredFont)
        return measured;
    const Fonts fonts = fontsOf(base);
    measuredFont = base;
    measured.line = lineHeight(fonts.base);
    // The terms follow paint() from top to bottom. The divider takes 10 above, 1 for itself and 10
    // below; the first spacing parts the places from the cargo, and the last is the gap under the
    // card that paint() cuts off option.rect.
    measured.fixed = 2 * padding + lineHeight(fonts.number) + lineHeight(fonts.status) + 2 * dividerSpace + 1
        + TransportPlacePainter(fonts.base, !model->isAgenda()).height() + spacing + measured.line + spacing;
    return measured;
}

QSize TransportCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Heights& heights = heightsFor(option.font);
    const StringMap& row = model->row(index.row());
    int height = heights.fixed;
    if (!field(row, "Guia_Transporte").isEmpty())
        height += heights.line;
    if (!field(row, "Chave").isEmpty())
        height += heights.line;
    return {option.rect.width(), height};
}

void TransportCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Fonts fonts = fontsOf(option.font);
    const StringMap& row = model->row(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRect card = option.rect.adjusted(0, 0, 0, -spacing);
    ItemPainting::paintCard(painter, card, option);

    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    // right() is the last pixel inside a QRect, hence the + 1: with inner running from 14 to 313,
    // the icon covers 290 to 313.
    const QRect chevron(inner.right() - iconSize + 1, inner.top(), iconSize, iconSize);
    MaterialIcon::icon(MaterialIcon::chevronRight, Theme::primary, iconSize).paint(painter, chevron);

    const int textWidth = inner.width() - iconSize - 8;
    int top = inner.top();
    const auto line = [&](const QString& text, const QFont& font, const QColor& colour, int width) {
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(colour);
        painter->drawText(QRect(inner.left(), top, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(ShownText::of(text), Qt::ElideRight, width));
        top += metrics.height() + 3;
    };
    line(QStringLiteral("#") + field(row, "Agenda"), fonts.number, Theme::primary, textWidth);
    line(model->statusLabel(index.row()), fonts.status, QColor::fromRgba(statusColour), textWidth);
    const QString guide = field(row, "Guia_Transporte");
    if (!guide.isEmpty())
        line(guide, fonts.base, Theme::primary, textWidth);

    top += dividerSpace;
    painter->setPen(Theme::fieldOutline);
    painter->drawLine(inner.left(), top, inner.right(), top);
    top += dividerSpace + 1;

    const TransportPlacePainter places(fonts.base, !model->isAgenda());
    // The places get equal widths with the arrow's strip between them: an inner width of 300 gives
    // 134 + 32 + 134, and the 20-pixel arrow starts 6 pixels into its strip.
    const int placeWidth = (inner.width() - arrowWidth) / 2;
    places.paint(*painter, QRect(inner.left(), top, placeWidth, places.height()), row, true);
    const QRect arrow(inner.left() + placeWidth + (arrowWidth - 20) / 2, top, 20, 20);
    MaterialIcon::icon(MaterialIcon::arrowForward, Theme::fieldLabel, 20).paint(painter, arrow);
    places.paint(*painter, QRect(inner.left() + placeWidth + arrowWidth, top, placeWidth, places.height()), row, false);
    top += places.height() + spacing;

    line(field(row, "Tipo_Carga_Descricao") + QStringLiteral(" · ") + field(row, "Quantidade"), fonts.base,
         Theme::primary, inner.width());
    const QString vehicle = field(row, "Chave");
    if (!vehicle.isEmpty())
        line(vehicle + QStringLiteral(" · ") + field(row, "Reboque") + QStringLiteral(" · ") + field(row, "Reboque2"),
             fonts.base, Theme::primary, inner.width());
    painter->restore();
}
