#pragma once

#include "release_notice.h"

#include <QByteArray>
#include <optional>

// Reads the release feed, a small JSON object such as
//   {"version": "1.4.0", "url": "https://…/download", "notes": "…"}
// strictly: "version" must be a string that ReleaseVersion reads, "url" a
// string holding an absolute https address with a host and no user name, and
// "notes", when present, a string. Other members are left alone. A body past
// sizeLimit, not UTF-8, not JSON, nested past a few levels, or failing any rule
// above gives no notice: a feed is either wholly usable or ignored.
class ReleaseFeed {
public:
    // The most the app reads of a feed; a longer reply is refused unread.
    static constexpr qint64 sizeLimit = 64 * 1024;
    static constexpr qsizetype addressLimit = 2048;
    static constexpr qsizetype notesLimit = 8 * 1024;

    static std::optional<ReleaseNotice> read(const QByteArray& body);

    // An absolute https address with a host and no user name or password, of at
    // most addressLimit characters; nullopt for anything else.
    static std::optional<QUrl> downloadAddress(const QString& text);
};
