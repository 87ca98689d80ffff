#include "backup/sicherungslauf.h"

#include "backup/bildkopie.h"
#include "backup/freigabe.h"
#include "backup/programmdatenbank.h"
#include "backup/sicherungsorte.h"
#include "backup/wartungsreste.h"
#include "frame/befundtext.h"
#include "frame/einstellungswerte.h"
#include "frame/fehlerursache.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/ausgabedatei.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/uhr.h"
#include "widgets/hintergrundarbeit.h"
#include "widgets/meldungen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString sicherungslaufText(const char* control, const char* eigenschaft) {
    return textladen(QStringLiteral("sichern"), QString::fromUtf8(control),
                     QString::fromUtf8(eigenschaft));
}

// The folder as a target: trimmed, with one separator at its end.
QString zielordner(const QString& pfad) {
    QString ordner = pfad.trimmed();
    if (!ordner.endsWith(u'/')) ordner += u'/';
    return ordner;
}

// The write test's steps on the system's calls: a failure names the file that failed, the
// language file read or the test file in the folder, with the system's cause, which the message
// says in the operator's language.
void pruefen(bool gelungen, const QString& datei) {
    if (!gelungen) throw Fehler::ausSystem(errno, datei);
}

QByteArray lesen(const QString& datei) {
    const int f = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
    pruefen(f >= 0, datei);
    QByteArray inhalt;
    char puffer[4096];
    ssize_t n = 0;
    while ((n = ::read(f, puffer, sizeof puffer)) > 0)
        inhalt.append(puffer, n);
    const int fehler = errno;
    ::close(f);
    errno = fehler;
    pruefen(n == 0, datei);
    return inhalt;
}

void schreiben(const QString& datei, const QByteArray& inhalt) {
    if (const Schreibergebnis ergebnis = ganzSchreiben(datei, inhalt); ergebnis.systemfehler != 0)
        throw Fehler::ausSystem(ergebnis.systemfehler, datei);
}

// A database that the restore would refuse never replaces the last backup `ziel`: it is kept
// beside it, under a name with the date and time that no restore takes for a backup, so that both
// are kept.
QString beiseitename(const QString& ziel) {
    return QFileInfo(ziel).absoluteDir().filePath(
        QFileInfo(ziel).completeBaseName() + QStringLiteral("_beschaedigt_") +
        uhr::jetzt().toString(QStringLiteral("yyyyMMdd_HHmmss")) + u'.' + QFileInfo(ziel).suffix());
}

// A damaged database is copied there as it is. Returns that name.
QString beschaedigtBeiseite(const QString& quelle, const QString& ziel) {
    const QString beiseite = beiseitename(ziel);
    datenbankdatei::rohKopieren(quelle, beiseite);
    if (QFileInfo(quelle + QStringLiteral("-wal")).size() > 0)
        datenbankdatei::dateiKopieren(quelle + QStringLiteral("-wal"),
                                      beiseite + QStringLiteral("-wal"));
    return beiseite;
}

// The refusal of the damaged `quelle`, naming the backup that stays and the copy kept beside it.
Fehler beschaedigt(const QString& quelle, const QString& ziel, const QString& beiseite,
                   const Fehler& befund) {
    // The judge's finding, said in the user's language; the event log keeps its own words.
    QString ursache = befund.beschreibung();
    if (const QString name = QDir::toNativeSeparators(quelle) + QStringLiteral(": ");
        ursache.startsWith(name))
        ursache.remove(0, name.size());
    return Fehler(fehlernummer::unbekanntesFormat,
                  sicherungslaufText("sicherung", "beschaedigt")
                      .arg(QDir::toNativeSeparators(quelle), befundtext(ursache),
                           QDir::toNativeSeparators(ziel), QDir::toNativeSeparators(beiseite)));
}

// Copies the database `quelle` to `neu` beside the last backup `ziel`, checked by the engine in
// one pass, which takes long at a large database, and reads the copy's settings row: the window
// keeps painting and shows that it goes on. A damaged source is kept beside `ziel` as it is and
// refused.
Einstellungsstand datenbankKopieren(const QString& quelle, const QString& ziel,
                                    const QString& neu) {
    QString beiseite;
    Einstellungsstand stand;
    try {
        imHintergrund(
            sicherungslaufText("sicherung", "kopieren"),
            [&](Fortschritt& fortschritt) {
                fortschritt.schritt(QDir::toNativeSeparators(quelle), 0);
                try {
                    datenbankdatei::kopieren(quelle, neu);
                } catch (const Fehler& fehler) {
                    if (fehler.art() != Fehlerart::format) throw;
                    beiseite = beschaedigtBeiseite(quelle, ziel);
                    throw;
                }
                stand = einstellungsstandLesen(neu);
            },
            QApplication::activeWindow());
    } catch (const Fehler& fehler) {
        if (beiseite.isEmpty()) throw;
        throw beschaedigt(quelle, ziel, beiseite, fehler);
    }
    return stand;
}

