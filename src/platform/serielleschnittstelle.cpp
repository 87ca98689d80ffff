#include "platform/serielleschnittstelle.h"

#include "platform/anwendung.h"
#include "platform/ausgabedatei.h"
#include "platform/fadenuebergabe.h"
#include "platform/fehler.h"
#include "platform/portfehler.h"
#include "platform/prozesszustand.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int schreibfrist = 5000; // ms for written bytes to leave
// ms of the line's bytes that the receive buffer holds: longer than the program may be held up
// (a busy machine, a debugger) without losing records, still a few hundred kilobytes at most.
constexpr int eingangsdauer = 10000;
constexpr qsizetype kleinsteGrenze = 4096; // so that a slow line still holds a few telegrams
// ms of the line that a port read in its own thread holds: the window's thread may be busy for
// many seconds (a long report, a modal dialog) without a record being lost.
constexpr int lesefadendauer = 60000;

std::function<void(int, const QString&)>& ueberlaufmelder() {
    static std::function<void(int, const QString&)> melder;
    return melder;
}
const bool melderZuruecksetzbar = prozesszustand::anmelden([] { ueberlaufmelder() = nullptr; });

struct Leitungseinstellungen {
    qint32 baud = 0;
    QSerialPort::Parity paritaet = QSerialPort::NoParity;
    QSerialPort::DataBits datenbits = QSerialPort::Data8;
    QSerialPort::StopBits stoppbits = QSerialPort::OneStop;
};

// "57600,N,8,1": baud rate, parity (N, E, O, M, S), data bits (5 to 8), stop bits (1, 1.5, 2).
Leitungseinstellungen einstellungenLesen(const QString& text, int port) {
    const Portfehler ungueltig(Portfehler::Ursache::einstellung, port, QString(), {text});
    const QStringList teile = text.split(QLatin1Char(','));
    if (teile.size() != 4) throw ungueltig;
    Leitungseinstellungen e;
    bool ok = false;
    e.baud = teile[0].trimmed().toInt(&ok);
    if (!ok || e.baud <= 0) throw ungueltig;

    const QString paritaet = teile[1].trimmed().toUpper();
    if (paritaet == QLatin1String("N"))
        e.paritaet = QSerialPort::NoParity;
    else if (paritaet == QLatin1String("E"))
        e.paritaet = QSerialPort::EvenParity;
    else if (paritaet == QLatin1String("O"))
        e.paritaet = QSerialPort::OddParity;
    else if (paritaet == QLatin1String("M"))
        e.paritaet = QSerialPort::MarkParity;
    else if (paritaet == QLatin1String("S"))
        e.paritaet = QSerialPort::SpaceParity;
    else
        throw ungueltig;

    const int bits = teile[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) throw ungueltig;
    e.datenbits = QSerialPort::DataBits(bits);

    const QString stopp = teile[3].trimmed();
    if (stopp == QLatin1String("1"))
        e.stoppbits = QSerialPort::OneStop;
    else if (stopp == QLatin1String("1.5"))
        e.stoppbits = QSerialPort::OneAndHalfStop;
    else if (stopp == QLatin1String("2"))
        e.stoppbits = QSerialPort::TwoStop;
    else
        throw ungueltig;
    return e;
}

} // namespace

QString kelonIniWert(const QString& abschnitt, const QString& schluessel) {
    QFile datei(anwendung::pfad(anwendung::programmordner(), QStringLiteral("kelon.ini")));
    if (!datei.open(QIODevice::ReadOnly)) return {};
    // UTF-8, with or without a byte-order mark; bytes at the start that are no text (another
    // editor's mark) are passed over, so that the first section is not lost with them.
    QString text = QString::fromUtf8(datei.readAll());
    while (!text.isEmpty() &&
           (text.front() == QChar::ByteOrderMark || text.front() == QChar::ReplacementCharacter))
        text.remove(0, 1);
    bool imAbschnitt = false;
    for (const QString& rohzeile : text.split(QLatin1Char('\n'))) {
        const QString zeile = rohzeile.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char(';')) ||
            zeile.startsWith(QLatin1Char('#')))
            continue;
        if (zeile.startsWith(QLatin1Char('[')) && zeile.endsWith(QLatin1Char(']'))) {
            imAbschnitt =
                zeile.mid(1, zeile.size() - 2).trimmed().compare(abschnitt, Qt::CaseInsensitive) ==
                0;
            continue;
        }
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        if (imAbschnitt && gleich > 0 &&
            zeile.left(gleich).trimmed().compare(schluessel, Qt::CaseInsensitive) == 0)
            return zeile.mid(gleich + 1).trimmed();
    }
    return {};
}

