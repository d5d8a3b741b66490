#pragma once

#include "core/string_map.h"
#include "password_texts.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class ProgressRing;
class QLabel;
class QLineEdit;
class QPushButton;

// Changes the signed-in user's password: the current one, the new one twice.
// After a change the remembered password (if any) becomes the new one, and the
// form stays locked until the page closes.
class PasswordPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxLength = 50;
    static constexpr int minNewLength = 8;

    // language: the tag chosen in the settings ("pt-PT", "en-GB").
    PasswordPage(StringMap session, QString language, std::function<void()> onBack = {}, QWidget* parent = nullptr);
    ~PasswordPage() override;

    // Validates and sends the change.
    QCoro::Task<void> save();

    // The input rule, counted in UTF-16 code units and without trimming.
    static bool valid(const QString& current, const QString& next, const QString& confirmation);

    bool isSaving() const { return saving; }
    bool isDone() const { return done; }
    // The index of the text shown under the fields (invalidInput, changed, failed).
    std::optional<int> message() const { return shown; }

private:
    static QCoro::Task<void> rememberNewPassword(QString next);
    // Static: a coroutine resumed after the page was deleted must not call
    // anything on it, not even this check.
    static bool gone(const QPointer<PasswordPage>& self);
    void refresh();

    StringMap session;
    PasswordTexts texts;
    bool saving = false;
    bool done = false;
    bool disposing = false;
    std::optional<int> shown;

    std::array<QLineEdit*, 3> fields{};
    QLabel* messageLabel = nullptr;
    QPushButton* saveButton = nullptr;
    ProgressRing* ring = nullptr;
};
