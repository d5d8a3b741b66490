#include "password_page.h"

#include "service/config.h"

#include "widgets/theme.h"
#include "password_service.h"
#include "platform/platform.h"
#include "widgets/app_bar.h"
#include "widgets/focus_keeper.h"
#include "widgets/labelled_field.h"
#include "widgets/progress_ring.h"
#include "widgets/xml_safe_input.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int bodyWidth = 560;

} // namespace

PasswordPage::PasswordPage(StringMap session, QString language, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), session(std::move(session)), texts(std::move(language))
{
    setObjectName(QStringLiteral("password-page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new AppBar(QStringLiteral("password"), std::move(onBack));
    bar->titleLabel()->setText(texts.text(PasswordTexts::changePassword));
    layout->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget;
    auto* outer = new QHBoxLayout(canvas);
    outer->setContentsMargins(24, 20, 24, 24);
    auto* body = new QWidget;
    body->setMaximumWidth(bodyWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    outer->addWidget(body);
    scroll->setWidget(canvas);
    layout->addWidget(scroll, 1);

    const PasswordTexts::Position labels[] = {PasswordTexts::currentPassword, PasswordTexts::newPassword,
                                              PasswordTexts::confirmPassword};
    for (int i = 0; i < 3; ++i) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("password-%1").arg(i));
        XmlSafeInput::guard(field);
        field->setEchoMode(QLineEdit::Password);
        // No length limit on the field: a longer password pasted here would be
        // cut without a sign and then set. The check below refuses it instead.
        field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                   | Qt::ImhNoAutoUppercase);
        field->setMinimumHeight(Theme::buttonMinHeight);
        QLabel* caption = nullptr;
        column->addWidget(labelledField(caption, field));
        caption->setText(texts.text(labels[i]));
        field->setAccessibleName(caption->text());
        fields[std::size_t(i)] = field;
    }
    // Enter moves on to the next field; in the last one it saves.
    connect(fields[0], &QLineEdit::returnPressed, fields[1], [this] { fields[1]->setFocus(Qt::TabFocusReason); });
    connect(fields[1], &QLineEdit::returnPressed, fields[2], [this] { fields[2]->setFocus(Qt::TabFocusReason); });
    connect(fields[2], &QLineEdit::returnPressed, this, [this] { save(); });

    messageLabel = new QLabel;
    messageLabel->setObjectName(QStringLiteral("password-message"));
    messageLabel->setWordWrap(true);
    messageLabel->setFocusPolicy(Qt::TabFocus);
    column->addWidget(messageLabel);

    saveButton = new QPushButton;
    saveButton->setObjectName(QStringLiteral("password-save"));
    saveButton->setProperty("role", QStringLiteral("filled"));
    saveButton->setMinimumHeight(Theme::buttonMinHeight);
    saveButton->setAccessibleName(texts.text(PasswordTexts::changePassword));
    auto* inside = new QHBoxLayout(saveButton);
    inside->setContentsMargins(0, 0, 0, 0);
    ring = new ProgressRing(18, 2);
    ring->setObjectName(QStringLiteral("password-busy"));
    inside->addWidget(ring, 0, Qt::AlignCenter);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(saveButton);
    column->addStretch();

    setFocusProxy(fields[0]);
    refresh();
}

PasswordPage::~PasswordPage()
{
    disposing = true;
    // The typed passwords go with the page.
    for (QLineEdit* field : fields)
        field->setText(QString());
}

bool PasswordPage::gone(const QPointer<PasswordPage>& self) { return !self || self->disposing; }

bool PasswordPage::valid(const QString& current, const QString& next, const QString& confirmation)
{
    return current.size() >= 1 && current.size() <= maxLength && next.size() >= minNewLength && next.size() <= maxLength
        && confirmation == next;
}

void PasswordPage::refresh()
{
    const bool open = !saving && !done;
    for (QLineEdit* field : fields)
        field->setEnabled(open);
    saveButton->setEnabled(open);
    saveButton->setText(saving ? QString() : texts.text(PasswordTexts::changePassword));
    ring->setVisible(saving);
    messageLabel->setVisible(shown.has_value());
    if (shown) {
        messageLabel->setText(texts.text(*shown));
        const QColor colour = *shown == PasswordTexts::changed ? Theme::secondary : Theme::error;
        messageLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    }
}

QCoro::Task<void> PasswordPage::save()
{
    if (saving || done)
        co_return;
    const QString current = fields[0]->text();
    const QString next = fields[1]->text();
    if (!valid(current, next, fields[2]->text())) {
        shown = PasswordTexts::invalidInput;
        refresh();
        co_return;
    }
    // The fields and the button lock while the change runs; the page keeps the
    // focus so that it does not fall on to the back arrow.
    const bool hadFocus = FocusKeeper::holdOn(this);
    saving = true;
    shown.reset();
    refresh();

    QPointer<PasswordPage> self(this);
    bool changed = false;
    try {
        co_await PasswordService::change(session, current, next);
        changed = true;
    } catch (const std::exception&) {
        // Every failure shows the same text; the service's own words are not shown.
        changed = false;
    }
    if (changed) {
        co_await rememberNewPassword(next);
        if (!gone(self)) {
            for (QLineEdit* field : fields)
                field->setText(QString());
        }
    }
    if (gone(self))
        co_return;
    if (changed)
        done = true;
    shown = changed ? PasswordTexts::changed : PasswordTexts::failed;
    saving = false;
    refresh();
    // A refused change can be corrected from the first field; after a change
    // the form stays locked and the message, which says what happened, has the focus.
    if (hadFocus && FocusKeeper::isWithin(this)) {
        if (done)
            messageLabel->setFocus(Qt::OtherFocusReason);
        else
            fields[0]->setFocus(Qt::OtherFocusReason);
    }
}

QCoro::Task<void> PasswordPage::rememberNewPassword(QString next)
{
    // Only a remembered password is replaced; when the store fails, the old one
    // must not stay behind, so the entry goes.
    SecureStore& store = Platform::secureStore();
    const QString storeKey = Config::passwordKey();
    bool failed = false;
    try {
        const std::optional<QString> stored = co_await store.read(storeKey);
        if (stored)
            co_await store.write(storeKey, next);
    } catch (const std::exception&) {
        failed = true;
    }
    if (!failed)
        co_return;
    try {
        co_await store.remove(storeKey);
    } catch (const std::exception&) {
        // Nothing more can be done about the store here.
    }
}
