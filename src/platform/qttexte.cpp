#include "platform/qttexte.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void qtTexteLaden(const QString& sprachkuerzel) {
    static QTranslator* uebersetzer = nullptr;
    if (uebersetzer) {
        QCoreApplication::removeTranslator(uebersetzer);
        delete uebersetzer;
        uebersetzer = nullptr;
    }
    auto* neu = new QTranslator;
    if (!neu->load(QStringLiteral("qtbase_") + sprachkuerzel,
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete neu;
        return;
    }
    QCoreApplication::installTranslator(neu);
    uebersetzer = neu;
}
