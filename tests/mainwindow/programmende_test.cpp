// Whatever box or window stands when the program ends goes with it, whichever way the program is
// ended: its exit button, the window manager's close of the main window (as Alt+F4 asks), or a
// termination signal. The program's event loop runs as in the program, on the virtual clock, and
// each box, once shown, has the focus: Return and Esc typed to the application answer it.
#include "listenfixture.h"

#include "acquisition/erfassung.h"
#include "mainwindow/befehlsleiste.h"
#include "platform/beendigungssignale.h"
#include "platform/rueckmeldung.h"
#include "platform/uhr.h"
#include "widgets/dialogfenster.h"
#include "widgets/programmanwendung.h"
#include "widgets/sperrwarten.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <csignal>

namespace {

enum class Endeweg { Endeknopf, Schliessfeld, Signal, Eingabetaste, Esc };

const char* endewegname(Endeweg weg) {
    switch (weg) {
    case Endeweg::Endeknopf:
        return "Endeknopf";
    case Endeweg::Schliessfeld:
        return "Schliessfeld";
    case Endeweg::Signal:
        return "SIGTERM";
    case Endeweg::Eingabetaste:
        return "Eingabetaste";
    case Endeweg::Esc:
        return "Esc";
    }
    return "";
}

bool endetMit(Endeweg weg) {
    return weg == Endeweg::Endeknopf || weg == Endeweg::Schliessfeld || weg == Endeweg::Signal;
}

// What the box's asker was left with: the answer it got (-1: none), and whether it stored.
struct Endeausgang {
    int antwort = -1;
    bool geschrieben = false;
};

// A window whose entry its check refuses: it keeps the window open and asks nothing, as a
// record's check does that has told why. Its OK stores the entry.
class Pruefendesfenster : public Dialogfenster {
public:
    Pruefendesfenster(QWidget* eltern, Endeausgang& ausgang)
        : Dialogfenster(eltern), m_aus(ausgang) {
        setWindowTitle(QStringLiteral("Fenster"));
        auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* spalte = new QVBoxLayout(this);
        spalte->addWidget(new QLineEdit(QStringLiteral("1,2,3")));
        spalte->addWidget(knoepfe);
    }

protected:
    bool schliessenErlaubt(int) override { return false; }
    void entladen(int ergebnis) override {
        if (ergebnis == Accepted) m_aus.geschrieben = true;
    }

private:
    Endeausgang& m_aus;
};

const QString waechtertext = QStringLiteral("Die Waage antwortet nicht.");

struct Endebox {
    const char* name;
    // Opens the box over the main window: at once, or from a timer of the virtual clock.
    std::function<void(Haupt&, Endeausgang&)> oeffnen;
    // Whether it blocks the main window: its exit button and close box do not reach it then.
    bool modal;
    // The answers at the end (and Esc) and for Return; -1: the box gives none.
    int abbruch;
    int eingabe;
    // Whether it stands: the watchdog's notice goes by its key.
    std::function<bool()> steht;
};

bool fensterSteht(const char* titel) {
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (fenster->isVisible() && fenster->windowTitle() == QLatin1String(titel)) return true;
    return false;
}

const Endebox endeboxen[] = {
    // The watchdog's "scale does not answer", opened by its timer; it waits for no answer.
    {"Waagenwaechter",
     [](Haupt& h, Endeausgang&) {
         uhr::einmal(&h, 100, [] {
             rueckmeldung::hinweis(Erfassung::keineWaageHinweis, waechtertext, meldung::Critical,
                                   QStringLiteral("Waagenwaechter"));
         });
     },
     false, -1, -1, [] { return meldung::hinweisOffen(Erfassung::keineWaageHinweis); }},
    // The editor's question about an entry not stored, asked without waiting.
    {"Editorfrage",
     [](Haupt& h, Endeausgang& aus) {
         meldung::fragen(QStringLiteral("Änderungen speichern?"),
                         meldung::YesNoCancel | meldung::Question, QStringLiteral("Editorfrage"),
                         &h, [&aus](int antwort) {
                             aus.antwort = antwort;
                             aus.geschrieben = antwort == meldung::Yes;
                         });
     },
     true, meldung::Cancel, meldung::Yes, [] { return fensterSteht("Editorfrage"); }},
    // A question a timer asks with its own box, as the moisture and radio messages do.
    {"Zeitgeberfrage",
     [](Haupt& h, Endeausgang& aus) {
         uhr::einmal(&h, 100, [&aus] {
             aus.antwort = rueckmeldung::frage(QStringLiteral("Messung übernehmen?"),
                                               meldung::YesNo | meldung::Question,
                                               QStringLiteral("Zeitgeberfrage"));
             aus.geschrieben = aus.antwort == meldung::Yes;
         });
     },
     true, meldung::No, meldung::Yes, [] { return fensterSteht("Zeitgeberfrage"); }},
    // The notice of a write that waits for another program's lock.
    {"Sperrwarten",
     [](Haupt& h, Endeausgang& aus) {
         auto* warten = new Sperrwarten(&h);
         warten->setWindowTitle(QStringLiteral("Sperrwarten"));
         warten->warten(
             QStringLiteral("/nirgends/kelon.mdb"), QStringLiteral("Wartet auf die Datei."),
             [&aus] { return aus.geschrieben = true; },
             [&aus](bool durch) { aus.antwort = durch ? 1 : 0; });
     },
     true, 0, 0, [] { return fensterSteht("Sperrwarten"); }},
    // A modal window (master data, settings, the Σ window, a preview) over an entry its check
    // refuses, opened by a timer.
    {"Fenster",
     [](Haupt& h, Endeausgang& aus) {
         uhr::einmal(&h, 100, [&h, &aus] {
             Pruefendesfenster fenster(&h, aus);
             aus.antwort = meldung::modalZeigen(&fenster);
         });
     },
     true, QDialog::Rejected, -1, [] { return fensterSteht("Fenster"); }},
};

struct Endefall {
    Endebox box;
    Endeweg weg;
};

void PrintTo(const Endefall& fall, std::ostream* aus) {
    *aus << fall.box.name << " " << endewegname(fall.weg);
}

std::vector<Endefall> endefaelle() {
    std::vector<Endefall> alle;
    for (const Endebox& box : endeboxen)
        for (Endeweg weg : {Endeweg::Endeknopf, Endeweg::Schliessfeld, Endeweg::Signal,
                            Endeweg::Eingabetaste, Endeweg::Esc}) {
            // A modal box keeps the main window's exit and close box from the user.
            if (box.modal && (weg == Endeweg::Endeknopf || weg == Endeweg::Schliessfeld)) continue;
            // A window that refuses its closing is left by its own buttons, not by a key.
            if (box.eingabe < 0 && box.modal && !endetMit(weg)) continue;
            alle.push_back({box, weg});
        }
    return alle;
}

// The signals go to the main window's end as in the program. The program ends once per run, and
// the notifier that reads the signals stays off after its first; the cases share one process.
void signalScharf() {
    static QSocketNotifier* melder = [] {
        const auto vorher = qApp->findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly);
        beendigungssignaleLeiten([] { haupt().beendenOhneRueckfrage(); });
        for (QSocketNotifier* n : qApp->findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly))
            if (!vorher.contains(n)) return n;
        return static_cast<QSocketNotifier*>(nullptr);
    }();
    ASSERT_NE(melder, nullptr);
    melder->setEnabled(true);
}

} // namespace

