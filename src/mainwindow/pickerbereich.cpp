// The editor's lookup fields on the weighing tab: the pickers of article, address, field,
// assignment and the three vehicles with their tare fields, the tare-use and OK boxes, the
// pickers' text-display procedures and the mass assignment of the right button.
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "lookup/massenzuweisung.h"
#include "lookup/nachschlagen.h"
#include "lookup/nachschlagesteuerung.h"
#include "mainwindow/haupt.h"
#include "mainwindow/zahlfeldpruefung.h"
#include "platform/ereignis.h"
#include "platform/werte.h"
#include "platform/widgets/datengitter.h"
#include "platform/widgets/datumsfeld.h"
#include "platform/widgets/nachschlagefeld.h"
#include "platform/widgets/textfeld.h"
#include "platform/widgets/zahlenfeld.h"
#include "records/wiegungladen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

const Nachschlagesteuerung::Ausfuehrer fensterereignis = [](const std::function<void()>& h) {
    ereignisAusfuehren(h);
};

// The messages of the three tare fields.
const QString taratexte = QStringLiteral("txtfahrzeuggewicht");

// Focus, Enter and the right button of the tare-use box, and the focus of the OK box: both arm
// the input check.
class Kastenereignisse : public QObject {
public:
    explicit Kastenereignisse(Haupt& h) : QObject(&h), m_h(h) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        switch (ereignis->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            m_h.fokuspruefung = 1;
            break;
        case QEvent::KeyPress: {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (objekt == m_h.chkleergewicht && sprache.entertaste == 1 &&
                (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
                m_h.liste().txtdatumvon()->setFocus(Qt::TabFocusReason);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            if (objekt == m_h.chkleergewicht &&
                static_cast<QMouseEvent*>(ereignis)->button() == Qt::RightButton) {
                ereignisAusfuehren([this] {
                    const int zustand = m_h.chkleergewicht->isChecked() ? 1 : 0;
                    m_h.massenzuweisung({QStringLiteral("leergewicht"), {}, [zustand] {
                                             return leergewichtzuweisung(zustand);
                                         }});
                });
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    Haupt& m_h;
};

} // namespace

QWidget* Haupt::pickerbereichEinrichten() {
    auto* bereich = new QWidget;
    bereich->setObjectName(QStringLiteral("paneditor"));
    auto* raster = new QGridLayout(bereich);
    raster->setContentsMargins(6, 6, 6, 6);
    const struct {
        Nachschlagefeld** feld;
        Datenansicht** ansicht;
        const char* name;
        const char* ansichtname;
        const char* beschriftung;
        Stammart art;
    } picker[] = {
        {&cboartikel, &datartikel, "cboartikel", "datartikel", "Artikel", Stammart::Artikel},
        {&cboadresse, &datadresse, "cboadresse", "datadresse", "Adresse", Stammart::Adresse},
        {&cboschlag, &datschlag, "cboschlag", "datschlag", "Schlag", Stammart::Schlag},
        {&cbozuordnung, &datzuordnung, "cbozuordnung", "datzuordnung", "Zuordnung",
         Stammart::Zuordnung},
        {&cbofahrzeug1, &datfahrzeug1, "cbofahrzeug1", "datfahrzeug1", "Fahrzeug 1",
         Stammart::Fahrzeug},
        {&cbofahrzeug2, &datfahrzeug2, "cbofahrzeug2", "datfahrzeug2", "Fahrzeug 2",
         Stammart::Fahrzeug},
        {&cbofahrzeug3, &datfahrzeug3, "cbofahrzeug3", "datfahrzeug3", "Fahrzeug 3",
         Stammart::Fahrzeug},
    };
    Zahlenfeld** tarafelder[] = {&txtfahrzeuggewicht1, &txtfahrzeuggewicht2, &txtfahrzeuggewicht3};
    int* vorher[] = {&fahrzeugvorher1, &fahrzeugvorher2, &fahrzeugvorher3};
    int zeile = 0;
    for (const auto& p : picker) {
        *p.feld = new Nachschlagefeld;
        (*p.feld)->setObjectName(QString::fromLatin1(p.name));
        *p.ansicht = new Datenansicht(this);
        (*p.ansicht)->setObjectName(QString::fromLatin1(p.ansichtname));
        (*p.ansicht)->setDatabaseName(wiegungsdatenbank());
        auto* steuerung = new Nachschlagesteuerung(
            *p.feld, *p.ansicht, {fokuspruefung, eingabefehler}, fensterereignis, this);
        steuerung->setGlied(::picker(p.art, false));
        // A stored weighing is not refused for a master row the operator did not choose.
        steuerung->setGespeichertesBleibt(true);
        m_nachschlagen.push_back(steuerung);
        auto* beschriftung = new QLabel(QString::fromUtf8(p.beschriftung));
        beschriftung->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(p.name).mid(3));
        raster->addWidget(beschriftung, zeile, 0);
        raster->addWidget(*p.feld, zeile, 1);
        const int slot = p.art == Stammart::Fahrzeug ? zeile - 3 : 0;
        Zahlenfeld* tara = nullptr;
        if (slot > 0) {
            // A weight in whole kilograms: typing takes digits and separators only.
            tara = new Zahlenfeld(QStringLiteral("###,##0"), 0, 999999999);
            *tarafelder[slot - 1] = tara;
            tara->setObjectName(QStringLiteral("txtfahrzeuggewicht%1").arg(slot));
            raster->addWidget(tara, zeile, 2);
            steuerung->setFahrzeug(vorher[slot - 1],
                                   [tara](const QString& text) { tara->setText(text); });
            connect(tara, &QLineEdit::textChanged, this,
                    [this] { ereignisAusfuehren([this] { Berechnen(); }); });
            connect(tara, &Zahlenfeld::fokusErhalten, this, [this] { fokuspruefung = 1; });
            connect(tara, &Zahlenfeld::fokusVerloren, this,
                    [this, tara] { ereignisAusfuehren([this, tara] { taraVerlassen(tara); }); });
        }
        connect(steuerung, &Nachschlagesteuerung::rechtsklick, this, [this, steuerung, slot, tara] {
            ereignisAusfuehren([this, steuerung, slot, tara] {
                // The tare goes into the other weighings at once: it passes the field's check.
                if (tara && !tara->gueltig()) {
                    zahlfeldUngueltig(tara, taratexte, {fokuspruefung, eingabefehler});
                    return;
                }
                massenzuweisung(
                    {steuerung->glied().frage,
                     [steuerung] { return steuerung->aufloesenZumSchreiben(); },
                     [steuerung, slot, tara] {
                         const Datensatzgruppe& quelle = steuerung->ansicht()->recordset();
                         if (slot == 0) return stammzuweisung(steuerung->glied(), quelle);
                         return fahrzeugzuweisung(
                             quelle, slot, QVariant::fromValue(Currency::ausDouble(*tara->wert())));
                     }});
            });
        });
        ++zeile;
    }
    txtleergewichtsumme = new Textfeld;
    txtleergewichtsumme->setObjectName(QStringLiteral("txtleergewichtsumme"));
    txtleergewichtsumme->setReadOnly(true);
    txtleergewichtsumme->setAlignment(Qt::AlignRight);
    raster->addWidget(txtleergewichtsumme, zeile++, 2);
    chkleergewicht =
        new QCheckBox(QStringLiteral("Leergewichte der Fahrzeuge als Taragewicht verwenden"));
    chkleergewicht->setObjectName(QStringLiteral("chkleergewicht"));
    raster->addWidget(chkleergewicht, zeile++, 0, 1, 3);
    chkok = new QCheckBox(QStringLiteral("Wiegung Ok"));
    chkok->setObjectName(QStringLiteral("chkok"));
    raster->addWidget(chkok, zeile++, 0, 1, 3);
    raster->setColumnStretch(1, 1);
    raster->setRowStretch(zeile, 1);

    // Enter moves article → address → field → assignment → the dry matter on the moisture tab,
    // and through the vehicles to the box.
    const std::pair<Nachschlagefeld*, const char*> weiter[] = {
        {cboartikel, "cboadresse"},      {cboadresse, "cboschlag"},
        {cboschlag, "cbozuordnung"},     {cbozuordnung, "txtTM0"},
        {cbofahrzeug1, "cbofahrzeug2"},  {cbofahrzeug2, "cbofahrzeug3"},
        {cbofahrzeug3, "chkleergewicht"}};
    for (const auto& [feld, ziel] : weiter)
        steuerung(feld)->setWeiter(QString::fromLatin1(ziel));

    auto* kasten = new Kastenereignisse(*this);
    chkleergewicht->installEventFilter(kasten);
    chkok->installEventFilter(kasten);
    connect(chkleergewicht, &QCheckBox::toggled, this, [this] { chkleergewicht_Click(); });
    chkleergewicht_Click();
    return bereich;
}

Nachschlagesteuerung* Haupt::steuerung(const Nachschlagefeld* feld) const {
    for (Nachschlagesteuerung* s : m_nachschlagen)
        if (s->feld() == feld) return s;
    return nullptr;
}

namespace {
// The rows of the other storage mode go before a member with other columns takes the view.
void ansichtLeeren(Datenansicht* ansicht) {
    ansicht->setRecordSource({});
    ansicht->refresh();
}
} // namespace

void Haupt::pickeransichtenZeigen() {
    const bool verknuepft = verknuepfung.datenbank != 0;
    for (Nachschlagefeld* feld : {cboartikel, cboadresse, cboschlag, cbozuordnung, cbofahrzeug1,
                                  cbofahrzeug2, cbofahrzeug3}) {
        Nachschlagesteuerung* s = steuerung(feld);
        ansichtLeeren(s->ansicht());
        s->ansicht()->setDatabaseName(wiegungsdatenbank());
        s->setGlied(picker(s->glied().art, verknuepft));
    }
    m_liste->filteransichtenZeigen();
}

void Haupt::pickerlistenLesen() {
    for (Nachschlagefeld* feld : {cboartikel, cboadresse, cboschlag, cbozuordnung, cbofahrzeug1,
                                  cbofahrzeug2, cbofahrzeug3}) {
        Nachschlagesteuerung* s = steuerung(feld);
        s->ansicht()->setRecordSource(anfangsabfrage(s->glied()));
        s->ansicht()->refresh();
    }
}

void Haupt::massenzuweisung(const Massenauftrag& auftrag) {
    const QString datei = wiegungsdatenbank();
    massenzuweisungAusfuehren(
        daten.datwiegungen->recordset(), m_liste->grdwiegungen()->auswahlreihenfolge(), datei,
        auftrag, [this, datei](const QList<int>& schluessel, const Zuweisung& zuweisung) {
            massenschreibenWarten(datei, int(schluessel.size()), [datei, schluessel, zuweisung] {
                zuweisen(datei, schluessel, zuweisung);
                return true;
            });
        });
}

void Haupt::chkleergewicht_Click() {
    const bool sichtbar = chkleergewicht->isChecked();
    for (Textfeld* feld : std::initializer_list<Textfeld*>{
             txtfahrzeuggewicht1, txtfahrzeuggewicht2, txtfahrzeuggewicht3, txtleergewichtsumme}) {
        QPalette farben = feld->palette();
        farben.setColor(QPalette::Text,
                        sichtbar ? palette().color(QPalette::Text) : farben.color(QPalette::Base));
        feld->setPalette(farben);
    }
}

short Haupt::textanzeigeadresse(const int& lnummer) {
    return steuerung(cboadresse)->textAnzeigen(lnummer);
}
short Haupt::TextAnzeigeAdresseRE(const int& lnummer) {
    return steuerung(cboadresse)->textAnzeigen(lnummer);
}
short Haupt::textanzeigeartikel(const int& lnummer) {
    return steuerung(cboartikel)->textAnzeigen(lnummer);
}
short Haupt::TextAnzeigeArtikelRE(const int& lnummer) {
    return steuerung(cboartikel)->textAnzeigen(lnummer);
}
short Haupt::textanzeigeschlag(const int& lnummer) {
    return steuerung(cboschlag)->textAnzeigen(lnummer);
}
short Haupt::textanzeigezuordnung(const int& lnummer) {
    return steuerung(cbozuordnung)->textAnzeigen(lnummer);
}
short Haupt::textanzeigefahrzeug1(const int& lnummer) {
    return steuerung(cbofahrzeug1)->textAnzeigen(lnummer);
}
short Haupt::textanzeigefahrzeug2(const int& lnummer) {
    return steuerung(cbofahrzeug2)->textAnzeigen(lnummer);
}
short Haupt::textanzeigefahrzeug3(const int& lnummer) {
    return steuerung(cbofahrzeug3)->textAnzeigen(lnummer);
}

void Haupt::cboartikel_LostFocus() {
    steuerung(cboartikel)->verlassen();
}
void Haupt::cboadresse_LostFocus() {
    steuerung(cboadresse)->verlassen();
}
void Haupt::cboschlag_LostFocus() {
    steuerung(cboschlag)->verlassen();
}
void Haupt::cbozuordnung_LostFocus() {
    steuerung(cbozuordnung)->verlassen();
}
void Haupt::cbofahrzeug1_LostFocus() {
    steuerung(cbofahrzeug1)->verlassen();
}
void Haupt::cbofahrzeug2_LostFocus() {
    steuerung(cbofahrzeug2)->verlassen();
}
void Haupt::cbofahrzeug3_LostFocus() {
    steuerung(cbofahrzeug3)->verlassen();
}

void Haupt::taraVerlassen(Zahlenfeld* tara) {
    zahlfeldVerlassen(tara, taratexte, taraWieGeladen(tara), {fokuspruefung, eingabefehler});
}

bool Haupt::taraWieGeladen(const Zahlenfeld* tara) const {
    if (!m_geladeneWiegung) return false;
    const Wiegungseingaben& e = m_wiegung.eingaben;
    const std::pair<const Zahlenfeld*, QString> geladen[] = {
        {txtfahrzeuggewicht1, e.fahrzeuggewichte[0]},
        {txtfahrzeuggewicht2, e.fahrzeuggewichte[1]},
        {txtfahrzeuggewicht3, e.fahrzeuggewichte[2]}};
    for (const auto& [f, text] : geladen)
        if (f == tara) return tara->text() == text;
    return false;
}

void Haupt::taraPruefen() {
    for (Zahlenfeld* tara : {txtfahrzeuggewicht1, txtfahrzeuggewicht2, txtfahrzeuggewicht3}) {
        taraVerlassen(tara);
        if (eingabefehler == 1) return;
    }
}
