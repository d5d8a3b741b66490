#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// A failed read: the page's message centred, with a "try again" button below.
// Its parts are named prefix + "-error" and prefix + "-retry".
class RetryPane : public QWidget {
    Q_OBJECT

public:
    RetryPane(const QString& prefix, std::function<void()> onRetry, QWidget* parent = nullptr);

    void setTexts(const QString& message, const QString& retry);

    QLabel* message() const { return label; }
    QPushButton* retryButton() const { return button; }

private:
    QLabel* label = nullptr;
    QPushButton* button = nullptr;
};
