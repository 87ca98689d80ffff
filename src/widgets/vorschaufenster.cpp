#include "widgets/vorschaufenster.h"

#include "widgets/arbeitsknopf.h"
#include "widgets/drucker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr double bildschirmDpi = 96;
constexpr int luecke = 8; // pixels between two pages and around them
} // namespace

Vorschaufenster::Vorschaufenster(const Seitenmodell& seiten, QWidget* parent)
    : Vorschaufenster(std::make_shared<Seitenmodell>(seiten), parent) {}

Vorschaufenster::Vorschaufenster(std::shared_ptr<const Seitenfolge> seiten, QWidget* parent)
    : QDialog(parent), cmdErste(new Arbeitsknopf(QStringLiteral("|<"), this)),
      cmdZurueck(new Arbeitsknopf(QStringLiteral("<"), this)),
      cmdWeiter(new Arbeitsknopf(QStringLiteral(">"), this)),
      cmdLetzte(new Arbeitsknopf(QStringLiteral(">|"), this)), cboZoom(new QComboBox(this)),
      cmdDrucken(new QPushButton(tr("&Drucken"), this)),
      cmdSchliessen(new QPushButton(tr("&Schließen"), this)), lblSeite(new QLabel(this)),
      bild(new QLabel), m_seiten(std::move(seiten)), m_flaeche(new QScrollArea(this)) {
    setObjectName(QStringLiteral("Vorschaufenster"));
    for (const auto& [knopf, name] : {std::pair{cmdErste, "cmdErste"},
                                      {cmdZurueck, "cmdZurueck"},
                                      {cmdWeiter, "cmdWeiter"},
                                      {cmdLetzte, "cmdLetzte"},
                                      {cmdDrucken, "cmdDrucken"},
                                      {cmdSchliessen, "cmdSchliessen"}})
        knopf->setObjectName(QString::fromLatin1(name));
    lblSeite->setObjectName(QStringLiteral("lblSeite"));
    cboZoom->addItem(QStringLiteral("Gesamte Seite"), int(Zoom::gesamteSeite));
    cboZoom->addItem(QStringLiteral("Seitenbreite"), int(Zoom::seitenbreite));
    cboZoom->addItem(QStringLiteral("Zwei Seiten"), int(Zoom::zweiSeiten));
    cboZoom->addItem(QStringLiteral("Vorschau"), int(Zoom::vorschau));
    cboZoom->setCurrentIndex(int(m_zoom));
    cmdDrucken->setEnabled(drucker::vorhanden());
    auto* leiste = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdErste, cmdZurueck, lblSeite, cmdWeiter,
                                                      cmdLetzte, cboZoom, cmdDrucken})
        leiste->addWidget(w);
    leiste->addStretch();
    leiste->addWidget(cmdSchliessen);
    m_flaeche->setWidget(bild);
    m_flaeche->setAlignment(Qt::AlignHCenter);
    m_flaeche->setBackgroundRole(QPalette::Dark);
    m_flaeche->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(leiste);
    layout->addWidget(m_flaeche, 1);
    connect(cmdErste, &QPushButton::clicked, this, [this] { setSeite(0); });
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { setSeite(m_seite - 1); });
    connect(cmdWeiter, &QPushButton::clicked, this, [this] { setSeite(m_seite + 1); });
    connect(cmdLetzte, &QPushButton::clicked, this, &Vorschaufenster::letzteSeite);
    connect(cboZoom, &QComboBox::currentIndexChanged, this,
            [this] { setZoom(Zoom(cboZoom->currentData().toInt())); });
    connect(cmdDrucken, &QPushButton::clicked, this, &Vorschaufenster::drucken);
    connect(cmdSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    // As tall as a page wants, as far as the screen has room for it.
    resize(QSize(900, 1000).boundedTo(screen()->availableGeometry().size() - QSize(40, 60)));
    zeigen();
    // Counting the pages may read every row behind them: after the first page is on the screen,
    // and on a thread where the pages can, while the page line reads "Seite 1 von …".
    if (!m_seiten->seitenzahlBekannt())
        QTimer::singleShot(0, this, [this] {
            m_seiten->zaehlen([fenster = QPointer(this)] {
                if (fenster) fenster->zeigen();
            });
        });
}

// The pages while they are not counted: as many as the page shown and the one after it.
int Vorschaufenster::seitenzahl() const {
    return m_seiten->seitenzahlBekannt() ? m_seiten->seitenzahl() : m_seite + 2;
}

void Vorschaufenster::setSeite(int index) {
    const int letzte = index > m_seite + 1 ? m_seiten->seitenzahl() - 1 : seitenzahl() - 1;
    m_seite = qBound(0, index, qMax(0, letzte));
    zeigen();
}

void Vorschaufenster::letzteSeite() {
    // A count of its own here would read every row once more, with the window held meanwhile.
    if (m_seiten->zaehltNebenher()) {
        m_seiten->zaehlen([fenster = QPointer(this)] {
            if (fenster) fenster->setSeite(fenster->m_seiten->seitenzahl() - 1);
        });
        return;
    }
    setSeite(m_seiten->seitenzahl() - 1);
}

void Vorschaufenster::setZoom(Zoom zoom) {
    m_zoom = zoom;
    cboZoom->setCurrentIndex(int(zoom));
    zeigen();
}

