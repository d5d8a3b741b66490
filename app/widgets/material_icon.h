#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// Icons drawn from the icon font compiled into the resources: the Material
// Icons glyphs the app uses, under a family name of its own so that a Material
// Icons font installed on the system can never stand in for it.
class MaterialIcon {
public:
    // Code points of the icons the app uses.
    enum Glyph : char16_t {
        home = 0xe88a,
        calendar = 0xebcc,
        document = 0xe873,
        magnifier = 0xf02f,
        search = 0xe8b6,
        checklist = 0xf0c5,
        history = 0xe889,
        sparkles = 0xe65f,
        wallet = 0xe850,
        receipt = 0xef6e,
        gear = 0xe8b8,
        question = 0xe8fd,
        exit = 0xe9ba,
        person = 0xe7fd,
        moreHorizontal = 0xe5d3,
        chevronRight = 0xe5cc,
        arrowForward = 0xe5c8,
        fingerprint = 0xe90d,
        lock = 0xe897,
        visibility = 0xe8f4,
        visibilityOff = 0xe8f5,
        language = 0xe894,
        contactCard = 0xf22e,
        arrowBack = 0xe5c4,
        bell = 0xe7f4,
        refresh = 0xe5d5,
        pdf = 0xe415,
        paperClip = 0xe226,
        openInNew = 0xe89e,
        close = 0xe5cd,
        cloudOff = 0xe2c1,
        edit = 0xe3c9,
        deleteIcon = 0xe872,
        download = 0xe2c4,
        copy = 0xe14d,
        thumbUp = 0xe8dc,
        thumbDown = 0xe8db,
        clearAll = 0xe0b8,
        send = 0xe163,
    };

    // Every glyph above: the bundled font holds exactly these (scripts/icon-font).
    static constexpr Glyph allGlyphs[] = {
        home, calendar, document, magnifier, search, checklist, history, sparkles, wallet, receipt, gear, question,
        exit, person, moreHorizontal, chevronRight, arrowForward, fingerprint, lock, visibility, visibilityOff,
        language, contactCard, arrowBack, bell, refresh, pdf, paperClip, openInNew, close, cloudOff, edit, deleteIcon,
        download, copy, thumbUp, thumbDown, clearAll, send,
    };

    static QIcon icon(Glyph glyph, const QColor& colour, int size = 24);
    // The font family, loaded from the resources on first use.
    static QString family();
};
