/*
 * Shows a camera's live picture in a window and takes single frames from it. kameratreiberErzeugen
 * picks the driver, and kameraoeffnen hands it to a Kamerafenster, which owns it. A timer only
 * asks for repaints; each repaint pulls the newest frame from the driver, and bildholen pulls from
 * the same place. The dialogs switch that driver directly and save the chosen name, which
 * kameraoeffnen looks up at the next open. A driver must be connected before a format choice has
 * any effect.
 */
#include "widgets/kamera.h"

#include "platform/fehler.h"
#include "platform/prozesszustand.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"
#include "widgets/meldungen.h"

#include <QCamera>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

namespace {

// A video device through Qt Multimedia: the capture session hands every frame to a video sink,
// which keeps the newest.
class Videotreiber : public Kameratreiber {
public:
    // True means that the index exists, not that a picture is there: frames arrive later, and
    // until the first one bild() gives a null image.
    bool verbinden(int index) override {
        const QList<QCameraDevice> geraete = QMediaDevices::videoInputs();
        if (index < 0 || index >= geraete.size()) return false;
        m_kamera = std::make_unique<QCamera>(geraete.at(index));
        m_sitzung.setCamera(m_kamera.get());
        m_sitzung.setVideoSink(&m_senke);
        m_kamera->start();
        return true;
    }

    QImage bild() const override { return m_senke.videoFrame().toImage(); }

    QStringList eingaenge() const override {
        QStringList namen;
        for (const QCameraDevice& geraet : QMediaDevices::videoInputs())
            namen << geraet.description();
        return namen;
    }

    // The position is looked up afresh in the current device list, so it is also -1 once the
    // connected device has gone from that list.
    int eingang() const override {
        return m_kamera ? int(QMediaDevices::videoInputs().indexOf(m_kamera->cameraDevice())) : -1;
    }

    void eingangWaehlen(int index) override {
        // Read before verbinden, which replaces the camera object and with it the format in use.
        const QCameraFormat bisher = m_kamera ? m_kamera->cameraFormat() : QCameraFormat();
        if (!verbinden(index)) return;
        // The earlier format is carried over only if the new device offers the very same one;
        // otherwise the new camera keeps its own default.
        if (const qsizetype gleich = m_kamera->cameraDevice().videoFormats().indexOf(bisher);
            gleich >= 0)
            m_kamera->setCameraFormat(bisher);
    }

    QStringList formate() const override {
        QStringList namen;
        if (m_kamera)
            for (const QCameraFormat& art : m_kamera->cameraDevice().videoFormats())
                namen << QStringLiteral("%1 x %2, %3 Bilder/s, %4")
                             .arg(art.resolution().width())
                             .arg(art.resolution().height())
                             .arg(art.maxFrameRate())
                             .arg(QVideoFrameFormat::pixelFormatToString(art.pixelFormat()));
        return namen;
    }

    // Also -1 when the camera's current format is not in the device's list, so the dialog then
    // opens without a marked row.
    int format() const override {
        return m_kamera
                   ? int(m_kamera->cameraDevice().videoFormats().indexOf(m_kamera->cameraFormat()))
                   : -1;
    }

    // The index counts in the order of formate(), as both walk the same videoFormats() list; one
    // out of range changes nothing.
    void formatWaehlen(int index) override {
        if (!m_kamera) return;
        const QList<QCameraFormat> arten = m_kamera->cameraDevice().videoFormats();
        if (index >= 0 && index < arten.size()) m_kamera->setCameraFormat(arten.at(index));
    }

private:
    // Members end in reverse order: the session before the camera and the sink it refers to.
    QVideoSink m_senke;
    std::unique_ptr<QCamera> m_kamera;
    QMediaCaptureSession m_sitzung;
};

// A list to choose one entry from, with OK and Cancel; the index chosen, or -1.
int auswahl(const QString& name, const QString& titel, const QStringList& eintraege, int aktuell) {
    QDialog fenster;
    fenster.setObjectName(name);
    fenster.setWindowTitle(titel);
    auto* liste = new QListWidget(&fenster);
    liste->setObjectName(QStringLiteral("lstauswahl"));
    liste->addItems(eintraege);
    liste->setCurrentRow(aktuell);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &fenster);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &fenster, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &fenster, &QDialog::reject);
    QObject::connect(liste, &QListWidget::itemDoubleClicked, &fenster, &QDialog::accept);
    auto* spalte = new QVBoxLayout(&fenster);
    spalte->addWidget(liste);
    spalte->addWidget(knoepfe);
    // A cancel and a program that is ending both come back as something other than Accepted, so
    // neither changes a setting.
    if (meldung::modalZeigen(&fenster) != QDialog::Accepted) return -1;
    // Without a marked row this is -1 too, so OK on an empty list counts as no choice.
    return liste->currentRow();
}

