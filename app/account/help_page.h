#pragma once

#include "core/help_texts.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

// A five-step tour of the app: each step names the menu sections it covers,
// with their menu icons, then explains them and gives a piece of advice. It
// always starts at the first step.
class HelpPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxBodyWidth = 760;

    // lingua: the session's language code; onClose closes the page.
    explicit HelpPage(QString lingua, std::function<void()> onClose = {}, QWidget* parent = nullptr);

    int step() const { return current; }
    void setStep(int step);

    // The menu keys of the sections a step covers.
    static const QStringList& sectionsOf(int step);

protected:
    // Enter presses the focused button, or "next" when no button has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void present(int step);
    void advance();

    QString lingua;
    HelpTexts texts;
    std::function<void()> onClose;
    int current = 0;

    QProgressBar* progress = nullptr;
    QLabel* counter = nullptr;
    QComboBox* selector = nullptr;
    QScrollArea* scroll = nullptr;
    QVBoxLayout* sections = nullptr;
    QLabel* bodyLabel = nullptr;
    QStackedLayout* previousStack = nullptr;
    QWidget* previousSpace = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
};
