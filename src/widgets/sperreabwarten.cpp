/*
 * Tells that a write waits for a locked file, hands the write to the notice and tells how the wait
 * ended. The call returns while the wait goes on, so the callbacks own what they use later. A flag
 * they share tells a failed write from a wait given up.
 */
#include "widgets/sperreabwarten.h"

#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/fehler.h"
#include "widgets/sperrwarten.h"

#include <QDir>
#include <memory>

void sperreAbwarten(Sperrwarten& warten, const QString& datei, const QString& formular,
                    const char* texte, const QString& was,
                    std::function<void(const QString&)> melden, std::function<bool()> schreiben,
                    std::function<void(bool)> danach) {
    const auto text = [&](const char* schluessel) {
        // Both places are filled in one pass, so a %2 inside `was` stays as it is.
        return textladen(formular, QString::fromLatin1(texte), QString::fromLatin1(schluessel))
            .arg(was, QDir::toNativeSeparators(datei));
    };
    const auto sagen = [melden = std::move(melden)](const QString& zeile) {
        melden(zeile);
        protokollschreiben(zeile);
    };
    const QString wartet = text("info");
    sagen(wartet);
    // A write that failed otherwise has told why: the wait was not given up.
    const auto fehlgeschlagen = std::make_shared<bool>(false);
    // The closing texts are loaded now, while the parameters `text` refers to still exist.
    warten.warten(
        datei, wartet,
        [schreiben = std::move(schreiben), fehlgeschlagen] {
            *fehlgeschlagen = !schreiben();
            return !*fehlgeschlagen;
        },
        [sagen, durch = text("durch"), aufgegeben = text("aufgegeben"), fehlgeschlagen,
         danach = std::move(danach)](bool geschrieben) {
            if (geschrieben || !*fehlgeschlagen) sagen(geschrieben ? durch : aufgegeben);
            danach(geschrieben);
        });
}
