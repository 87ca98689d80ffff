/*
 * Shows a camera's picture in a preview window and copies single pictures to the clipboard and a
 * label. A driver supplies the pictures: a real video device, a simulated camera, or whatever an
 * installed source creates. The window owns its driver, and a timer only asks for repaints; each
 * repaint fetches the driver's current picture. A driver has to be connected before it gives
 * pictures, and a null picture means there is none.
 */
#include "platform/kamera.h"

#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"

#include <QCamera>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// A video device through Qt Multimedia: the capture session hands every frame to a video sink,
// which keeps the newest.
class Videotreiber : public Kameratreiber {
public:
    // The index counts in the system's current list of video inputs. True means the camera was
    // told to start, not that a frame has arrived, so bild can still be null for a while.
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

private:
    // Members end in reverse order: the session before the camera and the sink it refers to.
    QVideoSink m_senke;
    std::unique_ptr<QCamera> m_kamera;
    QMediaCaptureSession m_sitzung;
};

// A static inside the function is built on first use, so a source can be installed without regard
// to the initialization order of other files.
Kameratreiberquelle& quelle() {
    static Kameratreiberquelle q;
    return q;
}

} // namespace

// An installed source goes before the ini setting, and that before the real device. Installing an
// empty source brings back the choice between the last two.
std::unique_ptr<Kameratreiber> kameratreiberErzeugen() {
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

// The picture is stretched to the whole widget without keeping its proportions. Without a picture
// only the widget's background shows.
void Kamerafenster::paintEvent(QPaintEvent*) {
    const QImage bild = m_treiber->bild();
    if (bild.isNull()) return;
    QPainter(this).drawImage(rect(), bild);
}

// The window appears even when no device connects and then stays without a picture. An interval of
// 30 ms asks for about 33 repaints a second.
Kamerafenster* kameraoeffnen(QWidget* eltern, int x, int y, int breite, int hoehe, int treiber) {
    auto* fenster = new Kamerafenster(kameratreiberErzeugen(), eltern);
    fenster->setObjectName(QStringLiteral("kamerafenster"));
    fenster->setWindowTitle(QStringLiteral("Video"));
    fenster->setGeometry(x, y, breite, hoehe);
    fenster->treiberVerbinden(treiber);
    fenster->setVorschaurate(30);
    fenster->setVorschau(true);
    fenster->show();
    return fenster;
}

void bildholen(Kamerafenster* kamera, QLabel* bildfeld) {
    QClipboard* zwischenablage = QGuiApplication::clipboard();
    // Cleared before the checks, so that after a failure no earlier picture is left to be pasted
    // as the new one.
    zwischenablage->clear();
    if (!kamera) throw Fehler(fehlernummer::ungueltigerProzeduraufruf);
    const QImage bild = kamera->treiber().bild();
    if (bild.isNull()) throw Fehler(fehlernummer::ungueltigerProzeduraufruf);
    zwischenablage->setImage(bild);
    bildfeld->setPixmap(QPixmap::fromImage(bild));
}

bool SimulierteKamera::verbinden(int index) {
    // The simulation knows a single device, index 0; a failed attempt also ends an earlier
    // connection.
    m_verbunden = m_vorhanden && index == 0;
    return m_verbunden;
}

QImage SimulierteKamera::bild() const {
    if (!m_verbunden) return {};
    // The test picture is drawn anew on each call, so the time in it moves on with the preview.
    return m_bild.isNull() ? testbild() : m_bild;
}

QImage SimulierteKamera::testbild() const {
    QImage bild(640, 480, QImage::Format_RGB32);
    bild.fill(QColor(40, 90, 60));
    QPainter maler(&bild);
    maler.setPen(Qt::white);
    QFont schrift = maler.font();
    schrift.setPixelSize(40);
    maler.setFont(schrift);
    maler.drawText(bild.rect(), Qt::AlignCenter,
                   QStringLiteral("Kamera\n") +
                       uhr::jetzt().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    return bild;
}

#include "moc_kamera.cpp"
