// Preloaded into the real program by scripts/bench (LD_PRELOAD), only there: times what the
// operator waits for, from inside the program, so that no sampling of the screen after the event
// adds its own delay. With $KELON_BEDIENSONDE naming a file it writes one line per moment, each
// time in ms on the system's monotonic clock (the clock of Python's time.monotonic):
//   E <t> <kind> <x>   a key press (k), mouse press (m) or mouse release (r) taken from the window
//                      system; <x> the X server's time stamp of it (ms, 32 bits), its arrival at
//                      the server. A click's work (a button's) runs at its release.
//   U <t> <ms> <main>  a repaint (an update request or an expose) that began at t and took ms;
//                      main 1 when its window is the main window
//   P <t> <view> <x> <y>  the rows' area of a view painted at t, within a repaint: its name
//                      and place as the geometry's V lines give them
//   I <t>              the event loop went idle at t: it asked for events and none came for
//                      half a millisecond (an event dispatcher may ask at every turn, busy or not)
//   F <t> <title>      a window was shown
//   Q <t> <main> <id> <sql>  a statement began, with its values
//   R <t> <id> <rows> <end>  it was reset having given so many rows; end 1 when it ran out
//   N <t> <id> <rows>  the rows a statement still under way has given so far, at an idle
//   S <t> <ms> <main> <sql>  an engine step of 2 ms or more, or any step of a check, on the
//   window's
//                      thread (main 1) or another
// Where a file "<file>.frage" appears, the next idle writes "<file>.geometrie": each visible
// window (W), below it each view with its name, its viewport's place on the screen and its
// header's sections (V, H: text, centre), each named line edit (L) and button (K; a message
// box's answers by the name "-" and their texts), so that the bench clicks where the program
// draws. $KELON_BEDIENSONDE_TASTENLAST=ms makes every key cost
// that much more, for the bench to check its timer against a known cost. With the variable unset
// the probe does nothing, and without the preload it is not there at all.
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QInputEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>
#include <unordered_map>

namespace {

double jetzt() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::FILE* datei = nullptr;
QString fragepfad;
std::mutex schreiben;

void zeile(const char* format, auto... werte) {
    const std::lock_guard sperre(schreiben);
    std::fprintf(datei, format, werte...);
}

bool imHauptfenster(QObject* ziel) {
    if (auto* widget = qobject_cast<QWidget*>(ziel))
        return qobject_cast<QMainWindow*>(widget->window());
    if (auto* fenster = qobject_cast<QWindow*>(ziel))
        for (QWidget* oben : QApplication::topLevelWidgets())
            if (oben->windowHandle() == fenster) return qobject_cast<QMainWindow*>(oben);
    return false;
}

QString mitte(const QWidget* w, QPoint p) {
    const QPoint g = w->mapToGlobal(p);
    return QStringLiteral("%1 %2").arg(g.x()).arg(g.y());
}

QString sichtname(const QAbstractItemView* sicht) {
    return sicht->objectName().isEmpty() ? QString::fromLatin1(sicht->metaObject()->className())
                                         : sicht->objectName();
}

void geometrieSchreiben() {
    QFile aus(fragepfad.chopped(6) + QStringLiteral(".geometrie.neu"));
    if (!aus.open(QIODevice::WriteOnly)) return;
    for (QWidget* oben : QApplication::topLevelWidgets()) {
        if (!oben->isVisible()) continue;
        aus.write(QStringLiteral("W %1 %2 %3\n")
                      .arg(oben->metaObject()->className(), mitte(oben, oben->rect().center()),
                           oben->windowTitle())
                      .toUtf8());
        for (auto* sicht : oben->findChildren<QAbstractItemView*>()) {
            if (!sicht->isVisible() || qobject_cast<QHeaderView*>(sicht)) continue;
            const QString name = sichtname(sicht);
            const QRect r = sicht->viewport()->rect();
            aus.write(QStringLiteral("V %1 %2 %3 %4\n")
                          .arg(name, mitte(sicht->viewport(), r.topLeft()))
                          .arg(r.width())
                          .arg(r.height())
                          .toUtf8());
            for (QHeaderView* h : sicht->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly)) {
                if (!h->isVisible() || h->orientation() != Qt::Horizontal || !h->model()) continue;
                for (int s = 0; s < h->count(); ++s) {
                    if (h->isSectionHidden(s)) continue;
                    const int x = h->sectionViewportPosition(s) + h->sectionSize(s) / 2;
                    if (x < 0 || x > h->viewport()->width()) continue;
                    aus.write(QStringLiteral("H %1 %2 %3\n")
                                  .arg(name, mitte(h->viewport(), {x, h->viewport()->height() / 2}),
                                       h->model()->headerData(s, Qt::Horizontal).toString())
                                  .toUtf8());
                }
            }
        }
        for (auto* feld : oben->findChildren<QLineEdit*>())
            if (feld->isVisible() && !feld->objectName().isEmpty())
                aus.write(QStringLiteral("L %1 %2\n")
                              .arg(feld->objectName(), mitte(feld, feld->rect().center()))
                              .toUtf8());
        for (auto* zeile : oben->findChildren<QLabel*>())
            if (zeile->isVisible() && !zeile->objectName().isEmpty())
                aus.write(QStringLiteral("T %1 %2 %3\n")
                              .arg(zeile->objectName(), mitte(zeile, zeile->rect().center()),
                                   zeile->text())
                              .toUtf8());
        // A message box's answers have no name: "-", told apart by their texts.
        const bool antworten = qobject_cast<QMessageBox*>(oben);
        for (auto* knopf : oben->findChildren<QAbstractButton*>()) {
            if (!knopf->isVisible() || (!antworten && knopf->objectName().isEmpty())) continue;
            // A radio button or a box takes a click only on its mark and text, which lie at its
            // left end however wide its place in the layout.
            const bool mitMarke =
                qobject_cast<QRadioButton*>(knopf) || qobject_cast<QCheckBox*>(knopf);
            const QPoint stelle = mitMarke
                                      ? QPoint(std::min(8, knopf->width() / 2), knopf->height() / 2)
                                      : knopf->rect().center();
            aus.write(
                QStringLiteral("K %1 %2 %3\n")
                    .arg(knopf->objectName().isEmpty() ? QStringLiteral("-") : knopf->objectName(),
                         mitte(knopf, stelle), knopf->text())
                    .toUtf8());
        }
    }
    aus.close();
    QFile::remove(fragepfad.chopped(6) + QStringLiteral(".geometrie"));
    QFile::rename(aus.fileName(), fragepfad.chopped(6) + QStringLiteral(".geometrie"));
}

