/*
 * Builds the tour's widgets once, then refills them for each step. The constructor lays everything
 * out and ends with present(0). The step list and the two buttons go through setStep(), which
 * checks the range, to present(), the one place that changes the current step and brings the
 * widgets in line with it. The keys from sectionsOf() are looked up among the menu entries, both
 * for the step list's labels and for the section rows. Moving on from the last step runs onClose
 * instead.
 */
#include "help_page.h"

#include "core/request_texts.h"
#include "widgets/theme.h"
#include "widgets/app_bar.h"
#include "widgets/menu_entries.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const QColor teal{0x07, 0x8B, 0x8D};
const QColor navy{0x12, 0x3F, 0x66};

// The pointer leads into the list that MenuEntries::all() gives, so that list has to outlive the
// call. An unknown key gives null, and the callers use the result straight away: each key in
// sectionsOf() has to be a menu key.
const MenuEntries::Entry* menuEntry(const QString& key)
{
    for (const MenuEntries::Entry& entry : MenuEntries::all()) {
        if (QLatin1String(entry.key) == key)
            return &entry;
    }
    return nullptr;
}

// The body text as rich text with one and a half line spacing; the text is our
// own, escaped all the same.
QString paragraphs(const QString& text)
{
    // Escaping comes before the line breaks go in, or the <br> tags would be escaped too: "a<b", a
    // newline and "c" become "a&lt;b<br>c".
    return QStringLiteral("<div style=\"line-height: 150%;\">") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
        + QStringLiteral("</div>");
}

} // namespace

const QStringList& HelpPage::sectionsOf(int step)
{
    // The position in this list is the step number, so it needs one entry for each of the
    // HelpTexts::stepCount steps. Being static, it is built on the first call and the references
    // handed out stay valid.
    static const QList<QStringList> steps = {
        {QStringLiteral("home"), QStringLiteral("agenda")},
        {QStringLiteral("request")},
        {QStringLiteral("drafts"), QStringLiteral("confirmed"), QStringLiteral("history")},
        {QStringLiteral("statement"), QStringLiteral("debt")},
        {QStringLiteral("ai"), QStringLiteral("settings")},
    };
    // step must be in range, since at() does no more than assert it.
    return steps.at(step);
}

