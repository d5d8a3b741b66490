#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

// The placeholder of a section whose page is not there yet: a plain centred
// panel with the section's title and a sentence saying that it is coming soon.
// With a back action it also offers a back button at the top.
class ComingSoonPanel : public QWidget {
    Q_OBJECT

public:
    ComingSoonPanel(const QString& title, const QString& lingua, std::function<void()> onBack = {},
                    QWidget* parent = nullptr);

    QString title() const;

private:
    QLabel* titleLabel = nullptr;
    QLabel* textLabel = nullptr;
    QToolButton* backButton = nullptr;
};