// The copy `neu` that the engine found sound, but that the restore would refuse (its settings
// row gone, read into `stand`), is kept beside the last backup `ziel` and refused naming the
// source and the cause.
void neuPruefen(const QString& quelle, const QString& ziel, const QString& neu,
                const Einstellungsstand& stand) {
    try {
        programmdatenbankPruefen(quelle, stand);
    } catch (const Fehler& befund) {
        const QString beiseite = beiseitename(ziel);
        datenbankdatei::ersetzen(neu, beiseite);
        throw Fehler(fehlernummer::unbekanntesFormat,
                     sicherungslaufText("sicherung", "abgelehnt")
                         .arg(befund.beschreibung(), QDir::toNativeSeparators(ziel),
                              QDir::toNativeSeparators(beiseite)));
    }
}

} // namespace

void Sicherungslauf::pfadkontrolle(const QString& pfad) {
    const QString test = pfad + QStringLiteral("/TEMP.DAT");
    try {
        // An empty field would write to the root of the file system, a relative path to
        // wherever the program was started from.
        if (pfad.trimmed().isEmpty() || QDir::isRelativePath(pfad.trimmed()))
            throw Fehler(fehlernummer::pfadDateiZugriff,
                         sicherungslaufText("pfad", "relativ").arg(pfad.trimmed()));
        QFile::remove(test);
        schreiben(test,
                  lesen(anwendung::pfad(programm.programmpfad, QStringLiteral("SPRACHE.DAT"))));
        lesen(test);
        pruefen(::unlink(QFile::encodeName(test).constData()) == 0, test);
        fehlerstatus = 0;
    } catch (const Fehler& fehler) {
        QGuiApplication::restoreOverrideCursor();
        const QString text =
            sicherungslaufText("pfad", "2").arg(QDir::toNativeSeparators(pfad.trimmed())) +
            QStringLiteral("\n\n") + fehlerursache(fehler);
        protokollschreiben(text);
        meldung::MsgBox(text, meldung::Critical, sprache.titelbedienungsfehler);
        fehlerstatus = 1;
    }
}

bool Sicherungslauf::ordnerZulaessig(const QString& pfad, bool bilder) {
    const QString ordner = pfad.trimmed();
    // An empty or relative path is the write test's to refuse.
    if (ordner.isEmpty() || QDir::isRelativePath(ordner)) return true;
    const QString geschuetzt = sicherungsorte::geschuetzterOrdner(ordner, bilder);
    if (geschuetzt.isEmpty()) return true;
    QGuiApplication::restoreOverrideCursor();
    meldung::MsgBox(
        sicherungslaufText("pfad", "9").arg(QDir::toNativeSeparators(ordner), geschuetzt),
        meldung::Critical, sprache.titeleingabefehler);
    return false;
}

bool Sicherungslauf::zielPruefen(const Sicherungsauftrag& auftrag, const QStringList& bilder) {
    if (!ordnerZulaessig(auftrag.pfad, auftrag.bilder)) {
        fehlerstatus = 1;
        return false;
    }
    pfadkontrolle(auftrag.pfad);
    if (fehlerstatus == 1) return false;
    // The database's copy is written whole beside the last one before that goes; a picture
    // replaces the one of its name at once.
    const QString ordner = zielordner(auftrag.pfad);
    qint64 bedarf = 0;
    if (auftrag.daten) {
        const QString datenbank = anwendung::pfad(programm.datenpfad, programm.datenbankname);
        bedarf +=
            QFileInfo(datenbank).size() + QFileInfo(datenbank + QStringLiteral("-wal")).size();
    }
    for (const QString& bild : bilder)
        bedarf +=
            std::max<qint64>(0, QFileInfo(anwendung::pfad(einstellungen.bildpfad, bild)).size() -
                                    QFileInfo(ordner + bild).size());
    const qint64 frei = sicherungsorte::freierPlatz(ordner);
    if (frei < 0 || bedarf <= frei) return true;
    QGuiApplication::restoreOverrideCursor();
    const QString text =
        sicherungslaufText("pfad", "platz")
            .arg(QDir::toNativeSeparators(auftrag.pfad.trimmed()),
                 sicherungsorte::groesse(bedarf, true), sicherungsorte::groesse(frei, false));
    protokollschreiben(text);
    meldung::MsgBox(text, meldung::Critical, sprache.titelbedienungsfehler);
    fehlerstatus = 1;
    return false;
}