// The parameters share their names with members and are moved from in the initialiser list, so the
// body reads the members through this->. texts is built from the member lingua, which works
// because lingua is declared before it.
HelpPage::HelpPage(QString lingua, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), lingua(std::move(lingua)), texts(this->lingua), onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("help-page"));
    RequestTexts(this->lingua).localize(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new AppBar(QStringLiteral("help"), this->onClose);
    bar->titleLabel()->setText(texts.title());
    layout->addWidget(bar);

    auto* holder = new QHBoxLayout;
    holder->setContentsMargins(20, 20, 20, 20);
    auto* body = new QWidget;
    body->setMaximumWidth(maxBodyWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    holder->addWidget(body);
    layout->addLayout(holder, 1);

    auto* progressRow = new QHBoxLayout;
    progressRow->setSpacing(16);
    progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("help-progress"));
    // present() sets step + 1, so with five steps the first one already fills a fifth of the bar
    // and the last one fills it.
    progress->setRange(0, HelpTexts::stepCount);
    progress->setTextVisible(false);
    progress->setFixedHeight(6);
    progressRow->addWidget(progress, 1);
    counter = new QLabel;
    counter->setObjectName(QStringLiteral("help-counter"));
    progressRow->addWidget(counter);
    column->addLayout(progressRow);
    column->addSpacing(20);

    selector = new QComboBox;
    selector->setObjectName(QStringLiteral("help-step"));
    // The width hint comes from the ten characters set below, not from the longest item; otherwise
    // the joined section names could force the page wider.
    selector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    selector->setMinimumContentsLength(10);
    // Items are added in step order, so an item's index is its step number; both the connection
    // below and present() count on that. Step 2 covers three sections and reads "3. " followed by
    // their three labels with slashes between.
    for (int step = 0; step < HelpTexts::stepCount; ++step) {
        QStringList names;
        for (const QString& key : sectionsOf(step))
            names << MenuEntries::label(*menuEntry(key), this->lingua);
        selector->addItem(QString::number(step + 1) + QStringLiteral(". ") + names.join(QStringLiteral(" / ")));
    }
    // activated comes only from a choice by the user, so the setCurrentIndex() in present() does
    // not lead back here.
    connect(selector, &QComboBox::activated, this, [this](int step) { setStep(step); });
    column->addWidget(selector);
    column->addSpacing(16);

    scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("help-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    // The section rows have a layout of their own, so present() can empty it without touching the
    // card below.
    auto* sectionsHolder = new QWidget;
    sections = new QVBoxLayout(sectionsHolder);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(12);
    contentColumn->addWidget(sectionsHolder);
    contentColumn->addSpacing(8 + 12);
    auto* card = new QFrame;
    card->setProperty("role", QStringLiteral("card"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(20, 20, 20, 20);
    bodyLabel = new QLabel;
    bodyLabel->setObjectName(QStringLiteral("help-body"));
    bodyLabel->setWordWrap(true);
    // paragraphs() returns markup, so the format is fixed rather than guessed from the text.
    bodyLabel->setTextFormat(Qt::RichText);
    bodyLabel->setStyleSheet(QStringLiteral("font-size: 15px;"));
    bodyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cardLayout->addWidget(bodyLabel);
    contentColumn->addWidget(card);
    contentColumn->addStretch();
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    column->addSpacing(12);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // At the first step an empty space of the same width stands where "previous" goes.
    auto* previousHolder = new QWidget;
    previousStack = new QStackedLayout(previousHolder);
    previousButton = new QPushButton(texts.previous());
    previousButton->setObjectName(QStringLiteral("help-previous"));
    previousButton->setProperty("role", QStringLiteral("outlined"));
    previousButton->setMinimumHeight(Theme::buttonMinHeight);
    connect(previousButton, &QPushButton::clicked, this, [this] { setStep(current - 1); });
    previousSpace = new QWidget;
    previousStack->addWidget(previousSpace);
    previousStack->addWidget(previousButton);
    buttons->addWidget(previousHolder, 1);
    nextButton = new QPushButton;
    nextButton->setObjectName(QStringLiteral("help-next"));
    nextButton->setProperty("role", QStringLiteral("filled"));
    nextButton->setMinimumHeight(Theme::buttonMinHeight);
    connect(nextButton, &QPushButton::clicked, this, &HelpPage::advance);
    buttons->addWidget(nextButton, 1);
    column->addLayout(buttons);

    // Giving the page the focus gives it to the next button, so Enter moves the tour on from the
    // start.
    setFocusProxy(nextButton);
    // Has to come last, as it fills widgets created all through the constructor.
    present(0);
}

// A step out of range is ignored and the page stays where it is, so callers may pass current - 1
// or current + 1 unchecked.
void HelpPage::setStep(int step)
{
    if (step >= 0 && step < HelpTexts::stepCount)
        present(step);
}

void HelpPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // focusWidget() can be a widget that is not a button, such as the step list; Enter then moves
    // on. The visibility test keeps a hidden button, such as "previous" at the first step, from
    // being clicked.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isVisible())
        focused->click();
    else
        advance();
}

void HelpPage::advance()
{
    if (current == HelpTexts::stepCount - 1) {
        // onClose is empty by default, and calling an empty std::function throws.
        if (onClose)
            onClose();
        return;
    }
    setStep(current + 1);
}

// Expects a valid step: the constructor passes 0 and setStep() has checked the range.
void HelpPage::present(int step)
{
    current = step;
    progress->setValue(step + 1);
    counter->setText(QString::number(step + 1) + QStringLiteral(" / ") + QString::number(HelpTexts::stepCount));
    selector->setCurrentIndex(step);

    // takeAt() hands the item over without deleting it or its widget, so both are deleted here,
    // the widget first because it is reached through the item. An empty layout gives null and ends
    // the loop.
    while (QLayoutItem* item = sections->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& key : sectionsOf(step)) {
        const MenuEntries::Entry* entry = menuEntry(key);
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("help-section-") + key);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto* icon = new QLabel;
        icon->setPixmap(MaterialIcon::icon(entry->icon, teal, 24).pixmap(24, 24));
        row->addWidget(icon);
        auto* name = new QLabel(MenuEntries::label(*entry, lingua));
        name->setObjectName(QStringLiteral("help-section-name"));
        name->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(navy.name()));
        row->addWidget(name, 1);
        sections->addWidget(line);
    }
    bodyLabel->setText(paragraphs(texts.body(step)));
    // The scroll area is kept between steps, so without this a new step would open at the place
    // where the last one was left.
    scroll->verticalScrollBar()->setValue(0);

    previousStack->setCurrentWidget(step == 0 ? previousSpace : previousButton);
    // The same condition makes advance() close the page, so the label and the action change
    // together.
    nextButton->setText(step == HelpTexts::stepCount - 1 ? texts.finish() : texts.next());
}
