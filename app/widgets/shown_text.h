#pragma once

#include <QString>

// What a widget shows of a text that came from outside (the platform, the file
// server, the assistant): never markup, never a direction override that could
// make "fdp.exe" read as "exe.pdf", never so long that laying it out stalls the
// window. Only the shown copy is changed; the value itself is kept as received
// for copying, exporting and sending back.
class ShownText {
public:
    // The most characters of one outside value shown on screen; longer values
    // end in "…". Long enough for any real name, address or note.
    static constexpr int bound = 1000;
    // The bound for the assistant's answers, which are long by nature; a plain
    // label still lays this much out at once.
    static constexpr int proseBound = 20000;

    // The text for a plain label, a painted cell or a window title: direction
    // overrides and isolates removed, shortened to the limit.
    static QString of(const QString& outside, int limit = bound);
    // The same for a button, menu or check-box text, where a single "&" would
    // otherwise be taken as a shortcut mark and vanish.
    static QString forButton(const QString& outside);
    // The same for a tooltip. Qt shows a tooltip as rich text when it looks
    // like markup, so such a text is given as escaped rich text that shows
    // every character as typed; any other text is left as it is.
    static QString tooltip(const QString& outside);

    // U+202A–U+202E (embeddings and overrides) and U+2066–U+2069 (isolates).
    static bool isDirectionControl(QChar character);
};
