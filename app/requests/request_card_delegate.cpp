/*
 * Lays out and paints one request as a card of stacked text lines with the action buttons beneath.
 * The height is worked out twice: textHeight adds up the lines for sizeHint and actionArea, and
 * paint moves down by the same steps. The two must agree line for line, or the buttons, and the
 * clicks that follow them, would overlap the text or leave a gap.
 */
#include "request_card_delegate.h"

#include "core/request_texts.h"
#include "widgets/theme.h"
#include "request_list_model.h"
#include "widgets/flag_painter.h"
#include "widgets/item_painting.h"
#include "widgets/material_icon.h"
#include "widgets/shown_text.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int lineGap = 4;
constexpr int arrowSize = 18;
constexpr int chipPadding = 8;

QString field(const StringMap& row, const char* name) { return row.valueOr(QString::fromLatin1(name), QString()); }

int lineHeight(const QFont& font) { return QFontMetrics(font).height() + lineGap; }

} // namespace

RequestCardDelegate::RequestCardDelegate(const RequestListModel* model, QObject* parent)
    : RequestActionDelegate(model, parent)
{
}

// The number's size is fixed at 18 pixels, while the other two keep the size of the view's font.
RequestCardDelegate::Fonts RequestCardDelegate::fontsOf(const QFont& base)
{
    Fonts fonts{base, base, base};
    fonts.number.setPixelSize(18);
    fonts.number.setWeight(QFont::ExtraBold);
    fonts.bold.setBold(true);
    return fonts;
}

int RequestCardDelegate::textHeight(const Fonts& fonts, const QModelIndex& index) const
{
    const StringMap& row = model->row(index.row());
    int height = lineHeight(fonts.number) + lineGap;
    // The arrow needs 18 + 4 = 22, so a bold line of 20 still gets a route of 22, in both views.
    height += std::max(lineHeight(fonts.bold), arrowSize + lineGap); // route
    height += 3 * lineHeight(fonts.base);                              // cargo, quantity, date
    if (!field(row, "Guia_Transporte").isEmpty())
        height += lineHeight(fonts.base);
    return height;
}

QSize RequestCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Fonts fonts = fontsOf(option.font);
    int height = 2 * padding + textHeight(fonts, index);
    // A row without actions gives up the button strip: text of 120 makes 28 + 120 + 8 = 156, and
    // 188 with buttons.
    if (!model->actions(index.row()).empty())
        height += buttonSize;
    // spacing is this class's 8, which hides the 4 between buttons in the base class; the gap
    // below a card is part of its item.
    return {option.rect.width(), height + spacing};
}

QRect RequestCardDelegate::actionArea(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect card = option.rect.adjusted(0, 0, 0, -spacing);
    const int top = card.top() + padding + textHeight(fontsOf(option.font), index);
    return {card.left() + padding, top, card.width() - 2 * padding, buttonSize};
}

void RequestCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Fonts fonts = fontsOf(option.font);
    const StringMap& row = model->row(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRect card = option.rect.adjusted(0, 0, 0, -spacing);
    ItemPainting::paintCard(painter, card, option);

    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    int top = inner.top();

    // Number, and the status in a chip at the right.
    // Every text painted here is the platform's: painted as typed, without direction overrides.
    const QFontMetrics boldMetrics(fonts.bold);
    // Cut to half the inner width at most, so a long status leaves room for the number. It is
    // measured first because the number gets what the chip leaves.
    const QString status =
        boldMetrics.elidedText(ShownText::of(model->statusText(index.row())), Qt::ElideRight, inner.width() / 2);
    const int chipWidth = boldMetrics.horizontalAdvance(status) + 2 * chipPadding;
    const int numberHeight = QFontMetrics(fonts.number).height();
    const QRect chip(inner.right() + 1 - chipWidth, top, chipWidth, numberHeight);
    QPainterPath chipPath;
    chipPath.addRoundedRect(QRectF(chip), numberHeight / 2.0, numberHeight / 2.0);
    painter->fillPath(chipPath, Theme::background);
    painter->setFont(fonts.bold);
    painter->setPen(Theme::secondary);
    painter->drawText(chip, Qt::AlignCenter, status);

    // Paints one line at top and moves top down past it, so the order of the calls is the order on
    // the card. Font and pen are set on every call because the chip and the route change them.
    const auto line = [&](const QString& text, const QFont& font, int width, int left) {
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(Theme::primary);
        painter->drawText(QRect(left, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(ShownText::of(text), Qt::ElideRight, width));
        top += metrics.height() + lineGap;
    };
    line(QStringLiteral("#") + field(row, "Pedido"), fonts.number, inner.width() - chipWidth - 8, inner.left());
    top += lineGap;

    // The route.
    const int routeHeight = std::max(lineHeight(fonts.bold), arrowSize + lineGap);
    if (model->showsDrafts()) {
        const int before = top;
        line(field(row, "Nome_Origem") + QStringLiteral(" → ") + field(row, "Nome_Destino"), fonts.bold, inner.width(),
             inner.left());
        // line() moved top by the text's own height; the route must take the height that
        // textHeight counted.
        top = before + routeHeight;
    } else {
        // The 16 is two gaps of 8 around the arrow. For a width of 300 each place gets 133, the
        // arrow starts at 141 and the second place at 167.
        const int half = (inner.width() - arrowSize - 16) / 2;
        const QRect lineRect(inner.left(), top, half, boldMetrics.height());
        const auto place = [&](const QRect& where, const char* country, const char* name) {
            const int indent = FlagPainter::paint(*painter, where, field(row, country).trimmed().toUpper(), fonts.base);
            // Set after the flag, so the name does not depend on the font and pen that call
            // leaves.
            painter->setFont(fonts.bold);
            painter->setPen(Theme::primary);
            painter->drawText(where.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              boldMetrics.elidedText(ShownText::of(field(row, name)), Qt::ElideRight,
                                                     where.width() - indent));
        };
        place(lineRect, "Pais_Origem", "Nome_Origem");
        const QRect arrow(lineRect.right() + 9, lineRect.center().y() - arrowSize / 2, arrowSize, arrowSize);
        MaterialIcon::icon(MaterialIcon::arrowForward, Theme::fieldLabel, arrowSize).paint(painter, arrow);
        place(lineRect.translated(half + arrowSize + 16, 0), "Pais_Destino", "Nome_Destino");
        top += routeHeight;
    }

    const RequestTexts texts(model->language());
    line(field(row, "Tipo_Carga_Descricao"), fonts.base, inner.width(), inner.left());
    line(texts[RequestTexts::Key::quantity] + QStringLiteral(": ") + field(row, "Quantidade") + QStringLiteral(" · ")
             + texts[RequestTexts::Key::freights] + QStringLiteral(": ") + field(row, "Quantidade_Fretes"),
         fonts.base, inner.width(), inner.left());
    line(field(row, "Data_Origem"), fonts.base, inner.width(), inner.left());
    const QString guide = field(row, "Guia_Transporte");
    // The same test as in textHeight, or the buttons would be off by one line.
    if (!guide.isEmpty())
        line(guide, fonts.base, inner.width(), inner.left());

    // Gets the whole item, as actionArea takes off the gap and the padding itself.
    paintActions(painter, option, index);
    painter->restore();
}
