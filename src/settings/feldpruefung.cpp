/*
 * Holds the fixed tables by which the settings window judges its number and text fields and moves
 * the focus on Enter. A number rule takes its accepted values from einstellungsregeln and adds
 * only format, page, successor and message key. The Enter table joins its own entries with one for
 * each field rule, so a field's successor is set in its rule alone. The tables are built on first
 * use and then stay constant, which lets the lookups hand out pointers into them.
 */
#include "settings/feldpruefung.h"

namespace feldpruefung {

namespace {

// The field's accepted values come from the settings row's table.
Zahlregel regel(const char* feld, const char* format, int seite, const char* weiter,
                const char* meldung = nullptr) {
    const QString name = QString::fromLatin1(feld);
    Zahlregel r;
    // Copies the accepted values into the base part. The result of the lookup is used unchecked,
    // so a field listed below must already have its rule in einstellungsregeln.
    static_cast<einstellungsregeln::Regel&>(r) = *einstellungsregeln::regelVonFeld(name);
    r.format = QString::fromLatin1(format);
    r.seite = seite;
    r.weiter = QString::fromLatin1(weiter);
    // Without a key of its own a field uses its name; txtmittelna borrows the message of
    // txtmitteln.
    r.meldung = meldung ? QString::fromLatin1(meldung) : name;
    return r;
}

const QStringList funkmodi{QStringLiteral("optfunkmodus1"), QStringLiteral("optfunkmodus2"),
                           QStringLiteral("optfunkmodus3")};

} // namespace

const QList<Zahlregel>& zahlregeln() {
    // The page is the zero-based index given to the tab control, so 7 opens the eighth page when a
    // field there is refused.
    static const QList<Zahlregel> regeln{
        regel("txtschwellenwertt", "##0", 1, "txtschwellenwert"),
        regel("txtschwellenwert", "###0", 1, "txtabweichung"),
        regel("txtabweichung", "##0.00", 1, "txtfahrzeugende"),
        regel("txtfahrzeugende", "##0", 1, "txtgewichtsanzeige"),
        regel("txtgewichtsanzeige", "##0", 1, "txtnummernanzeige"),
        regel("txtnummernanzeige", "##0", 1, "cboportwaage"),
        regel("txtmitteln", "##0", 1, "txtmittelna"),
        regel("txtmittelna", "##0", 1, "txtkalfaktor", "txtmitteln"),
        regel("txtkalfaktor", "######0.00000000", 1, "cmdok"),
        regel("txtabstand", "#,##0", 2, "cmdok"),
        regel("txtintervall", "###0", 3, "cmdok"),
        regel("txtbildabstand", "##0", 5, "chkbildachse"),
        regel("txtq1", "##0", 7, "txtq2"),
        regel("txtq2", "##0.00", 7, "txtq3"),
        regel("txtq3", "##0.00", 7, "txtq4"),
        regel("txtq4", "##0.00", 7, "cmdok"),
        regel("txtfunksignalisierung", "##0", 9, "txtfunkablauf"),
        regel("txtfunkablauf", "##0", 9, ""),
    };
    return regeln;
}

const QList<Textregel>& textregeln() {
    // Only txtname and txtbildordner must be filled. The length, 0 for no limit, plays no part in
    // textGueltig.
    static const QList<Textregel> regeln{
        {QStringLiteral("txtname"), 40, true, 0, QStringLiteral("txtanschrift1"), true},
        {QStringLiteral("txtanschrift1"), 40, false, 0, QStringLiteral("txtanschrift2"), true},
        {QStringLiteral("txtanschrift2"), 40, false, 0, QStringLiteral("txtzusatz1"), true},
        {QStringLiteral("txtzusatz1"), 40, false, 0, QStringLiteral("txtzusatz2"), true},
        {QStringLiteral("txtzusatz2"), 40, false, 0, QStringLiteral("txtzusatz3"), true},
        {QStringLiteral("txtzusatz3"), 40, false, 0, QStringLiteral("cbowaage"), true},
        {QStringLiteral("txtbildordner"), 0, true, 5, QStringLiteral("cmdok"), false},
    };
    return regeln;
}

// Null for a field without a rule; callers use that to tell checked fields from others.
const Zahlregel* zahlregel(const QString& feld) {
    for (const Zahlregel& r : zahlregeln())
        if (r.feld == feld) return &r;
    return nullptr;
}

const Textregel* textregel(const QString& feld) {
    for (const Textregel& r : textregeln())
        if (r.feld == feld) return &r;
    return nullptr;
}

Zahlart zahlart(const Zahlregel& regel) {
    return einstellungsregeln::zahlart(regel);
}

std::optional<double> lesen(const Zahlregel& regel, const QString& text) {
    return einstellungsregeln::lesen(regel, text);
}

bool zahlGueltig(const Zahlregel& regel, const QString& text) {
    const std::optional<double> zahl = lesen(regel, text);
    // The range is tested only once the text has given a number, as there is nothing to
    // dereference otherwise.
    return zahl && einstellungsregeln::zulaessig(regel, *zahl);
}

bool textGueltig(const Textregel& regel, const QString& text) {
    // Blanks count as empty: "   " fails in a mandatory field and passes in an optional one.
    return !regel.pflicht || !text.trimmed().isEmpty();
}

const QList<Enterziel>& enterziele() {
    static const QList<Enterziel> ziele = [] {
        QList<Enterziel> z;
        const auto immer = [&](const char* control, const char* weiter) {
            z << Enterziel{QString::fromLatin1(control), QString::fromLatin1(weiter)};
        };
        immer("cbowaage", "cbolichtschranken");
        immer("cbolichtschranken", "cboanzeige");
        immer("cboanzeige", "cboAmpel");
        immer("cboAmpel", "cbofunk");
        immer("cbofunk", "cbokamera");
        immer("cbokamera", "cbodrucker1");
        immer("cbodrucker1", "cbodrucker2");
        immer("cbodrucker2", "cbolinks");
        immer("cboFeuchteMessg", "cbolinks");
        immer("cbolinks", "cborechts");
        immer("cborechts", "cbosprache");
        immer("cbosprache", "cmdok");
        // While cboAltMessverfahren is disabled, Enter goes straight to txtschwellenwertt.
        z << Enterziel{QStringLiteral("cbomessverfahren"), QStringLiteral("cboAltMessverfahren"),
                       Bedingung::Freigegeben, QStringLiteral("txtschwellenwertt")};
        immer("cboAltMessverfahren", "txtschwellenwertt");
        // Not the same as having no entry: here Enter is swallowed, whereas without an entry the
        // key goes on to the dialog.
        z << Enterziel{QStringLiteral("cboportwaage"), {}, Bedingung::Bleibt};
        immer("chklichtschranken", "cmdok");
        immer("cboportanzeige", "cbobaudanzeige");
        // A disabled or hidden txtintervall is passed over in favour of cmdok.
        z << Enterziel{QStringLiteral("cbobaudanzeige"), QStringLiteral("txtintervall"),
                       Bedingung::FreigegebenSichtbar, QStringLiteral("cmdok")};
        immer("cboAmpelComPort", "cmdok");
        immer("chkbildfortlaufend", "txtbildabstand");
        immer("chkbildachse", "txtbildordner");
        // Links box 0 to 1 and so on up to 11 to 12; box 12 gets its own entry below.
        for (int i = 0; i < 12; ++i)
            z << Enterziel{QStringLiteral("chkprotokoll%1").arg(i),
                           QStringLiteral("chkprotokoll%1").arg(i + 1)};
        immer("chkprotokoll12", "cmdok");
        immer("cboComNadeldrucker", "cmdok");
        immer("cboFahrtrichtung", "cboKalibrierung");
        immer("cboKalibrierung", "cboFCom");
        // Enter goes to the first of the three buttons that is on; if none is, the focus stays.
        z << Enterziel{QStringLiteral("cboFCom"),
                       {},
                       Bedingung::GewaehlteOption,
                       {},
                       {QStringLiteral("optZuordnung1"), QStringLiteral("optZuordnung2"),
                        QStringLiteral("optZuordnung3")}};
        for (const char* option : {"optZuordnung1", "optZuordnung2", "optZuordnung3",
                                   "optfunkmodus1", "optfunkmodus2", "optfunkmodus3"})
            immer(option, "cmdok");
        immer("cbofunkcomport", "txtfunksignalisierung");
        // The number and text fields, from their rules.
        for (const Textregel& r : textregeln())
            z << Enterziel{r.feld, r.weiter};
        for (const Zahlregel& r : zahlregeln()) {
            // Holds for txtfunkablauf, the one rule with an empty successor: Enter moves to the
            // radio mode that is on.
            if (r.weiter.isEmpty())
                z << Enterziel{r.feld, {}, Bedingung::GewaehlteOption, {}, funkmodi};
            else
                z << Enterziel{r.feld, r.weiter};
        }
        return z;
    }();
    return ziele;
}

const Enterziel* enterziel(const QString& control) {
    // The first match wins, so an entry written out above would take precedence over one made from
    // a rule for the same control.
    for (const Enterziel& z : enterziele())
        if (z.control == control) return &z;
    return nullptr;
}

} // namespace feldpruefung
