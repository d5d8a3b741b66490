#pragma once

#include "service/config.h"
#include "widgets/page_opener.h"
#include "widgets/material_icon.h"
#include "core/string_map.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

// The settings page: display language (applied and stored at once), biometric
// sign-in switches, update notifications and transport notifications with
// their interval (stored by Save), and, with a
// session, the entries to the password change and the company profile.
class Settings : public QWidget {
    Q_OBJECT

public:
    // lingua and session are absent when opened from the sign-in view.
    Settings(std::optional<QString> lingua, std::optional<StringMap> session,
             std::function<void(const QString&)> onLanguage, QWidget* parent = nullptr);

    QString language() const { return selectedLanguage; }

    // The language choices: stored code and the name shown in its own language.
    static const QList<QPair<QString, QString>>& languageChoices();

    // Whether the page offers the password change / the company profile.
    static bool offersPasswordChange(const std::optional<StringMap>& session);
    static bool offersProfile(const std::optional<StringMap>& session);

    // How the page opens the pages it leads to (on top of itself); without one
    // its entries do nothing.
    void setPageOpener(PageOpener opener) { pageOpener = std::move(opener); }
    // The session record the company profile page gets: this page's language as Lingua.
    std::optional<StringMap> profileSession() const;
    void openProfile();
    void openPasswordChange();
    QPushButton* entryButton(const QString& name, MaterialIcon::Glyph glyph);

signals:
    // The user left the page (back action or after a successful save).
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> loadConfiguration();
    QCoro::Task<void> save();
    void pickLanguage(const QString& code);
    void writeLanguage(const QString& code);
    void retranslate();
    void showAutomaticSwitch();
    void showNoticeInterval();

    std::optional<QString> lingua;
    std::optional<StringMap> session;
    std::function<void(const QString&)> onLanguage;
    PageOpener pageOpener;

    QString selectedLanguage = QStringLiteral("pt-PT");
    bool languageChanged = false;
    bool saving = false;
    std::optional<Config> loaded;

    QLabel* title = nullptr;
    QToolButton* backButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* passwordEntry = nullptr;
    QPushButton* profileEntry = nullptr;
    QLabel* languageHeading = nullptr;
    QListWidget* languageList = nullptr;
    QCheckBox* biometricSwitch = nullptr;
    QCheckBox* automaticSwitch = nullptr;
    QCheckBox* updatesSwitch = nullptr;
    QLabel* biometricSubtitle = nullptr;
    QLabel* automaticSubtitle = nullptr;
    QLabel* updatesSubtitle = nullptr;
    QCheckBox* noticesSwitch = nullptr;
    QLabel* noticesSubtitle = nullptr;
    QLabel* noticeIntervalLabel = nullptr;
    QSpinBox* noticeMinutes = nullptr;
};