// The stored choice of a list, found by its name; -1 when there is none or it is gone.
int gespeicherteWahl(const QString& schluessel, const QStringList& eintraege) {
    // Names are stored because a position can shift when devices come or go. Of two equal names
    // the first is taken.
    const QString name = kelonIniWert(QStringLiteral("Kamera"), schluessel);
    return name.isEmpty() ? -1 : int(eintraege.indexOf(name));
}

// A static inside the function exists from its first use, so setting a source works even while
// other globals are still being initialised.
Kameratreiberquelle& quelle() {
    static Kameratreiberquelle q;
    return q;
}
// Registers, at program start, a function that empties the source, after which
// kameratreiberErzeugen decides by kelon.ini again.
const bool kameraZuruecksetzbar = prozesszustand::anmelden([] { quelle() = nullptr; });

} // namespace

std::unique_ptr<Kameratreiber> kameratreiberErzeugen() {
    // A source put in place wins over kelon.ini, so the Treiber entry is not even read then.
    if (quelle()) return quelle()();
    if (kelonIniWert(QStringLiteral("Kamera"), QStringLiteral("Treiber"))
            .compare(QLatin1String("simuliert"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SimulierteKamera>();
    return std::make_unique<Videotreiber>();
}

void setKameratreiberquelle(Kameratreiberquelle neu) {
    quelle() = std::move(neu);
}

Kamerafenster::Kamerafenster(std::unique_ptr<Kameratreiber> treiber, QWidget* eltern)
    : QWidget(eltern), m_treiber(std::move(treiber)), m_vorschau(new QTimer(this)) {
    // The timer is created stopped and runs only after setVorschau(true). update() merely requests
    // a repaint, so several ticks before one paint cost a single frame.
    connect(m_vorschau, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

Kamerafenster::~Kamerafenster() = default;

bool Kamerafenster::treiberVerbinden(int index) {
    return m_treiber->verbinden(index);
}

void Kamerafenster::setVorschaurate(int millisekunden) {
    m_vorschau->setInterval(millisekunden);
}

void Kamerafenster::setVorschau(bool an) {
    if (an)
        m_vorschau->start();
    else
        m_vorschau->stop();
}

bool Kamerafenster::vorschau() const {
    return m_vorschau->isActive();
}

void Kamerafenster::paintEvent(QPaintEvent*) {
    const QImage bild = m_treiber->bild();
    // Without a frame nothing is drawn and the window shows its plain background; the next tick
    // tries again.
    if (bild.isNull()) return;
    // The frame is stretched to the whole window without keeping its proportions: 640 x 480 in a
    // window of 300 x 300 comes out narrowed.
    QPainter(this).drawImage(rect(), bild);
}

Kamerafenster* kameraoeffnen(QWidget* eltern, int x, int y, int breite, int hoehe, int treiber) {
    auto* fenster = new Kamerafenster(kameratreiberErzeugen(), eltern);
    fenster->setObjectName(QStringLiteral("kamerafenster"));
    fenster->setWindowTitle(QStringLiteral("Video"));
    fenster->setGeometry(x, y, breite, hoehe);
    // Connecting comes before the stored choices, since the current input and its formats are
    // known only for a connected driver. The result is ignored, so the window opens in either
    // case.
    fenster->treiberVerbinden(treiber);
    // The input and the format chosen in the driver's dialogs at an earlier run.
    Kameratreiber& geraet = fenster->treiber();
    const int eingang = gespeicherteWahl(QStringLiteral("Eingang"), geraet.eingaenge());
    // With driver index 0 and a stored name found at position 1, the capture moves to 1. If both
    // agree, the switch is skipped, as it would build and start the camera anew.
    if (eingang >= 0 && eingang != geraet.eingang()) geraet.eingangWaehlen(eingang);
    // Looked up after the input is settled, because the formats belong to it. A stored format that
    // this input lacks gives -1 and leaves the current one.
    if (const int art = gespeicherteWahl(QStringLiteral("Format"), geraet.formate()); art >= 0)
        geraet.formatWaehlen(art);
    fenster->setVorschaurate(30);
    fenster->setVorschau(true);
    fenster->show();
    return fenster;
}

bool quelledialog(Kamerafenster* kamera) {
    if (!kamera) return false;
    Kameratreiber& geraet = kamera->treiber();
    // The list is read once, so the name saved below is the one the user saw at that row.
    const QStringList eingaenge = geraet.eingaenge();
    const int wahl = auswahl(QStringLiteral("quelledialog"), QStringLiteral("Videoquelle"),
                             eingaenge, geraet.eingang());
    if (wahl < 0) return false;
    // OK on the row already marked also lands here: the capture is connected again and the result
    // is true.
    geraet.eingangWaehlen(wahl);
    setKelonIniWert(QStringLiteral("Kamera"), QStringLiteral("Eingang"), eingaenge.at(wahl));
    return true;
}

bool formatdialog(Kamerafenster* kamera) {
    if (!kamera) return false;
    Kameratreiber& geraet = kamera->treiber();
    // These are the formats of the input in use now, so a change of source has to come before the
    // choice of format.
    const QStringList formate = geraet.formate();
    const int wahl = auswahl(QStringLiteral("formatdialog"), QStringLiteral("Videoformat"), formate,
                             geraet.format());
    if (wahl < 0) return false;
    geraet.formatWaehlen(wahl);
    setKelonIniWert(QStringLiteral("Kamera"), QStringLiteral("Format"), formate.at(wahl));
    return true;
}

bool kompressiondialog(Kamerafenster*) {
    return false;
}

void bildholen(Kamerafenster* kamera, QLabel* bildfeld) {
    QClipboard* zwischenablage = QGuiApplication::clipboard();
    // Emptied before the checks, so that after an error no earlier picture on the clipboard can be
    // taken for the new one.
    zwischenablage->clear();
    if (!kamera) throw Fehler(fehlernummer::ungueltigerProzeduraufruf);
    // Fetched once, so clipboard and picture box get the same frame even while the preview runs
    // on. On an error the box keeps its old picture.
    const QImage bild = kamera->treiber().bild();
    if (bild.isNull()) throw Fehler(fehlernummer::ungueltigerProzeduraufruf);
    zwischenablage->setImage(bild);
    bildfeld->setPixmap(QPixmap::fromImage(bild));
}

bool SimulierteKamera::verbinden(int index) {
    // m_vorhanden counts only at this moment: setVorhanden(false) on a connected camera takes
    // effect at the next verbinden.
    m_verbunden = m_vorhanden && index == 0;
    return m_verbunden;
}

QStringList SimulierteKamera::eingaenge() const {
    return {QStringLiteral("Simulierte Kamera 1"), QStringLiteral("Simulierte Kamera 2")};
}

void SimulierteKamera::eingangWaehlen(int index) {
    // The range check keeps m_eingang valid for the at() in testbild.
    if (m_verbunden && index >= 0 && index < eingaenge().size()) m_eingang = index;
}

QStringList SimulierteKamera::formate() const {
    // testbild relies on this order: index 0 is the large size, the other one the small.
    return {QStringLiteral("640 x 480"), QStringLiteral("320 x 240")};
}

void SimulierteKamera::formatWaehlen(int index) {
    if (m_verbunden && index >= 0 && index < formate().size()) m_format = index;
}

QImage SimulierteKamera::bild() const {
    if (!m_verbunden) return {};
    // A picture that was set is returned in its own size, whatever format is chosen.
    return m_bild.isNull() ? testbild() : m_bild;
}

QImage SimulierteKamera::testbild() const {
    QImage bild(m_format == 0 ? QSize(640, 480) : QSize(320, 240), QImage::Format_RGB32);
    bild.fill(QColor(40, 90, 60));
    QPainter maler(&bild);
    maler.setPen(Qt::white);
    QFont schrift = maler.font();
    // The text grows with the card: 40 pixels high at 480 lines, 20 at 240.
    schrift.setPixelSize(bild.height() / 12);
    maler.setFont(schrift);
    maler.drawText(bild.rect(), Qt::AlignCenter,
                   eingaenge().at(m_eingang) + u'\n' +
                       uhr::jetzt().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    return bild;
}

#include "moc_kamera.cpp"
