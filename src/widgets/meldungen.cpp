#include "widgets/meldungen.h"

#include "frame/protokoll.h"
#include "frame/texte.h"
#include "platform/anwendung.h"
#include "platform/ereignis.h"
#include "widgets/hintergrundarbeit.h"
#include "widgets/programmanwendung.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QQueue>
#include <algorithm>
#include <optional>
#include <utility>

namespace meldung {
namespace {
bool geskriptet = false;
bool aufzeichnen = false;
QQueue<int> antworten;
QList<Aufzeichnung> protokoll;
std::function<int(QDialog*)> modalHandler;
std::function<void(const Aufzeichnung&)> antworthaken;
int offeneFenster = 0;
int meldungszahl = 0;
bool endet = false;         // the program ends: nothing is shown any more
bool schliesstAlle = false; // offeneSchliessen runs
// The boxes that wait for no answer, by key; scripted, a null pointer stands for one.
QHash<QString, QPointer<QMessageBox>> hinweise;

// Counts a box or window open for as long as it is.
struct Offen {
    Offen() { ++offeneFenster; }
    ~Offen() { --offeneFenster; }
    Offen(const Offen&) = delete;
    Offen& operator=(const Offen&) = delete;
};

struct Knopf {
    QMessageBox::StandardButton knopf;
    int antwort;
};

QList<Knopf> knoepfe(int flags) {
    switch (flags & 7) {
    case OkCancel:
        return {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}};
    case AbortRetryIgnore:
        return {{QMessageBox::Abort, Abort},
                {QMessageBox::Retry, Retry},
                {QMessageBox::Ignore, Ignore}};
    case YesNoCancel:
        return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
    case YesNo:
        return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}};
    case RetryCancel:
        return {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}};
    default:
        return {{QMessageBox::Ok, Ok}};
    }
}

