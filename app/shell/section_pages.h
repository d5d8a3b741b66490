#pragma once

#include "widgets/page_opener.h"
#include "core/string_map.h"
#include "transports/summary_read.h"

#include <functional>
#include <memory>

class QWidget;

// Makes the page of a section (the numbers of the shell's sections) from the
// session record. Every page receives a back action that shows section 0, and
// the home page also the shell's open action; pages that open others on top of
// the shell (a transport's detail) get the shell's page opener. Section 0 and
// any number without a page of its own get the home page. wide tells whether
// the shell has its side menu (the request screen has a frame for each).
// homeRead, a summary read already under way, goes to a home page (others
// have no use for it).
class SectionPages {
public:
    static constexpr int home = 1;
    static constexpr int agenda = 3;
    static constexpr int statement = 4;
    static constexpr int debt = 5;
    static constexpr int ai = 6;
    static constexpr int request = 7;
    static constexpr int drafts = 8;
    static constexpr int confirmed = 9;
    static constexpr int history = 12;

    // Whether make gives the home page for that section (0, 1 and any number
    // without a page of its own).
    static bool isHome(int section);

    static QWidget* make(int section, const StringMap& session, std::function<void()> onBack,
                         std::function<void(int)> onOpen, PageOpener openOnTop, bool wide,
                         std::unique_ptr<SummaryRead> homeRead = nullptr);
};