void zeilenstaendeSchreiben();

class Filter : public QObject {
public:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        verbinden();
        if (m_gefragtBei > 0) {
            if (jetzt() - m_gefragtBei > 0.5) zeile("I %.3f\n", m_gefragtBei);
            m_gefragtBei = 0;
        }
        switch (ereignis->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // Only the window system's own event, once (not again as it travels to a parent).
            if (ereignis->spontaneous() && qobject_cast<QWindow*>(ziel)) {
                const auto* eingabe = static_cast<QInputEvent*>(ereignis);
                const char art = ereignis->type() == QEvent::KeyPress           ? 'k'
                                 : ereignis->type() == QEvent::MouseButtonPress ? 'm'
                                                                                : 'r';
                zeile("E %.3f %c %llu\n", jetzt(), art,
                      static_cast<unsigned long long>(eingabe->timestamp()));
                // The timer's own check: a known cost added to every key.
                if (ereignis->type() == QEvent::KeyPress && m_tastenlast > 0)
                    ::usleep(useconds_t(m_tastenlast * 1000));
            }
            return false;
        case QEvent::Show:
            if (auto* w = qobject_cast<QWidget*>(ziel); w && w->isWindow())
                zeile("F %.3f %s\n", jetzt(), qPrintable(w->windowTitle()));
            return false;
        case QEvent::Paint:
            // Not a view whose rows wait (a long list on its way to its row, its rows' updates
            // off), which paints its background alone.
            if (auto* flaeche = qobject_cast<QWidget*>(ziel);
                flaeche && flaeche->updatesEnabled()) {
                auto* sicht = qobject_cast<QAbstractItemView*>(flaeche->parentWidget());
                if (sicht && sicht->viewport() == flaeche && !qobject_cast<QHeaderView*>(sicht))
                    zeile("P %.3f %s %s\n", jetzt(), qPrintable(sichtname(sicht)),
                          qPrintable(mitte(flaeche, flaeche->rect().topLeft())));
            }
            return false;
        case QEvent::UpdateRequest:
        case QEvent::Expose: {
            // The paint runs inside this event: it is handed on here, to time its end.
            if (m_drinnen || !(ziel->isWidgetType() || ziel->isWindowType())) return false;
            m_drinnen = true;
            const double von = jetzt();
            ziel->event(ereignis);
            const double dauer = jetzt() - von;
            m_drinnen = false;
            zeile("U %.3f %.3f %d\n", von, dauer, int(imHauptfenster(ziel)));
            return true;
        }
        default:
            return false;
        }
    }

private:
    void verbinden() {
        if (m_verbunden) return;
        QAbstractEventDispatcher* verteiler = QAbstractEventDispatcher::instance();
        if (!verteiler) return;
        m_verbunden = true;
        QObject::connect(verteiler, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            const double t = jetzt();
            // A turn that handed out no event at all was idle too.
            if (m_gefragtBei > 0) zeile("I %.3f\n", m_gefragtBei);
            zeilenstaendeSchreiben();
            m_gefragtBei = t;
            if (t - m_geschrieben > 50) {
                m_geschrieben = t;
                const std::lock_guard sperre(schreiben);
                std::fflush(datei);
            }
            if (t - m_gefragt > 200) {
                m_gefragt = t;
                if (QFile::exists(fragepfad)) {
                    QFile::remove(fragepfad);
                    geometrieSchreiben();
                }
            }
        });
    }
    const int m_tastenlast = qEnvironmentVariableIntValue("KELON_BEDIENSONDE_TASTENLAST");
    bool m_drinnen = false;
    bool m_verbunden = false;
    double m_gefragt = 0;
    double m_gefragtBei = 0;
    double m_geschrieben = 0;
};