void Sicherungslauf::kopieren(const QString& quellordner, const QString& pfad, const QString& datei,
                              bool sofort,
                              const std::function<void(const QString&, const QString&)>& kopie) {
    const QString ziel = zielordner(pfad);
    const QString quelle = anwendung::pfad(quellordner, datei);
    if (status)
        status(sicherungslaufText("sicherung", "kopieren") + u' ' + quelle +
                   QStringLiteral(" -> ") + ziel + datei,
               sofort);
    try {
        kopie(quelle, ziel + datei);
    } catch (const Fehler& fehler) {
        QGuiApplication::restoreOverrideCursor();
        protokollschreiben(QStringLiteral("Sichern: Fehler %1 beim Kopieren nach '%2' (%3)")
                               .arg(fehler.nummer())
                               .arg(QDir::toNativeSeparators(ziel + datei), fehler.beschreibung()));
        if (fehler.art() == Fehlerart::speicherVoll)
            meldung::MsgBox(sicherungslaufText("sicherung", "full"), meldung::Critical,
                            sprache.titelbedienungsfehler);
        else
            meldung::MsgBox(sicherungslaufText("sicherung", "fehler") + u'\n' +
                                fehlerursache(fehler),
                            meldung::Critical, sprache.titelinformation);
        fehlerstatus = 1;
    }
}

void Sicherungslauf::sicherung(const QString& pfad, const QString& datenbank) {
    kopieren(programm.datenpfad, pfad, datenbank, false,
             [](const QString& quelle, const QString& ziel) {
                 // The copy is written beside the last backup and judged there as the restore
                 // judges a backup, before it replaces that one.
                 const QString neu =
                     ziel + QStringLiteral(".%1~").arg(QCoreApplication::applicationPid());
                 try {
                     neuPruefen(quelle, ziel, neu, datenbankKopieren(quelle, ziel, neu));
                     datenbankdatei::ersetzen(neu, ziel);
                 } catch (const Fehler&) {
                     QFile::remove(neu);
                     throw;
                 }
             });
}

void Sicherungslauf::sicherungbild(const QString& pfad, const QString& bild) {
    kopieren(einstellungen.bildpfad, pfad, bild, true, bildKopieren);
}

QStringList Sicherungslauf::bilderImZeitraum(int von, int bis) {
    const QString erster = QString::number(von);
    const QString letzter = QString::number(bis);
    QStringList bilder;
    const QDir ordner(einstellungen.bildpfad);
    for (const QFileInfo& datei :
         ordner.entryInfoList({QStringLiteral("*.BMP")}, QDir::Files, QDir::Unsorted)) {
        if (datei.fileName().trimmed().size() <= 5) continue;
        const QString tag = datei.lastModified().toLocalTime().toString(QStringLiteral("yyyyMMdd"));
        if (erster <= tag && tag <= letzter) bilder << datei.fileName();
    }
    return bilder;
}

Sicherungslauf::Ende Sicherungslauf::ausfuehren(const Sicherungsauftrag& auftrag) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList bilder =
        auftrag.bilder ? bilderImZeitraum(auftrag.von, auftrag.bis) : QStringList();
    if (!zielPruefen(auftrag, bilder)) {
        QGuiApplication::restoreOverrideCursor();
        return Ende::Abgelehnt;
    }
    if (gestartet) gestartet();
    try {
        protokollschreibenNebenher(QStringLiteral("Sichern"));
        // A run killed while it copied left its temporary copy in the folder.
        sicherungsresteEntfernen(auftrag.pfad.trimmed());
        sicherungszielMerken(auftrag.pfad.trimmed());
        datenbankfreigeben(begonnen);
        if (auftrag.daten) sicherung(auftrag.pfad, programm.datenbankname);
        for (const QString& bild : bilder)
            sicherungbild(auftrag.pfad, bild);
        sicherungszielVergessen();
    } catch (const Fehler& fehler) {
        sicherungszielVergessen();
        QGuiApplication::restoreOverrideCursor();
        protokollschreiben(QStringLiteral("Sichern abgebrochen: Fehler %1 (%2)")
                               .arg(fehler.nummer())
                               .arg(fehler.beschreibung()));
        meldung::MsgBox(sicherungslaufText("pfad", "1") + QStringLiteral("\n\n") +
                            fehlerursache(fehler),
                        meldung::Critical, sprache.titelbedienungsfehler);
        return Ende::Abbruch;
    }
    QGuiApplication::restoreOverrideCursor();
    // What the run did, once it has.
    protokollschreiben((fehlerstatus == 1 ? QStringLiteral("Sichern nicht vollständig nach ")
                                          : QStringLiteral("Sichern abgeschlossen nach ")) +
                       QDir::toNativeSeparators(auftrag.pfad.trimmed()));
    if (fehlerstatus == 1) {
        meldung::MsgBox(sicherungslaufText("ok", "nein"), meldung::Critical,
                        sprache.titelinformation);
    } else {
        meldung::MsgBox(sicherungslaufText("ok", "ja"), meldung::Information,
                        sprache.titelinformation);
        sicherungsorte::letztenPfadMerken(QStringLiteral("Sichern"), auftrag.pfad);
    }
    return Ende::Durchgelaufen;
}
