/*
 * Builds the strip with the version line above a row of two links, and holds the lookups behind
 * them. The constructor makes both link buttons through one helper and connects each click to the
 * platform's URL launcher. The privacy link works out its address at the click, from the stored
 * language through a code and a table of paths, while the mail address is read once at
 * construction. The version line is written at construction and again at each show.
 */
#include "app_footer.h"

#include "core/build_settings.h"
#include "core/footer_texts.h"
#include "platform/platform.h"
#include "service/soap_client.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <array>
#include <utility>

namespace {

// Pairs a code, as CustomerSoap::languageCode returns it, with a path segment of the privacy
// address. The segment can't be derived from the code: GB gives en-uk and GL gives es-ga. The
// array size is written out, so a new row needs a higher count, and a count above the rows would
// leave null pointers for the lookup to read.
constexpr std::array<std::pair<const char*, const char*>, 12> privacyPaths = {{
    {"PT", "pt-pt"},
    {"BR", "pt-br"},
    {"ES", "es-es"},
    {"GL", "es-ga"},
    {"CA", "es-ca"},
    {"EU", "eu-es"},
    {"FR", "fr-fr"},
    {"IT", "it-it"},
    {"DE", "de-de"},
    {"GB", "en-uk"},
    {"US", "en-us"},
    {"NL", "nl-nl"},
}};

QPushButton* linkButton(const QString& objectName, const QString& text, bool underlined, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    // Enter opens the link as Space does.
    button->setAutoDefault(true);
    // With no border and a flat button, the tinted background is what marks keyboard focus.
    button->setStyleSheet(QStringLiteral("QPushButton { min-height: 0; padding: 2px 4px; border: none;"
                                         " border-radius: 4px; background: transparent; color: %1; }"
                                         "QPushButton:focus { background: rgba(18,63,102,0.10); }")
                              .arg(Theme::primary.name()));
    QFont font = button->font();
    font.setPixelSize(12);
    font.setUnderline(underlined);
    button->setFont(font);
    return button;
}

} // namespace

AppFooter::AppFooter(const QString& lingua, QWidget* parent) : QWidget(parent), lingua(lingua)
{
    setObjectName(QStringLiteral("footer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(2);

    version = new QLabel(versionLine(), this);
    version->setObjectName(QStringLiteral("footer-version"));
    version->setAlignment(Qt::AlignCenter);
    QFont small = version->font();
    small.setPixelSize(12);
    version->setFont(small);
    QPalette palette = version->palette();
    palette.setColor(QPalette::WindowText, Theme::fieldLabel);
    version->setPalette(palette);
    column->addWidget(version);

    privacy = linkButton(QStringLiteral("footer-privacy"), FooterTexts(lingua).privacy(), true, this);
    // Inside the lambda, this->lingua is the member; the constructor's parameter of the same name
    // is a reference that may be gone by the time of a click.
    connect(privacy, &QPushButton::clicked, this,
            [this] { Platform::urlLauncher().open(privacyUrl(this->lingua)); });

    auto* separator = new QLabel(QStringLiteral("·"), this);
    separator->setFont(small);
    separator->setPalette(palette);

    const QString address = BuildSettings::contactEmail();
    mail = linkButton(QStringLiteral("footer-mail"), address, false, this);
    // The address is captured by value because the local ends with the constructor.
    connect(mail, &QPushButton::clicked, this,
            [address] { Platform::urlLauncher().open(QUrl(QStringLiteral("mailto:") + address)); });

    auto* links = new QHBoxLayout;
    links->setSpacing(2);
    links->addStretch();
    links->addWidget(privacy);
    links->addWidget(separator);
    links->addWidget(mail);
    links->addStretch();
    column->addLayout(links);
}

// Version 2.1 with build 45 gives the web address followed by " · v2.1 (45)". With no version
// known, the address stands alone and the build number is left out.
QString AppFooter::versionLine()
{
    const QString address = BuildSettings::webAddress();
    const PackageInfo& package = Platform::packageInfo();
    const QString number = package.version();
    if (number.isEmpty())
        return address;
    return address + QStringLiteral(" · v") + number + QStringLiteral(" (") + package.buildNumber() +
           QStringLiteral(")");
}

QString AppFooter::privacyPath(const QString& lingua)
{
    const QString key = CustomerSoap::languageCode(lingua);
    for (const auto& [language, path] : privacyPaths) {
        if (key == QLatin1String(language))
            return QString::fromLatin1(path);
    }
    // A code without a row gets the Portuguese page, so the link has a path for every language.
    return QStringLiteral("pt-pt");
}

// The parts are joined as they are: only the closing slash is added, so one needed before the path
// must come with the base.
QUrl AppFooter::privacyUrl(const QString& lingua)
{
    return QUrl(BuildSettings::privacyBase() + privacyPath(lingua) + QStringLiteral("/"));
}

void AppFooter::showEvent(QShowEvent* event)
{
    // The package information may have become known since the footer was made.
    version->setText(versionLine());
    QWidget::showEvent(event);
}
