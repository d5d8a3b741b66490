#pragma once

#include "platform/notifier.h"

#include <QList>

// Records the notifications the app showed; click() plays the user's click.
class FakeNotifier : public Notifier {
public:
    struct Shown {
        QString id;
        QString title;
        QString body;
    };
    QList<Shown> shown;

    void show(const QString& id, const QString& title, const QString& body) override
    {
        shown.append({id, title, body});
    }

    void click(const QString& id) { emit clicked(id); }
};
