#include "widgets/hintergrundarbeit.h"

#include "platform/prozesszustand.h"
#include "widgets/meldungen.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <thread>

namespace {

std::function<void(QWidget*, int)>& beobachter() {
    static std::function<void(QWidget*, int)> b;
    return b;
}
const bool beobachterZuruecksetzbar = prozesszustand::anmelden([] { beobachter() = nullptr; });

// Shows the work's progress and closes itself at the first tick of its loop that finds the work
// over; Esc and the close box do nothing meanwhile. Only a tick closes it: a close before its
// loop runs would leave the loop that follows waiting for a close that never comes.
class Fortschrittsfenster : public QDialog {
public:
    Fortschrittsfenster(const QString& titel, const Fortschritt& fortschritt,
                        const std::atomic<bool>& fertig, QWidget* eltern)
        : QDialog(eltern), m_fortschritt(fortschritt), m_fertig(fertig) {
        setObjectName(QStringLiteral("fortschritt"));
        setWindowTitle(titel);
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        auto* spalte = new QVBoxLayout(this);
        m_text->setMinimumWidth(420);
        spalte->addWidget(m_text);
        spalte->addWidget(m_balken);
        m_balken->setRange(0, 1000);
        m_balken->setValue(0);
        m_laufzeit.start();
        connect(&m_takt, &QTimer::timeout, this, &Fortschrittsfenster::takt);
        m_takt.start(100);
        zeigen();
    }

    void reject() override {
        if (m_fertig.load()) QDialog::reject();
    }

private:
    void takt() {
        if (!m_fertig.load()) {
            zeigen();
            return;
        }
        m_takt.stop();
        accept();
    }

    void zeigen() {
        // The seconds it has run tell that it is alive also in a step whose size is not known.
        m_text->setText(QStringLiteral("%1   (%2 s)")
                            .arg(m_fortschritt.text())
                            .arg(m_laufzeit.elapsed() / 1000));
        const qint64 gesamt = m_fortschritt.gesamt();
        // A step of unknown size shows the moving bar of a busy window.
        const int wert =
            gesamt > 0 ? int(std::min<qint64>(m_fortschritt.erledigt(), gesamt) * 1000 / gesamt)
                       : -1;
        if (wert < 0) {
            m_balken->setRange(0, 0);
        } else {
            m_balken->setRange(0, 1000);
            m_balken->setValue(wert);
        }
        if (beobachter()) beobachter()(this, wert);
    }

    const Fortschritt& m_fortschritt;
    const std::atomic<bool>& m_fertig;
    QLabel* m_text = new QLabel;
    QProgressBar* m_balken = new QProgressBar;
    QTimer m_takt;
    QElapsedTimer m_laufzeit;
};

} // namespace

void imHintergrund(const QString& titel, const std::function<void(Fortschritt&)>& arbeit,
                   QWidget* eltern) {
    Fortschritt fortschritt;
    std::atomic<bool> fertig{false};
    std::exception_ptr fehler;
    std::thread faden([&] {
        try {
            arbeit(fortschritt);
        } catch (...) {
            fehler = std::current_exception();
        }
        fertig.store(true);
    });
    {
        Fortschrittsfenster fenster(titel, fortschritt, fertig, eltern);
        // Work over before its window could show needs none. Work that ends after this look,
        // before or while the window shows, is seen by the window's next tick, which runs in the
        // window's own loop. That loop is the one a handler may run: it ends when the work is
        // over.
        if (!fertig.load()) meldung::selbstschliessendZeigen(&fenster);
    }
    faden.join();
    if (fehler) std::rethrow_exception(fehler);
}

void setFortschrittsbeobachter(std::function<void(QWidget*, int)> b) {
    beobachter() = std::move(b);
}