void setKelonIniWert(const QString& abschnitt, const QString& schluessel, const QString& wert) {
    const QString pfad = anwendung::pfad(anwendung::programmordner(), QStringLiteral("kelon.ini"));
    QStringList zeilen;
    if (QFile datei(pfad); datei.open(QIODevice::ReadOnly | QIODevice::Text))
        zeilen = QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'));
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    const QString neu = schluessel + QLatin1Char('=') + wert;
    qsizetype kopf = -1;
    bool ersetzt = false;
    for (qsizetype i = 0; i < zeilen.size() && !ersetzt; ++i) {
        const QString zeile = zeilen.at(i).trimmed();
        if (zeile.startsWith(QLatin1Char('[')) && zeile.endsWith(QLatin1Char(']'))) {
            if (kopf >= 0) break;
            if (zeile.mid(1, zeile.size() - 2).trimmed().compare(abschnitt, Qt::CaseInsensitive) ==
                0)
                kopf = i;
            continue;
        }
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        if (kopf >= 0 && gleich > 0 &&
            zeile.left(gleich).trimmed().compare(schluessel, Qt::CaseInsensitive) == 0) {
            zeilen[i] = neu;
            ersetzt = true;
        }
    }
    if (!ersetzt && kopf >= 0) zeilen.insert(kopf + 1, neu);
    if (kopf < 0) zeilen << QLatin1Char('[') + abschnitt + QLatin1Char(']') << neu;
    // Written beside it and renamed over it: a failed write leaves the old file whole. The
    // system's error is said in the operator's language.
    if (const int systemfehler =
            ersetzendSchreiben(pfad, (zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()))
        throw Fehler::ausSystem(systemfehler, pfad);
}

QString geraetepfad(int commPort) {
    const QString eintrag =
        kelonIniWert(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(commPort));
    if (!eintrag.isEmpty()) return eintrag;
    // A test run names a folder of its own, so that its ports never reach the machine's devices
    // (or their lock files), which other programs use meanwhile.
    const QString ordner = qEnvironmentVariable("KELON_GERAETEORDNER", QStringLiteral("/dev"));
    return QStringLiteral("%1/ttyS%2").arg(ordner).arg(commPort - 1);
}

// Why the port's path does not open: a link left behind by a device simulator that has ended
// names a terminal that is gone. The port reports the system's "no permission" and "in use" as
// one kind; the device's permissions tell them apart.
Portfehler SerielleSchnittstelle::oeffnungsfehler(const QString& pfad, bool verweigert) const {
    using U = Portfehler::Ursache;
    if (verweigert) {
        const bool ohneRecht = ::access(QFile::encodeName(pfad).constData(), R_OK | W_OK) != 0 &&
                               (errno == EACCES || errno == EPERM);
        return Portfehler(ohneRecht ? U::keineBerechtigung : U::belegt, m_commPort, pfad);
    }
    const QFileInfo info(pfad);
    if (info.isSymLink() && !info.exists())
        return Portfehler(U::verweistInsLeere, m_commPort, pfad, {info.symLinkTarget()});
    return Portfehler(info.exists() ? U::nichtOeffenbar : U::gibtEsNicht, m_commPort, pfad);
}

Portfehler SerielleSchnittstelle::fehler(Portfehler::Ursache ursache, QStringList werte) const {
    return Portfehler(ursache, m_commPort, geraetepfad(m_commPort), std::move(werte));
}

SerielleSchnittstelle::SerielleSchnittstelle() : m_port(std::make_unique<QSerialPort>()) {
    // In the event loop arrivals move on at once, so that Qt's own buffer never piles them up.
    QObject::connect(m_port.get(), &QSerialPort::readyRead, m_port.get(), [this] { einlesen(); });
}

SerielleSchnittstelle::~SerielleSchnittstelle() {
    if (!m_faden) return;
    amPort([this] { m_port.reset(); });
    m_faden->quit();
    m_faden->wait();
}

void SerielleSchnittstelle::setEigenerLesefaden() {
    if (portOpen()) throw fehler(Portfehler::Ursache::schonOffen);
    if (m_faden) return;
    m_faden = std::make_unique<QThread>();
    m_faden->setObjectName(QStringLiteral("Lesefaden"));
    m_uebergabe = std::make_unique<Fadenuebergabe>();
    // Moved before the thread starts, which then sees them moved.
    m_port->moveToThread(m_faden.get());
    m_uebergabe->moveToThread(m_faden.get());
    m_faden->start();
}

void SerielleSchnittstelle::amPort(const std::function<void()>& arbeit) const {
    if (m_uebergabe)
        m_uebergabe->ausfuehren(arbeit);
    else
        arbeit();
}

void SerielleSchnittstelle::setUeberlaufmelder(
    std::function<void(int port, const QString& pfad)> melder) {
    ueberlaufmelder() = std::move(melder);
}

qsizetype SerielleSchnittstelle::bytesInZeit(int ms) const {
    return qsizetype(m_baud) * ms / 10000;
}

qsizetype SerielleSchnittstelle::eingangsgrenze() const {
    return std::max(bytesInZeit(m_faden ? lesefadendauer : eingangsdauer), kleinsteGrenze);
}

void SerielleSchnittstelle::einlesen() const {
    if (!m_port->isOpen()) return;
    const QByteArray neu = m_port->readAll();
    if (m_nurSenden || neu.isEmpty()) return;
    const std::lock_guard sperre(m_sperre);
    m_eingang += neu;
    m_empfangen += neu.size();
    const qsizetype ueber = m_eingang.size() - eingangsgrenze();
    if (ueber <= 0) return;
    m_eingang.remove(0, ueber);
    m_verworfen += ueber;
    m_uebergelaufen = true;
}

void SerielleSchnittstelle::ueberlaufMelden() const {
    {
        const std::lock_guard sperre(m_sperre);
        if (!m_uebergelaufen || m_ueberlaufGemeldet) return;
        m_ueberlaufGemeldet = true;
    }
    if (ueberlaufmelder()) ueberlaufmelder()(m_commPort, geraetepfad(m_commPort));
}

std::optional<SerielleSchnittstelle::Leitungsfehler>
SerielleSchnittstelle::leitungszustand() const {
    pollfd leitung{int(m_port->handle()), POLLIN, 0};
    if (::poll(&leitung, 1, 0) != 1) return std::nullopt;
    if (leitung.revents & POLLHUP) return Leitungsfehler::geraetWeg;
    if (leitung.revents & POLLERR) return Leitungsfehler::abgelehnt;
    return std::nullopt;
}

std::optional<SerielleSchnittstelle::Leitungsfehler> SerielleSchnittstelle::leitungsfehler() const {
    const QSerialPort::SerialPortError art = m_port->error();
    if (art == QSerialPort::NoError || art == QSerialPort::TimeoutError) return std::nullopt;
    // The port reports a write or a read on a line whose device is gone mostly as a refused one;
    // the line tells them apart.
    return art == QSerialPort::ResourceError || leitungszustand() == Leitungsfehler::geraetWeg
               ? Leitungsfehler::geraetWeg
               : Leitungsfehler::abgelehnt;
}

void SerielleSchnittstelle::holen() const {
    // Outside an event loop only this fetches what the operating system has received.
    amPort([this] {
        if (!m_port->isOpen()) return;
        m_port->waitForReadyRead(0);
        einlesen();
        // A read's failure is the line's: one whose other end has closed reads as nothing,
        // without an error, and the port's own read errors come also where nothing failed (a
        // wake-up that finds the bytes taken already).
        if (const auto zustand = leitungszustand()) {
            const std::lock_guard sperre(m_sperre);
            if (!m_lesefehler) m_lesefehler = zustand;
        }
    });
    ueberlaufMelden();
    lesefehlerMelden();
}

void SerielleSchnittstelle::lesefehlerMelden() const {
    std::optional<Leitungsfehler> gescheitert;
    {
        const std::lock_guard sperre(m_sperre);
        if (m_lesefehlerGemeldet) return;
        gescheitert = m_lesefehler;
        m_lesefehlerGemeldet = gescheitert.has_value();
    }
    if (gescheitert)
        throw fehler(*gescheitert == Leitungsfehler::geraetWeg
                         ? Portfehler::Ursache::lesenGeraetWeg
                         : Portfehler::Ursache::lesenFehlgeschlagen);
}

void SerielleSchnittstelle::setCommPort(int port) {
    if (portOpen()) throw fehler(Portfehler::Ursache::schonOffen);
    if (port < 1) throw Portfehler(Portfehler::Ursache::keineNummer, port);
    m_commPort = port;
}

void SerielleSchnittstelle::setSettings(const QString& settings) {
    einstellungenLesen(settings, m_commPort);
    m_settings = settings;
    if (portOpen()) einstellungenAnwenden();
}

void SerielleSchnittstelle::einstellungenAnwenden() {
    const Leitungseinstellungen e = einstellungenLesen(m_settings, m_commPort);
    amPort([&] {
        m_baud = e.baud;
        m_port->setBaudRate(e.baud);
        m_port->setParity(e.paritaet);
        m_port->setDataBits(e.datenbits);
        m_port->setStopBits(e.stoppbits);
        m_port->setFlowControl(QSerialPort::NoFlowControl);
    });
}

bool SerielleSchnittstelle::portOpen() const {
    return m_port->isOpen();
}

void SerielleSchnittstelle::eingangLeeren() {
    const std::lock_guard sperre(m_sperre);
    m_eingang.clear();
    m_uebergelaufen = false;
    m_ueberlaufGemeldet = false;
}

void SerielleSchnittstelle::lesefehlerVergessen() {
    const std::lock_guard sperre(m_sperre);
    m_lesefehler.reset();
    m_lesefehlerGemeldet = false;
}

void SerielleSchnittstelle::setPortOpen(bool offen) {
    if (!offen) {
        amPort([this] {
            if (m_port->isOpen()) m_port->close();
        });
        eingangLeeren();
        lesefehlerVergessen();
        m_verworfen = 0;
        m_empfangen = 0;
        return;
    }
    if (portOpen()) throw fehler(Portfehler::Ursache::schonOffen);
    bool geoeffnet = false;
    bool verweigert = false;
    // The device itself, not the path that reaches it (a link): the lock that keeps a second
    // program off the port is named after it, whichever path that program was given.
    const QString pfad = geraetepfad(m_commPort);
    const QString geraet = QFileInfo(pfad).canonicalFilePath();
    qint64 vonVorher = 0;
    amPort([&] {
        m_port->setPortName(geraet.isEmpty() ? pfad : geraet);
        geoeffnet = m_port->open(QIODevice::ReadWrite);
        verweigert = m_port->error() == QSerialPort::PermissionError;
        m_port->clearError();
        if (!geoeffnet) return;
        // Exclusive on the device: a later open of it fails.
        ::ioctl(int(m_port->handle()), TIOCEXCL);
        // What waits on a port as it opens was sent before: to nobody, or to a program that
        // has ended.
        int wartend = 0;
        if (::ioctl(int(m_port->handle()), FIONREAD, &wartend) == 0) vonVorher = wartend;
        m_port->clear(QSerialPort::Input);
    });
    if (!geoeffnet) throw oeffnungsfehler(pfad, verweigert);
    einstellungenAnwenden();
    eingangLeeren();
    lesefehlerVergessen();
    m_verworfen = 0;
    m_empfangen = 0;
    m_vonVorher = vonVorher;
}

int SerielleSchnittstelle::inBufferCount() const {
    if (!portOpen()) throw fehler(Portfehler::Ursache::nichtOffen);
    holen();
    const std::lock_guard sperre(m_sperre);
    return int(m_eingang.size());
}

void SerielleSchnittstelle::eingangVerwerfen() {
    if (!portOpen()) throw fehler(Portfehler::Ursache::nichtOffen);
    amPort([this] {
        m_port->clear(QSerialPort::Input);
        m_port->readAll();
    });
    eingangLeeren();
}

QByteArray SerielleSchnittstelle::input() {
    return input(std::numeric_limits<qsizetype>::max());
}

QByteArray SerielleSchnittstelle::input(qsizetype hoechstens) {
    if (!portOpen()) throw fehler(Portfehler::Ursache::nichtOffen);
    holen();
    const qsizetype anzahl = std::min(m_inputLen > 0 ? m_inputLen : hoechstens, hoechstens);
    const std::lock_guard sperre(m_sperre);
    const QByteArray gelesen = m_eingang.first(std::min(anzahl, m_eingang.size()));
    m_eingang.remove(0, gelesen.size());
    // Read empty: an overflow from here on is a new episode.
    if (m_eingang.isEmpty()) m_ueberlaufGemeldet = m_uebergelaufen = false;
    return gelesen;
}

void SerielleSchnittstelle::output(const QByteArray& daten) {
    if (!portOpen()) throw fehler(Portfehler::Ursache::nichtOffen);
    // A write the system refused, or bytes the device did not take within the write's time, make
    // the write fail: the caller learns that its telegram did not go out, and why.
    std::optional<Portfehler::Ursache> ursache;
    qint64 offen = 0;
    amPort([&] {
        m_port->clearError();
        const qint64 angenommen = m_port->write(daten);
        while (m_port->bytesToWrite() > 0 && m_port->waitForBytesWritten(schreibfrist)) {
        }
        offen = m_port->bytesToWrite() + daten.size() - std::max(angenommen, 0LL);
        if (const auto art = leitungsfehler())
            ursache = *art == Leitungsfehler::geraetWeg ? Portfehler::Ursache::sendenGeraetWeg
                                                        : Portfehler::Ursache::sendenAbgelehnt;
        else if (offen > 0)
            ursache = Portfehler::Ursache::sendenFrist;
        m_port->clearError();
    });
    if (!ursache) return;
    if (*ursache == Portfehler::Ursache::sendenFrist)
        throw fehler(*ursache, {QString::number(offen), QString::number(daten.size()),
                                QString::number(schreibfrist)});
    throw fehler(*ursache, {QString::number(daten.size())});
}
