#pragma once

#include "material_icon.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The white bar at the top of a page: back arrow, title, and actions at the
// end. Its parts are named after the page: prefix + "-bar", "-back", "-title".
class AppBar : public QWidget {
    Q_OBJECT

public:
    explicit AppBar(const QString& prefix, QWidget* parent = nullptr);
    // A bar whose back arrow runs onBack (when there is one).
    AppBar(const QString& prefix, std::function<void()> onBack, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back; }
    QLabel* titleLabel() const { return title; }

    // An icon button at the end, named prefix + "-" + name.
    QToolButton* addIconAction(const QString& name, MaterialIcon::Glyph glyph);
    // The same, running onClick when clicked.
    QToolButton* addIconAction(const QString& name, MaterialIcon::Glyph glyph, std::function<void()> onClick);
    // Any widget at the end (a Save button).
    void addAction(QWidget* widget);

signals:
    void backRequested();

private:
    QString prefix;
    QHBoxLayout* row = nullptr;
    QToolButton* back = nullptr;
    QLabel* title = nullptr;
};
