#pragma once

#include "widgets/session_page.h"
#include "core/string_map.h"
#include "tavio_document.h"
#include "tavio_entry.h"
#include "tavio_texts.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class AppBar;
class MessageBar;
class QComboBox;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TavioBubble;
class TavioEntryView;
class TavioQuestionField;
class TavioService;

// The conversation with the assistant: pick a model, ask, watch the answer
// grow, then copy it, open its documents or rate it. The conversation lives
// only here and on the assistant's side; it goes when the page goes.
class TavioPage : public QWidget, public SessionPage {
    Q_OBJECT

public:
    static constexpr int scrollMs = 180;
    // While an answer arrives, its text so far is shown at most once per this
    // many milliseconds (a frame), however fast the lines come.
    static constexpr int partialMs = 16;

    explicit TavioPage(StringMap session, std::function<void()> onBack = {}, QWidget* parent = nullptr);
    ~TavioPage() override;

    void setSession(const StringMap& session) override;

    // Asks the question in the field.
    QCoro::Task<void> send();
    // After confirmation, asks the assistant to forget the conversation and empties it.
    QCoro::Task<void> clear();
    // Rates the answer of an entry; an unhelpful rating asks for a comment first.
    QCoro::Task<void> rate(std::shared_ptr<TavioEntry> entry, bool like);
    // Opens a document's web address in the browser; other addresses are ignored.
    void openDocument(const TavioDocument& document);
    // A short message at the bottom of the page.
    void notice(const QString& text);

    const std::vector<std::shared_ptr<TavioEntry>>& entries() const { return conversation; }
    TavioEntryView* viewOf(const TavioEntry* entry) const;
    bool isBusy() const { return busy; }
    QString model() const;
    TavioTexts texts() const;

private:
    std::shared_ptr<TavioService> service();
    // Static: a coroutine resumed after the page was deleted must not call
    // anything on it, not even this check.
    static bool gone(const QPointer<TavioPage>& self);
    void refresh();
    void refresh(const TavioEntry& entry);
    QString userTitle() const;
    void addView(const std::shared_ptr<TavioEntry>& entry);
    void editQuestion(const QString& question);
    void bottom();
    void showNewestPartial();

    StringMap session;
    std::function<void()> onBack;
    std::shared_ptr<TavioService> serviceInstance;
    std::vector<std::shared_ptr<TavioEntry>> conversation;
    std::vector<std::pair<const TavioEntry*, TavioEntryView*>> views;
    bool busy = false;
    bool disposing = false;
    bool followingEnd = true;
    bool bottomQueued = false;
    // The entry whose answer is arriving, and when its text was last shown.
    std::weak_ptr<TavioEntry> arriving;
    QTimer* partialTimer = nullptr;
    QElapsedTimer sincePartialShown;

    AppBar* bar = nullptr;
    QToolButton* clearButton = nullptr;
    QLabel* modelLabel = nullptr;
    QComboBox* modelBox = nullptr;
    QLabel* companyLabel = nullptr;
    QScrollArea* scroll = nullptr;
    QVBoxLayout* column = nullptr;
    TavioBubble* welcome = nullptr;
    QLabel* welcomeText = nullptr;
    TavioQuestionField* input = nullptr;
    QToolButton* sendButton = nullptr;
    MessageBar* messageBar = nullptr;
    QPropertyAnimation* scrolling = nullptr;
};