class Programmende : public ListenTest, public ::testing::WithParamInterface<Endefall> {};

TEST_P(Programmende, BoxGehtMitUndDieSchleifeEndet) {
    const Endefall fall = GetParam();
    h->liste().anzeigewiegungen();
    h->setGeometry(30, 40, 1100, 800);
    h->show();
    QApplication::setActiveWindow(h);
    meldung::echtZeigen();
    if (fall.weg == Endeweg::Signal) signalScharf();

    Endeausgang aus;
    fall.box.oeffnen(*h, aus);
    // Bounds on the virtual clock: the box comes within a second, the end within ten.
    constexpr qint64 grenze = 10000;
    const qint64 anfang = uhr::virtuellVergangen();
    bool weggenommen = false;
    int gezeigt = 0; // ticks the box has stood
    QString fokusfehler;
    QObject kontext;
    // Each tick is a timer of its own, so that the ticks go on in a box's own event loop.
    std::function<void()> takt = [&] {
        QTimer::singleShot(0, &kontext, takt);
        uhr::vorstellen(uhr::virtuellerSchritt);
        // The box's activation comes through the window system's queue: a few ticks after it
        // shows, it has the focus.
        if (!weggenommen && fall.box.steht() && ++gezeigt > 1) {
            QWidget* fokus = QApplication::focusWidget();
            QWidget* aktiv = QApplication::activeWindow();
            const bool vorn = fokus && aktiv && aktiv != h && fokus->window() == aktiv;
            if (!vorn && gezeigt < 20) return;
            weggenommen = true;
            if (!vorn)
                fokusfehler = QStringLiteral("the box has no focus: active %1, focus %2")
                                  .arg(aktiv ? aktiv->metaObject()->className() : "none",
                                       fokus ? fokus->metaObject()->className() : "none");
            switch (fall.weg) {
            case Endeweg::Endeknopf:
                QTest::mouseClick(h->befehlsleiste().cmdende(), Qt::LeftButton);
                break;
            case Endeweg::Schliessfeld:
                // As the window manager asks: a close request to the main window's window.
                h->windowHandle()->close();
                break;
            case Endeweg::Signal:
                ::raise(SIGTERM);
                break;
            case Endeweg::Eingabetaste:
            case Endeweg::Esc:
                if (fokus)
                    QTest::keyClick(fokus,
                                    fall.weg == Endeweg::Esc ? Qt::Key_Escape : Qt::Key_Return);
                break;
            }
        }
        const qint64 vergangen = uhr::virtuellVergangen() - anfang;
        // A key leaves the program running: the case ends its loop once the box has gone.
        if (weggenommen && !endetMit(fall.weg) && !fall.box.steht())
            Programmanwendung::hauptschleifeBeenden();
        if (vergangen > grenze) {
            ADD_FAILURE() << "the event loop did not end within " << grenze << " ms";
            meldung::programmEndet();
        }
    };
    QTimer::singleShot(0, &kontext, takt);
    const int code = Programmanwendung::hauptschleife();
    // What told the program's loop to end ends no loop after it (a modal window's).
    QCoreApplication::processEvents();
    QEventLoop spaeter;
    QTimer::singleShot(0, &spaeter, [&spaeter] { spaeter.exit(7); });
    EXPECT_EQ(spaeter.exec(), 7) << "a later event loop ended at once";

    EXPECT_GT(gezeigt, 0) << "the box never showed";
    EXPECT_TRUE(fokusfehler.isEmpty()) << fokusfehler.toStdString();
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fall.box.steht()) << "the box still stands";
    EXPECT_EQ(aus.antwort,
              endetMit(fall.weg) || fall.weg == Endeweg::Esc ? fall.box.abbruch : fall.box.eingabe);
    EXPECT_EQ(aus.geschrieben,
              fall.weg == Endeweg::Eingabetaste && fall.box.eingabe == meldung::Yes)
        << "stored on a way that stores nothing";
    if (!endetMit(fall.weg)) {
        EXPECT_TRUE(h->isVisible());
        return;
    }
    for (QWidget* fenster : QApplication::topLevelWidgets())
        EXPECT_FALSE(fenster->isVisible()) << "still shown: " << fenster->metaObject()->className()
                                           << " " << fenster->windowTitle().toStdString();
    const QStringList zeilen = protokolltexte(datei("kelon1.dat"));
    EXPECT_EQ(zeilen.value(zeilen.size() - 1), QStringLiteral("*** Ende Quolva-Dazuzorevazor ***"));
    EXPECT_TRUE(std::any_of(zeilen.cbegin(), zeilen.cend(), [&](const QString& zeile) {
        return zeile.startsWith(
            QStringLiteral("Beim Programmende geschlossen: %1").arg(QLatin1String(fall.box.name)));
    })) << zeilen.join(u'|').toStdString();
    // What a timer asks once the program has ended takes its cancelling answer unseen.
    EXPECT_EQ(rueckmeldung::frage(QStringLiteral("Noch eine Frage?"), meldung::YesNo), meldung::No);
    rueckmeldung::hinweis(Erfassung::keineWaageHinweis, waechtertext);
    EXPECT_FALSE(meldung::hinweisOffen(Erfassung::keineWaageHinweis));
}

INSTANTIATE_TEST_SUITE_P(BoxUndWeg, Programmende, ::testing::ValuesIn(endefaelle()),
                         [](const ::testing::TestParamInfo<Endefall>& info) {
                             return std::string(info.param.box.name) + "_" +
                                    endewegname(info.param.weg);
                         });
