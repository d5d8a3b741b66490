/*
 * Builds a placeholder page once, in its constructor: an optional row with a back button, then a
 * framed panel with a title and a sentence, held in the middle by stretches. The sentence and the
 * back button's words come from ComingSoonTexts for the given lingua, while the title is the
 * caller's. After that the only activity is a click on the back button, which calls onBack.
 */
#include "coming_soon_panel.h"

#include "core/coming_soon_texts.h"
#include "core/theme.h"
#include "material_icon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

ComingSoonPanel::ComingSoonPanel(const QString& title, const QString& lingua, std::function<void()> onBack,
                                 QWidget* parent)
    : QWidget(parent)
{
    const ComingSoonTexts texts(lingua);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);

    // Without a back action there is neither button nor top row, and backButton stays null.
    if (onBack) {
        backButton = new QToolButton(this);
        backButton->setObjectName(QStringLiteral("coming-soon-back"));
        backButton->setProperty("role", QStringLiteral("icon"));
        backButton->setIcon(MaterialIcon::icon(MaterialIcon::arrowBack, Theme::primary));
        backButton->setIconSize(QSize(24, 24));
        backButton->setToolTip(texts.backText());
        backButton->setAccessibleName(texts.backText());
        backButton->setFocusPolicy(Qt::StrongFocus);
        // The action moves into the connection and lives as long as it does; onBack must not be
        // used after this line.
        connect(backButton, &QToolButton::clicked, this, [onBack = std::move(onBack)] { onBack(); });
        auto* top = new QHBoxLayout;
        top->addWidget(backButton);
        top->addStretch();
        outer->addLayout(top);
    }

    auto* panel = new QFrame(this);
    Theme::makePanel(panel);
    // Caps the panel on wide windows; on narrow ones it shrinks and the wrapped labels take more
    // lines instead.
    panel->setMaximumWidth(480);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(32, 28, 32, 28);
    inner->setSpacing(12);

    titleLabel = new QLabel(title, panel);
    titleLabel->setObjectName(QStringLiteral("coming-soon-title"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    QFont titleFont = titleLabel->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    // Font and palette are changed on copies and set back, so everything but the size, weight and
    // text colour stays as inherited.
    QPalette titlePalette = titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, Theme::primary);
    titleLabel->setPalette(titlePalette);

    textLabel = new QLabel(texts.comingSoonText(), panel);
    textLabel->setObjectName(QStringLiteral("coming-soon-text"));
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(true);
    QPalette textPalette = textLabel->palette();
    textPalette.setColor(QPalette::WindowText, Theme::fieldLabel);
    textLabel->setPalette(textPalette);

    inner->addWidget(titleLabel);
    inner->addWidget(textLabel);

    // Centred by stretches on every side, so that the wrapped text keeps its height.
    auto* middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(panel);
    middle->addStretch();
    outer->addStretch();
    outer->addLayout(middle);
    outer->addStretch();
}

// Read from the label, so there is no second copy to keep in step.
QString ComingSoonPanel::title() const { return titleLabel->text(); }
