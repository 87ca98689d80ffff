#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

// A capture driver: the frames of one video device.
class Kameratreiber {
public:
    virtual ~Kameratreiber() = default;

    // Connects to the device with this index; false when there is no such device.
    virtual bool verbinden(int index) = 0;
    // The newest frame in the device's video format; a null image while none has come.
    virtual QImage bild() const = 0;

    // The machine's video inputs and the connected input's formats, by name, and the one in
    // use (-1 for none); choosing one switches the running capture to it.
    virtual QStringList eingaenge() const = 0;
    virtual int eingang() const = 0;
    virtual void eingangWaehlen(int index) = 0;
    virtual QStringList formate() const = 0;
    virtual int format() const = 0;
    virtual void formatWaehlen(int index) = 0;
};

// The capture drivers that the program creates: the machine's video devices through Qt
// Multimedia, or simulated cameras with the entry Treiber=simuliert in the [Kamera] section of
// kelon.ini (trials without a camera).
using Kameratreiberquelle = std::function<std::unique_ptr<Kameratreiber>()>;
std::unique_ptr<Kameratreiber> kameratreiberErzeugen();
// Tests put a source of their own in place; an empty function brings the default back.
void setKameratreiberquelle(Kameratreiberquelle quelle);

// The capture window: a child window that shows the live picture of its driver, redrawn at the
// preview rate while the preview is on.
class Kamerafenster : public QWidget {
    Q_OBJECT
public:
    Kamerafenster(std::unique_ptr<Kameratreiber> treiber, QWidget* eltern);
    ~Kamerafenster() override;

    Kameratreiber& treiber() const { return *m_treiber; }
    bool treiberVerbinden(int index);
    void setVorschaurate(int millisekunden);
    void setVorschau(bool an);
    bool vorschau() const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    std::unique_ptr<Kameratreiber> m_treiber;
    QTimer* m_vorschau;
};

// Creates the capture window titled "Video" at (x, y) with the given size inside the parent,
// connects it to the driver with that index and starts the preview every 30 ms. Nothing is
// tested: without a device the window stays empty and every later picture fails.
Kamerafenster* kameraoeffnen(QWidget* eltern, int x, int y, int breite, int hoehe, int treiber);

// The driver's dialogs. The source and the format dialogs list the video inputs and the
// input's formats; the choice switches the capture at once and is kept under [Kamera] in
// kelon.ini (Eingang=, Format=) for the next open. True when a choice was made; false without a
// capture window. Bitmaps are stored uncompressed, so there is no compression to choose.
bool quelledialog(Kamerafenster* kamera);
bool formatdialog(Kamerafenster* kamera);
bool kompressiondialog(Kamerafenster* kamera);

// The current frame becomes the picture of the picture box and is left on the clipboard, which
// is emptied first. Raises error 5 when the camera is not open or has delivered no frame.
void bildholen(Kamerafenster* kamera, QLabel* bildfeld);

// A camera in software, for tests and trials without a device: driver index 0 connects; it
// offers two inputs and the formats 640 x 480 and 320 x 240; its frame is a test card of the
// format's size showing the input and the clock time, or the picture a test has set.
class SimulierteKamera : public Kameratreiber {
public:
    bool verbinden(int index) override;
    QImage bild() const override;
    QStringList eingaenge() const override;
    int eingang() const override { return m_verbunden ? m_eingang : -1; }
    void eingangWaehlen(int index) override;
    QStringList formate() const override;
    int format() const override { return m_verbunden ? m_format : -1; }
    void formatWaehlen(int index) override;

    void setBild(const QImage& bild) { m_bild = bild; }
    void setVorhanden(bool vorhanden) { m_vorhanden = vorhanden; }
    bool verbunden() const { return m_verbunden; }

private:
    QImage testbild() const;

    bool m_vorhanden = true;
    bool m_verbunden = false;
    int m_eingang = 0;
    int m_format = 0;
    QImage m_bild;
};
