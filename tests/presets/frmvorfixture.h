#pragma once

#include "frame/globale.h"
#include "platform/datenbank.h"
#include "presets/frmvor.h"
#include "support/programmordner.h"
#include "widgets/meldungen.h"

#include <QFile>
#include <memory>

// The presets window over the upgraded main database, or over a small linked database with its
// customers, articles (short codes), fields, assignments and vehicles, each with a default row
// (aktiv -1). Message boxes are scripted.
class FrmvorTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        meldung::skriptStarten();
        sprache.entertaste = 1;
    }
    void TearDown() override {
        fenster.reset();
        Programmordner::TearDown();
    }

    // A master row of the main database; gives its key.
    int stamm(const QString& tabelle, const QVariant& nummer, const QVariant& name, int aktiv = 1) {
        const QString spalte = tabelle == QStringLiteral("Adressen")
                                   ? QStringLiteral("Name")
                                   : QStringLiteral("bezeichnung");
        db::ausfuehren(
            mdb(),
            QStringLiteral("insert into [%1] (nummer, Aktiv, status, [%2]) values (?, ?, 0, ?)")
                .arg(tabelle, spalte),
            {nummer, aktiv, name});
        return db::wert(mdb(), QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // The linked database, made on first use and chosen as the storage mode.
    QString verknuepft() {
        const QString pfad = datei(QStringLiteral("kunden.mdb"));
        if (!QFile::exists(pfad)) {
            db::neueDatei(pfad);
            const QString schluessel = QStringLiteral("lnummer integer primary key autoincrement");
            db::ausfuehren(pfad, QStringLiteral("create table Kunden (%1, Kürzel text, "
                                                "Namenszeile text, aktiv integer)")
                                     .arg(schluessel));
            db::ausfuehren(pfad, QStringLiteral("create table Artikel (%1, Kürzel text, nummer "
                                                "integer, bezeichnung text, aktiv integer)")
                                     .arg(schluessel));
            for (const char* tabelle : {"Schläge", "Zuordnungen", "Fahrzeuge"})
                db::ausfuehren(pfad, QStringLiteral("create table [%1] (%2, nummer integer, "
                                                    "bezeichnung text, aktiv integer)")
                                         .arg(QString::fromUtf8(tabelle), schluessel));
        }
        verknuepfung.datenbank = 1;
        verknuepfung.datenbankpfadre = ordner();
        verknuepfung.datenbankdateire = QStringLiteral("kunden.mdb");
        return pfad;
    }
    int linkzeile(const QString& tabelle, const QVariantMap& werte) {
        const QString pfad = verknuepft();
        QStringList spalten, platzhalter;
        for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
            spalten << u'[' + it.key() + u']';
            platzhalter << QStringLiteral("?");
        }
        db::ausfuehren(pfad,
                       QStringLiteral("insert into [%1] (%2) values (%3)")
                           .arg(tabelle, spalten.join(u','), platzhalter.join(u',')),
                       werte.values());
        return db::wert(pfad, QStringLiteral("select last_insert_rowid()")).toInt();
    }

    void einstellung(const char* spalte, const QVariant& wert) {
        db::ausfuehren(
            mdb(),
            QStringLiteral("UPDATE Einstellungen SET %1 = ?").arg(QString::fromLatin1(spalte)),
            {wert});
    }
    double gespeichert(const char* spalte) const {
        return wert(QStringLiteral("SELECT %1 FROM Einstellungen").arg(QString::fromLatin1(spalte)))
            .toDouble();
    }
    // The eight preset columns as the file holds them, type and all.
    QString vorgabenRoh() const {
        return wert(
                   QStringLiteral(
                       "SELECT quote(voreinstellungartikel) || ' ' || quote(voreinstellungadresse) "
                       "|| ' ' || quote(voreinstellungschlag) || ' ' || "
                       "quote(voreinstellungzuordnung) || ' ' || quote(voreinstellungfahrzeug1) "
                       "|| ' ' || quote(voreinstellungfahrzeug2) || ' ' || "
                       "quote(voreinstellungfahrzeug3) || ' ' || "
                       "quote(voreinstellungleergewicht) FROM Einstellungen"))
            .toString();
    }

    // Opens the window as its button does, up to the point where it would wait for the user.
    Frmvor& oeffnen() {
        fenster = std::make_unique<Frmvor>();
        fenster->Form_Load();
        return *fenster;
    }

    std::unique_ptr<Frmvor> fenster;
};
