// The error paths of the program's writes and of its event loop: a file, a per-user value or a
// serial telegram that does not get out, and whatever a handler lets escape, each leave a line in
// the event log or an error that names what failed and why, never silence.
#include "frame/globale.h"
#include "frame/start.h"
#include "platform/anwendung.h"
#include "platform/fehler.h"
#include "platform/registrierung.h"
#include "platform/serielleschnittstelle.h"
#include "support/testumgebung.h"
#include "widgets/meldungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSettings>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

namespace fehlerwege_test {

namespace {

// An object whose every event handler fails the given way.
class Ausnahmewerfer : public QObject {
public:
    explicit Ausnahmewerfer(std::function<void()> werfen) : m_werfen(std::move(werfen)) {}
    bool event(QEvent*) override {
        m_werfen();
        return true;
    }

private:
    std::function<void()> m_werfen;
};

// Where the failure must show: the event log, an error thrown to the caller, a box.
struct Weg {
    const char* name;
    std::function<void(const QString& ordner)> ausloesen;
    const char* protokoll; // in a line of the event log, or nullptr
    const char* ausnahme;  // in the description of the error thrown, or nullptr
    const char* meldung;   // in the text of a message box, or nullptr
};

void ausloesenDurchEreignis(std::function<void()> werfen) {
    Ausnahmewerfer empfaenger(std::move(werfen));
    QEvent ereignis(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&empfaenger, &ereignis));
}

const Weg wege[] = {
    {"KelonIniNichtSchreibbar",
     [](const QString& ordner) {
         // A folder in the file's place: nothing can be written there, whoever runs the test.
         QDir(ordner).mkdir(QStringLiteral("kelon.ini"));
         setKelonIniWert(QStringLiteral("Kamera"), QStringLiteral("Eingang"), QStringLiteral("x"));
     },
     nullptr, "/kelon.ini", nullptr},
    {"BenutzerwertNichtSchreibbar",
     [](const QString&) {
         const QString datei = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                         anwendung::titel, anwendung::titel)
                                   .fileName();
         QDir().mkpath(datei);
         SaveSetting(anwendung::titel, QStringLiteral("Settings"), QStringLiteral("Datumvon"), 1);
     },
     nullptr, "nicht geschrieben (kein Zugriff)", nullptr},
    {"TelegrammKommtNichtAn",
     [](const QString& ordner) {
         // The device's side of the line is gone: the system refuses the write.
         const int master = posix_openpt(O_RDWR | O_NOCTTY);
         ASSERT_GE(master, 0);
         ASSERT_EQ(grantpt(master), 0);
         ASSERT_EQ(unlockpt(master), 0);
         const QByteArray slave = ptsname(master);
         QFile ini(QDir(ordner).filePath(QStringLiteral("kelon.ini")));
         ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
         ini.write("[Ports]\nCOM4=" + slave + "\n");
         ini.close();
         SerielleSchnittstelle port;
         port.setCommPort(4);
         port.setSettings(QStringLiteral("9600,N,8,1"));
         port.setPortOpen(true);
         ::close(master);
         port.output(QByteArrayLiteral("\x02"
                                       "Ampel rot"
                                       "\x03"));
     },
     nullptr, "Senden von 11 Bytes fehlgeschlagen, das Gerät ist nicht mehr verbunden", nullptr},
    {"StatusdateiNichtSchreibbar",
     [](const QString& ordner) {
         programm.programmpfad = ordner;
         QDir(ordner).mkdir(QStringLiteral("Status.dat"));
         try {
             programmbeenden(0);
         } catch (const anwendung::ProgrammEnde&) {
         }
     },
     "Status.dat nicht geschrieben", nullptr, nullptr},
    {"FehlerAusEinemHandler",
     [](const QString&) {
         ausloesenDurchEreignis([] { throw Fehler(fehlernummer::datentraegerVoll); });
     },
     "Laufzeitfehler '61': Datenträger voll", nullptr, "Datenträger voll"},
    {"StandardausnahmeAusEinemHandler",
     [](const QString&) {
         ausloesenDurchEreignis([] { throw std::length_error("Liste zu lang"); });
     },
     "Unerwarteter Fehler: Liste zu lang", nullptr, "Liste zu lang"},
    {"UnbekanntesAusEinemHandler", [](const QString&) { ausloesenDurchEreignis([] { throw 7; }); },
     "Unerwarteter Fehler: unbekannte Ausnahme", nullptr, "unbekannte Ausnahme"},
};

class Fehlerweg : public KelonTest, public ::testing::WithParamInterface<Weg> {
protected:
    void SetUp() override {
        KelonTest::SetUp();
        setFehlerprotokoll([this](const QString& zeile) { zeilen << zeile; });
    }
    void TearDown() override {
        setFehlerprotokoll({});
        KelonTest::TearDown();
    }
    QStringList zeilen;
};

void PrintTo(const Weg& weg, std::ostream* aus) {
    *aus << weg.name;
}

bool enthaelt(const QStringList& texte, const char* teil) {
    return std::any_of(texte.cbegin(), texte.cend(),
                       [&](const QString& text) { return text.contains(QString::fromUtf8(teil)); });
}

} // namespace

TEST_P(Fehlerweg, SagtWasUndWarum) {
    const Weg& weg = GetParam();
    QString ausnahme;
    try {
        weg.ausloesen(ordner());
    } catch (const Fehler& fehler) {
        ausnahme = fehler.beschreibung();
    }
    QStringList meldungen;
    for (const meldung::Aufzeichnung& box : meldung::aufgezeichnet())
        meldungen << box.text;
    // Each channel holds the failure where the path says, and nothing where it says none.
    const auto pruefen = [](const QStringList& texte, const char* erwartet) {
        if (erwartet) {
            EXPECT_TRUE(enthaelt(texte, erwartet)) << texte.join('\n').toStdString();
        } else {
            EXPECT_TRUE(texte.isEmpty()) << texte.join('\n').toStdString();
        }
    };
    if (weg.protokoll) pruefen(zeilen, weg.protokoll);
    pruefen(ausnahme.isEmpty() ? QStringList() : QStringList{ausnahme}, weg.ausnahme);
    pruefen(meldungen, weg.meldung);
}

INSTANTIATE_TEST_SUITE_P(Wege, Fehlerweg, ::testing::ValuesIn(wege),
                         [](const ::testing::TestParamInfo<Weg>& info) {
                             return std::string(info.param.name);
                         });

} // namespace fehlerwege_test
