#pragma once

#include <QObject>

// Whether the user wants to hear of new releases (the "updates" preference).
// Config sets it when it reads or stores the preferences; the update checker
// follows it, so saving the settings starts or stops the checks at once.
class UpdateSwitch : public QObject {
    Q_OBJECT

public:
    static UpdateSwitch& current();

    bool isOn() const { return on; }
    // Notifies observers only when the value really changes.
    void set(bool value);

signals:
    void changed(bool on);

private:
    UpdateSwitch() = default;

    bool on = true;
};
