#pragma once

#include "widgets/session_page.h"
#include "core/string_map.h"
#include "service/client_service.h"
#include "summary_read.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Breakpoints;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

// The home section: the user's name, the figure tiles of the last 30 days
// (money tiles for level-7 users too), when the figures were computed and the
// three cargo charts, all from one summary read. A tile opens the section
// that lists what it counts.
class SummaryPage : public QWidget, public SessionPage {
    Q_OBJECT

public:
    // Tiles wrap in three columns from this width of the body, else in two.
    static constexpr int threeColumnWidth = 700;

    // started: a read of the figures already under way (the sign-in starts one
    // while the shell is built); the first load awaits it instead of asking
    // again, when it was made for this session record.
    SummaryPage(StringMap session, std::function<void()> onBack, std::function<void(int)> onOpen,
                std::unique_ptr<SummaryRead> started = nullptr, QWidget* parent = nullptr);

    // Another Lingua reads the summary again in that language; otherwise the
    // page is rebuilt from the figures it has.
    void setSession(const StringMap& session) override;

    // Replaces the figures by a new read; answers of earlier reads are dropped.
    QCoro::Task<void> load();

    bool isLoading() const { return loading; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString lingua() const;
    void retranslate();
    void showData();
    // Wraps the tiles left to right in rows of `columns`, 12 units apart, all equally wide.
    void placeTiles();
    // A tile, made inside the tile area.
    QWidget* makeTile(const QString& element, const QString& value, const QString& label, int section, bool money);

    StringMap session;
    std::function<void()> onBack;
    std::function<void(int)> onOpen;

    std::unique_ptr<SummaryRead> started;
    std::optional<ClientService::Summary> data;
    bool loading = false;
    int generation = 0;

    QToolButton* backButton = nullptr;
    QLabel* title = nullptr;
    QToolButton* refreshButton = nullptr;
    QStackedWidget* body = nullptr;
    QWidget* loadingPane = nullptr;
    QLabel* errorLabel = nullptr;
    QScrollArea* scroll = nullptr;
    Breakpoints* breakpoints = nullptr;
    QWidget* tileArea = nullptr;
    int columns = 2;
    std::vector<QWidget*> tiles;
};
