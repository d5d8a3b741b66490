#include "cargo_chart.h"

#include "pie_painter.h"
#include "core/app_formats.h"
#include "widgets/theme.h"
#include "widgets/breakpoints.h"
#include "widgets/shown_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <cmath>
#include <memory>
#include <numeric>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

namespace {

// The locale's percent format with exactly one fraction digit ("75.0%" in
// en_GB), made once for a chart's lines; null when ICU has none for the locale.
std::unique_ptr<icu::NumberFormat> percentFormat(const QString& localeName)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(localeName.toLatin1().constData());
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createPercentInstance(locale, status));
    if (U_FAILURE(status) || !format)
        return nullptr;
    format->setMinimumFractionDigits(1);
    format->setMaximumFractionDigits(1);
    format->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
    return format;
}

// ratio in that format; a plain "75.0%" without one.
QString percentText(const icu::NumberFormat* format, double ratio)
{
    if (!format)
        return QString::number(ratio * 100, 'f', 1) + QLatin1Char('%');
    icu::UnicodeString text;
    format->format(ratio, text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QLabel* boldLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(objectName);
    // A font rather than a style sheet of its own: a widget with its own sheet
    // gets its own style object, and a chart has one such label per line.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

double CargoChart::valueOf(const StringMap& row)
{
    QString text = row.valueOr(QStringLiteral("Valor"), QString()).trimmed();
    // Decimal text with a point, or with a comma and optional points grouping thousands.
    if (text.contains(QLatin1Char(','))) {
        text.remove(QLatin1Char('.'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return 0;
    return value;
}

CargoChart::CargoChart(QString lingua, QString title, QString emptyText, bool weight, std::vector<StringMap> rows,
                       QWidget* parent)
    : QFrame(parent)
{
    Theme::makePanel(this);
    // Every part is made inside its final parent: a widget moved into another
    // parent has the style of its whole subtree worked out again, and a chart
    // is a few dozen labels deep.
    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(18, 18, 18, 18);
    card->setSpacing(0);

    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("chart-title"));
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold; color: %1;").arg(Theme::primary.name()));
    card->addWidget(heading);
    card->addSpacing(18);

    std::vector<double> values;
    values.reserve(rows.size());
    for (const StringMap& row : rows)
        values.push_back(valueOf(row));
    const double total = std::accumulate(values.begin(), values.end(), 0.0);

    if (!(total > 0)) {
        auto* empty = new QLabel(emptyText, this);
        empty->setTextFormat(Qt::PlainText);
        empty->setObjectName(QStringLiteral("chart-empty"));
        empty->setWordWrap(true);
        card->addWidget(empty);
        return;
    }

    const AppFormats formats(lingua);
    const int decimals = weight ? 3 : 0;
    const AppFormats::Decimal figure = formats.decimal().fractionDigits(decimals);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("chart-content"));
    auto* pie = new PiePainter(values, formats.number(decimals, total), content);
    pie->setObjectName(QStringLiteral("chart-donut"));
    donut = pie;

    const std::unique_ptr<icu::NumberFormat> percent = percentFormat(formats.locale());
    auto* legend = new QWidget(content);
    legend->setObjectName(QStringLiteral("chart-legend"));
    auto* lines = new QVBoxLayout(legend);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!(values[i] > 0))
            continue; // no line, but the position keeps its colour
        const QString position = QString::number(i);
        auto* line = new QWidget(legend);
        line->setObjectName(QStringLiteral("chart-line-") + position);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(0);
        auto* swatch = new QLabel(line);
        swatch->setObjectName(QStringLiteral("chart-swatch-") + position);
        swatch->setFixedSize(12, 12);
        swatch->setStyleSheet(QStringLiteral("background: %1;").arg(PiePainter::colour(i).name()));
        row->addWidget(swatch);
        row->addSpacing(10);
        // The cargo names are the platform's words, shown as typed.
        auto* name = new QLabel(ShownText::of(rows[i].valueOr(QStringLiteral("Carga"), QString())), line);
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("chart-name-") + position);
        name->setWordWrap(true);
        row->addWidget(name, 1);
        row->addSpacing(8);
        row->addWidget(boldLabel(figure.format(values[i]) + QStringLiteral(" · ")
                                     + percentText(percent.get(), values[i] / total),
                                 QStringLiteral("chart-value-") + position, line));
        lines->addWidget(line);
    }
    // Beside a taller donut the lines stay together at the top, 6 units apart.
    lines->addStretch();

    chartLayout = new QBoxLayout(QBoxLayout::TopToBottom, content);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(donut);
    chartLayout->addWidget(legend, 1);
    card->addWidget(content);

    // The content widget spans the card's inner width.
    auto* breakpoints = new Breakpoints(content, sideBySideWidth, [this](bool reached) { arrange(reached); });
    arrange(breakpoints->band() > 0);
}

void CargoChart::arrange(bool sideBySide)
{
    chartLayout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    chartLayout->setSpacing(sideBySide ? 24 : 14);
    chartLayout->setAlignment(donut, sideBySide ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignLeft);
}
