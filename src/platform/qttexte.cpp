/*
 * Keeps at most one Qt translator installed, through a pointer that loading and the process reset
 * share.
 */
#include "platform/qttexte.h"

#include "platform/prozesszustand.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QTranslator* qtUebersetzer = nullptr;

void qtUebersetzerEntfernen() {
    if (!qtUebersetzer) return;
    QCoreApplication::removeTranslator(qtUebersetzer);
    delete qtUebersetzer;
    qtUebersetzer = nullptr;
}

// A fresh process shows Qt's English texts.
const bool qtTexteZuruecksetzbar = prozesszustand::anmelden(qtUebersetzerEntfernen);

} // namespace

void qtTexteLaden(const QString& sprachkuerzel) {
    // Comes before the load, so that a failed one leaves Qt's English texts and not the previous
    // language's.
    qtUebersetzerEntfernen();
    auto* neu = new QTranslator;
    if (!neu->load(QStringLiteral("qtbase_") + sprachkuerzel,
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete neu;
        return;
    }
    QCoreApplication::installTranslator(neu);
    // installTranslator() does not take ownership, so the pointer is kept for the later delete.
    qtUebersetzer = neu;
}
