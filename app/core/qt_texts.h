#pragma once

#include <QString>
#include <cstddef>

// The app's own translations of the texts that Qt itself puts on screen: the
// context menus of text fields and scroll bars, the standard dialog buttons and
// the key names in menu shortcuts. The system's Qt translations lack several of
// the app's languages (Portuguese of Portugal among them), so the app carries
// these for all 15. A positional list: each text is found by Qt's context and
// source text.
class QtTexts {
public:
    enum class Key {
        undo, redo, cut, copy, paste, erase, selectAll, copyLink, stepUp, stepDown,
        ok, save, saveAll, open, yes, yesToAll, no, noToAll, abort, retry, ignore, close, cancel,
        discard, help, apply, reset, restoreDefaults,
        scrollHere, top, bottom, pageUp, pageDown, scrollUp, scrollDown,
        leftEdge, rightEdge, pageLeft, pageRight, scrollLeft, scrollRight,
        ctrl, shift,
    };
    static constexpr std::size_t keyCount = std::size_t(Key::shift) + 1;

    explicit QtTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString text(Key key) const;
    QString operator[](Key key) const { return text(key); }

    // The translation of Qt's source text in that context; a null string for a
    // text this table does not carry (Qt then keeps its own).
    QString translate(const char* context, const char* sourceText) const;

private:
    QString lingua;
};
