#include "widgets/sperrwarten.h"

#include "platform/anwendung.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/uhr.h"
#include "widgets/meldungen.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

Sperrwarten::Sperrwarten(QWidget* fenster)
    : Dialogfenster(fenster), m_text(new QLabel), m_takt(new Zeitgeber(this)) {
    setObjectName(QStringLiteral("sperrwarten"));
    setWindowTitle(anwendung::titel);
    // Over the window that waits, which takes no input meanwhile; no loop of its own.
    setWindowModality(Qt::WindowModal);
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(360);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Cancel);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(m_text);
    spalte->addWidget(knoepfe);
    m_takt->setEnabled(false);
    m_takt->setInterval(1000);
    connect(m_takt, &Zeitgeber::timer, this, [this] { versuchen(); });
}

void Sperrwarten::warten(const QString& datei, const QString& text, std::function<bool()> schreiben,
                         std::function<void(bool)> fertig) {
    m_datei = datei;
    m_schreiben = std::move(schreiben);
    m_fertig = std::move(fertig);
    m_text->setText(text);
    m_takt->setEnabled(true);
    meldung::obenZeigen(this);
}

QString Sperrwarten::text() const {
    return m_text->text();
}

void Sperrwarten::versuchen() {
    if (!wartet() || !db::schreibbar(m_datei)) return;
    bool durch = false;
    try {
        durch = m_schreiben();
    } catch (const Fehler& fehler) {
        // Another program took the file again between the look and the write.
        if (fehler.gesperrt()) return;
        ereignis::laufzeitfehler(fehler);
    }
    beenden(durch);
}

// Esc, the button and the close box give the wait up; nothing is written any more.
void Sperrwarten::entladen(int) {
    if (wartet()) beenden(false);
}

void Sperrwarten::beenden(bool durch) {
    m_takt->setEnabled(false);
    m_schreiben = {};
    const auto fertig = std::exchange(m_fertig, {});
    if (isVisible()) accept();
    if (fertig) ereignisAusfuehren([&] { fertig(durch); });
}

#include "moc_sperrwarten.cpp"
