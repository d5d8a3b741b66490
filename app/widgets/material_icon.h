#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// Code points of the icons the app uses, in one list: the enum below and
// MaterialIcon::allGlyphs come from it, and scripts/icon-font puts exactly these
// glyphs into the bundled font.
#define VARDENO_ICON_GLYPHS(GLYPH) \
    GLYPH(home, 0xe88a) \
    GLYPH(calendar, 0xebcc) \
    GLYPH(document, 0xe873) \
    GLYPH(magnifier, 0xf02f) \
    GLYPH(search, 0xe8b6) \
    GLYPH(checklist, 0xf0c5) \
    GLYPH(history, 0xe889) \
    GLYPH(sparkles, 0xe65f) \
    GLYPH(wallet, 0xe850) \
    GLYPH(receipt, 0xef6e) \
    GLYPH(gear, 0xe8b8) \
    GLYPH(question, 0xe8fd) \
    GLYPH(exit, 0xe9ba) \
    GLYPH(person, 0xe7fd) \
    GLYPH(moreHorizontal, 0xe5d3) \
    GLYPH(chevronRight, 0xe5cc) \
    GLYPH(arrowForward, 0xe5c8) \
    GLYPH(fingerprint, 0xe90d) \
    GLYPH(lock, 0xe897) \
    GLYPH(visibility, 0xe8f4) \
    GLYPH(visibilityOff, 0xe8f5) \
    GLYPH(language, 0xe894) \
    GLYPH(contactCard, 0xf22e) \
    GLYPH(arrowBack, 0xe5c4) \
    GLYPH(bell, 0xe7f4) \
    GLYPH(refresh, 0xe5d5) \
    GLYPH(pdf, 0xe415) \
    GLYPH(paperClip, 0xe226) \
    GLYPH(openInNew, 0xe89e) \
    GLYPH(close, 0xe5cd) \
    GLYPH(cloudOff, 0xe2c1) \
    GLYPH(edit, 0xe3c9) \
    GLYPH(deleteIcon, 0xe872) \
    GLYPH(download, 0xe2c4) \
    GLYPH(copy, 0xe14d) \
    GLYPH(thumbUp, 0xe8dc) \
    GLYPH(thumbDown, 0xe8db) \
    GLYPH(clearAll, 0xe0b8) \
    GLYPH(send, 0xe163)

// Icons drawn from the icon font compiled into the resources: the Material
// Icons glyphs the app uses, under a family name of its own so that a Material
// Icons font installed on the system can never stand in for it.
class MaterialIcon {
public:
    enum Glyph : char16_t {
#define VARDENO_GLYPH_ENUMERATOR(name, code) name = code,
        VARDENO_ICON_GLYPHS(VARDENO_GLYPH_ENUMERATOR)
#undef VARDENO_GLYPH_ENUMERATOR
    };

    static constexpr Glyph allGlyphs[] = {
#define VARDENO_GLYPH_NAME(name, code) name,
        VARDENO_ICON_GLYPHS(VARDENO_GLYPH_NAME)
#undef VARDENO_GLYPH_NAME
    };

    static QIcon icon(Glyph glyph, const QColor& colour, int size = 24);
    // The font family, loaded from the resources on first use.
    static QString family();
};
