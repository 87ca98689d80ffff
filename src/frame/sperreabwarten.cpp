/*
 * Announces that a file is locked, hands the write to `warten` and reports the outcome the same
 * way, to the caller and the event log, before `danach` gets the result.
 */
#include "frame/sperreabwarten.h"

#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/fehler.h"
#include "platform/widgets/sperrwarten.h"

#include <QDir>

void sperreAbwarten(Sperrwarten& warten, const QString& datei, const QString& formular,
                    const char* texte, const QString& was,
                    std::function<void(const QString&)> melden, std::function<bool()> schreiben,
                    std::function<void(bool)> danach) {
    const auto text = [&](const char* schluessel) {
        return textladen(formular, QString::fromLatin1(texte), QString::fromLatin1(schluessel))
            .arg(was, QDir::toNativeSeparators(datei));
    };
    const auto sagen = [melden = std::move(melden)](const QString& zeile) {
        melden(zeile);
        schritt([&] { protokollschreiben(zeile); });
    };
    const QString wartet = text("info");
    sagen(wartet);
    // Both closing texts are loaded now and stored by value, because `text` refers to arguments
    // that may be gone when the callback runs.
    warten.warten(datei, wartet, std::move(schreiben),
                  [sagen, durch = text("durch"), aufgegeben = text("aufgegeben"),
                   danach = std::move(danach)](bool geschrieben) {
                      sagen(geschrieben ? durch : aufgegeben);
                      danach(geschrieben);
                  });
}