// Called as the application object is built, on the main thread.
void anmelden() {
    const char* pfad = std::getenv("KELON_BEDIENSONDE");
    if (pfad == nullptr || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    datei = std::fopen(pfad, "w");
    if (datei == nullptr) return;
    fragepfad = QString::fromLocal8Bit(pfad) + QStringLiteral(".frage");
    qApp->installEventFilter(new Filter);
}

Q_COREAPP_STARTUP_FUNCTION(anmelden)

// The rows each statement gave since it began, so that the bench reads as many.
std::mutex zaehlen;
// For each statement under way: its rows, and the count last written.
std::unordered_map<void*, std::pair<long, long>> gelieferteZeilen;

void beendet(void* anweisung, bool bisZumEnde) {
    const std::lock_guard sperre(zaehlen);
    const auto zeilen = gelieferteZeilen.find(anweisung);
    if (zeilen == gelieferteZeilen.end()) return;
    zeile("R %.3f %p %ld %d\n", jetzt(), anweisung, zeilen->second.first, int(bisZumEnde));
    gelieferteZeilen.erase(zeilen);
}

// At each idle: the rows of the statements still under way, where they changed (N <t> <id> <rows>).
void zeilenstaendeSchreiben() {
    const std::lock_guard sperre(zaehlen);
    for (auto& [anweisung, zeilen] : gelieferteZeilen)
        if (zeilen.first != zeilen.second) {
            zeile("N %.3f %p %ld\n", jetzt(), anweisung, zeilen.first);
            zeilen.second = zeilen.first;
        }
}

template <class Funktion> Funktion echt(const char* name) {
    return reinterpret_cast<Funktion>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// The engine's step, timed where the probe is on: a check or a long statement, by thread; and
// each statement as it begins, with its values, and the rows it gave once it is reset, so that
// the bench runs the same reads.
extern "C" int sqlite3_step(void* anweisung) {
    using Schritt = int (*)(void*);
    static const auto schritt = echt<Schritt>("sqlite3_step");
    static const auto text = echt<const char* (*)(void*)>("sqlite3_sql");
    static const auto beschaeftigt = echt<Schritt>("sqlite3_stmt_busy");
    static const auto mitWerten = echt<char* (*)(void*)>("sqlite3_expanded_sql");
    static const auto freigeben = echt<void (*)(void*)>("sqlite3_free");
    if (datei == nullptr) return schritt(anweisung);
    const bool haupt = QCoreApplication::instance() &&
                       QThread::currentThread() == QCoreApplication::instance()->thread();
    const double von = jetzt();
    if (!beschaeftigt(anweisung)) {
        beendet(anweisung, false);
        if (char* sql = mitWerten(anweisung)) {
            for (char* c = sql; *c; ++c)
                if (*c == '\n' || *c == '\r') *c = ' ';
            zeile("Q %.3f %d %p %s\n", von, int(haupt), anweisung, sql);
            freigeben(sql);
        }
        const std::lock_guard sperre(zaehlen);
        gelieferteZeilen[anweisung] = {0, 0};
    }
    const int ergebnis = schritt(anweisung);
    const double dauer = jetzt() - von;
    if (ergebnis == 100) { // a row
        const std::lock_guard sperre(zaehlen);
        ++gelieferteZeilen[anweisung].first;
    } else {
        beendet(anweisung, true);
    }
    const char* sql = text(anweisung);
    const bool pruefung = sql && (std::strstr(sql, "_check") || std::strstr(sql, "dbstat"));
    if (dauer >= 2 || pruefung) {
        char kurz[81] = {};
        std::strncpy(kurz, sql ? sql : "?", 80);
        for (char& c : kurz)
            if (c == '\n' || c == '\r') c = ' ';
        zeile("S %.3f %.3f %d %s\n", von, dauer, int(haupt), kurz);
    }
    return ergebnis;
}

extern "C" int sqlite3_reset(void* anweisung) {
    static const auto zuruecksetzen = echt<int (*)(void*)>("sqlite3_reset");
    if (datei != nullptr) beendet(anweisung, false);
    return zuruecksetzen(anweisung);
}

extern "C" int sqlite3_finalize(void* anweisung) {
    static const auto abschliessen = echt<int (*)(void*)>("sqlite3_finalize");
    if (datei != nullptr) beendet(anweisung, false);
    return abschliessen(anweisung);
}