QMessageBox::Icon symbol(int flags) {
    switch (flags & 0x70) {
    case Critical:
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case Exclamation:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Over the window that asks, not in the middle of the screen.
void einrichten(QMessageBox& box, const QList<Knopf>& auswahl, int flags) {
    for (const Knopf& k : auswahl)
        box.addButton(k.knopf);
    const int vorgabe = (flags & DefaultButton3) ? 2 : (flags & DefaultButton2) ? 1 : 0;
    if (vorgabe < auswahl.size()) box.setDefaultButton(auswahl[vorgabe].knopf);
}

// A box or window that comes up stands on top with the focus, so that Return and Esc reach it and
// not the window under it, also where the window manager does not hand the focus to it.
void nachVorn(QWidget& fenster) {
    fenster.raise();
    fenster.activateWindow();
}

// A modal window's own event loop shows it: once shown, it comes to the front.
int obenAusfuehren(QDialog& fenster) {
    QMetaObject::invokeMethod(
        &fenster, [&fenster] { nachVorn(fenster); }, Qt::QueuedConnection);
    return fenster.exec();
}

int antwortAuf(const QList<Knopf>& auswahl, int gedrueckt) {
    for (const Knopf& k : auswahl)
        if (k.knopf == gedrueckt) return k.antwort;
    // Closed with Esc or the window's cross: the cancelling button, as the old box answered.
    return auswahl.size() == 1 ? auswahl.first().antwort : auswahl.last().antwort;
}

// The scripted answer of a box, once recorded; nullopt: the box shows for real.
std::optional<int> vorab(const QList<Knopf>& auswahl, const QString& text, int flags,
                         const QString& titel) {
    ++meldungszahl;
    if (aufzeichnen) protokoll.append({text, flags, titel});
    if (endet) return auswahl.last().antwort;
    if (!geskriptet) return std::nullopt;
    if (antworthaken) antworthaken(protokoll.last());
    return antworten.isEmpty() ? auswahl.first().antwort : antworten.dequeue();
}
} // namespace

int MsgBox(const QString& text, int flags, const QString& titel) {
    const QList<Knopf> auswahl = knoepfe(flags);
    if (const std::optional<int> antwort = vorab(auswahl, text, flags, titel)) return *antwort;
    QMessageBox box(symbol(flags), titel.isEmpty() ? anwendung::titel : titel, text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    einrichten(box, auswahl, flags);
    const Offen gezaehlt;
    return antwortAuf(auswahl, obenAusfuehren(box));
}

void fragen(const QString& text, int flags, const QString& titel, QObject* kontext,
            std::function<void(int)> antwort) {
    const QList<Knopf> auswahl = knoepfe(flags);
    const QPointer<QObject> empfaenger(kontext);
    const auto geben = [empfaenger, antwort = std::move(antwort)](int wert) {
        if (empfaenger) ereignisAusfuehren([&] { antwort(wert); });
    };
    ++offeneFenster;
    if (const std::optional<int> skript = vorab(auswahl, text, flags, titel)) {
        QMetaObject::invokeMethod(
            qApp,
            [geben, wert = *skript] {
                --offeneFenster;
                geben(wert);
            },
            Qt::QueuedConnection);
        return;
    }
    auto* box = new QMessageBox(symbol(flags), titel.isEmpty() ? anwendung::titel : titel, text,
                                QMessageBox::NoButton, QApplication::activeWindow());
    einrichten(*box, auswahl, flags);
    // As modal as MsgBox's box, without its event loop.
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QObject::destroyed, [] { --offeneFenster; });
    // The button clicked, not the result code, which is no button's when the box was rejected.
    QObject::connect(box, &QDialog::finished, box, [box, auswahl, geben] {
        box->deleteLater();
        geben(antwortAuf(auswahl, box->standardButton(box->clickedButton())));
    });
    obenZeigen(box);
}

void hinweis(const QString& schluessel, const QString& text, int flags, const QString& titel) {
    ++meldungszahl;
    if (aufzeichnen) protokoll.append({text, flags, titel});
    hinweisSchliessen(schluessel);
    if (endet) return;
    if (geskriptet) {
        if (antworthaken) antworthaken(protokoll.last());
        hinweise.insert(schluessel, nullptr);
        return;
    }
    auto* box = new QMessageBox(symbol(flags), titel.isEmpty() ? anwendung::titel : titel, text,
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    hinweise.insert(schluessel, box);
    obenZeigen(box);
}

void hinweisSchliessen(const QString& schluessel) {
    const auto it = hinweise.constFind(schluessel);
    if (it == hinweise.constEnd()) return;
    const QPointer<QMessageBox> box = *it;
    hinweise.erase(it);
    if (!box) return;
    box->done(QMessageBox::Ok);
    delete box.data();
}

bool hinweisOffen(const QString& schluessel) {
    const auto it = hinweise.constFind(schluessel);
    return it != hinweise.constEnd() && (geskriptet || (*it && (*it)->isVisible()));
}

void obenZeigen(QWidget* fenster) {
    fenster->show();
    nachVorn(*fenster);
}

int modalZeigen(QDialog* fenster) {
    const Offen gezaehlt;
    // Closing a modal window never ends the program, also when the window it was opened over is
    // no primary one (the settings window after the main window shut down).
    fenster->setAttribute(Qt::WA_QuitOnClose, false);
    if (endet) return QDialog::Rejected;
    if (modalHandler) return modalHandler(fenster);
    if (geskriptet) {
        throw std::logic_error("modal window shown in a test without a handler");
    }
    return obenAusfuehren(*fenster);
}

int selbstschliessendZeigen(QDialog* fenster) {
    const Offen gezaehlt;
    return fenster->exec();
}

void programmEndet() {
    endet = true;
    offeneSchliessen();
    Programmanwendung::hauptschleifeBeenden();
}

bool endetGerade() {
    return endet || schliesstAlle;
}

void offeneSchliessen() {
    const auto melden = [](const QWidget& fenster) {
        const auto* box = qobject_cast<const QMessageBox*>(&fenster);
        protokollschreiben(
            textladen(QStringLiteral("haupt"), QStringLiteral("programmende"),
                      QStringLiteral("geschlossen"),
                      QStringLiteral("Beim Programmende geschlossen: %1: %2"))
                .arg(fenster.windowTitle(), box ? box->text().simplified() : QString()));
    };
    const bool vorher = std::exchange(schliesstAlle, true);
    for (const QString& schluessel : hinweise.keys()) {
        if (const QPointer<QMessageBox> box = hinweise.value(schluessel); box && box->isVisible())
            melden(*box);
        hinweisSchliessen(schluessel);
    }
    // Dialogs and the windows opened over another; the primary windows (the main window, the
    // start's) close their own way.
    QList<QPointer<QWidget>> offen;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (fenster->isVisible() && (qobject_cast<QDialog*>(fenster) || fenster->parentWidget()) &&
            fenster->windowType() != Qt::ToolTip && fenster->windowType() != Qt::Popup)
            offen.append(fenster);
    // The last shown first: a box closes before the window it stands over.
    std::reverse(offen.begin(), offen.end());
    for (const QPointer<QWidget>& fenster : offen) {
        if (!fenster || !fenster->isVisible()) continue;
        melden(*fenster);
        // A dialog's own way out is its cancel; a modal one's event loop ends with it.
        if (auto* dialog = qobject_cast<QDialog*>(fenster.data()))
            dialog->reject();
        else
            fenster->close();
        // A window that still refuses goes all the same: the program does not wait for it.
        if (fenster && fenster->isVisible()) fenster->hide();
    }
    schliesstAlle = vorher;
}

int gezeigt() {
    return meldungszahl;
}

int modaltiefe() {
    return offeneFenster;
}

void skriptStarten() {
    for (const QString& schluessel : hinweise.keys())
        hinweisSchliessen(schluessel);
    geskriptet = true;
    aufzeichnen = true;
    endet = false;
    antworten.clear();
    protokoll.clear();
    modalHandler = nullptr;
    antworthaken = nullptr;
}

void echtZeigen() {
    skriptStarten();
    geskriptet = false;
}

void antwortEinreihen(int antwort) {
    antworten.enqueue(antwort);
}

const QList<Aufzeichnung>& aufgezeichnet() {
    return protokoll;
}

void setAntworthaken(std::function<void(const Aufzeichnung&)> haken) {
    antworthaken = std::move(haken);
}

void setModalHandler(std::function<int(QDialog*)> handler) {
    modalHandler = std::move(handler);
}

} // namespace meldung

namespace {
// The boxes above are the window side of what the logic shows and asks (rueckmeldung.h).
const bool meldungenAlsRueckmeldung =
    (rueckmeldung::setFenster(
         {.frage = &meldung::MsgBox,
          .hinweis = &meldung::hinweis,
          .hinweisSchliessen = &meldung::hinweisSchliessen,
          .hinweisOffen = &meldung::hinweisOffen,
          .warten =
              [](bool an) {
                  if (an)
                      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                  else
                      QGuiApplication::restoreOverrideCursor();
              },
          .ton = &QApplication::beep,
          .imHintergrund =
              [](const QString& titel, const std::function<void(Fortschritt&)>& arbeit) {
                  ::imHintergrund(titel, arbeit, QApplication::activeWindow());
              },
          .standarddrucker = &QPrinterInfo::defaultPrinterName}),
     true);
} // namespace
