#pragma once

#include "core/string_map.h"
#include "entity_profile.h"
#include "entity_profile_texts.h"
#include "profile_element.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppBar;
class EntityProfileService;
class MessageBar;
class ProfileInput;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class ProgressRing;

// The company's profile (name, addresses, contacts with their numbers) with
// inputs for the editable parts. Sending files a request for approval; the page
// then shows the request as pending and takes no more edits.
class EntityProfilePage : public QWidget {
    Q_OBJECT

public:
    // session: the session record, whose Lingua chooses the texts; onBack leaves the page.
    explicit EntityProfilePage(StringMap session, std::function<void()> onBack = {}, QWidget* parent = nullptr);
    ~EntityProfilePage() override;

    // Reads the profile and rebuilds the inputs.
    QCoro::Task<void> load();
    // Validates, builds the proposal and sends it.
    QCoro::Task<void> send();
    // The Profile element of the changes.
    ProfileElement proposal() const;
    // The trimmed text of the input (or hidden value) of key.
    QString value(const QString& key) const;

    // A profile is loaded, editable, not pending, and nothing runs or blocks.
    bool editable() const;
    bool isBusy() const { return busy; }
    bool isBlocked() const { return blocked; }
    const std::optional<EntityProfile>& profile() const { return loaded; }
    // The key of the message shown in red: a failure code or "noChanges".
    const std::optional<QString>& error() const { return errorKey; }
    const EntityProfileTexts& texts() const { return table; }


protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::shared_ptr<EntityProfileService> service();
    // Static: a coroutine resumed after the page was deleted must not call
    // anything on it, not even this check.
    static bool gone(const QPointer<EntityProfilePage>& self);
    void setControllers(const EntityProfile& profile);
    void rebuild();
    void showError();
    void refresh();
    bool validate();
    QWidget* panel(const QString& title, const QList<QWidget*>& children);
    ProfileInput* input(const QString& key, EntityProfileTexts::Key labelKey, int maxLength, bool itemEditable,
                        Qt::InputMethodHints keyboard = Qt::ImhNone, bool required = false);
    QLabel* note(const QString& text, const QString& objectName);

    StringMap session;
    std::function<void()> onBack;
    EntityProfileTexts table;
    std::shared_ptr<EntityProfileService> serviceInstance;

    StringMap controllers;
    std::optional<EntityProfile> loaded;
    std::optional<QString> errorKey;
    bool busy = false;
    bool blocked = false;
    bool disposing = false;
    int generation = 0;

    QToolButton* refreshButton = nullptr;
    QStackedWidget* body = nullptr;
    QWidget* loadingPane = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* errorLabel = nullptr;
    QVBoxLayout* profileColumn = nullptr;
    QVBoxLayout* topColumn = nullptr;
    QWidget* profileColumnHolder = nullptr;
    QWidget* profileArea = nullptr;
    QLabel* pendingLabel = nullptr;
    QLabel* readOnlyLabel = nullptr;
    QLabel* emptyLabel = nullptr;
    QPushButton* sendButton = nullptr;
    ProgressRing* sendRing = nullptr;
    std::vector<ProfileInput*> inputs;
    MessageBar* messageBar = nullptr;
};