double Vorschaufenster::aufloesung() const {
    if (m_zoom == Zoom::vorschau) return bildschirmDpi;
    // Inches of paper against the pixels the scroll area has for them.
    const int seiten = m_zoom == Zoom::zweiSeiten ? 2 : 1;
    const double breite = seiten * m_seiten->seitenbreite() / 1440.0;
    const double hoehe = m_seiten->seitenhoehe() / 1440.0;
    const QSize platz = m_flaeche->viewport()->size();
    const double nachBreite = qMax(1, platz.width() - (seiten + 1) * luecke) / breite;
    // A page as wide as the view is taller than it: leave room for the vertical scroll bar.
    if (m_zoom == Zoom::seitenbreite)
        return nachBreite - m_flaeche->style()->pixelMetric(QStyle::PM_ScrollBarExtent) / breite;
    return qMin(nachBreite, qMax(1, platz.height() - 2 * luecke) / hoehe);
}

void Vorschaufenster::setTexte(const QString& seiteVon, const QStringList& zoomnamen) {
    if (!seiteVon.isEmpty()) m_seiteVon = seiteVon;
    for (int i = 0; i < cboZoom->count() && i < zoomnamen.size(); ++i)
        if (!zoomnamen[i].isEmpty()) cboZoom->setItemText(i, zoomnamen[i]);
    zeigen();
}

bool Vorschaufenster::drucken() {
    const QString name = m_drucker.isEmpty() ? drucker::standard() : m_drucker;
    QProgressDialog fortschritt(this);
    fortschritt.setWindowTitle(QStringLiteral("Drucken..."));
    fortschritt.setCancelButtonText(QStringLiteral("Abbrechen"));
    fortschritt.setRange(0, m_seiten->seitenzahl());
    fortschritt.setMinimumDuration(0);
    fortschritt.setWindowModality(Qt::WindowModal);
    const bool gedruckt = drucker::drucken(*m_seiten, name, windowTitle(), [&](int seite) {
        fortschritt.setLabelText(QStringLiteral("Seite %1 wird gedruckt.\non the %2 on %3")
                                     .arg(seite)
                                     .arg(name, drucker::ort(name)));
        fortschritt.setValue(seite - 1);
        return !fortschritt.wasCanceled();
    });
    return gedruckt && !fortschritt.wasCanceled();
}

bool Vorschaufenster::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The zooms fit the pages to the room the view has: the first showing gives it its size
    // only after the window's own resize, and a scroll bar that comes or goes changes it again.
    if (objekt == m_flaeche->viewport() && ereignis->type() == QEvent::Resize &&
        m_zoom != Zoom::vorschau)
        zeigen();
    return QDialog::eventFilter(objekt, ereignis);
}

void Vorschaufenster::zeigen() {
    // The page first: building it may tell how many pages there are.
    if (m_seiten->seitenzahlBekannt() && m_seiten->seitenzahl() == 0) {
        bild->clear();
    } else {
        const double dpi = aufloesung();
        const QSize seite = m_seiten->bildgroesse(dpi);
        // The picture shown is taken back and drawn over where it has the size: a new one of
        // some megabytes costs more to get from the system than the page costs to draw.
        QPixmap bildchen = bild->pixmap();
        bild->clear();
        if (bildchen.size() != seite || bildchen.hasAlphaChannel()) bildchen = QPixmap(seite);
        QPainter maler(&bildchen);
        m_seiten->malen(maler, m_seite, dpi);
        maler.end();
        if (m_zoom == Zoom::zweiSeiten && m_seite + 1 < seitenzahl()) {
            QPixmap paar(2 * seite.width() + luecke, seite.height());
            paar.fill(Qt::transparent);
            maler.begin(&paar);
            maler.drawPixmap(0, 0, bildchen);
            maler.translate(seite.width() + luecke, 0);
            m_seiten->malen(maler, m_seite + 1, dpi);
            maler.end();
            bildchen = paar;
        }
        bild->setPixmap(bildchen);
        bild->adjustSize();
    }
    const int anzahl = seitenzahl();
    // Until the pages are counted the page line reads "Seite 1 von …".
    lblSeite->setText(m_seiten->seitenzahlBekannt()
                          ? m_seiteVon.arg(anzahl ? m_seite + 1 : 0).arg(anzahl)
                          : m_seiteVon.arg(m_seite + 1).arg(QStringLiteral("…")));
    cmdErste->setEnabled(m_seite > 0);
    cmdZurueck->setEnabled(m_seite > 0);
    cmdWeiter->setEnabled(m_seite + 1 < anzahl);
    cmdLetzte->setEnabled(m_seite + 1 < anzahl);
}

void Vorschaufenster::keyPressEvent(QKeyEvent* ereignis) {
    switch (ereignis->key()) {
    case Qt::Key_PageDown:
        setSeite(m_seite + 1);
        break;
    case Qt::Key_PageUp:
        setSeite(m_seite - 1);
        break;
    case Qt::Key_Home:
        setSeite(0);
        break;
    case Qt::Key_End:
        letzteSeite();
        break;
    default:
        QDialog::keyPressEvent(ereignis); // Esc closes
    }
}

#include "moc_vorschaufenster.cpp"
